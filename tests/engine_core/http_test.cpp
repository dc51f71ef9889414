// HTTP over real loopback servers: success, error status, oversize and slow answers, refused
// addresses, completion on the main thread, and requests made at start held until the first frame.
#include "engine/platform/http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/curl_library.h"
#include "support/loopback_server.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

class HttpTest : public ::testing::Test {
 protected:
  // The address stays usable after the server has stopped, which the refused-connection check
  // relies on.
  std::string Url(const std::string& path) { return server_.Url(path); }

  // Steps frames (real waiting is needed: the server is real) until the operation completes.
  engine::HttpResponse Await(TestEngine& engine, engine::AsyncOperation<engine::HttpResponse> op) {
    // At least 5 seconds of waiting in all (1000 rounds of 5 ms), so a request that never
    // completes fails the test instead of hanging it.
    for (int i = 0; i < 1000 && !op.IsDone(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      engine.Step();
    }
    // An ASSERT cannot be used here because it returns without a value and this method returns a
    // response.
    EXPECT_TRUE(op.IsDone());
    return op.Result();
  }

  // Declared ahead of server_ because members are destroyed in reverse order: the server goes
  // first, while everything its handlers write to still exists. The counter is atomic since the
  // tests read it while a handler may be running. The plain strings are read only once the answer
  // to the request has arrived.
  std::atomic<int> okHits_{0};
  std::string posted_, contentType_;
  testing_support::LoopbackServer server_{[this](httplib::Server& s) {
    s.Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
      ++okHits_;
      res.set_content("{\"a\":1}", "application/json");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    // 200 times the 1000-byte limit that the test sets for this path.
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(200000, 'x'), "text/plain");
    });
    // Twice the 0.3 s the test allows, so the timeout ends the request well before the answer
    // comes.
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      res.set_content("late", "text/plain");
    });
    s.Post("/save", [this](const httplib::Request& req, httplib::Response& res) {
      posted_ = req.body;
      contentType_ = req.get_header_value("Content-Type");
      res.set_content("{}", "application/json");
    });
  }};
};

TEST_F(HttpTest, AnswersAndFailures) {
  TestEngine engine;
  auto ok = Await(engine, engine::Http::Get(Url("/ok")));
  EXPECT_TRUE(ok.IsSuccess());
  EXPECT_EQ(ok.body, "{\"a\":1}");
  EXPECT_EQ(ok.contentType, "application/json");

  auto missing = Await(engine, engine::Http::Get(Url("/missing")));
  // An error status is still an answer: the transport worked, and only IsSuccess() turns false.
  EXPECT_TRUE(missing.transportOk);
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.IsSuccess());

  engine::HttpRequest capped;
  capped.url = Url("/big");
  capped.maxResponseBytes = 1000;
  auto big = Await(engine, engine::Http::Send(capped));
  EXPECT_FALSE(big.IsSuccess());
  // Crossing the limit discards what had already arrived, so a caller never takes a cut-off body
  // for a whole one.
  EXPECT_TRUE(big.body.empty());
  EXPECT_NE(big.error.find("larger than 1000"), std::string::npos) << big.error;

  engine::HttpRequest slow;
  slow.url = Url("/slow");
  slow.totalTimeoutSeconds = 0.3;
  auto late = Await(engine, engine::Http::Send(slow));
  EXPECT_FALSE(late.IsSuccess());
  EXPECT_FALSE(late.error.empty());

  // Has to come last, since the checks above need the server. Nothing listens on the port
  // afterwards, so this failure is one of transport and not of status.
  server_.Stop();
  auto refused = Await(engine, engine::Http::Get(Url("/ok")));
  EXPECT_FALSE(refused.transportOk);
}

TEST_F(HttpTest, OnlyWebAddressesAndCompletionIsNeverInline) {
  TestEngine engine;
  // The empty address belongs in this list: it gets the same error as a foreign scheme.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", ""}) {
    auto op = engine::Http::Get(url);
    EXPECT_FALSE(op.IsDone()) << "completes on a later frame";
    // One step without any sleep is enough, because a refused address needs no network to fail.
    engine.Step();
    ASSERT_TRUE(op.IsDone()) << url;
    EXPECT_FALSE(op.Result().transportOk) << url;
    EXPECT_NE(op.Result().error.find("only http and https"), std::string::npos) << url;
  }
}

TEST_F(HttpTest, PostSendsBodyAndHeaders) {
  TestEngine engine;
  auto op = engine::Http::Post(Url("/save"), "{\"Subject\":\"s\"}",
                               {{"Content-Type", "application/json; charset=utf-8"}});
  // Waiting comes before the two comparisons below: the handler fills both strings before it
  // answers, so a completed operation means they are set.
  EXPECT_TRUE(Await(engine, op).IsSuccess());
  EXPECT_EQ(posted_, "{\"Subject\":\"s\"}");
  EXPECT_EQ(contentType_, "application/json; charset=utf-8");
}

