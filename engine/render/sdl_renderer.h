// The one Renderer implementation, over SDL_Renderer, with two backends: a window backend (the
// SDL_Renderer of a window: accelerated without vsync, software when no GPU; each frame is drawn
// into a canvas texture and copied to the window, so the last frame can be read back) and a
// headless backend (SDL's software renderer on an off-screen SDL_Surface, with fast paths that
// write fills, shapes and text straight into the surface). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Window;

namespace engine {

// Counters for tests and benchmarks.
struct RenderStats {
  long long drawCalls = 0;          // SDL draw calls issued
  long long textCacheHits = 0;      // line textures found in the cache
  long long textCacheMisses = 0;    // line textures rendered with SDL_ttf
  long long shapeTexturesMade = 0;  // coverage textures generated on the CPU
  long long layoutCacheHits = 0;
  long long picturesReleased = 0;    // full-size pictures dropped while a shrunk copy serves them
  long long picturesDecodedAgain = 0;
};

class SdlRenderer final : public Renderer {
 public:
  // The window backend. Draws straight into the window's surface when it is 32-bit (no GPU driver is
  // loaded); otherwise an accelerated renderer with vsync off (frames are event-driven), falling back
  // to SDL's software renderer; allowAccelerated = false forces software there. Throws Exception when SDL cannot
  // make any renderer for the window.
  static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, bool allowAccelerated = true);
  // The headless backend: an off-screen canvas of width x height pixels. Needs no display and no
  // SDL_Init. Throws ArgumentException for a size outside 1..8192, Exception when SDL fails.
  static std::unique_ptr<SdlRenderer> CreateHeadless(int width, int height);

  ~SdlRenderer() override;

  Vector2 OutputSize() const override;
  void BeginFrame(Color clear) override;
  void BeginFrameRegion(Color clear, const Rect& region) override;
  void EndFrame() override;
  void ExpectOpaque(const Rect& rect) override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;
  void FillRect(const Rect& rect, Color color) override;
  void FillRoundedRect(const Rect& rect, float radius, Color color) override;
  void StrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color) override;
  void FillCircle(Vector2 center, float radius, float thickness, Color color, float fillAmount = 1) override;
  bool BeginShade(const Rect& rect, float alpha) override;
  void EndShade() override;
  bool BeginCover(const Rect& rect, Color color) override;
  void EndCover() override;
  // Accepts PNG and JPEG of at most kMaxPictureSide x kMaxPictureSide pixels and kMaxPictureBytes
  // bytes (checked from the header before decoding); throws ArgumentException otherwise.
  Texture LoadTexture(const std::vector<uint8_t>& encoded) override;
  // rgba: width * height pixels, row-major, each packed as 0xRRGGBBAA (red in the high byte).
  Texture CreateTexture(int width, int height, const std::vector<uint32_t>& rgba) override;
  // The pixels go to the texture as they are; throws ArgumentException as CreateTexture does.
  Texture CreatePicture(DecodedPicture picture) override;
  // The direct backends drop the full-size pixels of such a picture once whole frames show that its
  // shrunk copy serves every draw, and decode it again on a thread of its own when a draw needs them;
  // till they are back the copy stands in, scaled, and the place it stood in is repainted once they are
  // (through the hooks). A picture that cannot be decoded again keeps its copy (the error is logged once).
  Texture CreatePicture(DecodedPicture picture, PictureSource source) override;
  void DrawTexture(const Texture& texture, const Rect& dst, Color tint = {},
                   std::optional<Rect> src = std::nullopt) override;
  void DrawSliced(const Texture& texture, const Rect& dst, const Rect& borders, Color tint = {}) override;
  Vector2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) override;
  void DrawText(std::string_view text, const Rect& box, const TextStyle& style) override;
  void PrepareText(std::string_view text, const Rect& box, const TextStyle& style) override;
  bool SaveScreenshot(const std::string& path) override;
  std::optional<Rect> TakeDrawnBounds() override;
  void SetHooks(Hooks hooks) override;
  void FinishPictures() override;

  // --- Additions beyond Renderer ----------------------------------------------------------------
  static constexpr int kMaxPictureSide = 4096;
  static constexpr std::size_t kMaxPictureBytes = 16u << 20;

  bool IsHeadless() const;
  // SDL's name of the backend ("software", "opengl", ...).
  std::string BackendName() const;
  // Whether the picture's full-size pixels are held now (false while only its shrunk copy is).
  static bool HoldsFullPicture(const Texture& texture);
  // Headless: a new surface size (textures stay valid; the surface is cleared to black). Window:
  // ignored, the canvas follows the window's drawable at the next BeginFrame.
  void Resize(int width, int height);
  // The canvas as last drawn: OutputSize() pixels, row-major, each packed 0xAARRGGBB.
  std::vector<uint32_t> ReadPixels();
  // The distance from one line's top to the next for this style (the font's line skip x lineSpacing).
  float LineHeight(const TextStyle& style);
  // Most line textures kept (least recently used go first); also bounded by bytes.
  void SetTextCacheCapacity(std::size_t entries);
  std::size_t TextCacheSize() const;
  const RenderStats& stats() const;
  void ResetStats();
  // False when no font file could be found (text then draws nothing; logged once).
  bool HasFonts();
  // Window: called at EndFrame once the frame is drawn, just before it is pushed to the screen (the
  // window host waits there for the picture's time). Empty: none.
  void SetBeforePresent(std::function<void()> hook);

  struct Impl;

 private:
  explicit SdlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
