// Measuring, best fit and painting of labels.
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/display.h"
#include "engine/render/icons.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Measures, fits and paints a label, with sizes kept in units and scaled to pixels for the
// renderer. Setters that affect the measured size drop the cached best fit and mark the layout
// dirty. Prepare and Paint search for the fit through FitSize, which caches it; ResolvedFontSize
// and MeasureWidth then read that result. Preferred sizes do not use it, so layout does not depend
// on an earlier paint.
void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  fitValid_ = false;
  SetLayoutDirty();
}

void Text::SetFontSize(float size) {
  size = std::max(0.f, size);
  if (size == fontSize_) return;
  fontSize_ = size;
  fitValid_ = false;
  SetLayoutDirty();
}

void Text::SetFace(FontFace face) {
  if (face == face_) return;
  face_ = face;
  fitValid_ = false;
  SetLayoutDirty();
}

void Text::SetIcon(std::string_view name) {
  std::string_view glyph = Icons::Get(name);
  if (glyph.empty())
    Debug::LogWarning("Text '" + (gameObject() ? this->name() : std::string()) + "': unknown icon '" +
                      std::string(name) + "'");
  SetFace(FontFace::Icons);
  SetText(std::string(glyph));
}

void Text::SetAlignment(TextAlign alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  // Alignment does not enter the fit's measurements, so the cached fit stays valid.
  SetDirty();
}

void Text::SetWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  fitValid_ = false;
  SetLayoutDirty();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  fitValid_ = false;
  SetLayoutDirty();
}

void Text::SetBestFit(bool on, float minSize, float maxSize) {
  // The limits are corrected before the comparison, so repeating an out-of-range call changes
  // nothing. A range of 20..10 becomes 20..20.
  minSize = std::max(1.f, minSize);
  maxSize = std::max(minSize, maxSize);
  if (on == bestFit_ && minSize == minSize_ && maxSize == maxSize_) return;
  bestFit_ = on;
  minSize_ = minSize;
  maxSize_ = maxSize;
  fitValid_ = false;
  SetLayoutDirty();
}

float Text::ResolvedFontSize() const {
  // Until a fit has been found, or after a setter drops it, a best-fit text reports its maximum
  // size.
  return bestFit_ && fitValid_ ? fitSize_ : (bestFit_ ? maxSize_ : fontSize_);
}

TextStyle Text::StyleAt(float sizeUnits, float pixelsPerUnit) const {
  TextStyle style;
  style.size = sizeUnits * pixelsPerUnit;
  style.face = face_;
  style.align = alignment_;
  style.wrap = wrap_;
  style.lineSpacing = lineSpacing_;
  style.color = DrawColor();
  return style;
}

Renderer* Text::MeasuringRenderer() const {
  Scene* s = scene();
  if (!s || !s->runtime()) return nullptr;
  return s->runtime()->Service<Display>().renderer();
}

// Preferred sizes are asked before this frame's scale is laid out: the canvas's applied factor times
// the local scales on the way up.
float Text::PixelsPerUnit() const {
  float scale = 1;
  for (GameObject* o = gameObject(); o; o = o->parent()) {
    // The label's own local scale is left out, but the root canvas's is included before the
    // return. A parent scale of 2 under a root canvas of scale 1 and factor 1.5 gives 3.
    if (auto* rt = o->GetComponent<RectTransform>(); rt && o != gameObject()) scale *= rt->localScale().y;
    if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
      return scale * canvas->AppliedScaleFactor();
  }
  return scale;
}

float Text::preferredWidth() const {
  Renderer* renderer = MeasuringRenderer();
  if (!renderer || text_.empty()) return 0;
  float ppu = PixelsPerUnit();
  if (ppu <= 0) return 0;
  // Best fit asks for room at its maximum size; asking with the fitted size would let a small
  // rectangle keep the text small.
  float size = bestFit_ ? maxSize_ : fontSize_;
  return renderer->MeasureText(text_, StyleAt(size, ppu), std::numeric_limits<float>::infinity()).x / ppu;
}

float Text::MeasureWidth(std::string_view run) const {
  Renderer* renderer = MeasuringRenderer();
  float ppu = rectTransform()->LossyScale().y;
  if (!renderer || run.empty() || ppu <= 0) return 0;
  TextStyle style = StyleAt(ResolvedFontSize(), ppu);
  style.wrap = false;
  // The font size follows the y scale, while the width goes back to units by the x scale.
  return renderer->MeasureText(run, style, std::numeric_limits<float>::infinity()).x /
         rectTransform()->LossyScale().x;
}

