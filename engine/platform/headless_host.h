// The FrameHost for tests and the scripted driver: an off-screen renderer of a fixed size, a
// simulated clock that moves one fixed step per wait, and a wait that never sleeps. Input comes
// only from injection (Input::Inject*). Main thread, except Wake().
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "engine/platform/frame_host.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

class Display;
class Runtime;

struct HeadlessOptions {
  int width = 1080;
  int height = 1920;
  double frameSeconds = 1.0 / 60;  // simulated duration of each frame
  float dpi = 96;
};

class HeadlessHost final : public FrameHost {
 public:
  // Creates the off-screen renderer and attaches it to the engine's Display. Needs no display
  // and no audio device. Create it after the Runtime and destroy it before.
  explicit HeadlessHost(Runtime& runtime, HeadlessOptions options = {});
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // Never sleeps. Runs the feeder (when set), then moves the simulated clock by one frame step.
  // Returns false when the feeder returns false, after Close(), or when nothing can ever wake the
  // loop (an infinite timeout, no feeder and no Wake() since the last wait): an idle headless run
  // ends instead of spinning.
  bool WaitAndDispatch(double timeoutSeconds) override;
  // Any thread. Marks that something is pending.
  void Wake() override;
  // The simulated clock in seconds (starts at 0).
  double Now() override;
  // Frames are not shown in real time: each one's time is the clock's.
  bool HoldsPresents() const override { return false; }

  SdlRenderer& renderer() { return *renderer_; }
  // A new drawable size: the renderer's canvas follows, Screen's resize event is raised and a
  // redraw is asked. Main thread, between frames.
  void SetSize(int width, int height);
  void SetFrameSeconds(double seconds);
  double FrameSeconds() const { return frameSeconds_; }
  // Moves the simulated clock without a frame.
  void Advance(double seconds);
  // Called at the start of every wait (the scripted driver injects input and takes screenshots
  // here); returning false ends the run.
  void SetFeeder(std::function<bool()> feeder) { feeder_ = std::move(feeder); }
  // The next wait returns false.
  void Close() { closed_ = true; }
  long long Waits() const { return waits_; }

 private:
  Runtime& runtime_;
  Display& display_;
  std::unique_ptr<SdlRenderer> renderer_;
  double now_ = 0;
  double frameSeconds_;
  std::function<bool()> feeder_;
  std::atomic<bool> woken_{false};
  bool closed_ = false;
  long long waits_ = 0;
};

}  // namespace engine
