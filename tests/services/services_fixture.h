// The whole game scene headless on a fresh profile, with a loopback log endpoint that records the
// reports, and helpers for the advertising, rate and reminder services.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "common/ads.h"
#include "engine/core/game_object.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/analytics.h"
#include "engine/ui/button.h"
#include "scene/game_scene.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"
#include "support/loopback_server.h"
#include "support/test_engine.h"

namespace services_test {

// The log endpoint: every posted report, as {"Subject", "Message"}.
class LogServer {
 public:
  std::string Url() const { return server_.Url(); }
  std::vector<nlohmann::json> Reports() {
    std::lock_guard lock(mutex_);
    return reports_;
  }
  // Reports whose subject contains the text.
  int Count(const std::string& subject) {
    int n = 0;
    for (const auto& r : Reports())
      n += r.is_object() && r.value("Subject", "").find(subject) != std::string::npos;
    return n;
  }

 private:
  std::mutex mutex_;
  std::vector<nlohmann::json> reports_;
  testing_support::LoopbackServer server_{[this](httplib::Server& s) {
    s.Post("/save", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      reports_.push_back(nlohmann::json::parse(req.body, nullptr, false));
      res.set_content("{}", "application/json");
    });
  }};
};

class ServicesTest : public ::testing::Test {
 protected:
  explicit ServicesTest(int width = 1080, int height = 1920) {
    engine::Settings::Override("adsFill", "ready");
    engine::Settings::Override("logEndpoint", logServer.Url());
    engine::Reachability::Override(true);
    engine::Analytics::ClearRecorded();
    engine::HeadlessOptions options;
    options.width = width;
    options.height = height;
    host = std::make_unique<engine::HeadlessHost>(engine.runtime(), options);
  }
  ~ServicesTest() override {
    engine.scene().Clear(false);
    host.reset();
    engine::Reachability::Override(std::nullopt);
  }

  // Builds the scene and runs until the first advertisements are loaded.
  void StartScene() {
    scene::BuildGameScene(engine.scene());
    engine.StepFrames(3, 1.0 / 60);
    engine.Run(1.2, 0.1);
  }

  Marvolt::Common::Ads& ads() { return *Marvolt::Common::Ads::instance; }
  engine::AdMediation& mediation() { return engine::AdMediation::Instance(); }
  Marvolt::Sudoku::Profile::Player& player() { return Marvolt::Sudoku::GameManager::Player(); }
  Marvolt::Sudoku::Board::SudokuManager& board() { return *Marvolt::Sudoku::Board::SudokuManager::intance; }

  engine::GameObject* Find(const std::string& path) {
    std::string error;
    engine::GameObject* o = engine.scene().FindByPathSuffix(path, &error);
    EXPECT_NE(o, nullptr) << error;
    return o;
  }
  void Press(const std::string& path) {
    engine::GameObject* o = Find(path);
    ASSERT_NE(o, nullptr);
    auto* button = o->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Press();
    engine.Step();
  }
  // Local wall-clock time of the engine (its zone is UTC).
  void SetNow(engine::DateTime local) { engine.runtime().clock().SetManualLocal(local); }

  int EventCount(const std::string& name) {
    int n = 0;
    for (const auto& r : engine::Analytics::Recorded()) {
      n += r.service == engine::Analytics::Service::AppAnalytics && r.name == name;
    }
    return n;
  }
  // Steps frames until the log endpoint holds `count` reports with the subject, for at most 5 s.
  bool WaitForReports(const std::string& subject, int count) {
    for (int i = 0; i < 250; ++i) {
      if (logServer.Count(subject) >= count) return true;
      engine.Step(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return logServer.Count(subject) >= count;
  }

  LogServer logServer;
  testing_support::TestEngine engine;
  std::unique_ptr<engine::HeadlessHost> host;
};

}  // namespace services_test
