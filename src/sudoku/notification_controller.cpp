// The reminder plan, its scheduling on departure and the free-hint credit on return.
#include "sudoku/notification_controller.h"

#include "common/localization.h"
#include "components/toast.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/guard.h"
#include "engine/services/local_notifications.h"
#include "engine/text/composite_format.h"
#include "sudoku/game_manager.h"

namespace Marvolt::Sudoku {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// Base of the helpers below, each of which sets one more field that decides which reminder
// ReSchedule sends. The day counts from the day DT is called, and the hour is on the 24-hour
// clock.
NotificationController::Setting Entry(int day, int hour) {
  NotificationController::Setting s;
  s.day = day;
  s.hour = hour;
  return s;
}
NotificationController::Setting Daily(int day, int hour) {
  auto s = Entry(day, hour);
  s.isDailyTaskAvailable = true;
  return s;
}
NotificationController::Setting Casual(int day, int hour) {
  auto s = Entry(day, hour);
  s.isCasual = true;
  return s;
}
NotificationController::Setting FreeHints(int day, int hour, int hints) {
  auto s = Entry(day, hour);
  s.hints = hints;
  return s;
}
NotificationController::Setting Cup(int day, int hour) {
  auto s = Entry(day, hour);
  s.isCupAvailable = true;
  return s;
}

std::string T(const std::string& phrase) { return Common::Localization::Translate(phrase); }

}  // namespace

NotificationController* NotificationController::Instance = nullptr;

// The plan is built once, from the construction time, and the same entries serve every later
// departure and return.
NotificationController::NotificationController() : _settings(BuildPlan(engine::Clock::Now())) {
  Instance = this;
}

NotificationController::~NotificationController() {
  if (Instance == this) Instance = nullptr;
}

// Counts from today's midnight at each call, so the same entry gives a later moment on a later
// day: day 2, hour 7 is the 12th at 07:00 when asked on the 10th, and the 13th when asked on the
// 11th.
DateTime NotificationController::Setting::DT() const {
  return engine::Clock::Today().AddDays(day).AddHours(hour).AddMinutes(mins);
}

std::vector<NotificationController::Setting> NotificationController::BuildPlan(DateTime constructed) {
  std::vector<Setting> plan = {
      Daily(1, 7),   Casual(1, 13), Casual(1, 20), Daily(2, 7),        Casual(2, 13),
      Casual(2, 20), Daily(3, 7),   Casual(3, 20), FreeHints(4, 8, 5), FreeHints(5, 8, 5),
  };
  // Starting from day 1 avoids month-length trouble, and AddMonths carries December over into
  // January of the next year.
  const DateTime nextMonth = DateTime(constructed.Year(), constructed.Month(), 1).AddMonths(1);
  // The cast drops the part day. Built on 28 January at 10:00, the gap to 1 February is about 3.58
  // days, so d is 3 and a cup entry is added; on 31 January at 10:00 it is 0 and none is.
  const int d = static_cast<int>(
      (nextMonth - DateTime::SpecifyKind(constructed, engine::DateTimeKind::Unspecified)).TotalDays());
  if (d >= 1 && d <= 5) plan.push_back(Cup(d, 7));
  return plan;
}

void NotificationController::Start() {
  InGame();
  LocalCancelAllDisplayed();
}

// Leaving plans the reminders and records the time; coming back clears the displayed ones and may
// credit hints.
void NotificationController::OnApplicationPause(bool paused) {
  if (paused) {
    OutGame();
    return;
  }
  LocalCancelAllDisplayed();
  InGame();
}

void NotificationController::OnApplicationQuit() { OutGame(); }

void NotificationController::InGame() {
  // Limits the credit to one try per stay: a resume that follows Start without a departure between
  // them returns here. OutGame clears the flag.
  if (_inGame) return;
  _inGame = true;
  CreditFreeHints();
}

