// A renderer that records what the UI paints, with a fixed text metric (each code point is half the
// font size wide, each line 1.2 sizes high), so that tests need no fonts.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace ui_test {

struct DrawCall {
  // Shade, Cover: where a folded dim or cover ended (its rectangle and colour), after everything drawn
  // under it.
  enum class Kind {
    FillRect,
    FillRoundedRect,
    StrokeRoundedRect,
    FillCircle,
    Texture,
    Sliced,
    Text,
    Shade,
    Cover
  };
  Kind kind;
  engine::Rect rect;
  engine::Color color;
  engine::Rect clip;  // the clip in force (the whole output when none)
  std::string text;
  float fill = 1;
  float size = 0;
};

class FakeRenderer final : public engine::Renderer {
 public:
  // A character's width at a size: half the size unless a test sets a font that does not scale evenly.
  std::function<float(float size)> charWidthAt;
  int measures = 0;
  engine::Vector2 size{1080, 1920};
  std::vector<DrawCall> calls;
  int frames = 0;
  std::vector<std::string> screenshots;
  bool foldsShades = false;  // whether BeginShade and BeginCover take their fills

  engine::Vector2 OutputSize() const override { return size; }
  void BeginFrame(engine::Color) override {
    calls.clear();
    clips_.clear();
    ++frames;
  }
  void EndFrame() override {}
  void PushClip(const engine::Rect& rect) override { clips_.push_back(CurrentClip().Intersect(rect)); }
  void PopClip() override {
    if (!clips_.empty()) clips_.pop_back();
  }
  void FillRect(const engine::Rect& rect, engine::Color color) override {
    Add(DrawCall::Kind::FillRect, rect, color);
  }
  void FillRoundedRect(const engine::Rect& rect, float, engine::Color color) override {
    Add(DrawCall::Kind::FillRoundedRect, rect, color);
  }
  void StrokeRoundedRect(const engine::Rect& rect, float, float, engine::Color color) override {
    Add(DrawCall::Kind::StrokeRoundedRect, rect, color);
  }
  void FillCircle(engine::Vector2 c, float radius, float, engine::Color color, float fillAmount) override {
    Add(DrawCall::Kind::FillCircle, {c.x - radius, c.y - radius, 2 * radius, 2 * radius}, color).fill =
        fillAmount;
  }
  bool BeginShade(const engine::Rect& rect, float alpha) override {
    if (!foldsShades) return false;
    shade_ = {DrawCall::Kind::Shade, rect, {0, 0, 0, alpha}, CurrentClip(), {}, 1, 0};
    return true;
  }
  void EndShade() override { calls.push_back(shade_); }
  bool BeginCover(const engine::Rect& rect, engine::Color color) override {
    if (!foldsShades) return false;
    covers_.push_back({DrawCall::Kind::Cover, rect, color, CurrentClip(), {}, 1, 0});
    return true;
  }
  void EndCover() override {
    if (covers_.empty()) return;
    calls.push_back(covers_.front());
    covers_.erase(covers_.begin());
  }
  engine::Texture LoadTexture(const std::vector<uint8_t>&) override { return {}; }
  engine::Texture CreateTexture(int, int, const std::vector<uint32_t>&) override { return {}; }
  void DrawTexture(const engine::Texture&, const engine::Rect& dst, engine::Color tint,
                   std::optional<engine::Rect>) override {
    Add(DrawCall::Kind::Texture, dst, tint);
  }
  void DrawSliced(const engine::Texture&, const engine::Rect& dst, const engine::Rect&,
                  engine::Color tint) override {
    Add(DrawCall::Kind::Sliced, dst, tint);
  }
  engine::Vector2 MeasureText(std::string_view text, const engine::TextStyle& style,
                              float maxWidth) override {
    // Greedy wrap by code points.
    ++measures;
    float charWidth = charWidthAt ? charWidthAt(style.size) : style.size / 2;
    int perLine = std::isfinite(maxWidth) && maxWidth > 0
                      ? std::max(1, static_cast<int>(maxWidth / charWidth))
                      : 1 << 30;
    int lines = 1, col = 0, widest = 0;
    for (unsigned char c : text) {
      if ((c & 0xC0) == 0x80) continue;
      if (c == '\n') {
        ++lines;
        col = 0;
        continue;
      }
      if (col == perLine) {
        ++lines;
        col = 0;
      }
      widest = std::max(widest, ++col);
    }
    return {widest * charWidth, lines * style.size * 1.2f};
  }
  void DrawText(std::string_view text, const engine::Rect& box, const engine::TextStyle& style) override {
    auto& call = Add(DrawCall::Kind::Text, box, style.color);
    call.text = std::string(text);
    call.size = style.size;
  }
  // Texts prepared ahead of drawing (Text kind, with the box and size a draw would get).
  std::vector<DrawCall> prepared;
  void PrepareText(std::string_view text, const engine::Rect& box, const engine::TextStyle& style) override {
    prepared.push_back({DrawCall::Kind::Text, box, style.color, CurrentClip(), std::string(text), 1, style.size});
  }
  bool SaveScreenshot(const std::string& path) override {
    screenshots.push_back(path);
    return true;
  }

  // Calls that drew this text (Text kind).
  const DrawCall* FindText(const std::string& text) const {
    for (auto& c : calls) {
      if (c.kind == DrawCall::Kind::Text && c.text == text) return &c;
    }
    return nullptr;
  }

 private:
  engine::Rect CurrentClip() const {
    return clips_.empty() ? engine::Rect{0, 0, size.x, size.y} : clips_.back();
  }
  DrawCall& Add(DrawCall::Kind kind, const engine::Rect& rect, engine::Color color) {
    calls.push_back({kind, rect, color, CurrentClip(), {}, 1, 0});
    return calls.back();
  }
  std::vector<engine::Rect> clips_;
  DrawCall shade_{};
  std::vector<DrawCall> covers_;  // begun and not ended, first begun first
};

}  // namespace ui_test
