// Helpers of the backend tests: a loopback HTTP server whose answers a test sets per path and which
// counts the requests, a game controller with an in-memory profile, and frame stepping until a
// condition holds (real waiting, since the server is real).
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/data/user.h"
#include "core/game_core.h"
#include "engine/render/picture_codec.h"
#include "support/test_engine.h"

namespace backend_support {

struct Answer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  int delayMs = 0;
};

class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      Answer answer;
      {
        std::lock_guard lock(mutex_);
        ++hits_[req.path];
        auto it = answers_.find(req.path);
        if (it == answers_.end()) {
          res.status = 404;
          return;
        }
        answer = it->second;
      }
      if (answer.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
      res.status = answer.status;
      res.set_content(answer.body, answer.contentType);
    });
    server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop() before the loop runs would be missed and the join would wait for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }

  void Set(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
  }
  int Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, int> hits_;
};

// The game controller with a profile in memory; counts the profile writes.
class TestGame : public Marvolt::Core::GameCore {
 public:
  Marvolt::Core::Data::User* User() override { return &user; }
  void UserSave(bool isImportant) override {
    ++saves;
    GameCore::UserSave(isImportant);
  }
  Marvolt::Core::Data::User user;
  int saves = 0;
};

// Steps frames of frameSeconds game time, sleeping a little between them, until done() or about five
// seconds of real time have passed. Returns done().
inline bool StepUntil(testing_support::TestEngine& engine, const std::function<bool()>& done,
                      double frameSeconds = 1.0 / 60) {
  for (int i = 0; i < 1000 && !done(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.Step(frameSeconds);
  }
  return done();
}

// PNG bytes of a width x height picture of one opaque colour.
inline std::vector<uint8_t> Png(int width, int height, uint32_t argb = 0xFF3366CCu) {
  return engine::PictureCodec::EncodePng(width, height,
                                         std::vector<uint32_t>(std::size_t(width) * height, argb));
}

inline std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace backend_support
