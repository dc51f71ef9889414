// A UTF-8 label: font size in units, regular, bold or icon face (Font Awesome glyphs by name),
// alignment, word wrap, line spacing, and best fit (the largest whole size between a minimum and a
// maximum that fits the rectangle). Reports its measured size to the layout. Main thread.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

class Text final : public Graphic, public ILayoutElement {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  FontFace face() const { return face_; }
  void SetFace(FontFace face);
  bool bold() const { return face_ == FontFace::Bold; }
  void SetBold(bool bold) { SetFace(bold ? FontFace::Bold : FontFace::Regular); }
  // Shows one icon of the icon font by its Font Awesome name ("fa-undo"); an unknown name logs a
  // warning and shows nothing.
  void SetIcon(std::string_view name);
  TextAlign alignment() const { return alignment_; }
  void SetAlignment(TextAlign alignment);
  // Wrap at the rectangle's width (Unity's horizontal overflow "Wrap"); off: one line per paragraph.
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool bestFit() const { return bestFit_; }
  // Best fit ignores fontSize and picks a whole size in minSize..maxSize.
  void SetBestFit(bool on, float minSize = 10, float maxSize = 40);
  float bestFitMinSize() const { return minSize_; }
  float bestFitMaxSize() const { return maxSize_; }

  // The size the text is painted at (units): fontSize, or the best fit found at the last paint.
  float ResolvedFontSize() const;
  // Width in units of a run of text on one line at the resolved size (0 without a renderer).
  float MeasureWidth(std::string_view run) const;
  // Whether the text needs more room than its rect (by more than `tolerance` units): on one line, or
  // wrapped to its width when it wraps; a best-fit text only when even its smallest size does not fit.
  // False without a renderer.
  bool Overflows(float tolerance = 1) const;

  void Paint(Renderer& renderer, const PaintContext& context) override;
  // The work of a first Paint in this context (the best fit, the lines' rendering) without drawing.
  void Prepare(Renderer& renderer, const PaintContext& context);

  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  TextStyle StyleAt(float sizeUnits, float pixelsPerUnit) const;
  Renderer* MeasuringRenderer() const;
  float PixelsPerUnit() const;
  float FitSize(Renderer& renderer, const Rect& box, float pixelsPerUnit);

  std::string text_;
  float fontSize_ = 40;
  FontFace face_ = FontFace::Regular;
  TextAlign alignment_ = TextAlign::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  float minSize_ = 10;
  float maxSize_ = 40;

  // Last best-fit search, reused while nothing that matters changes.
  struct FitKey {
    float w = -1, h = -1, ppu = -1;
    friend bool operator==(const FitKey&, const FitKey&) = default;
  };
  FitKey fitKey_;
  float fitSize_ = 0;
  bool fitValid_ = false;
};

}  // namespace engine
