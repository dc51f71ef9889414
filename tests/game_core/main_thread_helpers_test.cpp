// The main-thread dispatcher, its timers, delayed tasks and the preference and clock helpers.
#include <gtest/gtest.h>

#include <thread>

#include "components/c_utils.h"
#include "components/delegate_extensions.h"
#include "components/mono_helper.h"
#include "components/timer.h"
#include "engine/platform/prefs.h"
#include "support/test_engine.h"

namespace {

using Game::Helpers::MonoHelper;
using Game::Helpers::MonoInstance;
using testing_support::TestEngine;

// Covers the helpers that bring work onto the main thread and run it later, plus small preference
// and clock functions. This routine notes its name when it runs, which lets the tests see whether
// queued work started and in what order. Work is handed to MonoHelper or its MonoInstance, to a
// timer in the instance's list, or to Timer with a host component, and the engine is then stepped
// until it is due. Destroying or deactivating the object that carries the work drops it.
engine::Routine Record(std::vector<std::string>* log, std::string name) {
  log->push_back(name);
  co_return;
}

TEST(MonoHelperTest, CreatesTheHelperOnceOrUsesTheOneInTheScene) {
  {
    TestEngine engine;
    testing_support::LogRecorder log;
    auto* first = MonoHelper::Instance();
    EXPECT_EQ(MonoHelper::Instance(), first);
    EXPECT_NE(engine.scene().Find("MonoGameHelper"), nullptr);
    EXPECT_TRUE(log.Has("MonoInstance is created"));
  }
  {
    // The braces end the first engine before this one starts, so the helper is looked up afresh
    // and finds the component placed in the scene.
    TestEngine engine;
    testing_support::LogRecorder log;
    auto* own = engine.scene().CreateObject("Helpers")->AddComponent<MonoInstance>();
    EXPECT_EQ(MonoHelper::Instance(), own);
    EXPECT_EQ(engine.scene().Find("MonoGameHelper"), nullptr);
    EXPECT_TRUE(log.Has("MonoInstance is founded"));
  }
}

TEST(MonoHelperTest, RoutinesQueuedFromAnotherThreadStartNextFrameInOrder) {
  TestEngine engine;
  MonoHelper::Instance();
  engine.Step();
  std::vector<std::string> log;
  // The join comes before the check, so the empty log shows that queueing alone runs nothing, and
  // the vector is not touched by two threads at once.
  std::thread([&] {
    MonoHelper::StartCoroutineOnMainThread(Record(&log, "first"));
    MonoHelper::StartCoroutineOnMainThread(Record(&log, "second"));
  }).join();
  EXPECT_TRUE(log.empty());
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(MonoHelperTest, WorkQueuedAfterDestructionNeverRuns) {
  TestEngine engine;
  auto* instance = MonoHelper::Instance();
  engine.Step();
  std::vector<std::string> log;
  instance->RunOnMainThread(Record(&log, "dropped with the helper"));
  // Destroyed before a frame could start the queued routine, which is lost with the helper.
  engine.scene().Destroy(instance->gameObject());
  engine.Step();
  EXPECT_TRUE(log.empty());
  // The static entry point accepts the call without throwing, yet the routine does not run in the
  // frames that follow.
  MonoHelper::StartCoroutineOnMainThread(Record(&log, "after destruction"));
  engine.StepFrames(3, 0.1);
  EXPECT_TRUE(log.empty());
}

TEST(MonoHelperTest, PauseEventAndThrowingIterator) {
  TestEngine engine;
  testing_support::LogRecorder log;
  auto* instance = MonoHelper::Instance();
  std::vector<bool> pauses;
  instance->OnAppPauseEvent.Add([&](bool p) { pauses.push_back(p); });
  // The event is raised inside this call; no frame is stepped before the result is read.
  engine.runtime().SetApplicationPaused(true);
  engine.runtime().SetApplicationPaused(false);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(log.Has("Application pause changed: True"));
  EXPECT_TRUE(log.Has("Application pause changed: False"));

  std::vector<std::string> outcomes;
  auto failing = []() -> engine::Routine {
    // Waiting a frame before throwing lets the other routine, started later, finish first, hence
    // the order ran, ok, error.
    co_await engine::NextFrame();
    throw engine::InvalidOperationException("step failed");
  };
  // A null exception pointer means that the iterator ended normally.
  auto done = [&](std::exception_ptr e) { outcomes.push_back(e ? "error" : "ok"); };
  instance->StartCoroutine(MonoInstance::RunThrowingIterator(failing(), done));
  instance->StartCoroutine(MonoInstance::RunThrowingIterator(Record(&outcomes, "ran"), done));
  engine.StepFrames(2, 0.1);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"ran", "ok", "error"}));
}

