// The widget follows the UI core's ratio checks instead of measuring the screen itself, so that it
// changes in the same frame as the rest of the layout.
#include "components/auto_resizer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

using Marvolt::Core::UI::UICore;

engine::Vector3 AutoResizer::ScaleFor(float ratio, UICore::Orientations current) const {
  if (current != _orientation) return engine::Vector3::one();
  float t = 0;
  // Equal ratios give no range to blend over; the minimum point then holds for every ratio.
  if (_maxScale.ratio != _minScale.ratio)
    t = std::clamp((ratio - _minScale.ratio) / (_maxScale.ratio - _minScale.ratio), 0.f, 1.f);
  const engine::Vector3& a = _minScale.scale;
  const engine::Vector3& b = _maxScale.scale;
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

void AutoResizer::Apply(float ratio) {
  if (!_rectTransform) _rectTransform = engine::RectTransform::Of(gameObject());
  UICore* core = core_.Get();
  const auto orientation = core ? core->Orientation() : UICore::Orientations::_unknown;
  _rectTransform->SetLocalScale(ScaleFor(ratio, orientation));
}

void AutoResizer::Start() {
  if (!_rectTransform) _rectTransform = engine::RectTransform::Of(gameObject());
  UICore* core = UICore::curr;
  if (!core) return;
  core_ = core;
  token_ = core->OnRatioChange.Add([this](float ratio) { Apply(ratio); });
  Apply(core->CurrentRatio());
}

void AutoResizer::OnDestroy() {
  if (auto* core = core_.Get(); core && token_) core->OnRatioChange.Remove(token_);
}
