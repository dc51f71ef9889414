// The event-driven main loop: a frame runs only when input arrived or something is due, so an idle
// game sleeps in the backend's wait and costs no CPU.
#pragma once

#include <limits>

#include "engine/core/runtime.h"
#include "engine/platform/frame_host.h"

namespace engine {

// When frames start and when their pictures are shown. While something animates, pictures are shown
// on a steady grid one frame interval apart; each frame starts a little before its slot (a lead of what
// recent frames cost plus a margin) and its picture is held until the slot, so that neither a wait the
// host rounds nor a frame slower than the one before makes a picture late. A frame that input brings
// between slots, or the first after a pause, is shown as soon as it is drawn. Pure: times come in as
// arguments (seconds on the host's clock).
class FramePacer {
 public:
  static constexpr double kFrameInterval = 1.0 / 60;
  static constexpr double kMinLead = 0.003;
  static constexpr double kMaxLead = 0.008;

  // How long to wait from now before the next frame, given the runtime's SecondsUntilDue: never less
  // than until the next slot's start (frames no closer than an interval), infinity when nothing is due.
  double WaitSeconds(double now, double secondsUntilDue) const;
  // A frame starts at now. Returns the time its picture is to be shown: the next slot when the frame
  // starts within the lead before it (and the host can hold a picture), otherwise now. The frame's time
  // steps from one such time to the next.
  double Begin(double now, bool hostHolds = true);
  // The frame that began last ended, having cost cpuSeconds of the main thread's time.
  void End(double cpuSeconds);
  // How far ahead of its slot a frame starts.
  double Lead() const;

 private:
  double shown_ = -std::numeric_limits<double>::infinity();  // the last frame's picture time
  double cost_ = 0;  // recent frame cost: the largest, fading by a twentieth each frame
};

class MainLoop {
 public:
  MainLoop(Runtime& runtime, FrameHost& host);
  ~MainLoop();
  // Runs until the application quits; returns the process exit code. Main thread.
  int Run();
  // Frames run so far (for tests and benchmarks).
  long long Frames() const { return frames_; }
  // The shortest time from one picture to the next unless input comes first (60 per second).
  static constexpr double kFrameInterval = FramePacer::kFrameInterval;

 private:
  Runtime& runtime_;
  FrameHost& host_;
  long long frames_ = 0;
};

}  // namespace engine
