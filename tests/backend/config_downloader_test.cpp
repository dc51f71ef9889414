// The configuration downloaders over a loopback server: the first download per run, the local copy
// and the built-in fallback, and every way a download can fail without losing the last good copy.
#include "core/backend/config_downloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend_support.h"
#include "core/backend/offline_msg.h"
#include "core/game_core.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/platform/reachability.h"
#include "engine/platform/resources.h"
#include "engine/services/remote_config.h"
#include "engine/ui/button.h"
#include "sudoku/backend/puzzle_config_downloader.h"
#include "sudoku/backend/tasks_config_downloader.h"

namespace {

using backend_support::Answer;
using backend_support::LoopbackServer;
using backend_support::StepUntil;
using engine::FileSystem;
using engine::LogType;
using Marvolt::Core::GameCore;
using Marvolt::Sudoku::Backend::PuzzleConfigDownloader;
using Marvolt::Sudoku::Backend::TasksConfigDownloader;
using Marvolt::Sudoku::Puzzle::PuzzleListConfig;
using Marvolt::Sudoku::Tasks::TasksConfig;
using testing_support::LogRecorder;
using testing_support::TestEngine;

constexpr const char* kDailyPath = "/api/app/configs/daily.json";
constexpr const char* kPuzzlePath = "/api/app/configs/puzzle.json";
// The tag that starts the downloader's log entries. A success logs it once, a failure follows it
// with a newline and the reason, and a missing network follows it with " NO Internet".
constexpr const char* kLog = "(TasksConfigDownloader::Download_Async)";

// The server document holds month 12 in version 3 and the local one month 11 in version 1, so a
// test can tell from one number which source a configuration came from.
const std::string kServerDaily =
    R"({"months":[{"version":3,"month":12,"year":2026,"cupUri":"http://127.0.0.1/cup.png",)"
    R"("days":[{"day":23,"mode":2,"level":7}]}]})";
const std::string kLocalDaily =
    R"({"months":[{"version":1,"month":11,"year":2026,"cupUri":"Cups/x","days":[{"day":1,"mode":0,"level":0}]}]})";

// A valid puzzle document with one event of 25 cells.
std::string PuzzleDocument(const std::string& code) {
  using Json = nlohmann::ordered_json;
  // An event needs exactly 25 cells to be accepted; the last test of the puzzle downloader removes
  // one to get a refusal.
  Json cells = Json::array();
  for (int i = 0; i < 25; ++i) {
    Json cell = Json::object();
    cell["gameMode"] = 0;
    cell["gameLevel"] = i;
    cell["gameMode_Difficult"] = 2;
    cell["gameLevel_Difficult"] = i;
    cells.push_back(cell);
  }
  Json locale = Json::object();
  locale["text"] = "Spring";
  locale["locale"] = "en-US";
  Json event = Json::object();
  event["version"] = 2;
  event["code"] = code;
  event["title"]["locs"] = Json::array({locale});
  event["spriteUri"] = "http://127.0.0.1/spring.png";
  event["dateBegin"] = "2026-12-01T00:00:00";
  event["dateEnd"] = "2027-01-31T23:59:59";
  event["cells"] = cells;
  Json root = Json::object();
  root["puzzles"] = Json::array({event});
  return root.dump();
}

// Each test gets its own server, engine and log. Members are destroyed in reverse order, so the
// engine and its downloaders go before the server they talk to.
class ConfigDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Forces the network state, so the result doesn't depend on the machine that runs the tests.
    engine::Reachability::Override(true);
    // The loopback port is known only at run time, so the addresses are handed over as remote
    // configuration defaults before a downloader asks for them.
    engine::RemoteConfig::Instance().SetDefaults(
        {{"DailyConfigURL", server.Url(kDailyPath)}, {"PuzzlesConfigURL", server.Url(kPuzzlePath)}});
    auto* root = engine.scene().CreateObject("GameManager");
    tasks = root->CreateChild("TasksConfigDownloader")->AddComponent<TasksConfigDownloader>();
    puzzles = root->CreateChild("PuzzleConfigDownloader")->AddComponent<PuzzleConfigDownloader>();
    panel = root->CreateChild("NoInternet");
    // The indicator starts hidden, so a test that finds it active knows the downloader showed it.
    panel->SetActive(false);
    tasks->_noInternet = panel;
    // Keeps every announced configuration. The size counts the OnLoad calls, and the pointers show
    // whether the announced object is the one Config() returns.
    tasks->OnLoad.Add([this](std::shared_ptr<TasksConfig> config) { loaded.push_back(std::move(config)); });
  }

  // A missing file reads as an empty string here, so tests that care about absence ask
  // FileSystem::Exists instead.
  std::string Local() const {
    return FileSystem::TryReadAllText(GameCore::FilePath_DailyConfig()).value_or("");
  }
  // Counted from the resource itself, so the expectations still hold when the built-in
  // configuration gains or loses months.
  std::size_t ShippedMonths() const {
    return TasksConfig::FromJson(engine::Resources::LoadText("dailyConfig"))->months.size();
  }

  LoopbackServer server;
  TestEngine engine;
  LogRecorder log;
  TasksConfigDownloader* tasks = nullptr;
  PuzzleConfigDownloader* puzzles = nullptr;
  engine::GameObject* panel = nullptr;
  std::vector<std::shared_ptr<TasksConfig>> loaded;
};

