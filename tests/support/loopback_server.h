// A real HTTP server on 127.0.0.1 for tests, on a port of its own, running on its own thread from
// construction to destruction.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace testing_support {

// Starts serving a bound server on a thread of its own and returns once it is listening: a stop()
// that comes before the serving loop runs is lost, and the join would then wait forever.
inline std::thread ListenInBackground(httplib::Server& server) {
  std::thread thread([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return thread;
}

class LoopbackServer {
 public:
  // `routes` registers the handlers before the server starts listening.
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes) {
    routes(server_);
    server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = ListenInBackground(server_);
  }
  ~LoopbackServer() { Stop(); }
  // Closes the port; later requests are refused.
  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace testing_support
