// The application controller against real loopback servers: the remote-parameter chain, error reports,
// the profile accessor and saved games, hint credits, the back key and the auto-save throttle.
#include "sudoku/game_manager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <mutex>
#include <thread>

#include "components/game_config.h"
#include "components/toast.h"
#include "engine/core/clock.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "engine/platform/file_system.h"
#include "engine/platform/input.h"
#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config.h"
#include "sudoku/auto_save.h"
#include "sudoku/backend/tasks_config_downloader.h"
#include "sudoku/profile/player.h"
#include "support/loopback_server.h"
#include "support/test_engine.h"

namespace {

using Marvolt::Sudoku::AutoSave;
using Marvolt::Sudoku::GameManager;
using testing_support::LogRecorder;
using testing_support::TestEngine;

// Runs the application controller against an HTTP server on the local machine that serves
// parameters and records posted error reports. The fixture points the engine's settings at that
// server, and CreateManager builds the controller with its companions. SettleEngine then
// alternates real sleeping with engine frames, because answers arrive in real time while their
// effects appear as frames run. Tests read the outcome from the controller's static state, the
// log, the profile file and the posts kept here. Saving, toast and back-key tests use stepped game
// time alone.
struct Post {
  std::string body;
  std::string contentType;
};

// A loopback server playing both the remote-parameter service and the log endpoint.
class Backend {
 public:
  std::string Url() const { return server_.Url(); }
  // Returns a copy taken under the lock, since the server's handlers append from their own
  // threads.
  std::vector<Post> Posts() {
    std::lock_guard lock(mutex_);
    return posts_;
  }
  int DailyRequests() {
    std::lock_guard lock(mutex_);
    return dailyRequests_;
  }

  // Tests set these before the request they are meant to shape; the defaults describe a healthy
  // service.
  int paramsStatus = 200;
  std::string paramsBody = "{\"IsAllGameModesEnabled\":true,\"InterstitialPeriod_Secs\":45}";
  int saveStatus = 200;

 private:
  std::mutex mutex_;
  std::vector<Post> posts_;
  int dailyRequests_ = 0;
  // Declared last, so it is built after the mutex and the records its handlers use, and destroyed
  // before them.
  testing_support::LoopbackServer server_{[this](httplib::Server& s) {
    s.Get("/params", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      res.status = paramsStatus;
      res.set_content(paramsBody, "application/json");
    });
    s.Get("/daily", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      // Counts the request and answers 404: the tests need to know that the download was tried,
      // not what it would bring.
      ++dailyRequests_;
      res.status = 404;
    });
    s.Post("/save", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      // Recorded before the status is chosen, so a report answered with 500 still counts as
      // received.
      posts_.push_back({req.body, req.get_header_value("Content-Type")});
      res.status = saveStatus;
      res.set_content("{}", "application/json");
    });
  }};
};

// Real waiting: the servers are real. At least the given frames of 1/60 s of game time each, then on
// while requests are in flight (those made at start wait for the first frame to settle).
void SettleEngine(TestEngine& engine, int frames) {
  // Sixty frames take at least 180 ms of real time and one second of game time. Beyond the
  // requested frames the loop goes on while a request is pending, up to 2000 rounds, so a stuck
  // request cannot hang the test.
  for (int i = 0; i < frames || (engine::Http::Pending() > 0 && i < 2000); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    engine.Step();
  }
}

class GameManagerTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Forces the network to count as reachable, so the result does not depend on the machine
    // running the test.
    engine::Reachability::Override(true);
    engine::Settings::Override("remoteConfigUrl", backend.Url() + "/params");
    engine::Settings::Override("logEndpoint", backend.Url());
  }

  GameManager* CreateManager() {
    GameManager* manager = nullptr;
    // The hint test calls this from inside another Build, so nested builds have to work.
    engine.scene().Build([&] {
      auto* object = engine.scene().CreateObject("GameManager");
      manager = object->AddComponent<GameManager>();
      object->AddComponent<AutoSave>();
      // This amount is what HintAdd later credits.
      object->AddComponent<GameConfig>()->rewardedVideoAmount = 3;
    });
    return manager;
  }

  void Settle(int frames = 60) { SettleEngine(engine, frames); }

  // Declared before the engine, so the server is still there while the engine shuts down.
  Backend backend;
  TestEngine engine;
};

