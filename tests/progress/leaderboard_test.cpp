// The leaderboard stand-in, the request queue over it, and the rating screen that opens its overlay.
#include <filesystem>
#include <fstream>

#include "components/leaderboard_query_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/platform/reachability.h"
#include "scene/game_scene.h"
#include "engine/services/leaderboard_overlay.h"
#include "engine/services/leaderboards.h"
#include "progress_fixture.h"
#include "sudoku/ui/rating_view.h"

namespace progress_test {
namespace {

using engine::Leaderboards;
using Query = LeaderboardQueryManager;

// GoogleTest builds a new fixture for each test, so every queue test starts with its own engine
// and manager. One frame is stepped after the component is added, before any request is made.
class LeaderboardQueueTest : public ::testing::Test {
 protected:
  LeaderboardQueueTest() {
    manager = engine.scene().CreateObject("Queries")->AddComponent<Query>();
    engine.Step();
  }
  Leaderboards& service() { return Leaderboards::Instance(); }
  const std::vector<Leaderboards::Call>& calls() { return service().Calls(); }
  // Override is set, so a value replaces the one on the board even when it is lower. A test that
  // needs a variant fills it in afterwards.
  Query::PublishRecordData Publication(int value, std::function<void()> onSuccess = {}) {
    Query::PublishRecordData d;
    d.onSuccess = std::move(onSuccess);
    d.idOrTag = "weekly";
    d.key1 = "score";
    d.record_value1 = value;
    d.Override = true;
    return d;
  }
  // Steps frames of 10 ms until the predicate holds; false after `limit` seconds.
  bool RunUntil(const std::function<bool()>& done, double limit = 1) {
    // The condition is checked before a frame is stepped, so one that already holds costs no game
    // time. The check after the loop covers the result of the last frame.
    for (double t = 0; t < limit; t += 0.01) {
      if (done()) return true;
      engine.Step(0.01);
    }
    return done();
  }

