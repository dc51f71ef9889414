// The event-driven main loop: a frame runs only when input arrived or something is due, so an idle
// game sleeps in the backend's wait and costs no CPU.
#pragma once

#include "engine/core/runtime.h"
#include "engine/platform/frame_host.h"

namespace engine {

class MainLoop {
 public:
  MainLoop(Runtime& runtime, FrameHost& host);
  ~MainLoop();
  // Runs until the application quits; returns the process exit code. Main thread.
  int Run();
  // Frames run so far (for tests and benchmarks).
  long long Frames() const { return frames_; }
  // The shortest time from one frame's start to the next unless input comes first (60 per second).
  static constexpr double kFrameInterval = 1.0 / 60;

 private:
  Runtime& runtime_;
  FrameHost& host_;
  long long frames_ = 0;
};

}  // namespace engine
