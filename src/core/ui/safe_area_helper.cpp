// Anchors from the safe area.
#include "core/ui/safe_area_helper.h"

#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"

namespace Marvolt::Core::UI {

void SafeAreaHelper::Start() {
  auto* rect = engine::RectTransform::Of(gameObject());
  engine::Rect safe = engine::Screen::safeArea();
  float width = static_cast<float>(engine::Screen::width()),
        height = static_cast<float>(engine::Screen::height());
  // A screen without size has no safe area to fit.
  if (width <= 0 || height <= 0) return;
  rect->SetAnchorMin({safe.x / width, safe.y / height});
  rect->SetAnchorMax({(safe.x + safe.w) / width, (safe.y + safe.h) / height});
}

}  // namespace Marvolt::Core::UI
