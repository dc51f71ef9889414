// Remote parameters over a real loopback server: defaults, fetch outcomes, activation; and the
// analytics record with the attribution key rule.
#include "engine/services/remote_config.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics.h"
#include "support/loopback_server.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// Drives remote parameters against an HTTP server in the same process, and checks the analytics
// record with no server at all. The fixture's handler reads status_ and body_ anew for each
// request, so a test shapes the next answer by assigning them first. The remote tests go through
// one shared RemoteConfig in a fixed order: set defaults, fetch, activate, read. Wait steps the
// engine until an asynchronous result is ready.
class RemoteConfigTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Reachability::Override(true);
    engine::Settings::Override("remoteConfigUrl", server_.Url("/params"));
    // The defaults differ from body_ (false against true, 30 against 45), so a value that is read
    // back shows which set is active.
    config().SetDefaults({{"IsAllGameModesEnabled", "false"}, {"InterstitialPeriod_Secs", "30"}});
  }
  engine::RemoteConfig& config() { return engine::RemoteConfig::Instance(); }
  // Up to 1000 rounds of a 2 ms sleep and one step, so at least two seconds before giving up. The
  // sleep gives the real server time to answer, and the step gives the engine a frame.
  bool Wait(engine::AsyncOperation<bool> op) {
    for (int i = 0; i < 1000 && !op.IsDone(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine_.Step();
    }
    EXPECT_TRUE(op.IsDone());
    return op.Result();
  }

  TestEngine engine_;
  int status_ = 200;
  std::string body_ = "{\"IsAllGameModesEnabled\":true,\"InterstitialPeriod_Secs\":45,\"extra\":\"x\"}";
  // Declared last so that it is destroyed first, while the status_ and body_ its handler reads
  // through this still exist.
  testing_support::LoopbackServer server_{[this](httplib::Server& s) {
    s.Get("/params", [this](const httplib::Request&, httplib::Response& res) {
      res.status = status_;
      res.set_content(body_, "application/json");
    });
  }};
};

TEST_F(RemoteConfigTest, ASuccessfulFetchIsActivatedOverTheDefaults) {
  EXPECT_TRUE(Wait(config().FetchAsync(engine::TimeSpan::Zero())));
  EXPECT_EQ(config().Info().LastFetchStatus, engine::FetchStatus::Success);
  EXPECT_FALSE(config().GetValue("IsAllGameModesEnabled").BooleanValue()) << "not active before activation";
  EXPECT_TRUE(Wait(config().ActivateAsync()));
  EXPECT_TRUE(config().GetValue("IsAllGameModesEnabled").BooleanValue());
  EXPECT_EQ(config().GetValue("InterstitialPeriod_Secs").DoubleValue(), 45);
  // "extra" has no default, so its value can only come from the fetched body.
  EXPECT_EQ(config().GetValue("extra").StringValue(), "x");
}

TEST_F(RemoteConfigTest, FailedFetchesKeepTheDefaults) {
  struct Case {
    const char* name;
    // The fixture's members are public because these lambdas reach them through a RemoteConfigTest
    // reference; the derived test class could not use protected members that way.
    std::function<void(RemoteConfigTest&)> arrange;
  } cases[] = {
      {"no address", [](RemoteConfigTest&) { engine::Settings::Override("remoteConfigUrl", ""); }},
      {"no network", [](RemoteConfigTest&) { engine::Reachability::Override(false); }},
      {"status 500", [](RemoteConfigTest& t) { t.status_ = 500; }},
      {"not an object", [](RemoteConfigTest& t) { t.body_ = "[1,2]"; }},
      {"garbage", [](RemoteConfigTest& t) { t.body_ = "<html>"; }},
  };
  for (auto& c : cases) {
    c.arrange(*this);
    EXPECT_FALSE(Wait(config().FetchAsync(engine::TimeSpan::Zero()))) << c.name;
    EXPECT_EQ(config().Info().LastFetchStatus, engine::FetchStatus::Failure) << c.name;
    EXPECT_FALSE(config().Info().FailureReason.empty()) << c.name;
    EXPECT_FALSE(Wait(config().ActivateAsync())) << c.name;
    EXPECT_EQ(config().GetValue("InterstitialPeriod_Secs").StringValue(), "30") << c.name;
    // Back to a working server for the next case.
    engine::Reachability::Override(true);
    engine::Settings::Override("remoteConfigUrl", server_.Url("/params"));
    status_ = 200;
    // An empty object still parses, which is all the next case needs until it sets a body of its
    // own.
    body_ = "{}";
  }
}

TEST(AnalyticsTest, EventsAreRecordedAndAttributionNeedsAValidKey) {
  TestEngine engine;
  testing_support::LogRecorder log;
  engine::Analytics::LogEvent(engine::Analytics::Service::AppAnalytics, "difficulty_on");
  engine::Analytics::TrackAttribution("difficulty_on");
  ASSERT_EQ(engine::Analytics::Recorded().size(), 1u) << "no key: attribution sends nothing";
  const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  engine::Settings::Override("attributionKey", key);
  engine::Analytics::TrackAttribution("win_1");
  ASSERT_EQ(engine::Analytics::Recorded().size(), 2u);
  EXPECT_EQ(engine::Analytics::Recorded()[1].service, engine::Analytics::Service::Attribution);
  for (auto& m : log.Messages()) EXPECT_EQ(m.text.find(key), std::string::npos) << "the key is never logged";
  // One fault in each: 32 characters in lower case, too few characters, and 32 characters ending
  // in punctuation.
  for (const char* bad : {"abcdefghijklmnopqrstuvwxyz012345", "SHORT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234!"}) {
    EXPECT_FALSE(engine::Analytics::IsValidAttributionKey(bad)) << bad;
  }
}

TEST(AnalyticsTest, TheRecordKeepsTheRecentEventsOnly) {
  TestEngine engine;
  for (int i = 0; i < 10000; ++i)
    engine::Analytics::LogEvent(engine::Analytics::Service::AppAnalytics, std::to_string(i));
  const auto& recorded = engine::Analytics::Recorded();
  EXPECT_GE(recorded.size(), 1000u);
  EXPECT_LE(recorded.size(), 2000u) << "long play must not grow the record without end";
  EXPECT_EQ(recorded.back().name, "9999");
  // Names are the loop's indexes, so the front follows from the size: with 1500 events kept, 8500
  // to 9999 remain and the front is 8500.
  EXPECT_EQ(std::stoi(recorded.front().name), 10000 - static_cast<int>(recorded.size()))
      << "oldest first, none lost in between";
}

}  // namespace
