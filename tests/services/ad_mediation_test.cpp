// The mediation stand-in alone: fill behaviour and delay, the rewarded video's completion, the
// minimum interval, and callbacks delivered from its worker thread, directly or through the queue.
#include "engine/services/ad_mediation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/settings.h"
#include "services_fixture.h"
#include "support/test_engine.h"

namespace services_test {
namespace {

using engine::AdBehaviour;
using engine::AdMediation;
using engine::AdVideo;

// Runs the ad mediation on stepped engine time: a test fills an AdBehaviour, Start stores it and
// then creates and initializes a manager, and the test steps frames and checks video states and
// callback counts. The mediation is one shared instance, so settings made through mediation()
// apply to the managers a test creates afterwards. Handlers are added after Start and still catch
// the first load, because its answer is not delivered inside Start. The worker test also sleeps in
// real time, since frames alone do not move a thread.
class MediationTest : public ::testing::Test {
 protected:
  engine::AdManager& Start(AdBehaviour behaviour) {
    mediation().behaviour() = behaviour;
    auto& manager =
        mediation().CreateManager("test-manager", [this](bool ok, const std::string&) { initOk = ok; }, {});
    manager.Initialize();
    return manager;
  }
  AdMediation& mediation() { return AdMediation::Instance(); }

  testing_support::TestEngine engine;
  bool initOk = false;
};

TEST_F(MediationTest, LoadsAnswerAfterTheFillDelay) {
  struct Case {
    AdBehaviour::Fill fill;
    bool ready;
    // Compared only when ready is false, so the value in the Ready row plays no part.
    engine::AdError error;
  } cases[] = {{AdBehaviour::Fill::Ready, true, engine::AdError::NoFill},
               {AdBehaviour::Fill::NoFill, false, engine::AdError::NoFill},
               {AdBehaviour::Fill::Error, false, engine::AdError::NetworkError}};
  for (const auto& c : cases) {
    AdBehaviour b;
    b.fill = c.fill;
    b.fillDelaySeconds = 2;
    auto& manager = Start(b);
    EXPECT_TRUE(initOk);
    int loaded = 0;
    std::vector<engine::AdError> failed;
    manager.Interstitial().onLoaded.Add([&] { ++loaded; });
    manager.Interstitial().onFailedToLoad.Add([&](engine::AdError e) { failed.push_back(e); });
    // 1.9 s stays under the 2 s delay and the next 0.2 s brings the total to 2.1 s, so the state
    // is seen on both sides of the deadline.
    engine.Run(1.9, 0.1);
    EXPECT_EQ(manager.Interstitial().state(), AdVideo::State::Loading);
    engine.Run(0.2, 0.1);
    EXPECT_EQ(manager.Interstitial().IsReady(), c.ready);
    EXPECT_EQ(loaded, c.ready ? 1 : 0);
    if (!c.ready) {
      EXPECT_EQ(failed, std::vector<engine::AdError>{c.error});
    }
  }
}

TEST_F(MediationTest, RewardedPaysOnlyAtItsEndAndInterstitialsKeepTheirInterval) {
  AdBehaviour b;
  b.fillDelaySeconds = 0;
  b.rewardedSeconds = 10;
  auto& manager = Start(b);
  // Even a zero delay is given one frame to answer; Show needs a video that has finished loading.
  engine.Step(0.1);
  int completed = 0, closed = 0;
  manager.Rewarded().onCompleted.Add([&] { ++completed; });
  manager.Rewarded().onClosed.Add([&] { ++closed; });
  ASSERT_TRUE(manager.Rewarded().Show());
  EXPECT_FALSE(manager.Rewarded().Show());
  // 9.8 s falls just short of the 10 s length and the further 0.3 s passes it, so completion is
  // tied to the end of playback and not to the close.
  engine.Run(9.8, 0.1);
  EXPECT_EQ(completed, 0);
  engine.Run(0.3, 0.1);
  EXPECT_EQ(completed, 1);
  manager.Rewarded().ReportClosed();
  EXPECT_EQ(closed, 1);
  // Reloaded by the mediation.
  engine.Step(0.1);
  EXPECT_TRUE(manager.Rewarded().IsReady());

  mediation().SetInterstitialMinimumInterval(30);
  // The refused value must leave the earlier 30 in place, because the spacing check below depends
  // on it.
  EXPECT_THROW(mediation().SetInterstitialMinimumInterval(-1), engine::ArgumentException);
  EXPECT_EQ(mediation().InterstitialMinimumInterval(), 30);
  ASSERT_TRUE(manager.Interstitial().Show());
  manager.Interstitial().ReportClosed();
  // Loaded explicitly so that the refusal after 20 s comes from the interval and not from an empty
  // slot; at 30 s the same video may show.
  manager.Interstitial().Load();
  engine.Run(20, 0.5);
  EXPECT_FALSE(manager.Interstitial().Show());
  engine.Run(10, 0.5);
  EXPECT_TRUE(manager.Interstitial().Show());
}

TEST_F(MediationTest, WorkerCallbacksReachTheMainThreadThroughTheQueue) {
  for (bool onMain : {true, false}) {
    SCOPED_TRACE(onMain);
    AdBehaviour b;
    b.fillDelaySeconds = 0;
    b.workerCallbacks = true;
    mediation().SetInvokeEventsOnMainThread(onMain);
    auto& manager = Start(b);
    // Atomic because the wait loop reads it without the lock while the worker may be adding to it;
    // caller is guarded by the mutex instead.
    std::atomic<int> calls{0};
    std::thread::id caller;
    std::mutex m;
    manager.Rewarded().onLoaded.Add([&] {
      std::lock_guard lock(m);
      caller = std::this_thread::get_id();
      ++calls;
    });
    // Wait (bounded) for the worker to hand the callback on, stepping frames for the queue.
    for (int i = 0; i < 200 && calls == 0; ++i) {
      engine.Step(0.05);
      // 200 passes of 5 ms give the worker about a second of real time before the assertion below
      // fails.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(calls, 1);
    std::lock_guard lock(m);
    EXPECT_EQ(caller == std::this_thread::get_id(), onMain);
  }
}

TEST(AdBehaviourSettings, ReadFromTheSettings) {
  testing_support::TestEngine engine;
  engine::Settings::Override("adsFill", "error");
  engine::Settings::Override("adsFillDelay", "0.25");
  // Not a number, so the rewarded length falls back to the 15 expected below.
  engine::Settings::Override("adsRewardedSeconds", "soon");
  engine::Settings::Override("adsCallbackThread", "worker");
  const AdBehaviour b = AdBehaviour::FromSettings();
  EXPECT_EQ(b.fill, AdBehaviour::Fill::Error);
  EXPECT_DOUBLE_EQ(b.fillDelaySeconds, 0.25);
  EXPECT_DOUBLE_EQ(b.rewardedSeconds, 15);
  EXPECT_TRUE(b.workerCallbacks);
}

}  // namespace
}  // namespace services_test
