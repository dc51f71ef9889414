// The start-up report request against a real server on 127.0.0.1: only a good answer with a text
// "reportId" changes "ri"; errors stay silent; the fader sends it once per run.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "components/g_til.h"
#include "engine/platform/http.h"
#include "engine/platform/prefs.h"
#include "engine/platform/reachability.h"
#include "template_layer_fixture.h"

namespace template_layer_test {
namespace {

// Sends the report request to a small HTTP server in the same process and watches what becomes of
// the stored "ri". The server answers on its own thread with the status and body a test has set,
// and counts the requests it gets. The fixture points the report setting at it and declares the
// network reachable, then a test starts the request and calls AwaitRequests before it compares
// anything. The address tests at the end need no server and use a bare engine.
class ReportServer {
 public:
  ReportServer() {
    server_.Get(GTil::c_reportPath, [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = status;
      res.set_content(body, "text/plain");
    });
    server_.set_keep_alive_max_count(1);
    // Binding before the thread starts means the port is known, and Host() usable, as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the loop runs is lost and the join would wait for ever.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ReportServer() {
    // The join returns only after listen_after_bind has ended, so the stop has to come first.
    server_.stop();
    thread_.join();
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Raised on the server's thread and read on the test's, hence atomic.
  std::atomic<int> hits{0};
  int status = 200;
  std::string body;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

class ReportRequestTest : public TemplateLayerTest {
 protected:
  ReportRequestTest() {
    // This must be in place before a layer is built, because the fader sends its request when it
    // starts. The constructor therefore builds none, and the test that calls PushInfo itself sees
    // only its own requests.
    engine::Settings::Override("templateReportHost", server.Host());
    engine::Reachability::Override(true);
  }
  // The override is static and would outlast this fixture; nullopt lifts it for the tests that
  // follow.
  ~ReportRequestTest() override { engine::Reachability::Override(std::nullopt); }

  // Steps with real waits until every request has completed and its routine has run on.
  void AwaitRequests() {
    engine.Step();
    // The answer comes in real time, which stepped frames do not let pass, hence the sleeps. The
    // limit of 1000 rounds of 5 ms gives up after roughly five seconds, so a lost answer fails the
    // test and does not hang it.
    for (int i = 0; i < 1000 && engine::Http::Pending() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      engine.Step();
    }
    engine.StepFrames(3, 1.0 / 60);
  }

  ReportServer server;
};

TEST_F(ReportRequestTest, OnlyAGoodAnswerWithATextReportIdChangesRi) {
  struct Case {
    const char* name;
    int status;
    const char* body;
  };
  // Each case has one thing wrong. The first five come with status 200, so only the body can be
  // the reason, and the last has a good body, so only the 404 can be.
  const Case ignored[] = {
      {"no reportId", 200, R"({"id":"abc"})"},
      {"empty body", 200, ""},
      {"not JSON", 200, "reportId=abc"},
      {"not an object", 200, R"(["reportId"])"},
      {"reportId not a text", 200, R"({"reportId":42})"},
      {"error status", 404, R"({"reportId":"abc"})"},
  };
  // A value set beforehand shows both kinds of damage, overwriting and clearing.
  engine::Prefs::SetString("ri", "earlier");
  auto* host = engine.scene().CreateObject("Host")->AddComponent<engine::Component>();
  testing_support::LogRecorder log;
  for (const Case& c : ignored) {
    server.status = c.status;
    server.body = c.body;
    const int before = server.hits;
    host->StartCoroutine(GTil::PushInfo(GTil::ReportAddress()));
    AwaitRequests();
    // The hit proves that the request arrived, so an unchanged "ri" is due to the answer and not
    // to a request that was never sent.
    EXPECT_EQ(server.hits, before + 1) << c.name;
    EXPECT_EQ(engine::Prefs::GetString("ri"), "earlier") << c.name;
  }
  EXPECT_EQ(log.Count(engine::LogType::Error, ""), 0) << "failures are ignored silently";
  EXPECT_EQ(log.Count(engine::LogType::Exception, ""), 0);

  // The last ignored case left the status at 404.
  server.status = 200;
  server.body = R"({"reportId":"r-2026-12"})";
  host->StartCoroutine(GTil::PushInfo(GTil::ReportAddress()));
  AwaitRequests();
  EXPECT_EQ(engine::Prefs::GetString("ri"), "r-2026-12");
}

TEST_F(ReportRequestTest, TheFaderSendsTheRequestOnceWhenItStarts) {
  server.body = R"({"reportId":"first"})";
  BuildLayer();
  AwaitRequests();
  EXPECT_EQ(server.hits, 1);
  EXPECT_EQ(engine::Prefs::GetString("ri"), "first");
  // A scene load keeps the fader: it does not start again.
  engine.runtime().RegisterScene(0, [](engine::Scene&) {});
  engine.runtime().LoadSceneNow(0);
  AwaitRequests();
  EXPECT_EQ(server.hits, 1);
}

TEST(ReportAddress, ComesFromTheSettingAndIsNothingWithoutOne) {
  testing_support::TestEngine engine;
  EXPECT_EQ(GTil::ReportAddress(), "https://sudoku-zorva.example/v2games/sudoku_analytic.txt")
      << "the shipped setting";
  // The setting ends in a slash and the path begins with one; the result must hold just one
  // between host and path.
  engine::Settings::Override("templateReportHost", "http://127.0.0.1:9/");
  EXPECT_EQ(GTil::ReportAddress(), "http://127.0.0.1:9/v2games/sudoku_analytic.txt");
  engine::Settings::Override("templateReportHost", "");
  EXPECT_EQ(GTil::ReportAddress(), "");
  auto* host = engine.scene().CreateObject("Host")->AddComponent<engine::Component>();
  GTil::Init(host);
  EXPECT_EQ(host->RoutineCount(), 0u);
  EXPECT_EQ(engine::Http::Pending(), 0u);
}

TEST(ReportAddress, NoRequestLeavesWhileTheNetworkIsOutOfReach) {
  testing_support::TestEngine engine;
  // An address is set, so the unreachable network is the only reason left for Init to start no
  // routine.
  engine::Settings::Override("templateReportHost", "http://127.0.0.1:9");
  engine::Reachability::Override(false);
  auto* host = engine.scene().CreateObject("Host")->AddComponent<engine::Component>();
  GTil::Init(host);
  engine::Reachability::Override(std::nullopt);
  EXPECT_EQ(host->RoutineCount(), 0u);
  EXPECT_EQ(engine::Http::Pending(), 0u);
}

}  // namespace
}  // namespace template_layer_test