TEST_F(ConfigDownloaderTest, FirstRunWithNetworkStoresTheServerDocumentOnceAndLaterReadsIt) {
  server.Set(kDailyPath, {200, kServerDaily});
  // Shown beforehand, so that the check after the download proves it was hidden by the success and
  // not merely never shown.
  panel->SetActive(true);
  auto shipped = tasks->FromFile();
  ASSERT_TRUE(shipped);
  EXPECT_EQ(shipped->months.size(), ShippedMonths()) << "no local copy yet: the built-in resource";
  // Falling back to the resource must not write it out as a local copy.
  EXPECT_FALSE(FileSystem::Exists(GameCore::FilePath_DailyConfig()));

  // Load takes the given configuration at once and downloads in the background, so the game has
  // something to work with until the answer arrives.
  tasks->Load(shipped);
  EXPECT_EQ(tasks->Config(), shipped);
  EXPECT_TRUE(tasks->IsDownloading());
  // The request is real, so frames are stepped until OnLoad has fired; ASSERT stops the test here,
  // since loaded[0] below would not exist.
  ASSERT_TRUE(StepUntil(engine, [&] { return !loaded.empty(); }));

  EXPECT_EQ(Local(), kServerDaily) << "stored unchanged";
  ASSERT_EQ(loaded.size(), 1u);
  // Listeners get the same object that Config() now returns, and it is a new one: the shipped
  // configuration passed to Load is replaced, not modified.
  EXPECT_EQ(loaded[0], tasks->Config());
  EXPECT_NE(loaded[0], shipped);
  ASSERT_EQ(loaded[0]->months.size(), 1u);
  EXPECT_EQ(loaded[0]->months[0].version, 3);
  EXPECT_TRUE(tasks->IsLoaded());
  EXPECT_FALSE(tasks->IsDownloading());
  EXPECT_FALSE(panel->activeSelf()) << "the offline indicator is hidden after a success";
  EXPECT_EQ(log.Count(LogType::Log, kLog), 1);
  EXPECT_EQ(log.Count(LogType::Error, ""), 0);

  // A second Load in the same run starts nothing.
  tasks->Load(loaded[0]);
  EXPECT_FALSE(tasks->IsDownloading());
  // A few frames give a wrongly started download the chance to show up before the hits are
  // counted.
  engine.StepFrames(5, 1.0 / 60);
  EXPECT_EQ(server.Hits(kDailyPath), 1);
  EXPECT_EQ(loaded.size(), 1u);

  // Every later read takes the stored copy, also without network and whatever the server says now.
  engine::Reachability::Override(false);
  // The server now offers version 1 while the stored copy has version 3, so reading 3 below proves
  // that FromFile used the file.
  server.Set(kDailyPath, {200, kLocalDaily});
  auto later = tasks->FromFile();
  ASSERT_EQ(later->months.size(), 1u);
  EXPECT_EQ(later->months[0].version, 3);
}

