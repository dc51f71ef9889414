// HTTP over real loopback servers: success, error status, oversize and slow answers, refused
// addresses, and completion on the main thread.
#include "engine/platform/http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"a\":1}", "application/json");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(200000, 'x'), "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      res.set_content("late", "text/plain");
    });
    server_.Post("/save", [this](const httplib::Request& req, httplib::Response& res) {
      posted_ = req.body;
      contentType_ = req.get_header_value("Content-Type");
      res.set_content("{}", "application/json");
    });
    server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop() before the loop runs would be missed and the join would wait for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Steps frames (real waiting is needed: the server is real) until the operation completes.
  engine::HttpResponse Await(TestEngine& engine, engine::AsyncOperation<engine::HttpResponse> op) {
    for (int i = 0; i < 1000 && !op.IsDone(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      engine.Step();
    }
    EXPECT_TRUE(op.IsDone());
    return op.Result();
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::string posted_, contentType_;
};

TEST_F(HttpTest, AnswersAndFailures) {
  TestEngine engine;
  auto ok = Await(engine, engine::Http::Get(Url("/ok")));
  EXPECT_TRUE(ok.IsSuccess());
  EXPECT_EQ(ok.body, "{\"a\":1}");
  EXPECT_EQ(ok.contentType, "application/json");

  auto missing = Await(engine, engine::Http::Get(Url("/missing")));
  EXPECT_TRUE(missing.transportOk);
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.IsSuccess());

  engine::HttpRequest capped;
  capped.url = Url("/big");
  capped.maxResponseBytes = 1000;
  auto big = Await(engine, engine::Http::Send(capped));
  EXPECT_FALSE(big.IsSuccess());
  EXPECT_TRUE(big.body.empty());
  EXPECT_NE(big.error.find("larger than 1000"), std::string::npos) << big.error;

  engine::HttpRequest slow;
  slow.url = Url("/slow");
  slow.totalTimeoutSeconds = 0.3;
  auto late = Await(engine, engine::Http::Send(slow));
  EXPECT_FALSE(late.IsSuccess());
  EXPECT_FALSE(late.error.empty());

  server_.stop();
  auto refused = Await(engine, engine::Http::Get(Url("/ok")));
  EXPECT_FALSE(refused.transportOk);
}

TEST_F(HttpTest, OnlyWebAddressesAndCompletionIsNeverInline) {
  TestEngine engine;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", ""}) {
    auto op = engine::Http::Get(url);
    EXPECT_FALSE(op.IsDone()) << "completes on a later frame";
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
  EXPECT_TRUE(Await(engine, op).IsSuccess());
  EXPECT_EQ(posted_, "{\"Subject\":\"s\"}");
  EXPECT_EQ(contentType_, "application/json; charset=utf-8");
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

}  // namespace
