// Runs every frame: a resize needs no event to reach the scaler.
#include "components/canvas_helper.h"

#include "engine/platform/screen.h"
#include "engine/ui/canvas_scaler.h"

float CanvasHelper::MatchFor(float aspect) const {
  if (aspect > maxAspect) return maxMatch;
  if (aspect < minAspect) return minMatch;
  // A zero-width range is caught above unless the aspect equals both ends.
  if (maxAspect == minAspect) return minMatch;
  return minMatch + (aspect - minAspect) / (maxAspect - minAspect) * (maxMatch - minMatch);
}

void CanvasHelper::Apply() {
  auto* scaler = canvasScaler.Get();
  const int h = engine::Screen::height();
  if (!scaler || h <= 0) return;
  scaler->SetMatchWidthOrHeight(MatchFor(static_cast<float>(engine::Screen::width()) / static_cast<float>(h)));
}

void CanvasHelper::Start() {
  if (!canvasScaler) canvasScaler = GetComponent<engine::CanvasScaler>();
  Apply();
}