TEST_F(ConfigDownloaderTest, AFailedDownloadKeepsTheLocalCopyAndReportsOneError) {
  struct Case {
    const char* name;
    Answer answer;
    const char* reason;  // part of the logged error
    // Most cases start with a good local copy that must survive; false checks that a failure
    // leaves no file behind where none existed.
    bool localCopy = true;
  };
  // Each row fails at a different stage: the status, the JSON syntax, the member types, the value
  // ranges, the size cap or the time limit. The 503 row carries a valid document, so the status
  // alone must cause its refusal.
  const Case cases[] = {
      {"not found", {404, "nope", "text/plain"}, "HTTP 404"},
      {"not found before any local copy", {404, "nope", "text/plain"}, "HTTP 404", false},
      {"server error", {503, kServerDaily}, "HTTP 503"},
      {"not JSON", {200, "<html>maintenance</html>", "text/html"}, "not stored, the local copy stays"},
      {"truncated", {200, kServerDaily.substr(0, 40)}, "not stored, the local copy stays"},
      {"a member of the wrong type",
       {200, R"({"months":[{"month":"twelve","year":2026}]})"},
       "months[0].month"},
      {"a month outside the calendar", {200, R"({"months":[{"month":13,"year":2026}]})"}, "months[0].month"},
      {"an empty answer", {200, ""}, "empty document"},
      {"a null document", {200, "null"}, "empty document"},
      {"an answer over the size cap", {200, std::string(5000, ' ') + kServerDaily}, "larger than 4096"},
      {"an answer slower than the time limit", {200, kServerDaily, "application/json", 1200}, ""},
  };
  // The oversized answer is 5000 spaces followed by a valid document. Leading blanks are legal
  // JSON, so only this cap of 4096 bytes can refuse it.
  tasks->_maxBytes = 4096;
  // Well below the 1200 ms delay of the slow answer, so that case ends by the time limit and not
  // by a late success.
  tasks->_timeoutSecs = 0.3;
  // Runs on over the whole table, because the server counts the requests of all cases together.
  int hits = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the previous case left, so that a case without a local copy really begins
    // without one.
    FileSystem::Delete(GameCore::FilePath_DailyConfig());
    if (c.localCopy) FileSystem::WriteAllText(GameCore::FilePath_DailyConfig(), kLocalDaily);
    server.Set(kDailyPath, c.answer);
    // The error counts below are per case, so earlier entries have to go.
    log.Clear();

    // FromFile finds a valid copy or falls back to the resource, so it adds no error of its own to
    // the one expected from the download.
    tasks->Load(tasks->FromFile());
    ASSERT_TRUE(StepUntil(engine, [&] { return !tasks->IsDownloading(); }));

    // The server counts a request before it delays the answer, so the timed-out case is included
    // too.
    EXPECT_EQ(server.Hits(kDailyPath), ++hits) << "every Load after a failure tries again";
    EXPECT_EQ(log.Count(LogType::Error, ""), 1);
    EXPECT_EQ(log.Count(LogType::Error, std::string(kLog) + "\n"), 1);
    EXPECT_EQ(log.Count(LogType::Error, c.reason), 1);
    // The list is never cleared in the loop, so this also shows that no earlier case announced
    // anything late.
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(tasks->IsLoaded());
    if (c.localCopy) {
      EXPECT_EQ(Local(), kLocalDaily);
      EXPECT_EQ(tasks->FromFile()->months.at(0).month, 11);
    } else {
      EXPECT_FALSE(FileSystem::Exists(GameCore::FilePath_DailyConfig()));
      // With neither a download nor a local copy, the built-in resource still serves the next
      // read.
      EXPECT_EQ(tasks->FromFile()->months.size(), ShippedMonths());
    }
  }
}

