// The drawing interface the UI paints through. Two backends implement it: an SDL window (high-DPI,
// resizable) and a headless off-screen surface that writes PNG screenshots. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/picture_codec.h"

namespace engine {

// A picture on the GPU (or in the off-screen surface). Cheap to copy; freed with its last copy.
class Texture {
 public:
  struct Data;
  Texture() = default;
  explicit Texture(std::shared_ptr<Data> data) : data_(std::move(data)) {}
  bool Valid() const { return static_cast<bool>(data_); }
  int Width() const;
  int Height() const;
  Data* data() const { return data_.get(); }

 private:
  std::shared_ptr<Data> data_;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontFace { Regular, Bold, Icons };

struct TextStyle {
  float size = 40;  // pixels
  FontFace face = FontFace::Regular;
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1.0f;
  Color color;
};

// Decodes one picture again, the same pixels each time; any thread. Throws when it cannot.
using PictureSource = std::function<DecodedPicture()>;

class Renderer {
 public:
  // How a backend's later work gets its turn: post runs an action on the main thread at the next step
  // (callable from any thread, it wakes the loop); afterStep runs one on the main thread once the step
  // under way is done, its frame drawn; repaint asks for drawable pixels to be drawn again. Any may be
  // empty.
  struct Hooks {
    std::function<void(std::function<void()>)> post;
    std::function<void(std::function<void()>)> afterStep;
    std::function<void(const Rect&)> repaint;
  };

  virtual ~Renderer() = default;

  // The drawable size in pixels.
  virtual Vector2 OutputSize() const = 0;
  virtual void BeginFrame(Color clear) = 0;
  // Redraws only region (drawable pixels) of the last frame: the rest keeps what was drawn, and only
  // the region is shown. Draws are clipped to it. A backend that cannot keep the last frame (or a
  // drawable that changed size) starts a whole frame instead.
  virtual void BeginFrameRegion(Color clear, const Rect& region) {
    (void)region;
    BeginFrame(clear);
  }
  virtual void EndFrame() = 0;
  // A rectangle that this frame's draws will cover opaquely (the UI knows its opaque fills before it
  // paints them): the frame's clear may leave it out. Before the frame's first draw.
  virtual void ExpectOpaque(const Rect& rect) { (void)rect; }

  // Clips every draw to the intersection of the pushed rectangles.
  virtual void PushClip(const Rect& rect) = 0;
  virtual void PopClip() = 0;

  // Anti-aliased shapes, generated once per size class as 9-sliced sprites and cached.
  virtual void FillRect(const Rect& rect, Color color) = 0;
  virtual void FillRoundedRect(const Rect& rect, float radius, Color color) = 0;
  virtual void StrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color) = 0;
  // A ring (thickness < radius) or a disc (thickness >= radius); fillAmount 0..1 draws a clockwise
  // arc from the top, as a radial filled image does.
  virtual void FillCircle(Vector2 center, float radius, float thickness, Color color, float fillAmount = 1) = 0;

  // A dialog's dim without its own pass over the pixels: the draws up to EndShade, the frame's clear
  // among them, come out as if a black of that alpha were filled over the whole drawable afterwards.
  // False when the backend cannot; the dim is then drawn as any fill. The rectangle is the dim's.
  virtual bool BeginShade(const Rect& rect, float alpha) {
    (void)rect, (void)alpha;
    return false;
  }
  // The draws after it are plain again; the dim's rectangle counts as drawn.
  virtual void EndShade() {}
  // Likewise a translucent solid colour over a rectangle (a dialog's card fading in, over a shade begun
  // before it, if any): the draws up to EndCover come out as if it were filled over them afterwards
  // wherever they fall inside the rectangle. The cover's own paint must then leave the rectangle out.
  // Several may be begun, in the order they are painted (the buttons on the card after the card).
  virtual bool BeginCover(const Rect& rect, Color color) {
    (void)rect, (void)color;
    return false;
  }
  // Ends the first cover begun that has not ended.
  virtual void EndCover() {}

  // Pictures. src in texture pixels, whole texture when absent. Throws on undecodable bytes.
  virtual Texture LoadTexture(const std::vector<uint8_t>& encoded) = 0;
  // rgba: width * height pixels, row-major, each packed 0xRRGGBBAA (red in the high byte).
  virtual Texture CreateTexture(int width, int height, const std::vector<uint32_t>& rgba) = 0;
  // A decoded picture (0xAARRGGBB), whose pixels the renderer takes over: a backend that can use
  // them as they are makes no copy. This fallback repacks them for CreateTexture.
  virtual Texture CreatePicture(DecodedPicture picture) {
    for (auto& p : picture.argb) p = (p << 8) | (p >> 24);
    return CreateTexture(picture.width, picture.height, picture.argb);
  }
  // A picture that source can decode again: a backend may drop its full-size pixels while smaller
  // copies serve every draw, and decode it again when a draw needs them. This fallback keeps them.
  virtual Texture CreatePicture(DecodedPicture picture, PictureSource source) {
    (void)source;
    return CreatePicture(std::move(picture));
  }
  virtual void DrawTexture(const Texture& texture, const Rect& dst, Color tint = {},
                           std::optional<Rect> src = std::nullopt) = 0;
  // A 9-sliced picture: borders in texture pixels (left, top, right, bottom) stay unscaled.
  virtual void DrawSliced(const Texture& texture, const Rect& dst, const Rect& borders, Color tint = {}) = 0;

  // UTF-8 text shaped with the font face; glyph textures are cached. Returns the laid-out size.
  virtual Vector2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) = 0;
  virtual void DrawText(std::string_view text, const Rect& box, const TextStyle& style) = 0;
  // Does now, without drawing, the work a first DrawText of the same text, box and style would
  // (laying it out, rendering its lines into the cache), so that the frame that draws it does not.
  virtual void PrepareText(std::string_view text, const Rect& box, const TextStyle& style) {
    (void)text, (void)box, (void)style;
  }

  // Display::Attach sets them, Detach clears them. Main thread.
  virtual void SetHooks(Hooks hooks) { (void)hooks; }
  // Waits for the pictures being decoded again and takes them in, asking for their repaint, so that
  // the next frame draws them whole (before a screenshot). Main thread.
  virtual void FinishPictures() {}

  // Writes what was last drawn as a PNG file; false (with a logged error) on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;

  // The drawable pixels the draws since the last call asked to cover, before any clipping (an empty
  // rectangle when nothing was drawn), and starts afresh; nullopt when the backend does not know.
  virtual std::optional<Rect> TakeDrawnBounds() { return std::nullopt; }
};

}  // namespace engine
