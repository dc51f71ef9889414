// Local reminders: on leaving the app the pending notifications are replaced by a fixed plan for the
// next five days (daily challenge, invitations to play, two free-hint offers and, near a month's end,
// the monthly cup); on coming back after long enough the promised free hints are credited.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/text/date_time.h"

namespace Marvolt::Sudoku {

class NotificationController : public engine::Component {
 public:
  // One planned notification, relative to the date of each reschedule.
  struct Setting {
    int day = 0;
    int hour = 0;
    int mins = 0;
    bool isDailyTaskAvailable = false;
    bool isCupAvailable = false;
    bool isCasual = false;
    int hints = 0;
    // Today at 00:00 plus day, hour and mins; computed anew at each use.
    engine::DateTime DT() const;
  };

  static constexpr const char* c_channelId = "sudoku_zorva_come_back";

  static NotificationController* Instance;

  NotificationController();
  ~NotificationController() override;

  // The plan for a controller built at `constructed` (local time).
  static std::vector<Setting> BuildPlan(engine::DateTime constructed);
  const std::vector<Setting>& Settings() const { return _settings; }

  // Scene values: the phrases of the notifications and of the toast.
  std::string _dailyTask_Title = "notify_daily_title";
  std::string _dailyTask_Msg = "notify_daily_message";
  std::string _playSudoku_Title = "notify_play_title";
  std::string _playSudoku_Msg = "notify_play_message";
  std::string _cup_Title = "notify_cup_title";
  std::string _cup_Msg = "notify_cup_message";
  std::string _hintRewards_Title = "notify_hints_title";
  std::string _hintRewards_Msg = "notify_hints_message";
  std::string _hintReward_Do = "toast_free_hints";

  void InGame();
  void OutGame();
  void LocalCancelAllDisplayed();
  void LocalCancelAllScheduled();
  void LocalSchedule(const std::string& title, const std::string& body, engine::DateTime dt);

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void ReSchedule();
  void CreditFreeHints();

  std::vector<Setting> _settings;
  bool _inGame = false;
};

}  // namespace Marvolt::Sudoku
