// Sleep until due, then step one frame of the real elapsed time.
#include "engine/platform/main_loop.h"

namespace engine {

MainLoop::MainLoop(Runtime& runtime, FrameHost& host) : runtime_(runtime), host_(host) {
  runtime_.queue().SetWake([&host] { host.Wake(); });
}

MainLoop::~MainLoop() { runtime_.queue().SetWake(nullptr); }

int MainLoop::Run() {
  double last = host_.Now();
  while (!runtime_.QuitRequested()) {
    if (!host_.WaitAndDispatch(runtime_.SecondsUntilDue())) break;
    double now = host_.Now();
    runtime_.Step(now - last);
    last = now;
    ++frames_;
  }
  runtime_.NotifyQuit();
  return 0;
}

}  // namespace engine
