// The per-engine display: the draw stage and the resize notifications.
#include "engine/platform/display.h"

#include <SDL.h>

#include "engine/core/debug.h"
#include "engine/core/guard.h"
#include "engine/core/runtime.h"

namespace engine {

// Turns redraw requests into painted frames on the attached renderer. Attach registers two runtime
// stages: the draw stage takes the rectangles gathered by Invalidate and paints the whole frame or
// each of them, and the idle stage runs actions the renderer deferred. Paint puts OnDraw between
// the renderer's begin and end calls. A stage id of 0 means none is registered.
Display& Display::Current() { return Runtime::Require().Service<Display>(); }

Display::~Display() {
  // The stage callbacks capture this, so they must not outlive the display.
  if (runtime_ && drawStage_) runtime_->RemoveStage(drawStage_);
  if (runtime_ && idleStage_) runtime_->RemoveStage(idleStage_);
}

Vector2 Display::Size() const { return renderer_ ? renderer_->OutputSize() : Vector2{}; }

Rect Display::SafeArea() const {
  Vector2 size = Size();
  Rect whole{0, 0, size.x, size.y};
  return safeArea_ ? safeArea_->Intersect(whole) : whole;
}

void Display::SetSafeArea(std::optional<Rect> area) {
  safeArea_ = area;
  if (runtime_) runtime_->RequestRedraw();
}

void Display::SetSleepTimeout(int value) {
  sleepTimeout_ = value;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (value == kNeverSleep) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
}

void Display::Attach(Runtime& runtime, Renderer* renderer, float dpi) {
  // The old stages are removed before runtime_ is overwritten, because their ids belong to the
  // runtime that issued them.
  if (runtime_ && drawStage_) runtime_->RemoveStage(drawStage_);
  if (renderer_ && renderer_ != renderer) renderer_->SetHooks({});
  if (runtime_ && idleStage_) runtime_->RemoveStage(idleStage_);
  runtime_ = &runtime;
  renderer_ = renderer;
  dpi_ = dpi;
  if (renderer) {
    MainThreadQueue* queue = &runtime.queue();
    renderer->SetHooks({[queue](std::function<void()> action) { queue->Enqueue(std::move(action)); },
                        [this](std::function<void()> action) { afterStep_.push_back(std::move(action)); },
                        [this](const Rect& region) { Invalidate(region); }});
  }
  drawStage_ = runtime.AddStage(Runtime::Stage::Draw, [this] { DrawStage(); });
  idleStage_ = runtime.AddStage(Runtime::Stage::Idle, [this] {
    // The list is emptied before the loop, so an action that defers another one adds it to a fresh
    // list for the next idle stage.
    for (auto& action : std::exchange(afterStep_, {})) Guard(action);
  });
  lastSize_ = Size();
  runtime.RequestRedraw();
}

void Display::Detach(const Renderer* renderer) {
  // A renderer already replaced by a later Attach changes nothing here.
  if (renderer != renderer_) return;
  renderer_->SetHooks({});
  renderer_ = nullptr;
  if (runtime_ && drawStage_) runtime_->RemoveStage(drawStage_);
  if (runtime_ && idleStage_) runtime_->RemoveStage(idleStage_);
  drawStage_ = 0;
  idleStage_ = 0;
  afterStep_.clear();
}

void Display::NotifyResized() {
  Vector2 size = Size();
  if (runtime_) runtime_->RequestRedraw();
  if (size == lastSize_) return;
  // Stored before the handlers run, so a nested call at the same size does not raise OnResize
  // again.
  lastSize_ = size;
  Guard([&] { OnResize.Invoke(static_cast<int>(size.x), static_cast<int>(size.y)); });
}

void Display::Invalidate(const Rect& region) {
  if (region.Empty()) return;
  // A rectangle joins one it overlaps, or one that the rectangle around both would not make much
  // larger than the two: a frame painted in two parts walks the tree twice.
  Rect merged = region;
  // A grown rectangle may now reach ones already passed, so the scan restarts after each merge; it
  // ends because every merge removes an entry.
  for (bool again = true; again;) {
    again = false;
    for (auto it = damage_.begin(); it != damage_.end(); ++it) {
      Rect both = merged.Union(*it);
      bool overlaps = !merged.Intersect(*it).Empty();
      // Two 10 x 10 squares 10 apart span 30 x 10 = 300, within 2 * 200, and merge; 30 apart they
      // span 500 and stay separate.
      if (overlaps || both.w * both.h <= 2 * (merged.w * merged.h + it->w * it->h)) {
        merged = both;
        damage_.erase(it);
        again = true;
        break;
      }
    }
  }
  damage_.push_back(merged);
  if (damage_.size() > kMaxDamage) {
    Rect all;
    for (const Rect& r : damage_) all = all.Union(r);
    damage_.assign(1, all);
  }
  if (runtime_) runtime_->RequestPartialRedraw();
}

void Display::DrawStage() {
  // Taken before painting, so regions invalidated by a handler wait for the next frame.
  std::vector<Rect> regions = std::exchange(damage_, {});
  bool whole = !runtime_ || runtime_->DrawingWholeFrame();
  // A partial frame with nothing to repaint: a layout pass that moved nothing.
  if (!whole && regions.empty()) return;
  if (whole) {
    Paint(std::nullopt);
  } else {
    for (const Rect& region : regions) Paint(region);
  }
  ++framesDrawn_;
}

void Display::DrawFrame() {
  damage_.clear();
  Paint(std::nullopt);
  ++framesDrawn_;
}

void Display::Paint(const std::optional<Rect>& region) {
  // drawing_ stops re-entry, such as a handler calling DrawFrame during OnDraw.
  if (!renderer_ || drawing_) return;
  drawing_ = true;
  drawingRegion_ = region;
  Renderer& renderer = *renderer_;
  // A failed begin skips both OnDraw and EndFrame.
  if (Guard([&] { region ? renderer.BeginFrameRegion(clearColor, *region) : renderer.BeginFrame(clearColor); })) {
    Guard([&] { OnDraw.Invoke(renderer); });
    Guard([&] { renderer.EndFrame(); });
  }
  drawingRegion_.reset();
  drawing_ = false;
}

}  // namespace engine