  testing_support::TestEngine engine;
  // Not owned: the object in the engine's scene holds the component.
  Query* manager = nullptr;
};

TEST_F(LeaderboardQueueTest, PublicationsOfOneFrameGoOneAfterAnotherWithThePause) {
  std::vector<std::pair<int, double>> done;  // which callback, at what game time
  for (int i = 0; i < 3; ++i) {
    // The index is captured by value because the callbacks run after the loop has moved on. The
    // list is captured by reference and outlives them within the test.
    manager->PublishRecord(Publication(100 + i, [this, i, &done] { done.emplace_back(i, engine::Time::time()); }));
  }
  ASSERT_EQ(calls().size(), 1u);  // only the first one is sent
  ASSERT_TRUE(RunUntil([&] { return done.size() == 3; }));
  ASSERT_EQ(calls().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(done[static_cast<std::size_t>(i)].first, i);
  for (std::size_t i = 1; i < 3; ++i) {
    // Sent after the previous completion plus 0.05 s, and not much later.
    const double pause = calls()[i].time - done[i - 1].second;
    // The small allowance absorbs rounding in the sum of frame times. The upper bound leaves 25
    // ms, a little over two frames, because a send can happen no earlier than the next frame.
    EXPECT_GE(pause, Query::_queryDelay - 1e-9) << i;
    EXPECT_LT(pause, Query::_queryDelay + 0.025) << i;
  }
  // The last one published wins on the board, as the override asks.
  EXPECT_EQ(service().Board("weekly", "").at(0).fields.at("score"), 102);
  // A request stays in the queue while it is in flight, so empty queues mean that the last one was
  // also completed and removed.
  EXPECT_TRUE(manager->_queryTypes.empty());
  EXPECT_TRUE(manager->_queryPublish.empty());
}

TEST_F(LeaderboardQueueTest, AFetchInFlightHoldsALaterPublication) {
  std::vector<std::string> order;
  Query::FetchPlayerRatingData fetch;
  fetch.idOrTag = "weekly";
  fetch.includeFields = "score";
  // Starts at -1 because 0 is a real answer, meaning no place on the board. A callback that did
  // not run is thereby told apart from it.
  int position = -1;
  fetch.onSuccess = [&](const std::string& id, int p) {
    order.push_back("fetch " + id);
    position = p;
  };
  // The fetch goes out at once as nothing is in flight. The publication that follows is merely
  // queued, so the service has seen one call.
  manager->FetchPlayerRating(fetch);
  manager->PublishRecord(Publication(7, [&] { order.push_back("publish"); }));
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].kind, Leaderboards::Call::Kind::FetchPlayerRating);
  engine.Step(0.01);  // the fetch completes; the publication waits for the pause
  EXPECT_EQ(order, std::vector<std::string>{"fetch local"});
  EXPECT_EQ(position, 0);  // nothing published there yet
  EXPECT_EQ(calls().size(), 1u);
  // 0.03 s after the completion is still short of the 0.05 s pause, so the publication must not
  // have been sent yet.
  engine.Step(0.03);
  EXPECT_EQ(calls().size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order.back(), "publish");
  EXPECT_EQ(calls()[1].kind, Leaderboards::Call::Kind::PublishRecord);
}

TEST_F(LeaderboardQueueTest, RequestsWithoutCallbacksAndTagVariantFetchesAdvanceTheQueue) {
  // Its callback is an empty std::function, and calling one throws. The manager therefore has to
  // test it first and still move on to the next request.
  manager->PublishRecord(Publication(50));
  Query::FetchPlayerRatingTagVariantData fetch;
  fetch.idOrTag = "weekly";
  fetch.variant = "2026-52";
  std::string variant;
  int position = -1;
  fetch.onSuccess = [&](const std::string&, const std::string& v, int p) {
    variant = v;
    position = p;
  };
  // The lambda is called on the spot to build a publication for the variant board. The value 50
  // went to the plain board, so the player is alone on this one.
  manager->PublishRecord([&] {
    auto d = Publication(60);
    d.variant = "2026-52";
    return d;
  }());
  manager->FetchPlayerRatingTagVariant(fetch);
  ASSERT_TRUE(RunUntil([&] { return position >= 0; }));
  EXPECT_EQ(variant, "2026-52");
  // Places count from 1, and the publication of 60 has to be sent before the fetch for the player
  // to have one.
  EXPECT_EQ(position, 1);
  EXPECT_EQ(calls().size(), 3u);
}

TEST_F(LeaderboardQueueTest, AnUnansweredRequestIsDroppedAfterTheTimeOut) {
  testing_support::LogRecorder log;
  bool first = false, second = false;
  // The failing mode matters at the moment of sending. The first request is sent immediately and
  // gets no answer, and the second is still queued when the mode is switched off again.
  service().SetFailing(true);
  manager->PublishRecord(Publication(1, [&] { first = true; }));
  service().SetFailing(false);
  manager->PublishRecord(Publication(2, [&] { second = true; }));
  // Stops 0.1 s short of the time-out, when the first request must still block the queue. The next
  // run ends about 0.2 s past it.
  engine.Run(Query::c_queryTimeout - 0.1, 0.05);
  EXPECT_EQ(calls().size(), 1u);
  EXPECT_TRUE(manager->_isProcessing);
  engine.Run(0.3, 0.05);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "PublishRecord had no answer"), 1);
  ASSERT_TRUE(RunUntil([&] { return second; }));
  // A dropped request does not report success. It just makes room for the one behind it.
  EXPECT_FALSE(first);
  EXPECT_EQ(calls().size(), 2u);
}

TEST_F(LeaderboardQueueTest, ACompletionWithoutItsRequestInFlightIsIgnored) {
  testing_support::LogRecorder log;
  // The event is raised by hand, without any request, to imitate a late or stray answer.
  service().OnPublishRecord.Invoke();
  EXPECT_EQ(log.Count(engine::LogType::Warning, "without a request of its kind in flight"), 1);
  bool published = false;
  manager->PublishRecord(Publication(3, [&] { published = true; }));
  // A fetch's completion cannot finish the publication in flight.
  service().OnFetchPlayerRating.Invoke("local", 4);
  EXPECT_FALSE(published);
  EXPECT_EQ(manager->_queryTypes.size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return published; }));
}

TEST(LeaderboardService, RecordsKeepTheBestUnlessOverriddenAndSurviveARestart) {
  std::string dataDir;
  {
    testing_support::TestEngine engine;
    dataDir = engine.dataDir();
    auto& service = Leaderboards::Instance();
    service.PublishRecord("cup", "", false, "score", 40, "", 0, "time", 90);
    // The better value is kept field by field: score stays at 40 because 30 is lower, while time
    // rises from 90 to 95.
    service.PublishRecord("cup", "", false, "score", 30, "", 0, "time", 95);
    EXPECT_EQ(service.Board("cup", "").at(0).fields.at("score"), 40);
    EXPECT_EQ(service.Board("cup", "").at(0).fields.at("time"), 95);
    // With the override the lower score of 25 replaces 40.
    service.PublishRecord("cup", "", true, "score", 25, "", 0, "", 0);
    EXPECT_EQ(service.Board("cup", "").at(0).fields.at("score"), 25);
    EXPECT_EQ(service.Board("cup", "").at(0).fields.count(""), 0u);
    EXPECT_TRUE(service.Board("cup", "other").empty());
    const std::string text = engine::FileSystem::ReadAllText(dataDir + Leaderboards::c_fileName);
    // A second engine reads the file back.
    testing_support::TestEngine second;
    // The second engine has a data directory of its own, which may not exist yet. The file is put
    // there before the service is first asked for, since that is when it has to be found.
    std::filesystem::create_directories(second.dataDir());
    engine::FileSystem::WriteAllText(second.dataDir() + Leaderboards::c_fileName, text);
    EXPECT_EQ(Leaderboards::Instance().Board("cup", "").at(0).fields.at("score"), 25);
  }
}

