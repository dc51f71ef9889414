// A fresh engine for one test: its own temporary data folder, the repository's assets, a manual clock,
// and a log recorder. Frames are stepped with chosen durations.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"

namespace testing_support {

struct LoggedMessage {
  engine::LogType type;
  std::string text;
};

class LogRecorder {
 public:
  LogRecorder() {
    id_ = engine::Debug::AddHook([this](const std::string& m, const std::string&, engine::LogType t) {
      std::lock_guard lock(mutex_);
      messages_.push_back({t, m});
    });
  }
  ~LogRecorder() { engine::Debug::RemoveHook(id_); }
  std::vector<LoggedMessage> Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  // How many messages of this type contain the text.
  int Count(engine::LogType type, const std::string& text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& m : messages_) n += m.type == type && m.text.find(text) != std::string::npos;
    return n;
  }
  bool Has(const std::string& text) const {
    std::lock_guard lock(mutex_);
    for (auto& m : messages_) {
      if (m.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
  }

 private:
  int id_;
  mutable std::mutex mutex_;
  std::vector<LoggedMessage> messages_;
};

class TestEngine {
 public:
  TestEngine() {
    static int counter = 0;
    dataDir_ = (std::filesystem::temp_directory_path() /
                ("zorva-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                   .string();
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::ApplicationSettings settings;
    settings.dataPath = dataDir_;
    settings.assetsPath = ZORVA_ASSETS_DIR;
    settings.openUrlsInDesktop = false;
    engine::Application::Configure(settings);
    runtime_.clock().SetZone(engine::TimeZone::Utc());
    runtime_.clock().SetManualUtc(engine::DateTime(2026, 12, 22, 12, 0, 0, 0, engine::DateTimeKind::Utc));
    // No advertisement covers a test's game unless the test asks for them: the networks never answer.
    engine::Settings::Override("adsFill", "never");
  }
  ~TestEngine() {
    runtime_.scene().Clear(false);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  engine::Runtime& runtime() { return runtime_; }
  engine::Scene& scene() { return runtime_.scene(); }
  const std::string& dataDir() const { return dataDir_; }

  void Step(double seconds = 1.0 / 60) { runtime_.Step(seconds); }
  void StepFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) runtime_.Step(seconds);
  }
  // Steps frames of frameSeconds until total seconds of game time have passed.
  void Run(double total, double frameSeconds = 1.0 / 60) {
    for (double t = 0; t < total - 1e-9; t += frameSeconds) runtime_.Step(frameSeconds);
  }

 private:
  std::string dataDir_;
  engine::Runtime runtime_;
};

}  // namespace testing_support
