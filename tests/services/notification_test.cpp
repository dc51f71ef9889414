// Local reminders: the plan and its fire times, the schedule file replaced at every departure, the
// free-hint credit on return, and the schedule file's failures.
#include <filesystem>

#include "common/localization.h"
#include "components/toast.h"
#include "engine/platform/file_system.h"
#include "engine/services/local_notifications.h"
#include "engine/text/composite_format.h"
#include "services_fixture.h"
#include "sudoku/notification_controller.h"

namespace services_test {
namespace {

using engine::DateTime;
using engine::LocalNotifications;
using Marvolt::Sudoku::NotificationController;
using testing_support::LogRecorder;

// Checks reminders at three levels: BuildPlan as a calculation from a departure time, the
// controller inside a running game, and the schedule file on its own. A departure, made by OutGame
// or by pausing the application, replaces the stored schedule and records player().OutTime. The
// return compares that time with the present to decide on free hints, so the tests place both ends
// with SetNow. OutTime moves only when the schedule could be written.
TEST(NotificationPlan, CupEntryNearTheEndOfAMonth) {
  struct Case {
    DateTime started;
    int cupDay;  // 0: no cup entry
  } cases[] = {
      {DateTime(2026, 12, 28, 15, 0, 0), 3},  // 3 days 9 hours to January: the 31st at 07:00
      {DateTime(2026, 12, 26, 15, 0, 0), 5}, {DateTime(2026, 12, 25, 15, 0, 0), 0},
      {DateTime(2026, 12, 31, 15, 0, 0), 0},  // the last day: less than a whole day left
      {DateTime(2026, 2, 26, 0, 0, 0), 3},    // a 28-day month
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.started.ToString());
    const auto plan = NotificationController::BuildPlan(c.started);
    // Ten entries are fixed and the cup entry, when there is one, comes last. December 26 at 15:00
    // leaves 5 whole days before January and gets it, while the 25th leaves 6 and does not.
    // February 26 at midnight leaves exactly 3.
    ASSERT_EQ(plan.size(), c.cupDay ? 11u : 10u);
    int hintOffers = 0;
    // Adds the comparison as 0 or 1, counting the entries that offer 5 hints.
    for (const auto& s : plan) hintOffers += s.hints == 5;
    EXPECT_EQ(hintOffers, 2);
    if (c.cupDay) {
      EXPECT_TRUE(plan.back().isCupAvailable);
      EXPECT_EQ(plan.back().day, c.cupDay);
      EXPECT_EQ(plan.back().hour, 7);
    }
  }
}

// controller() dereferences Instance unchecked, so StartScene has to run before it is used.
class NotificationTest : public ServicesTest {
 protected:
  NotificationController& controller() { return *NotificationController::Instance; }
  std::vector<LocalNotifications::Notification> Scheduled() {
    return LocalNotifications::Instance().Scheduled();
  }
};

TEST_F(NotificationTest, FirstDailyReminderIsTheNextMorning) {
  struct Case {
    int hour;
    // Leaving at 23:00 puts the first reminder 8 hours later, at 07:00. Leaving at 06:00 skips
    // that day's 07:00, only an hour off, and waits 25 hours for the next day's.
    double hoursToFirst;
  } cases[] = {{23, 8}, {6, 25}};
  StartScene();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hour);
    const DateTime left(2026, 12, 22, c.hour, 0, 0);
    SetNow(left);
    controller().OutGame();
    const auto scheduled = Scheduled();
    // Still 10 on the second pass, because the second departure replaces the first one's entries.
    ASSERT_EQ(scheduled.size(), 10u);
    EXPECT_EQ(scheduled[0].title, Marvolt::Common::Localization::Translate("notify_daily_title"));
    EXPECT_EQ(scheduled[0].channel, "sudoku_zorva_come_back");
    EXPECT_EQ(scheduled[0].smallIcon, "icon_0");
    EXPECT_EQ(scheduled[0].largeIcon, "icon_1");
    EXPECT_DOUBLE_EQ((scheduled[0].fireTime - left).TotalHours(), c.hoursToFirst);
    // The free-hint reminder goes by calendar days: the 22nd plus 4 at 08:00, the same for both
    // departure hours.
    EXPECT_EQ(scheduled[8].fireTime, DateTime(2026, 12, 26, 8, 0, 0));
    EXPECT_EQ(scheduled[8].text,
              engine::Format(Marvolt::Common::Localization::Translate("notify_hints_message"), {5}));
    EXPECT_EQ(player().OutTime, left);
  }
  const auto channels = LocalNotifications::Instance().Channels();
  // Two departures have registered the channel by now, and it must still be listed once.
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].name, "Come back");
  EXPECT_EQ(channels[0].description, "Open the game and train your brain!");
}

TEST_F(NotificationTest, CupReminderOnTheLastDayOfTheMonth) {
  SetNow(DateTime(2026, 12, 28, 15, 0, 0));
  StartScene();
  controller().OutGame();
  const auto scheduled = Scheduled();
  ASSERT_EQ(scheduled.size(), 11u);
  EXPECT_EQ(scheduled.back().title, Marvolt::Common::Localization::Translate("notify_cup_title"));
  // The 28th plus the plan's 3 days gives the 31st, at the cup entry's hour of 7.
  EXPECT_EQ(scheduled.back().fireTime, DateTime(2026, 12, 31, 7, 0, 0));
}