TEST_F(ConfigDownloaderTest, NoNetworkMakesNoRequestShowsTheIndicatorAndKeepsTheFallback) {
  engine::Reachability::Override(false);
  server.Set(kDailyPath, {200, kServerDaily});
  int offline = 0;
  tasks->OnNoInternet.Add([&] { ++offline; });

  tasks->Load(tasks->FromFile());
  // Load must not have queued a request for a later frame either, so some frames pass before the
  // hits are checked.
  engine.StepFrames(5, 1.0 / 60);
  EXPECT_EQ(offline, 1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(log.Count(LogType::Warning, std::string(kLog) + " NO Internet"), 1);
  EXPECT_EQ(log.Count(LogType::Error, ""), 0) << "a missing network is expected, not reported";
  EXPECT_EQ(server.Hits(kDailyPath), 0);
  EXPECT_FALSE(FileSystem::Exists(GameCore::FilePath_DailyConfig()));
  EXPECT_EQ(tasks->FromFile()->months.size(), ShippedMonths());
  EXPECT_FALSE(tasks->IsDownloading());

  // The network comes back: the next Load downloads.
  engine::Reachability::Override(true);
  // Being offline doesn't use up the one download of the run: IsLoaded stays false, so this call
  // starts one.
  tasks->Load(tasks->Config());
  ASSERT_TRUE(StepUntil(engine, [&] { return tasks->IsLoaded(); }));
  EXPECT_EQ(Local(), kServerDaily);
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(ConfigDownloaderTest, ADamagedLocalCopyFallsBackToTheBuiltInResource) {
  // Covers broken syntax, bytes that are not valid UTF-8, a month of 0, a day of the wrong type,
  // and texts that hold no configuration object: null, blanks and an array.
  const char* damaged[] = {"{\"months\":[",
                           "\xFF\xFE garbage",
                           R"({"months":[{"month":0,"year":2026}]})",
                           R"({"months":[{"days":[{"day":"first"}]}]})",
                           "null",
                           "   ",
                           "[1,2,3]"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    FileSystem::WriteAllText(GameCore::FilePath_DailyConfig(), text);
    // One error is expected for each damaged text, so the log starts empty every time.
    log.Clear();
    auto config = tasks->FromFile();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->months.size(), ShippedMonths());
    EXPECT_EQ(log.Count(LogType::Error, GameCore::FilePath_DailyConfig() + " is damaged"), 1);
  }
}

// A downloader whose resource is whatever the test puts in its own assets folder.
class ScratchDownloader : public Marvolt::Core::Backend::ConfigDownloader<TasksConfig> {
 public:
  std::string Url() const override { return ""; }
  // The same path as the daily downloader's, so a test that writes the daily file also sets this
  // downloader's local copy.
  std::string FilePath() const override { return GameCore::FilePath_DailyConfig(); }
  // Read from resources/scratchConfig.json in the assets folder, which is absent until a test
  // writes it.
  std::string AssetName() const override { return "scratchConfig"; }
  std::string ClassName() const override { return "ScratchDownloader"; }
};

// The scratch downloader over an assets folder of the test's own, whose resources/ the test fills.
ScratchDownloader* ScratchWithOwnAssets(TestEngine& engine, std::string& assets) {
  auto* scratch = engine.scene().CreateObject("Scratch")->AddComponent<ScratchDownloader>();
  assets = engine.dataDir() + "/assets";
  FileSystem::CreateDirectories(assets + "/resources");
  // Works on a copy of the current settings and changes only the assets folder, so the data folder
  // with the local copies stays where it was.
  auto settings = engine::Application::Settings();
  settings.assetsPath = assets;
  engine::Application::Configure(settings);
  return scratch;
}

TEST_F(ConfigDownloaderTest, WithoutAUsableResourceFromFileYieldsNothingOrTheResourcesError) {
  std::string assets;
  auto* scratch = ScratchWithOwnAssets(engine, assets);

  EXPECT_EQ(scratch->FromFile(), nullptr) << "no local copy and no resource";
  // This damaged copy stays in place for the rest of the test, so each later FromFile passes over
  // it and depends on the resource alone.
  FileSystem::WriteAllText(GameCore::FilePath_DailyConfig(), "{broken");
  EXPECT_EQ(scratch->FromFile(), nullptr) << "a damaged local copy and no resource";

  // The syntax is valid but months is a number. A damaged local copy is replaced by the resource,
  // but nothing stands behind the resource, so its error is thrown.
  FileSystem::WriteAllText(assets + "/resources/scratchConfig.json", "{\"months\": 7}");
  EXPECT_THROW(scratch->FromFile(), engine::FormatException) << "the resource's own error reaches the caller";

  // A null document is not an error here: it yields no configuration, so callers of FromFile must
  // be ready for a null pointer.
  FileSystem::WriteAllText(assets + "/resources/scratchConfig.json", "null");
  EXPECT_EQ(scratch->FromFile(), nullptr);
}

TEST_F(ConfigDownloaderTest, AReadAheadGivesTheNextFromFileWhatItWouldHaveReadOnce) {
  // A damaged copy: the fallback and its error reach the main thread's log at FromFile, once.
  FileSystem::WriteAllText(GameCore::FilePath_DailyConfig(), "{\"months\":[");
  tasks->ReadFileAhead();
  tasks->ReadFileAhead();  // one pending read is enough
  // The error is held back with the result of the read and only logged when FromFile collects it.
  EXPECT_EQ(log.Count(LogType::Error, "is damaged"), 0) << "the worker logs nothing itself";
  auto fallback = tasks->FromFile();
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->months.size(), ShippedMonths());
  EXPECT_EQ(log.Count(LogType::Error, GameCore::FilePath_DailyConfig() + " is damaged"), 1);

  // Taken once: the following call reads the copy as it is now.
  FileSystem::WriteAllText(GameCore::FilePath_DailyConfig(), kLocalDaily);
  // Had the first result been kept, this would still return the fallback instead of month 11.
  EXPECT_EQ(tasks->FromFile()->months.at(0).month, 11);

  // A download that replaces the copy after the read ahead began wins over what was read ahead.
  tasks->ReadFileAhead();
  // The pending read ahead began while the file held month 11, and the server sends month 12. Once
  // the download has stored its document, FromFile must drop the older result, or it would undo
  // the update.
  server.Set(kDailyPath, {200, kServerDaily});
  tasks->Load(nullptr);
  ASSERT_TRUE(StepUntil(engine, [&] { return tasks->IsLoaded(); }));
  EXPECT_EQ(tasks->Config()->months.at(0).month, 12);
  EXPECT_EQ(tasks->FromFile()->months.at(0).month, 12);
}

