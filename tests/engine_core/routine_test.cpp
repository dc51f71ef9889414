// Routines: waits against the stepped clock, sub-routines, errors, and dropping with the host.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// Runs C++20 coroutines on a component and steps the game clock by hand, so the frame in which a
// wait ends is known exactly. Host adds nothing to Component; it only gives the routines an owner
// whose deactivation, destruction or stop must drop them. The routines report through pointers to
// the tests' own locals, such as time marks, a text log or a counter, which the tests compare
// after each group of steps. The last two tests look at how long the runtime may idle instead.
struct Host : engine::Component {};

// Lives inside the coroutine frame, so its destructor shows that the frame is gone, whether the
// routine ran to its end or was dropped while suspended.
struct Sentinel {
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

// The number of marks tells where the routine stands: one while it waits for the second to pass,
// two while it waits for the next frame, three once it has finished.
engine::Routine Waiter(std::vector<double>* marks, bool* destroyed) {
  Sentinel sentinel{destroyed};
  marks->push_back(engine::Time::time());
  co_await engine::WaitForSeconds(1.0);
  marks->push_back(engine::Time::time());
  co_await engine::NextFrame();
  marks->push_back(engine::Time::time());
}

TEST(RoutineTest, WaitsFollowTheGameClock) {
  TestEngine engine;
  auto* host = engine.scene().CreateObject("H")->AddComponent<Host>();
  std::vector<double> marks;
  bool destroyed = false;
  host->StartCoroutine(Waiter(&marks, &destroyed));
  ASSERT_EQ(marks.size(), 1u) << "runs at once up to its first wait";
  // Two frames reach t = 0.8, still short of the one-second wait.
  engine.StepFrames(2, 0.4);
  EXPECT_EQ(marks.size(), 1u);
  engine.Step(0.4);  // t = 1.2
  ASSERT_EQ(marks.size(), 2u);
  // The wait was due at 1.0, but the routine resumes in the first frame past that, so it sees that
  // frame's time.
  EXPECT_NEAR(marks[1], 1.2, 1e-9);
  engine.Step(0.4);
  EXPECT_EQ(marks.size(), 3u);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(host->RoutineCount(), 0u);
}

TEST(RoutineTest, DroppedWithTheirHost) {
  struct Case {
    const char* name;
    std::function<void(TestEngine&, engine::GameObject*, Host*)> drop;
  };
  std::vector<Case> cases = {
      {"deactivated", [](TestEngine&, engine::GameObject* o, Host*) { o->SetActive(false); }},
      {"parent deactivated", [](TestEngine&, engine::GameObject* o, Host*) { o->parent()->SetActive(false); }},
      {"object destroyed", [](TestEngine& e, engine::GameObject* o, Host*) { e.scene().Destroy(o); }},
      {"host destroyed", [](TestEngine& e, engine::GameObject*, Host* h) { e.scene().Destroy(h); }},
      {"stopped", [](TestEngine&, engine::GameObject*, Host* h) { h->StopAllCoroutines(); }},
  };
  for (auto& c : cases) {
    TestEngine engine;
    // The host sits on a child object so that one case can deactivate the parent alone.
    auto* object = engine.scene().CreateObject("P")->CreateChild("H");
    auto* host = object->AddComponent<Host>();
    std::vector<double> marks;
    bool destroyed = false;
    host->StartCoroutine(Waiter(&marks, &destroyed));
    engine::Weak<Host> weakHost(host);
    c.drop(engine, object, host);
    // 2.5 seconds in all, well past the one-second wait, so a routine that survived would have
    // left more marks.
    engine.StepFrames(5, 0.5);
    EXPECT_EQ(marks.size(), 1u) << c.name;
    EXPECT_TRUE(destroyed) << c.name << ": the routine's frame is freed";
    // Some cases destroy the host, so its routine count is read only while the weak reference
    // still holds.
    if (weakHost) {
      EXPECT_EQ(weakHost->RoutineCount(), 0u) << c.name;
    }
  }
}

// Fails after the wait, not before, so the error arises while the parent is suspended and has to
// travel through its co_await.
engine::Routine Child(std::vector<std::string>* log, bool fail) {
  log->push_back("child begins");
  co_await engine::WaitForSeconds(0.5);
  if (fail) throw engine::ArgumentException("child failed");
  log->push_back("child ends");
}

engine::Routine Parent(std::vector<std::string>* log, bool fail) {
  log->push_back("parent begins");
  try {
    co_await Child(log, fail);
    log->push_back("parent resumes");
  } catch (const engine::ArgumentException& e) {
    log->push_back(std::string("parent caught: ") + e.what());
  }
  // Outside the try block, so the second child runs whether or not the first one failed.
  co_await Child(log, false);
  log->push_back("parent ends");
}

TEST(RoutineTest, SubRoutinesRunInsideTheirParentAndPassErrorsUp) {
  for (bool fail : {false, true}) {
    TestEngine engine;
    auto* host = engine.scene().CreateObject("H")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartCoroutine(Parent(&log, fail));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    // Frames fall at 0.3, 0.6, 0.9 and 1.2. The first child's half second ends at 0.6, where the
    // second child starts; that one is due at 1.1 and ends in the frame at 1.2.
    engine.StepFrames(4, 0.3);
    std::vector<std::string> expected = {"parent begins", "child begins",
                                         fail ? "parent caught: child failed" : "child ends"};
    if (!fail) expected.push_back("parent resumes");
    expected.insert(expected.end(), {"child begins", "child ends", "parent ends"});
    EXPECT_EQ(log, expected);
  }
}

// Waits a frame first, so that the throw happens inside a step and not inside StartCoroutine.
engine::Routine FailsLater() {
  co_await engine::NextFrame();
  throw engine::InvalidOperationException("routine failed");
}

TEST(RoutineTest, AnErrorEndsTheRoutineWithALogAndTheGameGoesOn) {
  TestEngine engine;
  testing_support::LogRecorder log;
  auto* host = engine.scene().CreateObject("H")->AddComponent<Host>();
  host->StartCoroutine(FailsLater());
  int counter = 0;
  // The counter is passed as a parameter because parameters are copied into the coroutine frame,
  // while captures stay in the lambda object, a temporary that is gone after this statement.
  host->StartCoroutine([](int* n) -> engine::Routine {
    for (;;) {
      ++*n;
      co_await engine::NextFrame();
    }
  }(&counter));
  engine.StepFrames(3, 0.1);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "InvalidOperationException: routine failed"), 1);
  // One count when the routine starts and one in each of the three frames.
  EXPECT_EQ(counter, 4);
  EXPECT_EQ(host->RoutineCount(), 1u);
}