TEST(LeaderboardService, ADamagedFileIsLoggedAndSkipped) {
  testing_support::TestEngine engine;
  // The text breaks off inside the players array, so nothing in it can be used and a single error
  // is logged for the whole file.
  engine::FileSystem::WriteAllText(engine.dataDir() + Leaderboards::c_fileName, "{\"players\": [1, {\"id\": 5}");
  testing_support::LogRecorder log;
  EXPECT_TRUE(Leaderboards::Instance().Players().empty());
  EXPECT_EQ(log.Count(engine::LogType::Error, "is skipped"), 1);
  // Entries of the wrong shape are skipped one by one.
  testing_support::TestEngine second;
  engine::FileSystem::WriteAllText(second.dataDir() + Leaderboards::c_fileName,
                                   R"({"players":[1,{"id":5},{"id":"a","name":"Ann","fields":{"score":"x","scoreEasy":3}}]})");
  const auto& players = Leaderboards::Instance().Players();
  // The number 1 and the entry with a numeric id are skipped. The third entry is kept, and of its
  // fields just the score that is not a number is left out.
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].name, "Ann");
  EXPECT_EQ(players[0].fields.count("score"), 0u);
  EXPECT_EQ(players[0].fields.at("scoreEasy"), 3);
}

// The rating screen over the whole scene, with three players on the service before it starts.
class RatingScreenTest : public ::testing::Test {
 protected:
  RatingScreenTest() {
    // Written before the scene is built so that the service finds it on starting. The entry with
    // the id "local" is the player on this device, and one of the three players has a scoreHard.
    engine::FileSystem::WriteAllText(
        engine.dataDir() + Leaderboards::c_fileName,
        R"({"players":[{"id":"a","name":"Ann","fields":{"score":900,"scoreHard":40}},)"
        R"({"id":"local","name":"","fields":{"score":1200}},{"id":"b","name":"Bo","fields":{"score":300}}]})");
    engine::Reachability::Override(false);
    host = std::make_unique<engine::HeadlessHost>(engine.runtime());
    scene::BuildGameScene(engine.scene());
    engine.StepFrames(3, 1.0 / 60);
    // Read after the scene has been built and stepped, because the instance comes from that scene.
    ui = Marvolt::Sudoku::UI::MainUI::instance;
  }
  ~RatingScreenTest() override {
    // The scene is cleared while the host and the engine still exist, then the host goes, and the
    // engine is destroyed last as the first member. The override is lifted at the end because it
    // would otherwise carry over into later tests.
    engine.scene().Clear(false);
    host.reset();
    engine::Reachability::Override(std::nullopt);
  }
  Marvolt::Sudoku::Profile::Player& player() { return Marvolt::Sudoku::GameManager::Player(); }
  // Down and up are injected in separate frames at the same position, so the input code sees a
  // press and then a release.
  void Tap(engine::Vector2 at) {
    engine::PointerEvent e;
    e.type = engine::PointerEvent::Type::Down;
    e.position = at;
    engine::Input::InjectPointer(e);
    engine.Step();
    e.type = engine::PointerEvent::Type::Up;
    engine::Input::InjectPointer(e);
    engine.Step();
  }
  // Returns null without failing the test, which the checks for a closed overlay rely on. Find is
  // for objects that must exist.
  engine::GameObject* Overlay() { return engine.scene().FindByPathSuffix("LeaderboardOverlay", nullptr); }
  engine::GameObject* Find(const std::string& path) {
    std::string error;
    engine::GameObject* o = engine.scene().FindByPathSuffix(path, &error);
    EXPECT_NE(o, nullptr) << error;
    return o;
  }
  // Presses the button directly and not through a pointer event, so it does not show whether
  // something covers the button. A missing object ends this helper but not the test that called
  // it.
  void Press(const std::string& path) {
    engine::GameObject* o = Find(path);
    ASSERT_NE(o, nullptr);
    o->GetComponent<engine::Button>()->Press();
    engine.Step();
  }