TEST_F(GameManagerTest, ASuccessfulFetchActivatesServedValues) {
  // Created before the manager, so that messages logged during its start are caught too.
  LogRecorder log;
  CreateManager();
  Settle();
  EXPECT_TRUE(GameManager::IsAllGameModesEnabled);
  // 45 is the served value; the default, seen in the failure test, is 30.
  EXPECT_EQ(GameManager::ParamGet_Int(GameManager::c_remoteParam_InterstitialPeriod_Secs), 45);
  EXPECT_TRUE(log.Has("[GameManager::Param_RemoteConfig_FetchDataAsync] Fetching data..."));
  EXPECT_TRUE(log.Has("[GameManager::Param_RemoteConfig_FetchComplete] Remote data loaded and ready for use."));
  // The served body lacks this key, so its default still applies.
  EXPECT_EQ(GameManager::ParamGet_String(GameManager::c_remoteParam_ConfigUrl_Daily),
            "https://sudoku-zorva.example/api/app/configs/daily.json");
  EXPECT_TRUE(backend.Posts().empty()) << "no error, no report";
}

TEST_F(GameManagerTest, ConfigurationsDownloadOnlyAfterASuccessfulFetch) {
  for (bool fetchWorks : {true, false}) {
    TestEngine fresh;
    engine::Settings::Override("logEndpoint", backend.Url());
    engine::Settings::Override("remoteConfigUrl", backend.Url() + "/params");
    engine::Reachability::Override(true);
    backend.paramsStatus = fetchWorks ? 200 : 500;
    // The same body is sent in both rounds; in the second it comes with status 500, so the status
    // alone must stop the download.
    backend.paramsBody = "{\"DailyConfigURL\":\"" + backend.Url() + "/daily\"}";
    // The server and its counter outlive the round, so the check uses the difference.
    int before = backend.DailyRequests();
    fresh.scene().Build([&] {
      auto* object = fresh.scene().CreateObject("GameManager");
      object->AddComponent<GameManager>();
      object->CreateChild("Tasks")->AddComponent<Marvolt::Sudoku::Backend::TasksConfigDownloader>();
    });
    SettleEngine(fresh, 80);
    EXPECT_EQ(backend.DailyRequests() - before, fetchWorks ? 1 : 0) << fetchWorks;
  }
}

TEST_F(GameManagerTest, FailedFetchesKeepTheDefaultsAndLogTheError) {
  // One broken condition per case: a bad status, a body that is not JSON, a refused connection,
  // and no network at all.
  struct Case {
    const char* name;
    std::function<void(GameManagerTest&)> arrange;
  } cases[] = {
      {"status 500", [](GameManagerTest& t) { t.backend.paramsStatus = 500; }},
      {"garbage", [](GameManagerTest& t) { t.backend.paramsBody = "<html>oops"; }},
      {"no server", [](GameManagerTest&) { engine::Settings::Override("remoteConfigUrl", "http://127.0.0.1:1/x"); }},
      {"no network", [](GameManagerTest&) { engine::Reachability::Override(false); }},
  };
  for (auto& c : cases) {
    TestEngine fresh;
    engine::Settings::Override("logEndpoint", backend.Url());
    engine::Settings::Override("remoteConfigUrl", backend.Url() + "/params");
    engine::Reachability::Override(true);
    backend.paramsStatus = 200;
    backend.paramsBody = "{\"IsAllGameModesEnabled\":true}";
    // Runs after the healthy values are restored, so nothing broken by the previous case remains.
    // The healthy body would switch the flag on, which makes the false below evidence that nothing
    // was applied.
    c.arrange(*this);
    LogRecorder log;
    fresh.scene().CreateObject("GameManager")->AddComponent<GameManager>();
    SettleEngine(fresh, 60);
    EXPECT_FALSE(GameManager::IsAllGameModesEnabled) << c.name;
    EXPECT_EQ(GameManager::ParamGet_Int(GameManager::c_remoteParam_InterstitialPeriod_Secs), 30) << c.name;
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "[GameManager::Param_RemoteConfig_FetchComplete] was unsuccessful LastFetchStatus: Failure"),
              1)
        << c.name;
  }
}

