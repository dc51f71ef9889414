// Orientation from the screen ratio, checked once per second of game time while the screen changes.
#include "core/ui/ui_core.h"

#include <cmath>
#include <limits>

#include "core/game_core.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas_scaler.h"

namespace Marvolt::Core::UI {

UICore* UICore::curr = nullptr;

UICore::UICore() {
  curr = this;
  OnOrientationChange.Add(this, &UICore::Update_Scaler);
  OnRatioChange.Add(engine::Event<float>::Handler([](float) {}));
}

UICore::~UICore() {
  if (curr == this) curr = nullptr;
}

float UICore::MeasureRatio() {
  int width = engine::Screen::width(), height = engine::Screen::height();
  if (height == 0) return std::numeric_limits<float>::max();
  return static_cast<float>(width) / static_cast<float>(height);
}

UICore::Orientations UICore::Orientation() {
  if (!_isRatioInitialized) {
    _currentRatio = _previousRatio = MeasureRatio();
    _isRatioInitialized = true;
    OnRatioChange.Invoke(_currentRatio);
  }
  if (!canChangeOrientation) return _orientation;
  return OrientationOfRatio();
}

UICore::Orientations UICore::OrientationOfRatio() const {
  if (engine::Screen::height() == 0) return Orientations::Horizontal;
  return _currentRatio <= _changeAspectRatio ? Orientations::Vertical : Orientations::Horizontal;
}

void UICore::SetOrientation(Orientations value) {
  Orientations old = _orientation;
  _orientation = Orientation();
  if (old != Orientations::_unknown && value != old) OnOrientationChange.Invoke();
}

engine::CanvasScaler* UICore::Scaler() {
  if (!_scaler && gameObject()) _scaler = gameObject()->GetComponentInParent<engine::CanvasScaler>();
  return _scaler.Get();
}

Marvolt::Core::GameCore* UICore::Game() const { return Marvolt::Core::GameCore::curr; }

void UICore::Update_Scaler() {
  Orientations orientation = Orientation();
  if (auto* scaler = Scaler())
    scaler->SetMatchWidthOrHeight(orientation == Orientations::Vertical ? 0.f : 1.f);
}

void UICore::Awake() {
  // The loop sleeps when idle: wake it for the next per-second check, but only while that check can
  // find something. A resize wakes the loop by itself.
  WakeAt([this] {
    return CheckCanChange() ? static_cast<double>(_orientation_nextCheck) : std::numeric_limits<double>::infinity();
  });
}

void UICore::WakeAt(std::function<double()> gameTime) {
  engine::Scene* s = scene();
  if (!s || !s->runtime()) return;
  engine::Runtime* runtime = s->runtime();
  wakeSources_.push_back(runtime->AddWakeSource([this, runtime, gameTime = std::move(gameTime)] {
    double scale = runtime->time().timeScale;
    if (scale <= 0 || !IsActiveAndEnabled()) return std::numeric_limits<double>::infinity();
    return std::max(0.0, (gameTime() - runtime->time().time) / scale);
  }));
}

// A check changes something only when the ratio moved since the last one, or when the last one found a
// ratio whose orientation is not the stored one yet (that is reported one check later). Skipping the
// checks in between leaves the same state as running them.
bool UICore::CheckCanChange() const {
  if (!_isRatioInitialized || MeasureRatio() != _currentRatio) return true;
  if (!canChangeOrientation) return false;
  return _orientation == Orientations::_unknown || OrientationOfRatio() != _orientation;
}

void UICore::Start() {
  Update_Scaler();
  _currentRatio = MeasureRatio();
}

void UICore::Update() {
  float now = static_cast<float>(engine::Time::time());
  if (now <= _orientation_nextCheck) return;
  _orientation_nextCheck = now + 1.0f;
  SetOrientation(Orientation());
  _previousRatio = _currentRatio;
  _currentRatio = MeasureRatio();
  if (_currentRatio != _previousRatio) OnRatioChange.Invoke(_currentRatio);
}

void UICore::OnDestroy() {
  if (engine::Scene* s = scene(); s && s->runtime()) {
    for (int id : wakeSources_) s->runtime()->RemoveWakeSource(id);
  }
  wakeSources_.clear();
}

}  // namespace Marvolt::Core::UI
