// Sleep until due, then step one frame of the real elapsed time.
#include "engine/platform/main_loop.h"

#include <algorithm>

namespace engine {

MainLoop::MainLoop(Runtime& runtime, FrameHost& host) : runtime_(runtime), host_(host) {
  runtime_.queue().SetWake([&host] { host.Wake(); });
}

MainLoop::~MainLoop() { runtime_.queue().SetWake(nullptr); }

int MainLoop::Run() {
  double last = host_.Now();
  double nextSlot = last;  // the first frame comes at once
  while (!runtime_.QuitRequested()) {
    // While something animates a frame is always due: they come one frame interval apart, not as
    // fast as the CPU allows. Input still ends the wait at once.
    double wait = std::max(runtime_.SecondsUntilDue(), nextSlot - host_.Now());
    if (!host_.WaitAndDispatch(wait)) break;
    double now = host_.Now();
    runtime_.Step(now - last);
    last = now;
    nextSlot = now + kFrameInterval;
    ++frames_;
  }
  runtime_.NotifyQuit();
  return 0;
}

}  // namespace engine
