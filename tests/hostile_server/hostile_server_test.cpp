// Servers that misbehave on purpose, on 127.0.0.1: an endless body, a slow trickle, a redirect loop, a
// wrong content type, broken UTF-8, an HTML page with status 200, a deeply nested document and a
// picture bomb. Each consumer of downloads (the daily configuration, the remote parameters, the
// picture loader) refuses every one within its limit, logs why, and keeps its previous good content.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/backend/sprite_loader.h"
#include "core/data/user.h"
#include "core/game_core.h"
#include "engine/platform/file_system.h"
#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"
#include "engine/render/picture_codec.h"
#include "engine/services/remote_config.h"
#include "sudoku/backend/tasks_config_downloader.h"
#include "sudoku/tasks/tasks_config.h"
#include "support/loopback_server.h"
#include "support/test_engine.h"

namespace {

using engine::FileSystem;
using engine::LogType;
using Marvolt::Core::GameCore;
using Marvolt::Core::Backend::SpriteLoader;
using Marvolt::Sudoku::Backend::TasksConfigDownloader;
using testing_support::LogRecorder;
using testing_support::TestEngine;

// Limits the consumers get in these tests; every refusal must come well within them.
constexpr double kTimeoutSecs = 1.0;
constexpr std::size_t kMaxBytes = 64u << 10;
constexpr double kSlackSecs = 2.0;

std::string PngHeaderOfSize(uint32_t width, uint32_t height) {
  // Signature, then an IHDR chunk of the claimed size; nothing a decoder could fill.
  std::string png = "\x89PNG\r\n\x1a\n";
  png += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
  }
  png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
  return png;
}

class HostileServer {
 public:
  HostileServer() {
    // The streams are unlabelled bytes, which the server does not compress: what is sent is what
    // arrives, at the pace it is sent.
    server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        const std::string block(16 << 10, ' ');
        return !stopping_ && sink.write(block.data(), block.size());
      });
    });
    server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return !stopping_ && sink.write(" ", 1);
      });
    });
    server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server_.Get("/fixed", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, type);
    });
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = testing_support::ListenInBackground(server_);
  }
  ~HostileServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // What /fixed answers, and the type it claims.
  std::string body;
  std::string type = "application/json";

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
};

struct Hostility {
  const char* name;
  const char* path;
  std::string body;  // for /fixed
  std::string documentType;
  std::string pictureType;
  const char* documentReason;  // in the error of a configuration download and of a parameter fetch
  const char* pictureReason;   // in the error of a picture download
};

