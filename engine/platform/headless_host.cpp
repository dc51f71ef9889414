// Headless host: a simulated clock and an off-screen renderer; waits never sleep.
#include "engine/platform/headless_host.h"

#include <cmath>

#include "engine/core/exception.h"
#include "engine/core/guard.h"
#include "engine/core/runtime.h"
#include "engine/platform/display.h"
#include "engine/platform/input.h"

namespace engine {

HeadlessHost::HeadlessHost(Runtime& runtime, HeadlessOptions options)
    : runtime_(runtime), display_(runtime.Service<Display>()), frameSeconds_(options.frameSeconds) {
  // Throws on a bad step before the display is attached, as the destructor would not run to detach
  // it.
  SetFrameSeconds(options.frameSeconds);
  renderer_ = SdlRenderer::CreateHeadless(options.width, options.height);
  display_.Attach(runtime_, renderer_.get(), options.dpi);
  // Input's frame rollover goes first in the engine's input stage.
  Input::BeginFrame();
}

HeadlessHost::~HeadlessHost() { display_.Detach(renderer_.get()); }

bool HeadlessHost::WaitAndDispatch(double timeoutSeconds) {
  ++waits_;
  if (closed_) return false;
  // Read and cleared in one step, so a concurrent Wake() counts for this wait or the next.
  bool woken = woken_.exchange(false);
  if (feeder_) {
    bool goOn = true;
    if (!Guard([&] { goOn = feeder_(); })) goOn = false;
    // closed_ is tested again because the feeder itself may call Close(); the clock then stays
    // put.
    if (!goOn || closed_) return false;
  } else if (std::isinf(timeoutSeconds) && !woken) {
    return false;
  }
  // One step whatever the timeout: with the default step, a 5 s wait still advances 1/60 s.
  now_ += frameSeconds_;
  return true;
}

void HeadlessHost::Wake() { woken_ = true; }

double HeadlessHost::Now() { return now_; }

void HeadlessHost::SetSize(int width, int height) {
  renderer_->Resize(width, height);
  display_.NotifyResized();
}

void HeadlessHost::SetFrameSeconds(double seconds) {
  // Negated so that NaN, for which seconds > 0 is false, also throws.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    throw ArgumentException("Headless frame step must be a positive number of seconds");
  }
  frameSeconds_ = seconds;
}

void HeadlessHost::Advance(double seconds) {
  // Zero, negative and non-finite values are ignored, so time never runs back.
  if (seconds > 0 && std::isfinite(seconds)) now_ += seconds;
}

}  // namespace engine