TEST_F(GameManagerTest, AnErrorFromAWorkerThreadYieldsExactlyOneReportFromTheMainThread) {
  CreateManager();
  // Lets the fetch made at start finish, so that posts seen later come from the lines logged
  // below.
  Settle();
  std::thread([] { engine::Debug::LogWarning("only a warning"); }).join();
  Settle(10);
  EXPECT_TRUE(backend.Posts().empty()) << "warnings are not reported";

  std::thread([] { engine::Debug::LogError("worker \"failed\""); }).join();
  // The worker has already been joined, so an empty list here shows that logging does not send
  // from the calling thread.
  EXPECT_TRUE(backend.Posts().empty()) << "sent from the main thread, in a frame";
  Settle();
  auto posts = backend.Posts();
  // A fatal check, because the lines below index the first post.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].contentType, "application/json; charset=utf-8");
  // The ordered variant keeps the keys as sent; the plain one would sort Message before Subject
  // and hide the real order.
  auto body = nlohmann::ordered_json::parse(posts[0].body);
  EXPECT_EQ(body.begin().key(), "Subject") << "Subject first, then Message";
  EXPECT_EQ(body["Subject"], "[Sudoku Zorva] Error");
  std::string message = body["Message"];
  // A reverse search limited to position 0 matches only at the start, so this tests a prefix.
  EXPECT_EQ(message.rfind("<b>worker \"failed\" <br /> <br />", 0), 0u) << message;
}

TEST_F(GameManagerTest, AFailingEndpointNeitherLoopsNorThrows) {
  backend.saveStatus = 500;
  CreateManager();
  Settle();
  engine::Debug::LogError("first");
  Settle();
  // If the 500 answer were logged as an error, it would cause another report and the count would
  // grow.
  EXPECT_EQ(backend.Posts().size(), 1u);
  engine::Settings::Override("logEndpoint", "http://127.0.0.1:1");
  LogRecorder log;
  engine::Debug::LogError("second");
  Settle();
  EXPECT_EQ(log.Count(engine::LogType::Error, ""), 1) << "the failed report logged nothing";
  // The second report went to the other address, so this server still holds only the first.
  EXPECT_EQ(backend.Posts().size(), 1u);
}

TEST_F(GameManagerTest, SavedGameFollowsTheGameTypeAndWritesOnce) {
  auto* manager = CreateManager();
  auto& player = GameManager::Player();
  EXPECT_EQ(&player, &GameManager::Player()) << "loaded once";
  auto record = std::make_unique<Marvolt::Sudoku::Data::DataGame>();
  record->pts = 120;
  // Kept before the move so that the checks can compare addresses: the player takes over the
  // record itself, not a copy.
  auto* raw = record.get();
  manager->SetSavedGame(std::move(record));
  EXPECT_EQ(player.GameRegular.get(), raw);
  EXPECT_EQ(manager->SavedGame(), raw);
  // Read without stepping a frame, so setting the game must have written the profile already.
  auto text = engine::FileSystem::ReadAllText(GameManager::FilePath_Profile());
  EXPECT_NE(text.find("\"pts\":120"), std::string::npos);

  // A value outside the supported game types; the exception carries the number as its text.
  player.GameType = static_cast<Marvolt::Sudoku::Profile::GameTypes>(7);
  try {
    manager->SavedGame();
    FAIL();
  } catch (const engine::NotSupportedException& e) {
    EXPECT_STREQ(e.what(), "7");
  }
  EXPECT_THROW(manager->SavedGame_Save(), engine::NotSupportedException);
}