  testing_support::TestEngine engine;
  std::unique_ptr<engine::HeadlessHost> host;
  Marvolt::Sudoku::UI::MainUI* ui = nullptr;
};

TEST_F(RatingScreenTest, OpenedFromTheHeaderItPausesAndOpensTheBoards) {
  // The game is resumed first so that the pause seen later can be put down to the rating screen.
  ui->ResumeGame();
  ASSERT_FALSE(player().IsPause());
  ui->_header->OnRating();
  engine.Run(0.6);
  ASSERT_TRUE(ui->_rating->IsVisible());
  EXPECT_TRUE(player().IsPause());

  // A second tap while the board is open replaces it.
  Press("RatingView/Card/OverallButton");
  Press("RatingView/Card/OverallButton");
  ASSERT_NE(Overlay(), nullptr);
  const auto& call = Leaderboards::Instance().Calls().back();
  EXPECT_EQ(call.kind, Leaderboards::Call::Kind::OpenOverlay);
  EXPECT_EQ(call.idOrTag, "score");
  // Highest first, the player named as "You".
  auto row = [&](int i, const char* part) {
    return Find("LeaderboardOverlay/Dim/Card/Row_" + std::to_string(i) + "/" + part)->GetComponent<engine::Text>()->text();
  };
  // Sorted by score the rows are 1200, 900 and 300.
  EXPECT_EQ(row(0, "Name"), "You");
  EXPECT_EQ(row(0, "Value"), "1200");
  EXPECT_EQ(row(1, "Name"), "Ann");
  EXPECT_EQ(row(2, "Value"), "300");
  Press("LeaderboardOverlay/Dim/Card/Close");
  EXPECT_EQ(Overlay(), nullptr);

  Press("RatingView/Card/HardButton");
  EXPECT_EQ(Leaderboards::Instance().Calls().back().idOrTag, "scoreHard");
  EXPECT_EQ(row(0, "Name"), "Ann");
  // Ann alone has a scoreHard, so there is no second row. The scene is searched directly because
  // Find would report the absence as a failure.
  EXPECT_EQ(engine.scene().FindByPathSuffix("LeaderboardOverlay/Dim/Card/Row_1", nullptr), nullptr);
  Press("LeaderboardOverlay/Dim/Shade");
  EXPECT_EQ(Overlay(), nullptr);

  Press("RatingView/Card/ZorvaButton");
  EXPECT_EQ(Find("LeaderboardOverlay/Dim/Card/Empty")->GetComponent<engine::Text>()->text(), "No scores yet");
  Press("LeaderboardOverlay/Dim/Shade");

  // A tap on the card's blank part keeps the screen; one beside the card closes it.
  const engine::Rect card = engine::RectTransform::Of(Find("RatingView/Card"))->ScreenRect();
  // 8 units inside the edge of the card at half its width. The later tap lies 40 units beyond the
  // opposite edge.
  Tap({card.x + card.w / 2, card.y + 8});
  EXPECT_TRUE(player().IsPause());
  EXPECT_TRUE(ui->_rating->_canvasGroup->blocksRaycasts());
  Tap({card.x + card.w / 2, card.y + card.h + 40});
  EXPECT_FALSE(player().IsPause());
  ui->_header->OnRating();
  engine.Run(0.6);
  Press("RatingView/Card/Close");
  // The pause ends with the press itself, while the screen is checked for being hidden after
  // another 0.6 s.
  EXPECT_FALSE(player().IsPause());
  engine.Run(0.6);
  EXPECT_FALSE(ui->_rating->IsVisible());
}

TEST_F(ProgressTest, PointsOfAGameArePublishedNowhere) {
  StartFirstGame();
  const int cell = OpenCell();
  Enter(cell, board().blocks[static_cast<std::size_t>(cell)]->andNum);
  // Both OpenCell() calls have to give the same cell, since the wrong digit is chosen for the cell
  // it is entered into.
  Enter(OpenCell(), WrongDigit(OpenCell()));
  // Half a second is longer than the pause between requests, so a publication waiting in the queue
  // would have been sent by now. The empty queue checked at the end rules out one that is still
  // held back.
  engine.Run(0.5);
  for (const auto& call : Leaderboards::Instance().Calls()) {
    EXPECT_NE(call.kind, Leaderboards::Call::Kind::PublishRecord);
  }
  EXPECT_TRUE(LeaderboardQueryManager::instance->_queryTypes.empty());
}

}  // namespace
}  // namespace progress_test