TEST(RoutineTest, AsyncOperationWakesWithoutPolling) {
  TestEngine engine;
  engine.Step();  // the first frame is always drawn
  auto* host = engine.scene().CreateObject("H")->AddComponent<Host>();
  engine::AsyncOperation<int> operation;
  int received = 0;
  // The operation is passed by value, and the queued callback completes another copy. The copies
  // share one state, or the routine would never receive 42.
  host->StartCoroutine([](engine::AsyncOperation<int> op, int* out) -> engine::Routine {
    *out = co_await op;
  }(operation, &received));
  EXPECT_EQ(engine.runtime().SecondsUntilDue(), std::numeric_limits<double>::infinity())
      << "a routine waiting for a signal needs no frames";
  engine.runtime().queue().Enqueue([operation]() mutable { operation.Complete(42); });
  // Queued work is due at once, so the infinite idle time drops to zero.
  EXPECT_EQ(engine.runtime().SecondsUntilDue(), 0);
  engine.Step();
  engine.Step();
  EXPECT_EQ(received, 42);
}

TEST(RoutineTest, IdleDeadlineFollowsTheSoonestWait) {
  TestEngine engine;
  engine.Step();
  EXPECT_EQ(engine.runtime().SecondsUntilDue(), std::numeric_limits<double>::infinity());
  auto* host = engine.scene().CreateObject("H")->AddComponent<Host>();
  host->StartCoroutine([]() -> engine::Routine { co_await engine::WaitForSeconds(2.0); }());
  engine.Step(0.5);
  EXPECT_NEAR(engine.runtime().SecondsUntilDue(), 1.5, 1e-9);
  engine::Time::SetTimeScale(0.5);
  // 1.5 game seconds are left, and at half speed they take 1.5 / 0.5 = 3 real seconds: the
  // deadline is in real time and follows the time scale.
  EXPECT_NEAR(engine.runtime().SecondsUntilDue(), 3.0, 1e-9);
}

}  // namespace
