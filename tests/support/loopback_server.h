// Starting a cpp-httplib test server on its own thread. listen_after_bind() marks the server running
// only once its thread gets going, and stop() on a server not yet running does nothing, so a test that
// stops it at once would then wait forever to join the thread. This returns only once it runs.
#pragma once

#include <httplib.h>

#include <chrono>
#include <thread>

namespace testing_support {

inline std::thread ListenInBackground(httplib::Server& server) {
  std::thread thread([&server] { server.listen_after_bind(); });
  for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return thread;
}

}  // namespace testing_support
