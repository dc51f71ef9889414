// What the main loop needs from a platform backend: wait for input or a deadline, and be woken from
// any thread. The SDL window backend and the headless backend both provide it.
#pragma once

namespace engine {

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Main thread. Sleeps until an input event arrives, Wake() is called or timeoutSeconds pass
  // (infinity: no deadline), then hands the pending events to the input layer. Returns false when
  // the application was asked to close.
  virtual bool WaitAndDispatch(double timeoutSeconds) = 0;
  // Any thread. Ends a wait early.
  virtual void Wake() = 0;
  // Seconds since an arbitrary start, for frame durations.
  virtual double Now() = 0;
  // Whether the host shows frames in real time and can hold a picture until its time (a window does;
  // a simulated clock does not).
  virtual bool HoldsPresents() const { return true; }
  // Main thread. The next frame's picture is not shown before this time (Now()'s clock).
  virtual void HoldPresentUntil(double seconds) { (void)seconds; }
};

}  // namespace engine