TEST_F(GameManagerTest, AProfileReadAheadIsTheOneLoadedAndADamagedOneIsHandledAsAlways) {
  const std::string path = GameManager::FilePath_Profile();
  engine::FileSystem::WriteAllText(path, R"({"Hints":7,"OutTime":"2026-12-22T13:00:00+01:00"})");
  // The file must exist before this call; Player then hands out the profile that was read.
  GameManager::ReadPlayerAhead();
  auto& player = GameManager::Player();
  EXPECT_EQ(player.Hints, 7);
  // The expected time is parsed by the same code in the clock's zone, so the comparison holds
  // whatever zone the engine uses.
  EXPECT_EQ(player.OutTime, Marvolt::Sudoku::Profile::Player::FromJson(
                                R"({"OutTime":"2026-12-22T13:00:00+01:00"})", engine::Clock::Zone())->OutTime);

  // Another run over the same folder: what it read ahead is damaged, and the main thread reads it again
  // with the usual outcome: one logged exception, the text kept aside, a new profile.
  TestEngine second;
  LogRecorder log;
  const std::string secondPath = GameManager::FilePath_Profile();
  // Hints is text where a number belongs, which makes the parse fail.
  engine::FileSystem::WriteAllText(secondPath, R"({"Hints":"five"})");
  GameManager::ReadPlayerAhead();
  // The replacement profile starts with 3 hints.
  EXPECT_EQ(GameManager::Player().Hints, 3);
  // Exactly one: a failure while reading ahead stays silent, and the later read on the main thread
  // logs it.
  EXPECT_EQ(log.Count(engine::LogType::Exception, "FormatException"), 1);
  EXPECT_EQ(engine::FileSystem::TryReadAllText(Marvolt::Sudoku::Profile::Player::DamagedCopyPath(secondPath)),
            R"({"Hints":"five"})");
}

TEST_F(GameManagerTest, AnalyticsSinkHandsEachEventToEveryService) {
  LogRecorder log;
  GameManager::Player().SetIsDifficulty(true);
  GameManager::Event_IsDifficulty();
  EXPECT_TRUE(log.Has("[game::event] 'difficulty_on'"));
  auto& recorded = engine::Analytics::Recorded();
  // One call gives two records, one for each service checked below, in that order.
  ASSERT_EQ(recorded.size(), 2u) << "no attribution key is set";
  EXPECT_EQ(recorded[0].service, engine::Analytics::Service::AppAnalytics);
  EXPECT_EQ(recorded[1].service, engine::Analytics::Service::SecondAnalytics);
  EXPECT_EQ(recorded[1].name, "difficulty_on");
}

TEST_F(GameManagerTest, WebBuildsSaveEvery180Seconds) {
  auto settings = engine::Application::Settings();
  settings.webBuild = true;
  // Configured before the manager is created, so the components start up with the web setting in
  // place.
  engine::Application::Configure(settings);
  CreateManager();
  engine.Step();
  EXPECT_EQ(AutoSave::instance->IntervalSecs(), 180);
}

TEST_F(GameManagerTest, AutoSaveWritesAtMostOncePerInterval) {
  CreateManager();
  engine.Step();
  auto* autoSave = AutoSave::instance;
  ASSERT_EQ(autoSave->IntervalSecs(), 3);
  auto profile = GameManager::FilePath_Profile();
  // A missing file reads as empty text, so the same check works before and after the first write.
  auto writes = [&] { return engine::FileSystem::Exists(profile) ? engine::FileSystem::ReadAllText(profile) : ""; };

  autoSave->Save();
  EXPECT_EQ(writes(), "") << "off: never writes";
  autoSave->SetIsEnabled(true);
  engine.Step(0.5);
  GameManager::Player().Hints = 11;
  // No frame passes between the change and the check, so an accepted save writes immediately.
  autoSave->Save();
  EXPECT_NE(writes().find("\"Hints\":11"), std::string::npos) << "the first change writes";
  engine.Step(1.0);
  GameManager::Player().Hints = 12;
  // The change stays in memory while the file keeps 11, so the next accepted save carries it.
  autoSave->Save();
  EXPECT_EQ(writes().find("\"Hints\":12"), std::string::npos) << "1 s later: dropped";
  // 1 s and 2.5 s make 3.5 s since the accepted save, past the 3 s interval.
  engine.Step(2.5);
  autoSave->Save();
  EXPECT_NE(writes().find("\"Hints\":12"), std::string::npos) << "3.5 s after the first: writes again";
}

