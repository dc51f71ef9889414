// The real game binary against the real content server on 127.0.0.1, pointed at it through settings
// as ./run --dev-server does: the configurations are downloaded and kept for an offline run, the remote
// parameters unlock every difficulty, an error arrives as one report file, and the pictures the
// downloaded configuration names are cached and fetched again when their version is raised.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/backend_support.h"
#include "core/backend/sprite_loader.h"
#include "core/game_core.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/platform/reachability.h"
#include "engine/render/picture_codec.h"
#include "sudoku/backend/tasks_config_downloader.h"
#include "sudoku/tasks/tasks_config_extention.h"
#include "support/child_process.h"
#include "support/content_server_process.h"

namespace {

namespace fs = std::filesystem;
using engine::FileSystem;
using testing_support::ChildProcess;
using testing_support::ContentServerProcess;

// The difficulty chooser opens once a game was started: the first run starts one (over the tutorial)
// and returns home. A fresh profile has won nothing, so only the remote parameters unlock the modes.
std::string ChooserScript(bool firstRun, bool unlocked) {
  std::string script = "settle 20\nscreenshot home.png\n";
  if (firstRun) {
    script += "click HomeTab/Column/NewGame\nwait 1.5\nclick Education/Card/Skip\nwait 0.5\n";
    script += "click Header/Return\nwait 1\n";
  }
  script += "click HomeTab/Column/NewGame\nwait 1\nscreenshot chooser.png\n";
  const std::string state = unlocked ? "true" : "false";
  for (const char* mode : {"mode_medium", "mode_expert", "mode_zorva"}) {
    script += "expect NewGameView/Card/";
    script += mode;
    script += " interactable " + state + "\n";
  }
  script += "expect NewGameView/Card/mode_zorva/Lock active ";
  script += unlocked ? "false\n" : "true\n";
  return script;
}

class DevServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dir_ = (fs::temp_directory_path() /
            ("zorva-dev-server-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
               .string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    content_ = dir_ + "/content";
    reports_ = dir_ + "/reports";
    data_ = dir_ + "/data";
    ASSERT_EQ(ChildProcess::Run(ZORVA_CONTENT_SAMPLE, {content_}, dir_ + "/sample.log"), 0);
    StartServer();
  }
  void TearDown() override {
    server_.reset();
    if (!HasFailure()) fs::remove_all(dir_);
  }

  void StartServer() { server_ = std::make_unique<ContentServerProcess>(content_, reports_, dir_); }

  struct Run {
    int exitCode;
    std::string output;
  };
  // The game with the settings ./run --dev-server gives it; extra arguments follow.
  Run RunGame(const std::string& script, std::vector<std::string> extra = {}) {
    const std::string scriptFile = dir_ + "/run.script";
    FileSystem::WriteAllText(scriptFile, script);
    const std::string base = server_ ? server_->Base() : base_;
    base_ = base;
    std::vector<std::string> args = {"--headless",
                                     "--size",
                                     "540x960",
                                     "--data-dir",
                                     data_,
                                     "--script",
                                     scriptFile,
                                     "--screenshot-dir",
                                     dir_ + "/shots" + std::to_string(++runs_),
                                     "--set",
                                     "remoteConfigUrl=" + base + "/api/app/configs/remote.json",
                                     "--set",
                                     "productSite=" + base,
                                     "--set",
                                     "logEndpoint=" + base,
                                     "--set",
                                     "templateReportHost=" + base};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string log = dir_ + "/game" + std::to_string(runs_) + ".log";
    int exitCode = ChildProcess::Run(ZORVA_BINARY, args, log);
    return {exitCode, FileSystem::ReadAllText(log)};
  }

  // Answers of the server to GET path so far.
  int Served(const std::string& path) const {
    const std::string log = server_->Log();
    const std::string line = "GET " + path + " 200\n";
    int n = 0;
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
  }
  std::string Fetch(const std::string& path) const {
    httplib::Client client("127.0.0.1", server_->port());
    auto answer = client.Get(path);
    return answer && answer->status == 200 ? answer->body : "";
  }
  std::vector<std::string> Reports() const {
    std::vector<std::string> files;
    if (fs::exists(reports_)) {
      for (auto& entry : fs::directory_iterator(reports_)) files.push_back(entry.path().string());
    }
    return files;
  }

  std::string dir_, content_, reports_, data_, base_;
  std::unique_ptr<ContentServerProcess> server_;
  int runs_ = 0;
};

TEST_F(DevServerTest, ConfigurationsAreDownloadedAndKeptForAnOfflineRunAndParametersUnlockEveryMode) {
  auto online = RunGame(ChooserScript(true, true));
  ASSERT_EQ(online.exitCode, 0) << online.output;

  for (const char* path :
       {"/api/app/configs/remote.json", "/api/app/configs/daily.json", "/api/app/configs/puzzle.json"}) {
    EXPECT_EQ(Served(path), 1) << path << "\n" << server_->Log();
  }
  const std::string daily = Fetch("/api/app/configs/daily.json");
  const std::string puzzle = Fetch("/api/app/configs/puzzle.json");
  ASSERT_FALSE(daily.empty());
  EXPECT_EQ(FileSystem::ReadAllText(data_ + "/dailyConfig.json"), daily) << "stored unchanged";
  EXPECT_EQ(FileSystem::ReadAllText(data_ + "/puzzleConfig.json"), puzzle);
  EXPECT_NE(FileSystem::ReadAllText(ZORVA_ASSETS_DIR "/resources/dailyConfig.json"), daily)
      << "the sample is newer than the shipped configuration";
  EXPECT_TRUE(Reports().empty()) << "the sample content makes no error:\n" << online.output;

  // Second run without network: the server is gone, nothing is downloaded, the copies stay, and
  // without the parameters the difficulties are locked again.
  auto dailyTime = fs::last_write_time(data_ + "/dailyConfig.json");
  server_.reset();
  auto offline = RunGame(ChooserScript(false, false), {"--offline"});
  EXPECT_EQ(offline.exitCode, 0) << offline.output;
  EXPECT_EQ(FileSystem::ReadAllText(data_ + "/dailyConfig.json"), daily);
  EXPECT_EQ(FileSystem::ReadAllText(data_ + "/puzzleConfig.json"), puzzle);
  EXPECT_EQ(fs::last_write_time(data_ + "/dailyConfig.json"), dailyTime);
  EXPECT_EQ(offline.output.find("Download_Async"), std::string::npos) << offline.output;
}

TEST_F(DevServerTest, AnErrorInTheGameArrivesAsOneReportFile) {
  fs::remove(content_ + "/api/app/configs/daily.json");
  auto run = RunGame("settle 20\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u) << server_->Log() << run.output;
  auto report = nlohmann::json::parse(FileSystem::ReadAllText(reports[0]));
  EXPECT_EQ(report["Subject"], "[Sudoku Zorva] Error");
  const std::string message = report["Message"];
  EXPECT_EQ(message.rfind("<b>(TasksConfigDownloader::Download_Async)\n", 0), 0u) << message;
  EXPECT_NE(message.find("404 <br /> <br />"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(data_ + "/dailyConfig.json")) << "a failed download leaves no copy";
  EXPECT_TRUE(fs::exists(data_ + "/puzzleConfig.json"));
}

// The calendar asks for this month's cup: the binary downloads and stores it, and an offline run
// shows it from the stored file without asking again.
TEST_F(DevServerTest, TheCalendarsCupIsDownloadedOnceAndShownOfflineFromTheCache) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[32];
  std::snprintf(name, sizeof name, "cup_%04d_%02d.png", local.tm_year + 1900, local.tm_mon + 1);
  const std::string cupPath = std::string("/images/cups/") + name;
  const std::string stored = data_ + "/sprite/" + name;
  const std::string script = "settle 20\nclick CalendarTabButton\nsettle 20\nscreenshot calendar.png\n";

  auto online = RunGame(script);
  ASSERT_EQ(online.exitCode, 0) << online.output;
  EXPECT_GE(Served(cupPath), 1) << server_->Log();
  ASSERT_TRUE(fs::exists(stored)) << online.output;
  EXPECT_GT(engine::PictureCodec::Decode(FileSystem::ReadAllBytes(stored)).width, 0);

  server_.reset();
  auto offline = RunGame(script, {"--offline"});
  EXPECT_EQ(offline.exitCode, 0) << offline.output;
  EXPECT_EQ(offline.output.find("START (SpriteLoader::DownloadAsync)"), std::string::npos) << offline.output;
  EXPECT_EQ(offline.output.find("(SpriteLoader::GetLocal)"), std::string::npos) << offline.output;
  EXPECT_TRUE(fs::exists(dir_ + "/shots2/calendar.png"));
}

// The pictures are requested by the calendar and puzzle screens; here the game's own picture loader
// asks for the cups of the configuration the binary downloaded, as those screens will.
TEST_F(DevServerTest, PicturesAreCachedAndARaisedVersionIsDownloadedAgain) {
  ASSERT_EQ(RunGame("settle 20\n").exitCode, 0);
  const engine::DateTime december(2026, 12, 1, 0, 0, 0, 0, engine::DateTimeKind::Local);

  // One engine per run of the game, all on the binary's data folder; the profile entries pass from
  // run to run as the profile file would carry them.
  std::vector<Marvolt::Core::Data::SpriteCache> profileEntries;
  struct LoaderRun {
    testing_support::TestEngine engine;
    backend_support::TestGame* game = nullptr;
    Marvolt::Core::Backend::SpriteLoader* loader = nullptr;
    Marvolt::Sudoku::Backend::TasksConfigDownloader* downloader = nullptr;
  };
  auto start = [&](bool online) {
    auto run = std::make_unique<LoaderRun>();
    auto settings = engine::Application::Settings();
    settings.dataPath = data_;
    engine::Application::Configure(settings);
    engine::Reachability::Override(online);
    auto* root = run->engine.scene().CreateObject("GameManager");
    run->game = root->AddComponent<backend_support::TestGame>();
    run->game->user.SpriteCache = profileEntries;
    run->loader = root->CreateChild("SpriteLoader")->AddComponent<Marvolt::Core::Backend::SpriteLoader>();
    run->downloader =
        root->CreateChild("Tasks")->AddComponent<Marvolt::Sudoku::Backend::TasksConfigDownloader>();
    run->engine.Step();
    return run;
  };
  auto cupOf = [&](LoaderRun& run) {
    auto config = run.downloader->FromFile();
    auto* month = Marvolt::Sudoku::Tasks::TasksConfigExtention::GetMonth(*config, december);
    EXPECT_NE(month, nullptr);
    return std::make_pair(month->cupUri, month->version);
  };
  const std::string cupPath = "/images/cups/cup_2026_12.png";
  const std::string stored = data_ + "/sprite/cup_2026_12.png";

  {  // First run: downloaded, stored, its version in the profile.
    auto run = start(true);
    auto [url, version] = cupOf(*run);
    EXPECT_EQ(url, server_->Url(cupPath));
    EXPECT_EQ(version, 2);
    std::vector<Marvolt::Core::Backend::Sprite> delivered;
    run->loader->Get(url, version, [&](const auto& sprite) { delivered.push_back(sprite); });
    ASSERT_TRUE(backend_support::StepUntil(run->engine, [&] { return !delivered.empty(); }));
    EXPECT_GT(delivered[0].width(), 0);
    EXPECT_EQ(engine::PictureCodec::Decode(FileSystem::ReadAllBytes(stored)).width, delivered[0].width());
    profileEntries = run->game->user.SpriteCache;
    ASSERT_EQ(profileEntries.size(), 1u);
    EXPECT_EQ(profileEntries[0].version, 2);
    EXPECT_EQ(Served(cupPath), 1);
  }
  {  // Second run, offline: from the stored file, inside the request.
    auto run = start(false);
    auto [url, version] = cupOf(*run);
    bool inside = false;
    run->loader->Get(url, version, [&](const auto& sprite) { inside = sprite.width() > 0; });
    EXPECT_TRUE(inside);
    EXPECT_EQ(Served(cupPath), 1);
  }
  // The server raises the cup's version; the game downloads the new configuration...
  auto daily =
      nlohmann::ordered_json::parse(FileSystem::ReadAllText(content_ + "/api/app/configs/daily.json"));
  for (auto& month : daily["months"]) {
    if (month["year"] == 2026 && month["month"] == 12) month["version"] = 3;
  }
  FileSystem::WriteAllText(content_ + "/api/app/configs/daily.json", daily.dump());
  ASSERT_EQ(RunGame("settle 20\n").exitCode, 0);
  {  // ...and the next request fetches the picture again and raises the profile entry.
    auto run = start(true);
    auto [url, version] = cupOf(*run);
    EXPECT_EQ(version, 3);
    bool delivered = false;
    run->loader->Get(url, version, [&](const auto&) { delivered = true; });
    EXPECT_FALSE(delivered) << "the old file is not shown for a raised version";
    ASSERT_TRUE(backend_support::StepUntil(run->engine, [&] { return delivered; }));
    EXPECT_EQ(Served(cupPath), 2);
    ASSERT_EQ(run->game->user.SpriteCache.size(), 1u);
    EXPECT_EQ(run->game->user.SpriteCache[0].version, 3);
  }
}

TEST_F(DevServerTest, AConfigurationAddressLeadingOutsideTheFolderIsRefused) {
  FileSystem::WriteAllText(dir_ + "/secret.txt", "outside");
  auto parameters =
      nlohmann::ordered_json::parse(FileSystem::ReadAllText(content_ + "/api/app/configs/remote.json"));
  parameters["DailyConfigURL"] = server_->Base() + "/api/%2e%2e/%2e%2e/%2e%2e/secret.txt";
  FileSystem::WriteAllText(content_ + "/api/app/configs/remote.json", parameters.dump());
  ASSERT_EQ(RunGame("settle 20\n").exitCode, 0);
  EXPECT_NE(server_->Log().find("GET /api/../../../secret.txt 403"), std::string::npos) << server_->Log();
  EXPECT_FALSE(fs::exists(data_ + "/dailyConfig.json")) << "nothing from outside the folder was stored";
  ASSERT_EQ(Reports().size(), 1u) << "the refused download is reported like any failed one";
}

}  // namespace