TEST(MonoInstanceTimerTest, OneSecondTimerUnderFramesOfPointFourSeconds) {
  TestEngine engine;
  auto* instance = MonoHelper::Instance();
  engine.Step(0);
  std::vector<long long> firedAt;
  instance->Timers.push_back(std::make_shared<MonoInstance::Timer>(
      "t", 0.0f, 1.0f, [&] { firedAt.push_back(engine::Time::frameCount()); }));
  long long start = engine::Time::frameCount();
  // The frames add up to 0.4, 0.8 and 1.2 s, so the third is the first to pass 1 s, and 0.2 s
  // carries over to the next period.
  engine.StepFrames(3, 0.4);
  ASSERT_EQ(firedAt.size(), 1u);
  EXPECT_EQ(firedAt[0] - start, 3) << "fires at the third frame";
  engine.StepFrames(2, 0.4);  // 0.2 + 0.8 = 1.0: the next one is due at the fifth frame
  EXPECT_EQ(firedAt.size(), 2u);
}

TEST(MonoInstanceTimerTest, DisposedAndExpiredTimersAreRemoved) {
  TestEngine engine;
  auto* instance = MonoHelper::Instance();
  int ticks = 0;
  auto ends = std::make_shared<MonoInstance::Timer>("ends", 1.0f, 0.1f, [&] { ++ticks; });
  // Adding 100 means that a single call of the disposed timer breaks the upper limit checked
  // below.
  auto disposed = std::make_shared<MonoInstance::Timer>("gone", 0.0f, 0.1f, [&] { ticks += 100; });
  instance->Timers = {ends, disposed};
  // Disposed while already in the list, so it is the stepping that must take it out.
  disposed->Dispose();
  engine.StepFrames(10, 0.25);
  EXPECT_TRUE(instance->Timers.empty());
  EXPECT_GT(ticks, 0);
  EXPECT_LT(ticks, 100);
}

TEST(TimerTest, ScheduleRunsOnceAndDiesWithItsHost) {
  TestEngine engine;
  auto* host = engine.scene().CreateObject("Dialog")->AddComponent<MonoInstance>();
  int runs = 0;
  Timer::Schedule(host, 0.3f, [&] { ++runs; });
  EXPECT_EQ(Timer::behaviour.Get(), host);
  engine.Step(0.2);
  EXPECT_EQ(runs, 0);
  // 0.4 s in total, past the 0.3 s delay that the first 0.2 s did not reach.
  engine.Step(0.2);
  EXPECT_EQ(runs, 1);
  Timer::Schedule(host, 0.0f, [&] { ++runs; });
  EXPECT_EQ(runs, 1) << "a zero delay still waits for the next frame";
  engine.Step(0.01);
  EXPECT_EQ(runs, 2);
  Timer::Schedule(host, 0.5f, [&] { ++runs; });
  // Deactivating the host cancels the pending call, and activating it again does not bring it
  // back, even after 2 s.
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  engine.StepFrames(4, 0.5);
  EXPECT_EQ(runs, 2);
}

TEST(CUtilsTest, PreferenceHelpers) {
  TestEngine engine;
  EXPECT_TRUE(CUtils::GetBool("music_enabled", true));
  CUtils::SetBool("music_enabled", false);
  EXPECT_FALSE(CUtils::GetBool("music_enabled", true));
  // False is stored as the integer 0; the fallback of 5 proves that the key exists.
  EXPECT_EQ(engine::Prefs::GetInt("music_enabled", 5), 0);

  EXPECT_EQ(CUtils::GetDouble("absent", 2.5), 2.5);
  engine::Prefs::SetString("empty", "");
  // The fallback serves absent keys; a stored empty text reads as 0 and not as 9.
  EXPECT_EQ(CUtils::GetDouble("empty", 9), 0);
  // 1/3 and 1e-300 need the full precision of a double, so text with fewer digits would fail the
  // exact comparison.
  for (double v : {0.1, 1.0 / 3, 1e-300, 123456789.123, -0.0}) {
    CUtils::SetDouble("d", v);
    EXPECT_EQ(CUtils::GetDouble("d"), v) << "round trip of " << v;
  }
  EXPECT_THROW(CUtils::StringToDouble("abc"), engine::FormatException);
}

TEST(CUtilsTest, CurrentTimeCountsLocalWallClockSecondsSince1970) {
  TestEngine engine;
  engine.runtime().clock().SetZone(engine::TimeZone::FromId("Europe/Berlin"));
  engine.runtime().clock().SetManualLocal(engine::DateTime(1970, 1, 2, 0, 0, 1));
  // One day of 86400 s plus 1 s in local time; counted in UTC, an hour behind Berlin, it would be
  // 82801.
  EXPECT_DOUBLE_EQ(CUtils::GetCurrentTime(), 86401.0);
  // The manual clock moves on with the stepped time.
  engine.Step(0.5);
  EXPECT_DOUBLE_EQ(CUtils::GetCurrentTime(), 86401.5);
}

TEST(DelegateExtensionsTest, RemoveAllDetachesEveryListener) {
  engine::Event<int> event;
  int calls = 0;
  event.Add([&](int) { ++calls; });
  event.Add([&](int) { ++calls; });
  Game::Core::Extensions::DelegateExtensions::RemoveAll(event);
  event.Invoke(1);
  EXPECT_EQ(calls, 0);
}

}  // namespace