std::vector<Hostility> Hostilities() {
  const std::string daily = R"({"months":[{"version":9,"month":12,"year":2026,"days":[]}]})";
  // Within the size cap, far beyond the depth limit.
  std::string deep(20000, '[');
  deep += std::string(20000, ']');
  return {
      {"endless body", "/endless", "", "application/json", "image/png", "larger than", "larger than"},
      {"slow trickle", "/trickle", "", "application/json", "image/png", "Timeout", "Timeout"},
      {"redirect loop", "/loop", "", "application/json", "image/png", "redirect", "redirect"},
      {"wrong content type", "/fixed", daily, "image/png", "text/html", "not a JSON document", "not a picture"},
      {"invalid UTF-8", "/fixed", "{\"months\":[],\"x\":\"\xC3\x28\xFF\"}", "application/json", "image/png",
       "UTF-8", "not a usable picture"},
      {"HTML with status 200", "/fixed", "<!doctype html><html><body>Sign in to the Wi-Fi</body></html>",
       "text/html; charset=utf-8", "text/html", "not a JSON document", "not a picture"},
      {"deeply nested", "/fixed", deep, "application/json", "image/png", "nested deeper", "not a usable picture"},
      {"picture bomb", "/fixed", PngHeaderOfSize(100000, 100000), "application/json", "image/png", "",
       "over the limit of 4096x4096"},
  };
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Steps frames until done() or the limit and the slack have passed in real time.
bool StepUntil(TestEngine& engine, const std::function<bool()>& done) {
  auto start = std::chrono::steady_clock::now();
  while (!done() && Since(start) < kTimeoutSecs + kSlackSecs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.Step();
  }
  return done();
}

class HostileServerTest : public ::testing::Test {
 protected:
  HostileServer server;
};

TEST_F(HostileServerTest, TheDailyConfigurationKeepsItsLocalCopy) {
  const std::string local = R"({"months":[{"version":1,"month":11,"year":2026,"days":[{"day":1,"mode":0,"level":0}]}]})";
  for (const auto& h : Hostilities()) {
    SCOPED_TRACE(h.name);
    TestEngine engine;
    engine::Reachability::Override(true);
    server.body = h.body;
    server.type = h.documentType;
    engine::RemoteConfig::Instance().SetDefaults({{"DailyConfigURL", server.Url(h.path)}});
    auto* tasks = engine.scene().CreateObject("Tasks")->AddComponent<TasksConfigDownloader>();
    tasks->_timeoutSecs = kTimeoutSecs;
    tasks->_connectTimeoutSecs = kTimeoutSecs;
    tasks->_maxBytes = kMaxBytes;
    int loads = 0;
    tasks->OnLoad.Add([&](std::shared_ptr<Marvolt::Sudoku::Tasks::TasksConfig>) { ++loads; });
    FileSystem::WriteAllText(GameCore::FilePath_DailyConfig(), local);
    LogRecorder log;

    auto start = std::chrono::steady_clock::now();
    tasks->Load(tasks->FromFile());
    ASSERT_TRUE(StepUntil(engine, [&] { return !tasks->IsDownloading(); }));
    EXPECT_LT(Since(start), kTimeoutSecs + kSlackSecs);
    EXPECT_EQ(log.Count(LogType::Error, "(TasksConfigDownloader::Download_Async)"), 1);
    EXPECT_EQ(log.Count(LogType::Error, h.documentReason), 1);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(FileSystem::ReadAllText(GameCore::FilePath_DailyConfig()), local);
    EXPECT_EQ(tasks->FromFile()->months.at(0).month, 11);
  }
}

TEST_F(HostileServerTest, TheRemoteParametersKeepTheirValues) {
  for (const auto& h : Hostilities()) {
    SCOPED_TRACE(h.name);
    TestEngine engine;
    engine::Reachability::Override(true);
    server.body = h.body;
    server.type = h.documentType;
    auto& config = engine::RemoteConfig::Instance();
    config.totalTimeoutSeconds = kTimeoutSecs;
    config.connectTimeoutSeconds = kTimeoutSecs;
    config.maxResponseBytes = kMaxBytes;
    config.SetDefaults({{"InterstitialPeriod_Secs", "30"}});
    config.Activate({{"InterstitialPeriod_Secs", "45"}});
    engine::Settings::Override("remoteConfigUrl", server.Url(h.path));

    auto start = std::chrono::steady_clock::now();
    auto fetch = config.FetchAsync(engine::TimeSpan::Zero());
    ASSERT_TRUE(StepUntil(engine, [&] { return fetch.IsDone(); }));
    EXPECT_LT(Since(start), kTimeoutSecs + kSlackSecs);
    EXPECT_FALSE(fetch.Result());
    EXPECT_EQ(config.Info().LastFetchStatus, engine::FetchStatus::Failure);
    if (*h.documentReason) {
      EXPECT_NE(config.Info().FailureReason.find(h.documentReason), std::string::npos)
          << config.Info().FailureReason;
    }
    auto activate = config.ActivateAsync();
    ASSERT_TRUE(StepUntil(engine, [&] { return activate.IsDone(); }));
    EXPECT_EQ(config.GetValue("InterstitialPeriod_Secs").StringValue(), "45");
  }
}

// A game controller with its profile in memory, for the picture loader.
class TestGame : public GameCore {
 public:
  Marvolt::Core::Data::User* User() override { return &user; }
  Marvolt::Core::Data::User user;
};

TEST_F(HostileServerTest, ThePictureLoaderKeepsTheStoredPicture) {
  for (const auto& h : Hostilities()) {
    SCOPED_TRACE(h.name);
    TestEngine engine;
    engine::Reachability::Override(true);
    server.body = h.body;
    server.type = h.pictureType;
    auto* root = engine.scene().CreateObject("GameManager");
    auto* game = root->AddComponent<TestGame>();
    auto* loader = root->CreateChild("SpriteLoader")->AddComponent<SpriteLoader>();
    loader->_timeoutSecs = kTimeoutSecs;
    loader->_connectTimeoutSecs = kTimeoutSecs;
    loader->_maxBytes = kMaxBytes;
    loader->_maxAttempts = 1;
    // Version 1 of the picture is stored; version 2 is asked for and the server misbehaves.
    const std::string url = server.Url(h.path);
    game->user.SpriteCache.push_back({url, 1});
    auto old = engine::PictureCodec::EncodePng(2, 2, std::vector<uint32_t>(4, 0xFF112233u));
    std::string segment = std::string(h.path).substr(1);
    FileSystem::CreateDirectories(GameCore::FilePath_SpriteDir());
    FileSystem::WriteAllBytes(GameCore::FilePath_SpriteDir() + segment, old);
    LogRecorder log;

    int delivered = 0;
    auto start = std::chrono::steady_clock::now();
    loader->Get(url, 2, [&](const Marvolt::Core::Backend::Sprite&) { ++delivered; });
    ASSERT_TRUE(StepUntil(engine, [&] { return !loader->IsDownloading() && loader->QueueCount() == 0; }));
    EXPECT_LT(Since(start), kTimeoutSecs + kSlackSecs);
    EXPECT_EQ(log.Count(LogType::Error, "(SpriteLoader::DownloadAsync)"), 1);
    EXPECT_EQ(log.Count(LogType::Error, h.pictureReason), 1);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(FileSystem::ReadAllBytes(GameCore::FilePath_SpriteDir() + segment), old);
    ASSERT_EQ(game->user.SpriteCache.size(), 1u);
    EXPECT_EQ(game->user.SpriteCache[0].version, 1);
  }
}

}  // namespace