// May run twice for one departure, on pause and again on quit. The second run replaces the first
// one's schedule and departure time.
void NotificationController::OutGame() {
  _inGame = false;
  ReSchedule();
}

void NotificationController::LocalCancelAllDisplayed() {
  engine::LocalNotifications::Instance().CancelAllDisplayed();
}

void NotificationController::LocalCancelAllScheduled() {
  engine::LocalNotifications::Instance().CancelAllScheduled();
}

// Uses the channel by its id, so ReSchedule registers that channel before the first call.
void NotificationController::LocalSchedule(const std::string& title, const std::string& body, DateTime dt) {
  engine::LocalNotifications::Notification n;
  n.channel = c_channelId;
  n.title = title;
  n.text = body;
  n.smallIcon = "icon_0";
  n.largeIcon = "icon_1";
  n.fireTime = dt;
  engine::LocalNotifications::Instance().Schedule(n);
}

void NotificationController::ReSchedule() {
  engine::Debug::Log("NOTIFICATIONS ReSchedule!");
  // A failure stops here, before the departure is recorded.
  const bool scheduled = engine::Guard([this] {
    // Comes first, or each departure would add another copy of the plan to the reminders still
    // waiting.
    LocalCancelAllScheduled();
    engine::LocalNotifications::Instance().RegisterChannel({c_channelId, "Come back",
                                                            "Open the game and train your brain!",
                                                            engine::LocalNotifications::Importance::Default});
    // The tests are independent, so an entry with two fields set would send two reminders at the
    // same moment.
    for (const Setting& s : _settings) {
      if (s.hints > 0)
        LocalSchedule(T(_hintRewards_Title), engine::Format(T(_hintRewards_Msg), {s.hints}), s.DT());
      if (s.isDailyTaskAvailable) LocalSchedule(T(_dailyTask_Title), T(_dailyTask_Msg), s.DT());
      if (s.isCasual) LocalSchedule(T(_playSudoku_Title), T(_playSudoku_Msg), s.DT());
      if (s.isCupAvailable) LocalSchedule(T(_cup_Title), T(_cup_Msg), s.DT());
    }
  });
  if (!scheduled) return;
  // The starting point for CreditFreeHints on the next return; the save follows at once because
  // the app may not come back from a pause.
  GameManager::Player().OutTime = engine::Clock::Now();
  if (auto* manager = GameManager::instance) manager->UserSave(false);
}

void NotificationController::CreditFreeHints() {
  auto& player = GameManager::Player();
  // MinValue marks a profile with no recorded departure, such as a first launch, so there is no
  // absence to reward.
  if (player.OutTime == DateTime::MinValue()) return;
  const DateTime now = engine::Clock::Now();
  const TimeSpan away = now - player.OutTime;
  // Walks the plan from its end and returns after the first entry that qualifies. The entries for
  // days 5 and 4 carry 5 hints each, so one return credits 5, not 10, and day 5 is tried first.
  for (auto it = _settings.rbegin(); it != _settings.rend(); ++it) {
    const Setting& s = *it;
    if (s.hints <= 0 || !(away > s.DT() - now)) continue;
    engine::Debug::Log(engine::Format("[notification] Got free hints ({0})", s.hints));
    player.Hints += s.hints;
    if (auto* manager = GameManager::instance) {
      manager->UserSave(false);
      std::string message = engine::Format("<b>Credit free {0} hints</b>", s.hints);
      message += "<br />by notification after ";
      message += engine::Format("{0} days on {1} hour", s.day, s.hour);
      if (s.mins > 0) message += engine::Format(" {0} minutes", s.mins);
      message += "<br />";
      message += engine::Format("Out date {0:yyyy.MM.dd HH:mm}", player.OutTime);
      manager->Backend__To_Message("Free hints", message);
    }
    if (Toast::instance) Toast::instance->ShowMessage(engine::Format(T(_hintReward_Do), {s.hints}), 2);
    return;
  }
}

}  // namespace Marvolt::Sudoku