TEST_F(GameManagerTest, BackKeyToastsFirstAndQuitsOnASecondPressWithin2Point5Seconds) {
  // The limit itself still counts as in time: 2.5 s quits and 2.6 s does not.
  struct Case {
    double gap;
    bool quits;
  } cases[] = {{2.5, true}, {2.6, false}};
  for (auto& c : cases) {
    TestEngine fresh;
    Toast* toast = nullptr;
    fresh.scene().Build([&] {
      fresh.scene().CreateObject("GameManager")->AddComponent<GameManager>();
      toast = fresh.scene().CreateObject("Toast")->AddComponent<Toast>();
    });
    fresh.Step(1.0);  // one second after start: the first press still only toasts
    auto press = [&] {
      engine::Input::InjectKey(engine::Key::Escape, true);
      // A frame of zero length delivers the key without moving the clock, so the gap between two
      // presses is just the step made between them.
      fresh.Step(0.0);
      engine::Input::InjectKey(engine::Key::Escape, false);
    };
    press();
    EXPECT_FALSE(fresh.runtime().QuitRequested());
    EXPECT_TRUE(toast->isShowing());
    fresh.Step(c.gap);  // one frame, so the gap is exact
    // The first toast may still be on screen or hiding after the gap, so the visible and the
    // waiting ones are counted together; one more after the press means a new toast.
    std::size_t pending = toast->Queued() + (toast->isShowing() ? 1 : 0);
    press();
    EXPECT_EQ(fresh.runtime().QuitRequested(), c.quits) << c.gap;
    if (!c.quits) {
      EXPECT_EQ(toast->Queued() + (toast->isShowing() ? 1 : 0), pending + 1) << "toasted again";
      // 2 s after the second press but 4.6 s after the first, so the next press can quit only if
      // the second one restarted the window.
      fresh.Run(2.0, 0.1);
      press();
      EXPECT_TRUE(fresh.runtime().QuitRequested()) << "the window restarted with the second toast";
    }
  }
}

TEST_F(GameManagerTest, HintAddCreditsTheRewardShowsAToastAndSaves) {
  Toast* toast = nullptr;
  GameManager* manager = nullptr;
  engine.scene().Build([&] {
    manager = CreateManager();
    toast = engine.scene().CreateObject("Toast")->AddComponent<Toast>();
  });
  GameManager::Player().Hints = 0;
  int refreshed = 0;
  manager->OnHintsAdded.Add([&] { ++refreshed; });
  // Raises the hints from 0 to 3, then the event, the toast and the saved file are all checked
  // before another frame runs.
  manager->HintAdd();
  EXPECT_EQ(GameManager::Player().Hints, 3);
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(toast->isShowing());
  EXPECT_NE(engine::FileSystem::ReadAllText(GameManager::FilePath_Profile()).find("\"Hints\":3"), std::string::npos);
  engine.Run(1.9, 0.1);
  EXPECT_TRUE(toast->isShowing());
  engine.Run(1.2, 0.1);  // two seconds on screen and the one-second hiding
  EXPECT_FALSE(toast->isShowing());
}

TEST(ToastTest, TwoToastsInOneFrameShowOneAfterTheOther) {
  TestEngine engine;
  Toast* toast = nullptr;
  engine.scene().Build([&] {
    auto* bar = engine.scene().CreateObject("Toast");
    // The child is made before the Toast is added, so it is there for the component to find and
    // hide.
    bar->CreateChild("Background");
    toast = bar->AddComponent<Toast>();
  });
  auto* background = engine.scene().Find("Toast/Background");
  EXPECT_FALSE(background->activeSelf()) << "hidden at start";
  toast->ShowMessage("first", 2.0f);
  toast->ShowMessage("second", 2.0f);
  EXPECT_TRUE(background->activeSelf());
  // The count covers waiting messages only, not the one on screen.
  EXPECT_EQ(toast->Queued(), 1u) << "the second waits, not lost";
  engine.Run(2.9, 0.1);
  EXPECT_EQ(toast->Queued(), 1u) << "2 s shown + 1 s hiding not yet over";
  // The total is now 3.1 s, past the 2 s of display and 1 s of hiding, so the second message
  // leaves the queue.
  engine.Run(0.2, 0.1);
  EXPECT_EQ(toast->Queued(), 0u) << "the second appears 1 s after the first one's time ran out";
  EXPECT_TRUE(toast->isShowing());
  // Long enough for the second message's own 2 s and 1 s, after which the bar is hidden again.
  engine.Run(3.1, 0.1);
  EXPECT_FALSE(toast->isShowing());
  EXPECT_FALSE(background->activeSelf());
}

}  // namespace
