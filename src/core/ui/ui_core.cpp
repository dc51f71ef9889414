// Orientation from the screen ratio, checked once per second of game time.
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
  // The loop sleeps when idle: wake it for the next per-second check.
  if (engine::Scene* s = scene(); s && s->runtime()) {
    engine::Runtime* runtime = s->runtime();
    wakeSource_ = runtime->AddWakeSource([this, runtime] {
      double scale = runtime->time().timeScale;
      if (scale <= 0 || !IsActiveAndEnabled()) return std::numeric_limits<double>::infinity();
      return std::max(0.0, (_orientation_nextCheck - runtime->time().time) / scale);
    });
  }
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
  if (wakeSource_) {
    if (engine::Scene* s = scene(); s && s->runtime()) s->runtime()->RemoveWakeSource(wakeSource_);
    wakeSource_ = 0;
  }
}

}  // namespace Marvolt::Core::UI
