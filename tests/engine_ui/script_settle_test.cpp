// The script's settle command: frames run until the network is quiet, real time passing while a
// request is in flight, with a real-time limit.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/http.h"
#include "engine/ui/script.h"
#include "engine/ui/script_runner.h"
#include "support/loopback_server.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Script;

// Checks how settle lines parse, then runs settle against a loopback server whose /slow handler
// sleeps before it answers. A network test sets delayMs, calls Request to put one request in
// flight, then calls Run, which parses and executes a script. The response body reaches answer
// through the Then callback and failures reach reports, so a run is judged by its return code and
// those two fields.
TEST(ScriptSettleParse, TakesARealTimeLimit) {
  Script ok = Script::Parse("settle 2.5\n");
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.commands()[0].kind, engine::ScriptCommand::Kind::Settle);
  EXPECT_EQ(ok.commands()[0].seconds, 2.5);
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {{"settle", "expected 'settle SECONDS'"}, {"settle soon", "'soon' is not a number of seconds"}};
  for (const Case& c : cases) {
    Script bad = Script::Parse(std::string(c.line) + "\n");
    ASSERT_FALSE(bad.ok()) << c.line;
    EXPECT_NE(bad.errors()[0].find(c.message), std::string::npos) << bad.errors()[0];
  }
}

class ScriptSettleTest : public UiTest {
 protected:
  int Run(const std::string& text) {
    engine::ScriptOptions options;
    options.report = [this](const std::string& m) { reports.push_back(m); };
    return engine::ScriptRunner(runtime(), options).Run(Script::Parse(text));
  }
  void Request() {
    engine::Http::Get(server.Url("/slow"))
        .Then([this](const engine::HttpResponse& response) { answer = response.body; });
  }

  int delayMs = 0;
  std::string answer;
  std::vector<std::string> reports;
  // Declared last so that it is destroyed first: the handler reads delayMs through this, and that
  // field must outlive the server.
  testing_support::LoopbackServer server{[this](httplib::Server& s) {
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      res.set_content("done", "text/plain");
    });
  }};
};

TEST_F(ScriptSettleTest, WaitsForTheAnswerThatSimulatedWaitingNeverSees) {
  delayMs = 300;
  Request();
  EXPECT_EQ(Run("wait 5\n"), 0);
  EXPECT_EQ(answer, "") << "five simulated seconds pass in no real time";
  // The 10 is a ceiling, not a duration: settle can end as soon as the 300 ms answer has arrived.
  EXPECT_EQ(Run("settle 10\n"), 0);
  EXPECT_EQ(answer, "done");
  EXPECT_EQ(engine::Http::Pending(), 0u);
}

TEST_F(ScriptSettleTest, FailsWhenTheNetworkStaysBusyPastTheLimit) {
  // The handler sleeps 1.5 s against a limit of 0.2 s, so the request is still open when settle
  // gives up.
  delayMs = 1500;
  Request();
  EXPECT_EQ(Run("settle 0.2\nwait 1\n"), 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("line 1: settle: 1 request(s) still in flight after 0.2 s"), std::string::npos)
      << reports[0];
}

}  // namespace
}  // namespace ui_test