// The worker's voluntary context switches, read from /proc; -1 when there is no such thread.
long HttpWorkerSwitches() {
  // Linux lists each thread of the process as a folder here, with the thread's name in "comm" and
  // its counters in "status".
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name != "zorva-http") continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      // Matching at position 0 keeps the "nonvoluntary_ctxt_switches:" line out. The label is 24
      // characters long, and stol skips the blank space before the number.
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    }
  }
  return -1;
}

TEST_F(HttpTest, RequestsMadeAtStartWaitForTheFirstFrameAndLaterOnesDoNot) {
  {
    TestEngine engine;
    auto early = engine::Http::Get(Url("/ok"));
    // No frame is stepped during this sleep, so a request sent too early would have time to reach
    // the loopback server and raise the counter.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(okHits_.load(), 0) << "nothing is sent before a frame has been drawn";
    engine.Step();  // the first frame
    EXPECT_EQ(okHits_.load(), 0) << "nor right after it";
    EXPECT_TRUE(Await(engine, early).IsSuccess()) << "but soon after";
    EXPECT_EQ(okHits_.load(), 1);
  }
  // A client first used once frames are up sends at once, though no frame is drawn meanwhile.
  TestEngine engine;
  engine.Step();
  // Guards the premise of this half: a frame has been drawn before the client is first used.
  ASSERT_GT(engine.runtime().FramesDrawn(), 0u);
  auto later = engine::Http::Get(Url("/ok"));
  for (int i = 0; i < 1000 && !later.IsDone(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.Step();
    // If a step drew a frame, that frame could be what released the request, and the test would
    // prove nothing.
    ASSERT_FALSE(engine.runtime().RedrawRequested()) << "the test relies on frames that draw nothing";
  }
  EXPECT_TRUE(later.IsDone() && later.Result().IsSuccess());
}

TEST_F(HttpTest, AWorkerWithNothingInFlightSleepsUntilTheNextRequest) {
  TestEngine engine;
  // Starts the worker and leaves it with nothing in flight, so that the count read next is that of
  // an idle thread.
  EXPECT_TRUE(Await(engine, engine::Http::Get(Url("/ok"))).IsSuccess());
  const long before = HttpWorkerSwitches();
  // A result of -1 would mean that no thread carries the expected name, and the comparison below
  // would then be meaningless.
  ASSERT_GE(before, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  // The one extra switch leaves room for a worker that was still settling into its wait when the
  // first count was read.
  EXPECT_LE(HttpWorkerSwitches(), before + 1) << "it woke while there was nothing to do";
  EXPECT_TRUE(Await(engine, engine::Http::Get(Url("/ok"))).IsSuccess()) << "and the next request wakes it";
}

TEST_F(HttpTest, AnEngineGoingAwayWithRequestsInFlightIsSafe) {
  {
    TestEngine engine;
    engine::Http::Get(Url("/slow"));
    engine::Http::Get(Url("/slow"));
    EXPECT_EQ(engine::Http::Pending(), 2u);
  }
  // Reaching here without a crash or a leak report (the sanitizer build) is the point.
  TestEngine next;
  EXPECT_EQ(engine::Http::Pending(), 0u) << "a new engine starts with its own client";
}

TEST_F(HttpTest, WithoutLibcurlEveryRequestFailsWithTheReason) {
  // The library name is set through a static call and outlives any engine, so a destructor puts it
  // back however the test ends.
  struct RestoreLibrary {
    ~RestoreLibrary() { engine::CurlLibrary::SetClientLibraryNameForTesting(""); }
  } restore;
  engine::CurlLibrary::SetClientLibraryNameForTesting("libzorva-absent-curl.so.4");
  {
    TestEngine engine;
    // The first request starts the worker that fails to load the library; the second meets it failed.
    for (int i = 0; i < 2; ++i) {
      auto op = engine::Http::Get(Url("/ok"));
      EXPECT_FALSE(op.IsDone()) << "completes on a later frame";
      auto response = Await(engine, op);
      EXPECT_FALSE(response.transportOk);
      // Searching from position 0 and expecting 0 makes this a prefix test; the name of the
      // library may follow anywhere after it.
      EXPECT_EQ(response.error.rfind("libcurl could not be loaded: ", 0), 0u) << response.error;
      EXPECT_NE(response.error.find("libzorva-absent-curl.so.4"), std::string::npos) << response.error;
    }
    EXPECT_EQ(engine::Http::Pending(), 0u);
    engine::Http::Get(Url("/ok"));  // left pending as the engine goes
  }
  // Done by hand here because the restorer runs only when the test ends, too late for the engine
  // below.
  engine::CurlLibrary::SetClientLibraryNameForTesting("");
  TestEngine next;
  EXPECT_TRUE(Await(next, engine::Http::Get(Url("/ok"))).IsSuccess()) << "the next client loads libcurl";
}

}  // namespace
