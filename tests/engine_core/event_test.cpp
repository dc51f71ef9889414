// Event semantics: order, duplicates, one removal per call, member matching, changes during a raise.
#include <gtest/gtest.h>

#include "engine/core/event.h"

namespace {

// Handlers append to a log owned by the running test, and comparing the whole log checks both the
// order and the number of calls. Listener carries a name so that two objects with the same method
// can be told apart. Subscriptions are removed by object and method, by function, or by the token
// Add returned.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
  void OnOther(int v) { log->push_back(name + " other:" + std::to_string(v)); }
};

// Must point to a live log before a raise, because FreeHandler has no object to carry it and does
// not check for null.
std::vector<std::string>* g_log = nullptr;
void FreeHandler(int v) { g_log->push_back("free:" + std::to_string(v)); }

TEST(EventTest, DuplicatesRunTwiceAndEachRemovalTakesOne) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  engine::Event<int> event;
  event.Add(&a, &Listener::OnValue);
  event.Add(&b, &Listener::OnValue);
  event.Add(&a, &Listener::OnValue);
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

  log.clear();
  EXPECT_TRUE(event.Remove(&a, &Listener::OnValue));
  event.Invoke(2);
  // From a, b, a the later a is removed; dropping the earlier one would log b:2 before a:2.
  EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"})) << "the last matching subscription goes";

  EXPECT_FALSE(event.Remove(&a, &Listener::OnOther)) << "matched by method too";
  EXPECT_FALSE(event.Remove(&b, &Listener::OnOther));
  EXPECT_TRUE(event.Remove(&a, &Listener::OnValue));
  EXPECT_FALSE(event.Remove(&a, &Listener::OnValue));
  EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, FreeFunctionsAndTokens) {
  std::vector<std::string> log;
  g_log = &log;
  engine::Event<int> event;
  event.Add(&FreeHandler);
  auto token = event.Add([&](int v) { log.push_back("lambda:" + std::to_string(v)); });
  event.Invoke(3);
  EXPECT_TRUE(event.Remove(&FreeHandler));
  EXPECT_TRUE(event.Remove(token));
  EXPECT_FALSE(event.Remove(token));
  event.Invoke(4);
  EXPECT_EQ(log, (std::vector<std::string>{"free:3", "lambda:3"}));
}

TEST(EventTest, ARaiseUsesTheListAsItWasWhenItBegan) {
  std::vector<std::string> log;
  engine::Event<> event;
  // Declared ahead of the first handler, which captures it by reference and so sees the token
  // assigned below.
  engine::Event<>::Token second = 0;
  event.Add([&] {
    log.push_back("first");
    event.Remove(second);
    event.Add([&] { log.push_back("added"); });
  });
  second = event.Add([&] { log.push_back("second"); });
  event.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  event.Invoke();
  // This raise subscribes another "added", which again has to wait, so only one is logged.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, RemoveAllDuringRaiseAndAnErrorStopsTheRest) {
  std::vector<std::string> log;
  engine::Event<> event;
  event.Add([&] {
    log.push_back("clears");
    event.RemoveAll();
  });
  // Still runs although the list was just emptied; its exception leaves Invoke and skips the third
  // handler.
  event.Add([&] { throw std::runtime_error("handler failed"); });
  event.Add([&] { log.push_back("never"); });
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"clears"}));
  EXPECT_TRUE(event.Empty());
}

}  // namespace