bool Text::Overflows(float tolerance) const {
  Renderer* renderer = MeasuringRenderer();
  const float ppu = PixelsPerUnit();
  if (!renderer || text_.empty() || ppu <= 0) return false;
  const Vector2 box = rectTransform()->size();
  const float width = wrap_ ? box.x * ppu : std::numeric_limits<float>::infinity();
  // Measured in pixels and returned to units: at 2 pixels per unit, 230 pixels need 115 units,
  // which overflows a box of 100 with tolerance 1.
  const Vector2 needed = renderer->MeasureText(text_, StyleAt(bestFit_ ? minSize_ : fontSize_, ppu), width) * (1 / ppu);
  return needed.x > box.x + tolerance || needed.y > box.y + tolerance;
}

float Text::preferredHeight() const {
  Renderer* renderer = MeasuringRenderer();
  if (!renderer || text_.empty()) return 0;
  float ppu = PixelsPerUnit();
  if (ppu <= 0) return 0;
  float size = bestFit_ ? maxSize_ : fontSize_;
  float width = wrap_ ? rectTransform()->size().x * ppu : std::numeric_limits<float>::infinity();
  // A rectangle with no width yet is measured as unwrapped text instead of being wrapped at zero.
  if (wrap_ && width <= 0) width = std::numeric_limits<float>::infinity();
  return renderer->MeasureText(text_, StyleAt(size, ppu), width).y / ppu;
}

float Text::FitSize(Renderer& renderer, const Rect& box, float ppu) {
  FitKey key{box.w, box.h, ppu};
  // The key covers the box and scale; changes to text, face, wrap, spacing or limits clear
  // fitValid_ in their setters.
  if (fitValid_ && key == fitKey_) return fitSize_;
  const float maxWidth = wrap_ ? box.w : std::numeric_limits<float>::infinity();
  auto measure = [&](int size) { return renderer.MeasureText(text_, StyleAt(static_cast<float>(size), ppu), maxWidth); };
  // Up to half a pixel too much still counts as fitting.
  auto fitsIn = [&](Vector2 m) { return m.x <= box.w + 0.5f && m.y <= box.h + 0.5f; };
  // Largest whole size that fits; the minimum when none does. Every probe lays the text out afresh, so
  // the usual cases take few: most texts fit at the largest size, and a single line shrinks about in
  // proportion, which gives a guess one or two probes from the answer.
  int lo = static_cast<int>(std::ceil(minSize_)), hi = static_cast<int>(std::floor(maxSize_));
  // Fractional limits were rounded inwards, so 10.5..20.9 searches 11..20. The lower one is the
  // answer when nothing fits.
  int best = lo;
  const Vector2 atMost = hi > lo ? measure(hi) : Vector2{};
  if (hi <= lo) {
    best = lo;
  } else if (fitsIn(atMost)) {
    best = hi;
  } else if (!wrap_ && atMost.x > 0 && atMost.y > 0) {
    const float share = std::min(box.w / atMost.x, box.h / atMost.y);
    // If the text at 40 is twice the box's width and fits its height, share is 0.5 and the guess
    // is 20. The guess stays below hi, which has just failed.
    int size = std::clamp(static_cast<int>(std::floor(hi * share)), lo, std::max(lo, hi - 1));
    if (fitsIn(measure(size))) {
      while (size + 1 < hi && fitsIn(measure(size + 1))) ++size;
    } else {
      while (size > lo && !fitsIn(measure(size - 1))) --size;
      // The loop stops one above a size that fits, or at lo. If 20 and 19 fail and 18 fits, it
      // stops at 19 and this gives 18.
      size = std::max(lo, size - 1);
    }
    best = size;
  } else {
    // Binary search below the failed maximum, relying on larger sizes not fitting once a smaller
    // one fails. For 10..40 it first tries 24; if that fits, it goes on in 25..39.
    for (--hi; lo <= hi;) {
      int mid = lo + (hi - lo) / 2;
      if (fitsIn(measure(mid))) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  // Stored even when the minimum does not fit, so the next paint does not search again.
  fitKey_ = key;
  fitSize_ = static_cast<float>(best);
  fitValid_ = true;
  return fitSize_;
}

void Text::Prepare(Renderer& renderer, const PaintContext& context) {
  float ppu = context.scale.y;
  if (text_.empty() || ppu <= 0) return;
  // Makes the same FitSize call as Paint, so a later Paint with the same box and scale finds the
  // size cached.
  float size = bestFit_ ? FitSize(renderer, context.rect, ppu) : fontSize_;
  renderer.PrepareText(text_, context.rect, StyleAt(size, ppu));
}

void Text::Paint(Renderer& renderer, const PaintContext& context) {
  if (text_.empty()) return;
  float ppu = context.scale.y;
  if (ppu <= 0) return;
  float size = bestFit_ ? FitSize(renderer, context.rect, ppu) : fontSize_;
  TextStyle style = StyleAt(size, ppu);
  style.color.a *= context.alpha;
  // Checked after the fit, so a fully transparent label still updates its resolved size.
  if (style.color.a <= 0) return;
  renderer.DrawText(text_, context.rect, style);
}

}  // namespace engine