TEST_F(ConfigDownloaderTest, AReadAheadHandsTheResourcesErrorToTheCaller) {
  std::string assets;
  auto* scratch = ScratchWithOwnAssets(engine, assets);
  FileSystem::WriteAllText(assets + "/resources/scratchConfig.json", "{\"months\": 7}");
  // The worker meets the exception, but it is kept and thrown from FromFile, where the caller can
  // catch it as in a direct read.
  scratch->ReadFileAhead();
  EXPECT_THROW(scratch->FromFile(), engine::FormatException);
  FileSystem::WriteAllText(assets + "/resources/scratchConfig.json", "null");
  // The failed read ahead was used up by the throw, so this call reads the changed resource
  // afresh.
  EXPECT_EQ(scratch->FromFile(), nullptr);
}

TEST_F(ConfigDownloaderTest, AnEmptyAddressIsAFailedTransfer) {
  auto* scratch = engine.scene().CreateObject("Scratch")->AddComponent<ScratchDownloader>();
  // The failure arrives through the log and the end of the download, not as an exception from
  // Load.
  scratch->Load(nullptr);
  ASSERT_TRUE(StepUntil(engine, [&] { return !scratch->IsDownloading(); }));
  EXPECT_EQ(log.Count(LogType::Error, "(ScratchDownloader::Download_Async)\nonly http and https"), 1);
  EXPECT_FALSE(scratch->IsLoaded());
}

TEST_F(ConfigDownloaderTest, AHostDeactivatedMidDownloadCanDownloadLater) {
  // The 300 ms delay keeps the request open while the host is deactivated below.
  server.Set(kDailyPath, {200, kServerDaily, "application/json", 300});
  tasks->Load(nullptr);
  EXPECT_TRUE(tasks->IsDownloading());
  tasks->gameObject()->SetActive(false);
  // Deactivation drops the routine before it can finish, so the downloading state has to be reset
  // without it. If it stayed set, the Load after reactivation would be taken for a second one and
  // start nothing.
  engine.Step();
  EXPECT_FALSE(tasks->IsDownloading()) << "the dropped routine no longer counts as running";

  tasks->gameObject()->SetActive(true);
  // Answers at once now; the path is the same, only the delay is gone.
  server.Set(kDailyPath, {200, kServerDaily});
  tasks->Load(nullptr);
  ASSERT_TRUE(StepUntil(engine, [&] { return tasks->IsLoaded(); }));
  // Only the second download was announced; the dropped one never reached OnLoad.
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_EQ(Local(), kServerDaily);
}

