// The screen controller's base: measures the screen's width-to-height ratio once per second, derives
// the layout orientation from it with one threshold, keeps the canvas scaler matched to the right side
// and tells subscribers when the ratio or the orientation changed.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class CanvasScaler;
}

namespace Marvolt::Core {
class GameCore;
}

namespace Marvolt::Core::UI {

class UICore : public engine::Component {
 public:
  enum class Orientations { _unknown = 0, Vertical = 1, Horizontal = 2 };

  // The one UI core (the game screen); set at construction.
  static UICore* curr;

  UICore();
  ~UICore() override;

  // Scene values. _scaler: when unset, the scaler on this object or the first above it (remembered).
  engine::Weak<engine::CanvasScaler> _scaler;
  // Width / height at or below which the layout is Vertical.
  float _changeAspectRatio = 1.32f;
  // When false the orientation is never derived from the screen and stays at its stored value.
  bool canChangeOrientation = true;

  // Raised after the orientation changed; the first subscriber is the core's own scaler update.
  engine::Event<> OnOrientationChange;
  // Raised with the new ratio; holds one empty subscriber.
  engine::Event<float> OnRatioChange;

  // Reading measures the ratio on first use (raising OnRatioChange) and derives the orientation from
  // the ratio of the last check; writing stores what reading gives and raises OnOrientationChange when
  // the written value differs from a known previous one.
  Orientations Orientation();
  void SetOrientation(Orientations value);
  float CurrentRatio() const { return _currentRatio; }
  engine::CanvasScaler* Scaler();
  Marvolt::Core::GameCore* Game() const;

  // Matches the scaler's width (Vertical) or height (otherwise).
  void Update_Scaler();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // Width / height of the screen in float; the largest finite float when the height is 0.
  static float MeasureRatio();
  // Wakes the sleeping loop when the game clock reaches the moment gameTime() gives (infinity: not
  // needed), while this component is active; for as long as it lives.
  void WakeAt(std::function<double()> gameTime);

 private:
  // The orientation the ratio of the last check gives.
  Orientations OrientationOfRatio() const;
  bool CheckCanChange() const;

  Orientations _orientation = Orientations::_unknown;
  float _currentRatio = 1;
  float _previousRatio = 1;
  bool _isRatioInitialized = false;
  float _orientation_nextCheck = 0;
  std::vector<int> wakeSources_;
};

}  // namespace Marvolt::Core::UI