TEST_F(NotificationTest, FreeHintsOnReturn) {
  struct Case {
    const char* name;
    DateTime back;
    int credited;
  } cases[] = {
      {"day 5 at 09:00: away 4 days 13 hours > 3 days 23 hours", DateTime(2026, 12, 27, 9, 0, 0), 5},
      {"day 4 at 09:00: away 3 days 13 hours", DateTime(2026, 12, 26, 9, 0, 0), 0},
  };
  StartScene();
  int reports = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetNow(DateTime(2026, 12, 22, 20, 0, 0));
    // Pausing stands for leaving and unpausing for coming back, so the controller is reached
    // through the runtime and not called directly.
    engine.runtime().SetApplicationPaused(true);
    ASSERT_EQ(Scheduled().size(), 10u);
    // Hints carry over between the cases, so the credit is checked as a difference.
    const int before = player().Hints;
    SetNow(c.back);
    engine.runtime().SetApplicationPaused(false);
    EXPECT_EQ(player().Hints, before + c.credited);
    // A second return without a departure credits nothing more.
    engine.runtime().SetApplicationPaused(false);
    EXPECT_EQ(player().Hints, before + c.credited);
    if (c.credited) {
      ++reports;
      EXPECT_EQ(Toast::instance->isShowing() ? 1 : 0, 1);
      // One message showing and none waiting: the repeated return did not queue a second one.
      EXPECT_EQ(Toast::instance->Queued(), 0u);
    }
  }
  ASSERT_TRUE(WaitForReports("Free hints", reports));
  const auto r = logServer.Reports();
  bool found = false;
  for (const auto& report : r) {
    // The 4 days and 8 hour in the text are those of the reminder, not the 4 days 13 hours the
    // player was away.
    found |= report.value("Message", "") ==
             "<b>Credit free 5 hints</b><br />by notification after 4 days on 8 hour<br />Out date "
             "2026.12.22 20:00";
  }
  EXPECT_TRUE(found);
}

TEST_F(NotificationTest, FreshInstallCreditsNothingAndEveryDepartureReplacesThePlan) {
  StartScene();
  const int hints = player().Hints;
  // MinValue means that no departure was recorded. Taken as a real date it would look like a very
  // long absence and earn the hints, so InGame must treat it apart.
  EXPECT_EQ(player().OutTime, DateTime::MinValue());
  controller().InGame();
  EXPECT_EQ(player().Hints, hints);
  engine.runtime().SetApplicationPaused(true);
  engine.runtime().SetApplicationPaused(false);
  // Quitting is a second departure after the pause; appending instead of replacing would leave 20
  // entries.
  engine.runtime().NotifyQuit();
  EXPECT_EQ(Scheduled().size(), 10u);
}

TEST_F(NotificationTest, ScheduleFailureKeepsTheLastDeparture) {
  StartScene();
  // A folder where the schedule file should be: every write fails.
  std::filesystem::create_directories(LocalNotifications::FilePath());
  LogRecorder log;
  SetNow(DateTime(2026, 12, 22, 21, 0, 0));
  controller().OutGame();
  // The departure time must not advance when the write fails, or the return would be judged by a
  // schedule that was never stored.
  EXPECT_EQ(player().OutTime, DateTime::MinValue());
  EXPECT_GE(log.Count(engine::LogType::Exception, "notifications.json"), 1);
}

TEST(LocalNotificationsFile, DamagedFileReadsAsEmptyAndUnknownChannelsAreRefused) {
  testing_support::TestEngine engine;
  LogRecorder log;
  // Cut off in the middle of an array, so parsing fails; the schedule then reads as empty, with
  // one error logged and no exception.
  engine::FileSystem::WriteAllText(LocalNotifications::FilePath(), "{\"channels\": [1,");
  auto& n = LocalNotifications::Instance();
  EXPECT_TRUE(n.Scheduled().empty());
  EXPECT_EQ(log.Count(engine::LogType::Error, "damaged"), 1);
  // A channel has to be registered before anything is scheduled on it; the same kind of call
  // succeeds below once "c" exists.
  EXPECT_THROW(n.Schedule({"nope", "t", "x", "icon_0", "icon_1", DateTime(2026, 12, 23, 7, 0, 0)}),
               engine::ArgumentException);
  n.RegisterChannel({"c", "Come back", "d", LocalNotifications::Importance::Default});
  n.Schedule({"c", "Title", "Text", "icon_0", "icon_1", DateTime(2026, 12, 23, 7, 0, 0)});
  ASSERT_EQ(n.Scheduled().size(), 1u);
  EXPECT_EQ(n.Scheduled()[0].fireTime, DateTime(2026, 12, 23, 7, 0, 0));
  n.CancelAllScheduled();
  EXPECT_TRUE(n.Scheduled().empty());
  // Cancelling removes the notifications but keeps the channels, so scheduling can go on without
  // registering again.
  EXPECT_EQ(n.Channels().size(), 1u);
}

}  // namespace
}  // namespace services_test