TEST_F(ConfigDownloaderTest, ThePuzzleDownloaderUsesItsOwnAddressFileAndResource) {
  EXPECT_EQ(puzzles->FilePath(), engine.dataDir() + "/puzzleConfig.json");
  EXPECT_EQ(puzzles->AssetName(), "puzzleConfig");
  auto shipped = puzzles->FromFile();
  ASSERT_TRUE(shipped);
  EXPECT_FALSE(shipped->puzzles.empty());

  const std::string document = PuzzleDocument("spring_2027");
  server.Set(kPuzzlePath, {200, document});
  std::shared_ptr<PuzzleListConfig> announced;
  puzzles->OnLoad.Add([&](std::shared_ptr<PuzzleListConfig> config) { announced = std::move(config); });
  puzzles->Load(shipped);
  ASSERT_TRUE(StepUntil(engine, [&] { return announced != nullptr; }));
  // The document is stored as received, byte for byte, not written out again from the parsed
  // configuration.
  EXPECT_EQ(FileSystem::ReadAllText(GameCore::FilePath_PuzzleConfig()), document);
  EXPECT_EQ(announced, puzzles->Config());
  ASSERT_EQ(announced->puzzles.size(), 1u);
  EXPECT_EQ(announced->puzzles[0].code, "spring_2027");
  EXPECT_EQ(log.Count(LogType::Log, "(PuzzleConfigDownloader::Download_Async)"), 1);
  // The two downloaders share their code but not their address: the puzzle download left the daily
  // path alone.
  EXPECT_EQ(server.Hits(kDailyPath), 0);

  // Read ahead on a worker, the event's dates come out as on the main thread (the player's zone).
  puzzles->ReadFileAhead();
  auto ahead = puzzles->FromFile();
  ASSERT_TRUE(ahead);
  ASSERT_EQ(ahead->puzzles.size(), 1u);
  // The dates carry no offset, so both ways of reading must treat them alike, or an event would
  // begin at different times depending on the thread that read it.
  EXPECT_EQ(ahead->puzzles[0].dateBegin, announced->puzzles[0].dateBegin);
  EXPECT_EQ(ahead->puzzles[0].dateEnd, announced->puzzles[0].dateEnd);

  // An event with 24 cells would break the puzzle screen: refused, the good copy stays.
  std::string broken = document;
  auto json = nlohmann::ordered_json::parse(broken);
  // Removes the first of the 25 cells and leaves the rest valid, so the count is the only reason
  // for the refusal.
  json["puzzles"][0]["cells"].erase(0);
  // A second downloader is needed because the first has already loaded in this run and would not
  // send another request.
  auto* again = engine.scene().CreateObject("Again")->AddComponent<PuzzleConfigDownloader>();
  server.Set(kPuzzlePath, {200, json.dump()});
  again->Load(nullptr);
  ASSERT_TRUE(StepUntil(engine, [&] { return !again->IsDownloading(); }));
  EXPECT_EQ(log.Count(LogType::Error, "24 cells instead of 25"), 1);
  EXPECT_EQ(FileSystem::ReadAllText(GameCore::FilePath_PuzzleConfig()), document);
}

TEST(OfflineMsgTest, ShowHideAndTryAgainThroughTheButton) {
  TestEngine engine;
  Marvolt::Core::Backend::OfflineMsg* msg = nullptr;
  engine::Button* button = nullptr;
  engine.scene().Build([&] {
    auto* panel = engine.scene().CreateObject("NoInternet");
    msg = panel->AddComponent<Marvolt::Core::Backend::OfflineMsg>();
    button = panel->CreateChild("TryButton")->AddComponent<engine::Button>();
    // The button is assigned inside the same Build call that creates the component, before
    // anything is shown or pressed.
    msg->_tryButton = button;
  });
  msg->Hide();
  EXPECT_FALSE(msg->gameObject()->activeSelf());

  int tries = 0;
  msg->Show([&] { ++tries; });
  EXPECT_TRUE(msg->gameObject()->activeSelf());
  // Goes through the button, which shows that the component listens to it; the later steps call
  // OnTry directly.
  button->Press();
  EXPECT_FALSE(msg->gameObject()->activeSelf()) << "hidden before the action runs";
  EXPECT_EQ(tries, 1);

  // Also replaces the earlier action: tries stays at 1 after OnTry, so the old one is not run
  // again.
  msg->Show(nullptr);  // no action is allowed
  msg->OnTry();
  EXPECT_FALSE(msg->gameObject()->activeSelf());
  EXPECT_EQ(tries, 1);

  // An action that shows the panel again leaves it shown.
  msg->Show([&] {
    ++tries;
    msg->Show(nullptr);
  });
  msg->OnTry();
  EXPECT_EQ(tries, 2);
  EXPECT_TRUE(msg->gameObject()->activeSelf());
}

}  // namespace
