// The calendar and the daily downloader in the whole game scene: once the remote parameters are active
// the calendar's configuration is handed to the downloader, and a downloaded document replaces it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/backend_support.h"
#include "core/game_core.h"
#include "engine/platform/file_system.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"
#include "scene/game_scene.h"
#include "sudoku/backend/tasks_config_downloader.h"
#include "sudoku/game_manager.h"
#include "sudoku/tasks/task_calendar_view.h"
#include "sudoku/tasks/tasks_config_extention.h"

namespace {

using backend_support::LoopbackServer;
using backend_support::StepUntil;
using engine::DateTime;
using Marvolt::Core::GameCore;
using Marvolt::Sudoku::GameManager;
using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::Tasks::TaskCalendarView;
using Marvolt::Sudoku::Tasks::TasksConfigExtention;

const std::string kServerDaily = R"({"months":[{"version":5,"month":12,"year":2026,"cupUri":"Cups/cup_03",)"
                                 R"("days":[{"day":22,"mode":2,"level":7}]}]})";

class CalendarDownloadTest : public ::testing::Test {
 protected:
  void Start() {
    engine::Reachability::Override(true);
    engine::Settings::Override("remoteConfigUrl", server.Url("/params"));
    engine::Settings::Override("logEndpoint", server.Url(""));
    server.Set("/params", {200, "{\"DailyConfigURL\":\"" + server.Url("/daily") + "\"}"});
    host = std::make_unique<engine::HeadlessHost>(engine.runtime(), engine::HeadlessOptions{});
    scene::BuildGameScene(engine.scene());
    calendar = engine.scene().FindObjectOfType<TaskCalendarView>(true);
    downloader = GameManager::instance->TasksConfigDownloader();
  }
  ~CalendarDownloadTest() override {
    engine.scene().Clear(false);
    host.reset();
    engine::Reachability::Override(std::nullopt);
  }

  LoopbackServer server;
  testing_support::TestEngine engine;
  std::unique_ptr<engine::HeadlessHost> host;
  TaskCalendarView* calendar = nullptr;
  Marvolt::Sudoku::Backend::TasksConfigDownloader* downloader = nullptr;
};

TEST_F(CalendarDownloadTest, ADownloadedDocumentReplacesTheCalendarsCopy) {
  server.Set("/daily", {200, kServerDaily});
  Start();
  ASSERT_TRUE(StepUntil(engine, [&] { return downloader->IsLoaded(); }));
  EXPECT_EQ(server.Hits("/daily"), 1);
  EXPECT_EQ(engine::FileSystem::ReadAllText(GameCore::FilePath_DailyConfig()), kServerDaily);
  ASSERT_EQ(calendar->Config()->months.size(), 1u);
  EXPECT_EQ(calendar->Config()->months[0].version, 5);
  EXPECT_EQ(calendar->Config(), downloader->Config()) << "one live copy";

  // The new document is what the calendar plays.
  auto* day = TasksConfigExtention::GetDay(*calendar->Config(), DateTime(2026, 12, 22));
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->level, 7);
  GameManager::Player().IsEducated = true;
  calendar->OpenTask(DateTime(2026, 12, 22));
  EXPECT_EQ(GameManager::Player().ModeDaily, GameModes::Hard);
  EXPECT_EQ(GameManager::Player().ModeGet(GameModes::Hard).LevelByTask, 7);
}

TEST_F(CalendarDownloadTest, AFailedDownloadLeavesTheShippedCalendar) {
  server.Set("/daily", {404, "gone", "text/plain"});
  Start();
  ASSERT_TRUE(StepUntil(engine, [&] { return server.Hits("/daily") == 1 && !downloader->IsDownloading(); }));
  engine.StepFrames(3, 1.0 / 60);
  EXPECT_FALSE(downloader->IsLoaded());
  EXPECT_FALSE(engine::FileSystem::Exists(GameCore::FilePath_DailyConfig()));
  EXPECT_EQ(calendar->Config()->months.size(), 48u) << "January 2025 to December 2028, built in";
  EXPECT_EQ(downloader->Config(), calendar->Config()) << "the downloader was handed the calendar's copy";
}

}  // namespace
