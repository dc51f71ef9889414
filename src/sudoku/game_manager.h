// The application controller: starts the remote side (parameters, then the daily and puzzle
// configurations), owns the profile and the saved game of the current game type, sinks analytics
// events, sends reports to the log endpoint, credits rewarded hints and handles the back key.
#pragma once

#include <memory>
#include <string>

#include "core/game_core.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "sudoku/profile/player.h"
#include "sudoku/puzzle/puzzle_list_config.h"
#include "sudoku/tasks/tasks_config.h"

namespace Marvolt::Core::Backend {
class SpriteLoader;
}
namespace Marvolt::Sudoku::Tasks {
class TaskCalendarView;
}
namespace Marvolt::Sudoku::Backend {
class TasksConfigDownloader;
class PuzzleConfigDownloader;
}  // namespace Marvolt::Sudoku::Backend

namespace Marvolt::Sudoku {

class GameManager : public Core::GameCore {
 public:
  static constexpr const char* c_remoteParam_IsAdsOnLevelStart = "IsAdsOnLevelStart";
  static constexpr const char* c_remoteParam_IsAdsOnLevelRestart = "IsAdsOnLevelRestart";
  static constexpr const char* c_remoteParam_IsAdsOnLevelComplete = "IsAdsOnLevelComplete";
  static constexpr const char* c_remoteParam_InterstitialPeriod_Secs = "InterstitialPeriod_Secs";
  static constexpr const char* c_remoteParam_RateDialogLaunchGames = "rateDialogLaunchGames";
  static constexpr const char* c_remoteParam_ConfigUrl_Daily = "DailyConfigURL";
  static constexpr const char* c_remoteParam_ConfigUrl_Puzzle = "PuzzlesConfigURL";
  static constexpr const char* c_remoteParam_IsAllGameModesEnabled = "IsAllGameModesEnabled";

  // A report to the log endpoint, sent as {"Subject": ..., "Message": ...}.
  struct BackendMsg {
    std::string Subject;
    std::string Message;
  };
  // The endpoint's answer: parsed and dropped.
  struct BackendResponce {};

  static GameManager* instance;
  // All difficulties playable without unlocking; follows the remote parameter once values are active.
  static bool IsAllGameModesEnabled;

  GameManager();
  ~GameManager() override;

  // The profile, loaded on first use (once per run).
  static Profile::Player& Player();
  // Starts reading and parsing the profile on a worker thread, so that its first use, while the
  // screens are built, finds it read (a profile of years of play takes tens of milliseconds).
  static void ReadPlayerAhead();
  Core::Data::User* User() override;

  static bool IsPause();
  static void SetIsPause(bool value);

  // The saved record of the current game type. Throws NotSupportedException for an unknown type.
  Data::DataGame* SavedGame();
  void SetSavedGame(std::unique_ptr<Data::DataGame> value);
  void SavedGame_Save();

  // The scene references; when unset, the first one among the controller's child objects, remembered.
  Backend::TasksConfigDownloader* TasksConfigDownloader();
  Backend::PuzzleConfigDownloader* PuzzleConfigDownloader();
  Core::Backend::SpriteLoader* SpriteLoader();

  static void Backend__To_Event(const std::string& name);
  // Any thread: the report is sent from the main thread.
  void Backend__To_Message(std::string subject, std::string message);
  static void Event_IsDifficulty();
  void HintAdd();

  // Scene values.
  Backend::TasksConfigDownloader* _tasksConfigDownloader = nullptr;
  Backend::PuzzleConfigDownloader* _puzzleConfigDownloader = nullptr;
  Core::Backend::SpriteLoader* _spriteLoader = nullptr;
  // The calendar holding the live daily configuration.
  Tasks::TaskCalendarView* _taskCalendarView = nullptr;
  int _profileSave_Interval_secs = 3;
  float lastPressedTime = -10;
  std::string _hintAddToast = "toast_hints_added";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Raised by HintAdd after the stock grew, for the board's displays.
  engine::Event<> OnHintsAdded;

  // The address reports are posted to: the "logEndpoint" setting followed by "/save".
  static std::string LogEndpointAddress();

 private:
  void Backend__ParamsInit();
  void Param_RemoteConfig_FetchDataAsync();
  void Param_RemoteConfig_FetchComplete(bool taskCompleted);
  void Init_Configs();
  void Config_OnLoad_Tasks(std::shared_ptr<Tasks::TasksConfig> config);
  void Config_OnLoad_Puzzle(std::shared_ptr<Puzzle::PuzzleListConfig> config);
  static engine::Routine SendToBackend_Async(std::string subject, std::string message);

  int logHook_ = 0;
};

}  // namespace Marvolt::Sudoku
