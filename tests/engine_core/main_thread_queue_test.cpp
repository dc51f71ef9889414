// The main-thread queue: order across threads, actions queued while draining, guarded actions.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/main_thread_queue.h"
#include "support/test_engine.h"

namespace {

TEST(MainThreadQueueTest, KeepsEachThreadsOrderAndRunsEverything) {
  engine::MainThreadQueue queue;
  std::atomic<int> wakes{0};
  // Atomic because the producer threads run at the same time and each Enqueue leads to a wake.
  queue.SetWake([&] { ++wakes; });
  constexpr int kThreads = 4, kEach = 500;
  // Needs no lock: the producers only queue actions, and the actions touch these lists inside
  // Drain, which is called on this thread alone.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) queue.Enqueue([&seen, t, i] { seen[t].push_back(i); });
    });
  }
  // Drain while producers run, as the frame loop does.
  for (int round = 0; round < 50; ++round) queue.Drain();
  // The last Drain must come after the joins, or actions queued after the 50 rounds would be
  // missed.
  for (auto& th : threads) th.join();
  queue.Drain();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
  }
  EXPECT_EQ(wakes.load(), kThreads * kEach);
}

TEST(MainThreadQueueTest, ActionsQueuedByActionsRunInTheSameDrainAndErrorsAreLogged) {
  testing_support::LogRecorder log;
  engine::MainThreadQueue queue;
  std::vector<int> order;
  // The first action adds 1, queues a third action behind the second one and throws. The drain
  // logs the error and goes on with 2, then 3.
  queue.Enqueue([&] {
    order.push_back(1);
    queue.Enqueue([&] { order.push_back(3); });
    throw engine::InvalidOperationException("queued action failed");
  });
  queue.Enqueue([&] { order.push_back(2); });
  queue.Drain();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(log.Count(engine::LogType::Exception, "queued action failed"), 1);
}

TEST(MainThreadQueueTest, LogHookFromAnotherThreadReachesTheMainThreadThroughTheQueue) {
  testing_support::TestEngine engine;
  std::vector<std::string> received;
  // The hook runs on the logging thread, so it only queues a copy of the message; the list itself
  // is changed during Step.
  int hook = engine::Debug::AddHook([&](const std::string& m, const std::string&, engine::LogType t) {
    if (t == engine::LogType::Error) engine.runtime().queue().Enqueue([&received, m] { received.push_back(m); });
  });
  std::thread([] { engine::Debug::LogError("from a worker"); }).join();
  // The worker has been joined, so the message is already queued and only the step is outstanding.
  EXPECT_TRUE(received.empty());
  engine.Step();
  engine::Debug::RemoveHook(hook);
  EXPECT_EQ(received, (std::vector<std::string>{"from a worker"}));
}

}  // namespace
