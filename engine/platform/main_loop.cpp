// Sleep until due, then step one frame up to the time its picture is shown.
#include "engine/platform/main_loop.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A wake-up this much before the lead's start still counts as on time (hosts round their waits).
constexpr double kEarlySlack = 0.001;

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

double FramePacer::Lead() const { return std::clamp(cost_ + 0.002, kMinLead, kMaxLead); }

double FramePacer::WaitSeconds(double now, double secondsUntilDue) const {
  if (std::isinf(secondsUntilDue)) return secondsUntilDue;
  return std::max(secondsUntilDue, shown_ + kFrameInterval - Lead() - now);
}

double FramePacer::Begin(double now, bool hostHolds) {
  const double slot = shown_ + kFrameInterval;
  const bool onCadence = hostHolds && now < slot && now >= slot - Lead() - kEarlySlack;
  shown_ = onCadence ? slot : now;
  return shown_;
}

void FramePacer::End(double cpuSeconds) { cost_ = std::max(std::max(cpuSeconds, 0.0), cost_ * 0.95); }

MainLoop::MainLoop(Runtime& runtime, FrameHost& host) : runtime_(runtime), host_(host) {
  runtime_.queue().SetWake([&host] { host.Wake(); });
}

MainLoop::~MainLoop() { runtime_.queue().SetWake(nullptr); }

int MainLoop::Run() {
  FramePacer pacer;
  double last = host_.Now();
  while (!runtime_.QuitRequested()) {
    // Input ends the wait at once; a due animation frame comes on its slot.
    if (!host_.WaitAndDispatch(pacer.WaitSeconds(host_.Now(), runtime_.SecondsUntilDue()))) break;
    double shown = pacer.Begin(host_.Now(), host_.HoldsPresents());
    host_.HoldPresentUntil(shown);
    double cpu = ThreadCpuSeconds();
    runtime_.Step(shown - last);
    pacer.End(ThreadCpuSeconds() - cpu);
    runtime_.RunIdle();
    last = shown;
    ++frames_;
  }
  runtime_.NotifyQuit();
  return 0;
}

}  // namespace engine
