// SdlRenderer: shapes as cached coverage masks drawn in quadrants with solid bands between them,
// text as cached white line masks tinted at draw time, and a clip stack.
//  - Direct backends (headless, and a window whose own surface is 32-bit): SDL's software renderer
//    on an SDL_Surface, the renderer's own off-screen one or the window's. Fills, masks and arcs are
//    written straight into the surface (pixel_ops); pictures go through SDL. A window presents only
//    the region a frame redrew. No GPU driver is loaded, which keeps start-up short and memory small.
//    A new surface (a resize) needs a new software renderer: pictures are then copied from their old
//    textures into new ones, so their pixels live only in the texture. A picture that can be decoded
//    again lets its full-size texture go while a shrunk copy serves every draw (see CreatePicture).
//  - Texture backend (a window whose surface is not 32-bit): every frame is drawn into a canvas
//    texture, copied to the window at EndFrame (so the last frame can be read back); masks are SDL
//    textures tinted with colour/alpha mod.
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <span>
#include <thread>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/platform/memory_pages.h"
#include "engine/render/font_library.h"
#include "engine/render/lru_cache.h"
#include "engine/render/picture_codec.h"
#include "engine/render/pixel_ops.h"
#include "engine/render/shape_coverage.h"
#include "engine/render/text_layout.h"

namespace engine {

// A picture decoded again on a worker thread, handed to the main thread.
struct PictureRedecoding {
  std::weak_ptr<Texture::Data> data;
  std::thread worker;
  std::mutex mutex;  // guards the fields below
  bool done = false;
  std::optional<DecodedPicture> picture;
  std::string error;
};

// A texture of one renderer. An SDL texture dies with its SDL_Renderer, so the data holds the
// renderer's life token and only destroys the texture while the renderer lives. The direct
// backends keep their own shape and text masks as coverage bytes only, without an SDL texture.
struct Texture::Data {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  const void* owner = nullptr;
  std::weak_ptr<char> ownerAlive;
  std::vector<uint8_t> mask;  // direct: shape and text masks (width x height)
  int top = 0;                // a text line's mask: its first row within the line (blank rows are not kept)
  // Direct backends: the picture (its part scaledSrc) shrunk to the size it was last drawn at. SDL
  // would otherwise rescale it into a temporary surface at every draw.
  SDL_Texture* scaled = nullptr;
  SDL_Rect scaledSrc{};
  int scaledW = 0, scaledH = 0;
  // Direct backends, a picture that can be decoded again: texture is null while only the copy is kept.
  PictureSource source;
  long long fullUsedFrame = -1;    // the last frame a draw needed the full-size pixels
  long long copyDrawnFrame = -1;   // the last frame a draw used the copy
  long long copyMadeFrame = -1;
  long long releaseAfter = -1;     // the whole frame that found the full pixels unneeded, while confirmed
  bool redecoding = false;
  bool opaque = false;             // a picture whose every pixel is opaque
  pixel::Box standIn{0, 0, 0, 0};  // where the copy stood in for the picture while it is decoded again

  ~Data() {
    if (ownerAlive.expired()) return;
    if (texture) SDL_DestroyTexture(texture);
    if (scaled) SDL_DestroyTexture(scaled);
  }
};

int Texture::Width() const { return data_ ? data_->width : 0; }
int Texture::Height() const { return data_ ? data_->height : 0; }

namespace {

constexpr int kMaxShapeRadius = 1024;  // larger shapes scale the largest mask
constexpr int kMaxCreatedSide = 8192;  // CreateTexture's limit
constexpr int kMaxCanvasSide = 8192;
constexpr std::size_t kMB = 1u << 20;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

pixel::Rgba ToRgba(SDL_Color c) { return {c.r, c.g, c.b, c.a}; }

int Round(float v) { return static_cast<int>(std::lround(v)); }

// A rectangle snapped to whole pixels by its edges, so that neighbouring shapes meet without gaps.
struct PixelRect {
  int x0, y0, x1, y1;
  int w() const { return x1 - x0; }
  int h() const { return y1 - y0; }
};

PixelRect Snap(const Rect& r) { return {Round(r.x), Round(r.y), Round(r.x + r.w), Round(r.y + r.h)}; }

std::string CacheKey(FontFace face, int px, int wrapWidth, std::string_view text) {
  std::string key;
  key.reserve(text.size() + 16);
  key += static_cast<char>('0' + static_cast<int>(face));
  key += std::to_string(px);
  key += ':';
  key += std::to_string(wrapWidth);
  key += ':';
  key.append(text);
  return key;
}

void RequireCanvasSize(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxCanvasSide || height > kMaxCanvasSide) {
    throw ArgumentException("Headless size " + std::to_string(width) + "x" + std::to_string(height) +
                            " is outside 1.." + std::to_string(kMaxCanvasSide));
  }
}

}  // namespace

struct SdlRenderer::Impl {
  SDL_Window* window = nullptr;  // null for the headless backend
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // direct: the canvas the software renderer draws on
  bool ownsSurface = true;         // false for the window's surface, which SDL owns
  SDL_Texture* canvas = nullptr;   // texture backend: the frame's target
  int canvasW = 0, canvasH = 0;
  bool direct = false;  // fast paths write into surface
  SDL_Rect region{};    // the part of the canvas this frame redraws
  bool useCanvas = true;
  bool inFrame = false;
  bool sdlPending = false;  // SDL draws queued since the last flush
  bool clearPending = false;  // direct: the frame's clear, put off until something else is drawn
  int clearFromY = 0;         // direct: rows of the region above this one are already painted opaque
  pixel::Rgba clearColor{0, 0, 0, 255};
  // Translucent fills folded into the draws under them (BeginShade, BeginCover): a black over the whole
  // canvas (alpha 0 while there is none), and solid colours over boxes, in the order they were painted.
  pixel::Rgba shade{0, 0, 0, 0};
  PixelRect shadeRect{};
  struct Cover {
    pixel::Box box;
    pixel::Rgba colour;
  };
  std::vector<Cover> covers;            // at most pixel::kMaxVeils: a draw's part names those over it by bit
  std::vector<pixel::Box> opaqueAhead;  // direct: what the frame's draws will cover opaquely (ExpectOpaque)
  std::shared_ptr<char> life = std::make_shared<char>(0);
  std::function<void()> beforePresent;
  std::vector<std::weak_ptr<Texture::Data>> pictures;  // direct: moved to each new software renderer
  long long frame = 0;     // counts frames begun
  bool wholeFrame = false;  // this frame repaints the whole canvas
  // The hooks are read by the workers too.
  struct HookBox {
    std::mutex mutex;
    Renderer::Hooks hooks;
  };
  std::shared_ptr<HookBox> hookBox = std::make_shared<HookBox>();
  std::vector<std::shared_ptr<PictureRedecoding>> redecodings;  // started and not yet taken in

  std::vector<SDL_Rect> clips;
  bool clipEmpty = false;
  pixel::Box drawn{0, 0, 0, 0};  // what the draws since TakeDrawnBounds asked for, before clipping
  bool warnedForeignTexture = false;
  bool warnedFonts = false;

  std::unique_ptr<FontLibrary> fonts;
  struct FontMetrics {
    int height = 0;
    int lineSkip = 0;
  };
  std::unordered_map<int, FontMetrics> metrics;  // by face and pixel size
  // Sized for a few screens' worth of shapes and lines: a running clock writes a new line every second,
  // so the caches fill to their caps in a long game and their caps are the resident cost.
  LruCache<uint64_t, Texture> shapes{4096, 16 * kMB};
  LruCache<std::string, Texture> lines{1024, 16 * kMB};
  LruCache<std::string, TextLayout> layouts{2048, 4 * kMB};
  LruCache<std::string, float> widths{8192, 2 * kMB};
  RenderStats stats;

  ~Impl() {
    for (auto& job : redecodings) {
      if (job->worker.joinable()) job->worker.join();
    }
    // Textures in the caches must go before the renderer that owns them.
    shapes.Clear();
    lines.Clear();
    life.reset();
    if (canvas) SDL_DestroyTexture(canvas);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface && ownsSurface) SDL_FreeSurface(surface);
    fonts.reset();
  }

  // --- the headless surface ------------------------------------------------------------------------
  pixel::Target Target() const {
    return {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
  }

  pixel::Box ClipBox() const {
    if (clips.empty()) return {region.x, region.y, region.x + region.w, region.y + region.h};
    const SDL_Rect& c = clips.back();
    return {c.x, c.y, c.x + c.w, c.y + c.h};
  }

  // Direct writes come after every SDL draw queued before them.
  void Flush() {
    if (!sdlPending) return;
    SDL_RenderFlush(renderer);
    sdlPending = false;
  }

  // Clears what the frame's first draws left of its region. A frame that starts with opaque fills
  // across the region's width (a screen's background, often in bands: a bar, the body, a bar) clears
  // only the rows below them, or nothing: at 1080 x 1920 a whole clear is a pass over 8 MB.
  // What is to be painted opaquely is left out (a board's background under its cells).
  void Clear() {
    if (!clearPending) return;
    clearPending = false;
    pixel::Box rest{region.x, std::max(region.y, clearFromY), region.x + region.w, region.y + region.h};
    ForUncovered(rest, opaqueAhead, [&](const pixel::Box& gap) {
      InParts(gap, [&](const pixel::Box& part, unsigned under) {
        pixel::Fill(Target(), gap, part, Ink(clearColor, under));
      });
    });
  }

  // fill(gap) for the parts of area that no hole covers: in bands between the holes' top and bottom
  // edges, the gaps between the holes that span each band.
  template <class Fill>
  static void ForUncovered(const pixel::Box& area, const std::vector<pixel::Box>& holes, Fill&& fill) {
    if (area.Empty()) return;
    std::vector<int> edges{area.y0, area.y1};
    for (const pixel::Box& h : holes) {
      if (h.Intersect(area).Empty()) continue;
      edges.push_back(std::clamp(h.y0, area.y0, area.y1));
      edges.push_back(std::clamp(h.y1, area.y0, area.y1));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<int, int>> spans;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
      const int y0 = edges[i], y1 = edges[i + 1];
      spans.clear();
      for (const pixel::Box& h : holes) {
        if (h.y0 <= y0 && h.y1 >= y1 && h.x1 > area.x0 && h.x0 < area.x1) spans.emplace_back(h.x0, h.x1);
      }
      std::sort(spans.begin(), spans.end());
      int x = area.x0;
      for (const auto& [x0, x1] : spans) {
        if (x0 > x) fill(pixel::Box{x, y0, std::min(x0, area.x1), y1});
        x = std::max(x, x1);
        if (x >= area.x1) break;
      }
      if (x < area.x1) fill(pixel::Box{x, y0, area.x1, y1});
    }
  }

  // Before an opaque fill of the pixels `box` (already clipped) while the clear is pending: true when
  // it paints whole rows of the region joining those painted so far, which then need no clearing.
  bool CoverBeforeClear(const pixel::Box& box) {
    if (!clearPending || box.Empty() || box.x0 > region.x || box.x1 < region.x + region.w) return false;
    if (box.y0 > clearFromY) return false;
    clearFromY = std::max(clearFromY, box.y1);
    if (clearFromY >= region.y + region.h) clearPending = false;
    return true;
  }

  void SdlDrew() {
    sdlPending = true;
    ++stats.drawCalls;
  }

  void MakeSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw Exception(std::string("Cannot create the off-screen surface: ") + SDL_GetError());
    UseSurface(s, true);
  }

  // The window's own surface when its pixels are 32-bit with blue in the low byte, as pixel_ops
  // writes them (the alpha byte of an XRGB surface is ignored by the window). False otherwise.
  bool AdoptWindowSurface() {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888))
      return false;
    UseSurface(s, false);
    return true;
  }

  // SDL replaces the window's surface when the window changes size; the old one is gone by then.
  void FollowWindowSurface() {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s == surface && s && s->w == canvasW && s->h == canvasH) return;
    if (!ownsSurface) surface = nullptr;
    if (!AdoptWindowSurface()) throw Exception(std::string("The window lost its surface: ") + SDL_GetError());
  }

  void UseSurface(SDL_Surface* s, bool owned) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
      if (owned) SDL_FreeSurface(s);
      throw Exception(std::string("Cannot create the software renderer: ") + SDL_GetError());
    }
    SDL_Renderer* old = renderer;
    SDL_Surface* oldSurface = ownsSurface ? surface : nullptr;
    renderer = r;
    surface = s;
    ownsSurface = owned;
    PopulatePagesInBackground(s->pixels, static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h));
    int w = s->w, h = s->h;
    canvasW = w;
    canvasH = h;
    sdlPending = false;
    if (old) {
      // The old renderer's textures die with it; each picture is copied out of its old texture
      // (streaming, so its pixels can be read) into one of the new renderer.
      shapes.Clear();
      std::vector<std::weak_ptr<Texture::Data>> live;
      // A copy moves only when it stands for a dropped picture; otherwise it is made again.
      auto move = [&](SDL_Texture*& texture, int w, int h) {
        SDL_Texture* moving = std::exchange(texture, nullptr);
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(moving, nullptr, &pixels, &pitch) != 0) {
          Debug::LogError(std::string("A picture is lost with the old surface: ") + SDL_GetError());
          return;
        }
        try {
          texture = MakeSdlTexture(w, h, pixels, pitch, true);
        } catch (const Exception& e) {
          Debug::LogError(std::string("A picture is lost with the old surface: ") + e.what());
        }
        SDL_UnlockTexture(moving);
      };
      for (auto& weak : pictures) {
        auto data = weak.lock();
        if (!data) continue;
        if (data->texture) {
          if (data->scaled) SDL_DestroyTexture(std::exchange(data->scaled, nullptr));
          move(data->texture, data->width, data->height);
        } else if (data->scaled) {
          move(data->scaled, data->scaledW, data->scaledH);
        }
        // One that can be decoded again stays, to be decoded into the new renderer.
        if (data->texture || data->scaled || data->source) live.push_back(data);
      }
      pictures.swap(live);
      SDL_DestroyRenderer(old);
      if (oldSurface) SDL_FreeSurface(oldSurface);
    }
    clips.clear();
    ApplyClip();
    // A window's next frame paints all of it anyway; an off-screen canvas starts black.
    if (owned) pixel::Fill(Target(), {0, 0, w, h}, {0, 0, w, h}, {0, 0, 0, 255});
  }

  // --- the window canvas ---------------------------------------------------------------------------
  // The window backend targets the canvas only between BeginFrame and EndFrame, so that SDL's
  // handling of a window resize never meets a pending target.
  void MakeCanvas(int w, int h) {
    if (canvasW == w && canvasH == h && (canvas || !useCanvas)) return;
    if (canvas) {
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_DestroyTexture(canvas);
      canvas = nullptr;
    }
    canvasW = w;
    canvasH = h;
    if (!useCanvas) return;
    canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!canvas) {
      Debug::LogWarning(std::string("No canvas texture, drawing to the window directly: ") + SDL_GetError());
      useCanvas = false;
      return;
    }
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, canvas);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
  }

  std::pair<int, int> WindowOutput() const {
    int w = 0, h = 0;
    // A direct window's renderer keeps the old surface's size until the next frame follows it.
    if (direct || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) SDL_GetWindowSizeInPixels(window, &w, &h);
    return {w, h};
  }

  Vector2 OutputSize() const {
    if (window && !inFrame) {
      auto [w, h] = WindowOutput();
      return {static_cast<float>(w), static_cast<float>(h)};
    }
    return {static_cast<float>(canvasW), static_cast<float>(canvasH)};
  }

  // --- clipping ------------------------------------------------------------------------------------
  bool WholeRegion() const { return region.x == 0 && region.y == 0 && region.w == canvasW && region.h == canvasH; }

  void ApplyClip() {
    if (clips.empty()) {
      clipEmpty = false;
      SDL_RenderSetClipRect(renderer, WholeRegion() ? nullptr : &region);
      return;
    }
    const SDL_Rect& c = clips.back();
    clipEmpty = c.w <= 0 || c.h <= 0;
    if (!clipEmpty) SDL_RenderSetClipRect(renderer, &c);
  }

  // Whether a pixel rectangle can touch the clip.
  bool Visible(int x0, int y0, int x1, int y1) const {
    if (clipEmpty || x1 <= x0 || y1 <= y0) return false;
    pixel::Box c = ClipBox();
    return x1 > c.x0 && y1 > c.y0 && x0 < c.x1 && y0 < c.y1;
  }

  // --- primitives ----------------------------------------------------------------------------------
  // Every public draw records what it asks to cover before clipping culls it, so that the bounds of
  // a graphic are the same in a whole and in a partial frame.
  void Drew(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    drawn = drawn.Empty() ? pixel::Box{x0, y0, x1, y1}
                          : pixel::Box{std::min(drawn.x0, x0), std::min(drawn.y0, y0), std::max(drawn.x1, x1),
                                       std::max(drawn.y1, y1)};
  }

  void Fill(int x, int y, int w, int h, SDL_Color c) {
    if (w <= 0 || h <= 0 || c.a == 0) return;
    if (direct) {
      if (c.a != 255 || !CoverBeforeClear(pixel::Box{x, y, x + w, y + h}.Intersect(ClipBox()))) Clear();
      Flush();
      InParts(ClipBox(), [&](const pixel::Box& part, unsigned under) {
        pixel::Fill(Target(), {x, y, x + w, y + h}, part, Ink(c, under));
      });
      ++stats.drawCalls;
      return;
    }
    SDL_Rect r{x, y, w, h};
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer, &r);
    SdlDrew();
  }

  // The colour a draw puts down: as the folded fills over it would leave it (under: the covers over
  // the part it is drawn in, by bit).
  pixel::Rgba Ink(pixel::Rgba c, unsigned under = 0) const {
    if (shade.a != 0) c = pixel::Veil(c, shade);
    for (std::size_t i = 0; under >> i; ++i) {
      if (under >> i & 1u) c = pixel::Veil(c, covers[i].colour);
    }
    return c;
  }
  pixel::Rgba Ink(SDL_Color c, unsigned under = 0) const { return Ink(ToRgba(c), under); }

  // A direct draw within clip, in parts while covers are folded: draw(part, under) for each part of
  // clip that lies inside the same covers, `under` naming them by bit.
  template <class Draw>
  void InParts(const pixel::Box& clip, Draw&& draw, std::size_t from = 0, unsigned under = 0) {
    for (; from < covers.size(); ++from) {
      const pixel::Box in = clip.Intersect(covers[from].box);
      if (in.Empty()) continue;
      InParts(in, draw, from + 1, under | 1u << from);
      if (clip.y0 < in.y0) InParts({clip.x0, clip.y0, clip.x1, in.y0}, draw, from + 1, under);
      if (in.y1 < clip.y1) InParts({clip.x0, in.y1, clip.x1, clip.y1}, draw, from + 1, under);
      if (clip.x0 < in.x0) InParts({clip.x0, in.y0, in.x0, in.y1}, draw, from + 1, under);
      if (in.x1 < clip.x1) InParts({in.x1, in.y0, clip.x1, in.y1}, draw, from + 1, under);
      return;
    }
    draw(clip, under);
  }

  // After SDL drew a picture over the pixels drawn: SDL cannot take a cover's colour, but an opaque
  // picture hides what is under it, so the covers filled over it afterwards, in turn, are exact. A
  // picture with see-through pixels is left uncovered (the pictures shipped are opaque).
  void CoverSdlDraw(const Texture::Data& d, const pixel::Box& drawn, SDL_Color c) {
    if (covers.empty() || !d.opaque || c.a != 255) return;
    Flush();
    for (const Cover& cover : covers) {
      const pixel::Box box = drawn.Intersect(cover.box).Intersect(ClipBox());
      if (!box.Empty()) pixel::Fill(Target(), box, box, cover.colour);
    }
  }

  // SDL multiplies a texture's colour by the tint, so a black dim folds into it alike.
  void Tint(SDL_Texture* t, SDL_Color c) {
    pixel::Rgba ink = Ink(c);
    SDL_SetTextureColorMod(t, ink.r, ink.g, ink.b);
    SDL_SetTextureAlphaMod(t, c.a);
  }

  // A whole picture drawn 1:1 under a folded fill: SDL would modulate it pixel by pixel in plain C and
  // cannot take a cover's colour; the pixel loops do both. False, with nothing drawn, when nothing is
  // folded or the pixels cannot be read (the direct backends' pictures are streaming textures, read in
  // place).
  bool BlendFolded(SDL_Texture* t, int x, int y, SDL_Color c) {
    int w = 0, h = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if ((shade.a == 0 && covers.empty()) || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0 ||
        SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0)
      return false;
    Clear();
    Flush();
    const pixel::Picture picture{static_cast<const uint32_t*>(pixels), pitch / 4, w, h};
    InParts(ClipBox(), [&](const pixel::Box& part, unsigned under) {
      std::array<pixel::Rgba, pixel::kMaxVeils> veils{};
      std::size_t n = 0;
      for (std::size_t i = 0; under >> i; ++i) {
        if (under >> i & 1u) veils[n++] = covers[i].colour;
      }
      pixel::BlendPicture(Target(), picture, x, y, part, Ink(c), std::span(veils.data(), n));
    });
    SDL_UnlockTexture(t);
    ++stats.drawCalls;
    return true;
  }

  // Draws src of a mask texture (an SDL texture, or the headless mask) into dst, tinted.
  void CopyMask(const Texture& t, const SDL_Rect& src, int x, int y, int w, int h, SDL_Color c) {
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return;
    const Texture::Data& d = *t.data();
    if (direct) {
      Clear();
      Flush();
      pixel::Mask mask{d.mask.data(), d.width, d.width, d.height};
      InParts(ClipBox(), [&](const pixel::Box& part, unsigned under) {
        pixel::BlendMask(Target(), mask, {src.x, src.y, src.x + src.w, src.y + src.h}, {x, y, x + w, y + h},
                         part, Ink(c, under));
      });
      ++stats.drawCalls;
      return;
    }
    SDL_Rect dst{x, y, w, h};
    Tint(d.texture, c);
    SDL_RenderCopy(renderer, d.texture, &src, &dst);
    SdlDrew();
  }

  bool Owns(const Texture& texture) {
    auto* d = texture.data();
    if (!d || (!d->texture && !d->scaled && !d->source)) return false;
    if (d->owner == this && !d->ownerAlive.expired()) return true;
    if (!warnedForeignTexture) {
      warnedForeignTexture = true;
      Debug::LogError("A texture of another renderer was drawn; it is skipped");
    }
    return false;
  }

  std::shared_ptr<Texture::Data> NewData(int w, int h) {
    auto data = std::make_shared<Texture::Data>();
    data->width = w;
    data->height = h;
    data->owner = this;
    data->ownerAlive = life;
    return data;
  }

  // Pictures of the direct backends are streaming textures: SDL's software renderer hands out their
  // pixels in place (no copy) for a move to a new renderer. A GPU renderer (OpenGL's) keeps a
  // shadow copy of a streaming texture, so the texture backend's pictures are static.
  // A texture of w x h with nothing in it yet: a picture's scales smoothly and, in the software
  // renderer, is streaming, so that its pixels can be written and read in place.
  SDL_Texture* EmptyTexture(int w, int h, bool picture) {
    SDL_TextureAccess access = picture && direct ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (!t) throw Exception(std::string("Cannot create a texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, picture ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
  }

  SDL_Texture* MakeSdlTexture(int w, int h, const void* argb, int pitch, bool picture) {
    SDL_Texture* t = EmptyTexture(w, h, picture);
    SDL_UpdateTexture(t, nullptr, argb, pitch);
    return t;
  }

  // A picture's texture, filled from its decoded pixels, which are used up: in the software renderer
  // their pages go back to the kernel block by block as they are copied, so that a big picture never
  // holds twice its size (the peak of the home screen's first frame held its placeholder twice).
  // opaque: whether every pixel is, found while the pixels are at hand.
  SDL_Texture* PictureTexture(int w, int h, std::vector<uint32_t>& argb, bool& opaque) {
    uint32_t all = 0xFFFFFFFFu;
    auto scan = [&all](const uint32_t* p, std::size_t n) {
      for (std::size_t i = 0; i < n; ++i) all &= p[i];
    };
    SDL_Texture* t = EmptyTexture(w, h, true);
    void* pixels = nullptr;
    int pitch = 0;
    if (!direct || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
      scan(argb.data(), argb.size());
      SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
    } else {
      const std::size_t row = static_cast<std::size_t>(w) * 4;
      const int block = std::max(1, static_cast<int>((256 * 1024) / std::max<std::size_t>(row, 1)));
      for (int y = 0; y < h; y += block) {
        const int rows = std::min(block, h - y);
        for (int r = 0; r < rows; ++r) {
          std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<std::size_t>(y + r) * pitch,
                      argb.data() + static_cast<std::size_t>(y + r) * w, row);
        }
        scan(argb.data() + static_cast<std::size_t>(y) * w, static_cast<std::size_t>(rows) * w);
        ReleasePages(argb.data(), static_cast<std::size_t>(y + rows) * row);
      }
      SDL_UnlockTexture(t);
    }
    opaque = (all >> 24) == 0xFF;
    argb = {};
    return t;
  }

  // A picture the caller draws. Its pixels are uploaded and dropped: the texture is the one copy.
  Texture Picture(int w, int h, std::vector<uint32_t> argb, PictureSource source = {}) {
    auto data = NewData(w, h);
    data->texture = PictureTexture(w, h, argb, data->opaque);
    if (direct) {
      data->source = std::move(source);
      if (pictures.size() >= 64 && pictures.size() % 64 == 0) {
        std::erase_if(pictures, [](const std::weak_ptr<Texture::Data>& p) { return p.expired(); });
      }
      pictures.push_back(data);
    }
    return Texture(std::move(data));
  }

  // A white coverage mask: an SDL texture for the window, the bytes for the headless backend.
  Texture MaskTexture(int w, int h, std::vector<uint8_t> mask) {
    auto data = NewData(w, h);
    if (direct) {
      data->mask = std::move(mask);
    } else {
      std::vector<uint32_t> argb(mask.size());
      for (std::size_t i = 0; i < mask.size(); ++i) argb[i] = (uint32_t{mask[i]} << 24) | 0x00FFFFFFu;
      data->texture = MakeSdlTexture(w, h, argb.data(), w * 4, false);
    }
    return Texture(std::move(data));
  }

  // The (2r x 2r) disc or ring mask of a radius class; thickness 0 is a disc.
  const Texture* Shape(int radius, int thickness) {
    if (thickness >= radius) thickness = 0;
    uint64_t key = (static_cast<uint64_t>(radius) << 32) | static_cast<uint32_t>(thickness);
    if (auto* t = shapes.Find(key)) return t;
    int side = 2 * radius;
    Texture t = MaskTexture(side, side, CircleCoverage(radius, thickness));
    if (!direct)
      SDL_SetTextureScaleMode(t.data()->texture,
                              radius >= kMaxShapeRadius ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    ++stats.shapeTexturesMade;
    return &shapes.Put(key, std::move(t), static_cast<std::size_t>(side) * side * (direct ? 1 : 4));
  }

  // Draws the four quarters of a shape into the corners of a pixel rectangle, each r x r pixels.
  void Corners(const Texture& shape, const PixelRect& p, int r, SDL_Color c) {
    int q = shape.Width() / 2;  // the mask's quarter side (== r unless the shape is scaled)
    CopyMask(shape, {0, 0, q, q}, p.x0, p.y0, r, r, c);
    CopyMask(shape, {q, 0, q, q}, p.x1 - r, p.y0, r, r, c);
    CopyMask(shape, {0, q, q, q}, p.x0, p.y1 - r, r, r, c);
    CopyMask(shape, {q, q, q, q}, p.x1 - r, p.y1 - r, r, r, c);
  }

  void FillRounded(const PixelRect& p, int r, SDL_Color c) {
    int w = p.w(), h = p.h();
    if (!Visible(p.x0, p.y0, p.x1, p.y1) || c.a == 0) return;
    r = std::clamp(r, 0, std::min(w, h) / 2);
    if (r <= 0) {
      Fill(p.x0, p.y0, w, h, c);
      return;
    }
    Corners(*Shape(std::min(r, kMaxShapeRadius), 0), p, r, c);
    Fill(p.x0 + r, p.y0, w - 2 * r, h, c);      // middle column, full height
    Fill(p.x0, p.y0 + r, r, h - 2 * r, c);      // left band
    Fill(p.x1 - r, p.y0 + r, r, h - 2 * r, c);  // right band
  }

  void StrokeRounded(const PixelRect& p, int r, int t, SDL_Color c) {
    int w = p.w(), h = p.h();
    if (!Visible(p.x0, p.y0, p.x1, p.y1) || c.a == 0) return;
    r = std::clamp(r, 0, std::min(w, h) / 2);
    t = std::max(1, t);
    if (2 * t >= std::min(w, h)) {
      FillRounded(p, r, c);
      return;
    }
    if (r <= 0) {
      Fill(p.x0, p.y0, w, t, c);
      Fill(p.x0, p.y1 - t, w, t, c);
      Fill(p.x0, p.y0 + t, t, h - 2 * t, c);
      Fill(p.x1 - t, p.y0 + t, t, h - 2 * t, c);
      return;
    }
    int rc = std::min(r, kMaxShapeRadius);
    int tc = r > kMaxShapeRadius ? std::max(1, t * kMaxShapeRadius / r) : t;
    Corners(*Shape(rc, tc), p, r, c);
    Fill(p.x0 + r, p.y0, w - 2 * r, t, c);      // top band
    Fill(p.x0 + r, p.y1 - t, w - 2 * r, t, c);  // bottom band
    if (t <= r) {
      Fill(p.x0, p.y0 + r, t, h - 2 * r, c);
      Fill(p.x1 - t, p.y0 + r, t, h - 2 * r, c);
    } else {
      // A border thicker than the corner radius: the sides below the corners, then the parts of
      // the border beside the top and bottom bands.
      Fill(p.x0, p.y0 + r, r, h - 2 * r, c);
      Fill(p.x1 - r, p.y0 + r, r, h - 2 * r, c);
      Fill(p.x0 + r, p.y0 + t, t - r, h - 2 * t, c);
      Fill(p.x1 - t, p.y0 + t, t - r, h - 2 * t, c);
    }
  }

  // A clockwise sector from the top, fillAmount of a turn, of the shape drawn over the square p.
  void Arc(const PixelRect& p, int r, int t, SDL_Color c, float fillAmount) {
    if (!Visible(p.x0, p.y0, p.x1, p.y1) || c.a == 0) return;
    int tc = r > kMaxShapeRadius && t > 0 ? std::max(1, t * kMaxShapeRadius / r) : t;
    const Texture* shape = Shape(std::min(r, kMaxShapeRadius), tc);
    const Texture::Data& d = *shape->data();
    if (direct) {
      Clear();
      Flush();
      pixel::Mask mask{d.mask.data(), d.width, d.width, d.height};
      InParts(ClipBox(), [&](const pixel::Box& part, unsigned under) {
        pixel::BlendMaskSector(Target(), mask, {p.x0, p.y0, p.x1, p.y1}, part, Ink(c, under), fillAmount);
      });
      ++stats.drawCalls;
      return;
    }
    const float pi = 3.14159265358979f;
    float end = std::clamp(fillAmount, 0.f, 1.f) * 2 * pi;
    std::vector<float> angles{0};
    for (float corner : {pi / 4, 3 * pi / 4, 5 * pi / 4, 7 * pi / 4}) {
      if (corner < end) angles.push_back(corner);
    }
    angles.push_back(end);
    float cx = (p.x0 + p.x1) / 2.f, cy = (p.y0 + p.y1) / 2.f;
    // A fan from the centre to the square's edge, so the texture's coordinates stay within 0..1.
    std::vector<SDL_Vertex> verts;
    verts.push_back({{cx, cy}, c, {0.5f, 0.5f}});
    for (float a : angles) {
      float dx = std::sin(a), dy = -std::cos(a);
      float scale = 1.f / std::max(std::fabs(dx), std::fabs(dy));
      float u = 0.5f + 0.5f * dx * scale, v = 0.5f + 0.5f * dy * scale;
      verts.push_back({{p.x0 + u * p.w(), p.y0 + v * p.h()}, c, {u, v}});
    }
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < verts.size(); ++i) {
      indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    SDL_SetTextureColorMod(d.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(d.texture, 255);
    SDL_RenderGeometry(renderer, d.texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SdlDrew();
  }

  // --- pictures drawn shrunk --------------------------------------------------------------------
  // Direct backends: the picture's part src shrunk to w x h with SDL's own linear scaler, as SDL's
  // software renderer scales it for a copy it does not clip, so the copy 1:1 draws the same pixels.
  // Kept with the picture for the next draws at that size; only shrinking is kept, so the copy
  // costs at most what the picture does. nullptr when there is no such copy.
  // make false: only a kept copy of that size.
  SDL_Texture* ScaledCopy(Texture::Data& d, const SDL_Rect& src, int w, int h, bool make = true) {
    if (!direct || w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > static_cast<int64_t>(src.w) * src.h)
      return nullptr;
    if (d.scaled && d.scaledW == w && d.scaledH == h && SDL_RectEquals(&d.scaledSrc, &src)) {
      d.copyDrawnFrame = frame;
      return d.scaled;
    }
    // In the direct backends a picture's texture is a streaming one whose pixels can be read in place.
    if (!make || !d.texture) return nullptr;
    // Two sizes in one frame would trade the copy back and forth: the full pixels stay.
    if (d.scaled && d.copyDrawnFrame == frame) d.fullUsedFrame = frame;
    // The old copy goes first and the new one is scaled straight into its texture (streaming, as
    // pictures are, so that a copy standing for a dropped picture moves with it): no more than one
    // copy's pixels on top of the picture's.
    if (d.scaled) SDL_DestroyTexture(std::exchange(d.scaled, nullptr));
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return nullptr;
    void* pixels = nullptr;
    void* out = nullptr;
    int pitch = 0, outPitch = 0;
    bool made = false;
    if (SDL_LockTexture(d.texture, nullptr, &pixels, &pitch) == 0) {
      if (SDL_LockTexture(t, nullptr, &out, &outPitch) == 0) {
        SDL_Surface* from =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, d.width, d.height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out, w, h, 32, outPitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect whole{0, 0, w, h};
        made = from && to && SDL_SoftStretchLinear(from, &src, to, &whole) == 0;
        if (from) SDL_FreeSurface(from);
        if (to) SDL_FreeSurface(to);
        SDL_UnlockTexture(t);
      }
      SDL_UnlockTexture(d.texture);
    }
    if (!made) {
      SDL_DestroyTexture(t);
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    d.scaled = t;
    d.scaledSrc = src;
    d.scaledW = w;
    d.scaledH = h;
    d.copyDrawnFrame = frame;
    d.copyMadeFrame = frame;
    return t;
  }

  // --- pictures decoded again -------------------------------------------------------------------
  // At the end of a whole frame (which draws everything that shows): a picture that can be decoded
  // again, has a shrunk copy and was not needed at full size in the frame lets its full-size texture
  // go. When the copy was made in this very frame the layout may still be settling (a view fitting
  // itself draws once more at another size), so it goes only once a later frame or, on a screen that
  // then stays still, two steps of the loop have passed without a new copy or a full-size draw.
  void ReleasePictures() {
    if (!direct || !wholeFrame) return;
    bool waiting = false;
    for (auto& weak : pictures) {
      auto data = weak.lock();
      if (!data || !data->source || !data->texture || !data->scaled || data->redecoding) continue;
      data->releaseAfter = -1;
      if (data->fullUsedFrame == frame) continue;
      if (data->copyMadeFrame < frame) {
        Release(*data);
      } else {
        data->releaseAfter = frame;
        waiting = true;
      }
    }
    if (waiting) PostReleaseCheck(frame);
  }

  void Release(Texture::Data& d) {
    SDL_DestroyTexture(std::exchange(d.texture, nullptr));
    d.releaseAfter = -1;
    ++stats.picturesReleased;
  }

  // Releases the pictures marked at the whole frame `marked` that are still unneeded at full size once
  // the next step, its layout and draw, is done. The loop is woken for that step.
  void PostReleaseCheck(long long marked) {
    Renderer::Hooks hooks = Hooks();
    if (!hooks.post || !hooks.afterStep) return;
    std::weak_ptr<char> alive = life;
    hooks.post([alive, self = this, marked, afterStep = hooks.afterStep] {
      if (alive.expired()) return;
      afterStep([alive, self, marked] {
        if (alive.expired()) return;
        for (auto& weak : self->pictures) {
          auto data = weak.lock();
          if (!data || data->releaseAfter != marked) continue;
          if (data->texture && data->scaled && !data->redecoding && data->copyMadeFrame == marked &&
              data->fullUsedFrame < marked) {
            self->Release(*data);
          } else {
            data->releaseAfter = -1;
          }
        }
      });
    });
  }

  // A draw needs the full pixels of a dropped picture: they are decoded again on a worker, and the
  // place asked for is repainted when they are in.
  void Redecode(Texture::Data& d, const pixel::Box& place) {
    d.standIn = d.standIn.Empty() ? place
                                  : pixel::Box{std::min(d.standIn.x0, place.x0), std::min(d.standIn.y0, place.y0),
                                               std::max(d.standIn.x1, place.x1), std::max(d.standIn.y1, place.y1)};
    if (d.redecoding || !d.source) return;
    std::shared_ptr<Texture::Data> data;
    for (auto& weak : pictures) {
      auto p = weak.lock();
      if (p.get() == &d) data = std::move(p);
    }
    if (!data) return;
    auto job = std::make_shared<PictureRedecoding>();
    job->data = data;
    try {
      job->worker = std::thread([job = job.get(), source = d.source, box = hookBox, alive = std::weak_ptr<char>(life),
                                 self = this] {
        std::optional<DecodedPicture> picture;
        std::string error;
        try {
          picture = source();
        } catch (const std::exception& e) {
          error = e.what();
        } catch (...) {
          error = "unknown error";
        }
        {
          std::lock_guard lock(job->mutex);
          job->picture = std::move(picture);
          job->error = std::move(error);
          job->done = true;
        }
        std::function<void(std::function<void()>)> post;
        {
          std::lock_guard lock(box->mutex);
          post = box->hooks.post;
        }
        // The renderer is destroyed on the main thread, where the action runs, and joins its workers first.
        if (post) post([alive, self] {
          if (!alive.expired()) self->TakeDecoded(false);
        });
      });
    } catch (const std::exception& e) {
      Debug::LogError(std::string("A picture cannot be decoded again: ") + e.what());
      d.source = nullptr;
      return;
    }
    d.redecoding = true;
    redecodings.push_back(std::move(job));
  }

  // Takes in the pictures decoded again (all of them, waiting, when wait), and asks for the places
  // their copies stood in to be repainted.
  void TakeDecoded(bool wait) {
    std::vector<std::shared_ptr<PictureRedecoding>> pending;
    for (auto& job : redecodings) {
      {
        std::unique_lock lock(job->mutex);
        if (!job->done && !wait) {
          pending.push_back(job);
          continue;
        }
      }
      job->worker.join();
      auto data = job->data.lock();
      if (!data) continue;
      data->redecoding = false;
      pixel::Box place = std::exchange(data->standIn, pixel::Box{0, 0, 0, 0});
      const auto& p = job->picture;
      std::string error = job->error;
      if (p && (p->width != data->width || p->height != data->height ||
                p->argb.size() != static_cast<std::size_t>(p->width) * p->height))
        error = "it is " + std::to_string(p->width) + "x" + std::to_string(p->height) + " now, not " +
                std::to_string(data->width) + "x" + std::to_string(data->height);
      if (error.empty() && !data->texture) {
        try {
          data->texture = PictureTexture(data->width, data->height, job->picture->argb, data->opaque);
          ++stats.picturesDecodedAgain;
        } catch (const Exception& e) {
          error = e.what();
        }
      }
      if (!error.empty()) {
        // Not tried again: the shrunk copy goes on standing in.
        Debug::LogError("A picture cannot be decoded again, its shrunk copy stands in: " + error);
        data->source = nullptr;
      }
      job->picture.reset();
      if (auto repaint = Hooks().repaint; repaint && !place.Empty()) {
        repaint(Rect{static_cast<float>(place.x0), static_cast<float>(place.y0),
                     static_cast<float>(place.x1 - place.x0), static_cast<float>(place.y1 - place.y0)});
      }
    }
    redecodings.swap(pending);
  }

  Renderer::Hooks Hooks() {
    std::lock_guard lock(hookBox->mutex);
    return hookBox->hooks;
  }

  // Draws the kept copy in place of a dropped picture's part src, scaled to dst, and has the picture
  // decoded again. Nothing shows when there is no copy.
  void StandIn(Texture::Data& d, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c) {
    Redecode(d, {static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)),
                 static_cast<int>(std::ceil(dst.x + dst.w)), static_cast<int>(std::ceil(dst.y + dst.h))});
    if (!d.scaled) return;
    d.copyDrawnFrame = frame;
    const SDL_Rect& from = d.scaledSrc;
    auto map = [](int v, int origin, int length, int scaled) {
      return std::clamp(static_cast<int>(std::lround(static_cast<double>(v - origin) * scaled / length)), 0, scaled);
    };
    int x0 = map(src.x, from.x, from.w, d.scaledW), x1 = map(src.x + src.w, from.x, from.w, d.scaledW);
    int y0 = map(src.y, from.y, from.h, d.scaledH), y1 = map(src.y + src.h, from.y, from.h, d.scaledH);
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect s{x0, y0, x1 - x0, y1 - y0};
    Tint(d.scaled, c);
    SDL_RenderCopyF(renderer, d.scaled, &s, &dst);
    SdlDrew();
    const int dx = static_cast<int>(dst.x), dy = static_cast<int>(dst.y);
    CoverSdlDraw(d, {dx, dy, dx + static_cast<int>(dst.w), dy + static_cast<int>(dst.h)}, c);
  }

  // --- text ----------------------------------------------------------------------------------------
  static int PixelSize(const TextStyle& style) { return std::clamp(Round(style.size), 1, 1024); }

  TTF_Font* FontOrWarn(FontFace face, int px) {
    TTF_Font* font = fonts ? fonts->Get(face, px) : nullptr;
    if (!font && !warnedFonts) {
      warnedFonts = true;
      Debug::LogError("Text is not drawn: the font cannot be opened");
    }
    return font;
  }

  // A face has one font, resized on demand, and a resize empties SDL_ttf's glyph cache: the font is
  // asked for only when a cache of ours misses, so drawn texts of other sizes do not cost the next
  // new text its glyphs.
  const FontMetrics* MetricsOrWarn(FontFace face, int px) {
    const int key = static_cast<int>(face) * 2048 + px;
    if (auto it = metrics.find(key); it != metrics.end()) return &it->second;
    TTF_Font* font = FontOrWarn(face, px);
    if (!font) return nullptr;
    return &metrics.emplace(key, FontMetrics{TTF_FontHeight(font), TTF_FontLineSkip(font)}).first->second;
  }

  float RunWidth(FontFace face, int px, std::string_view run) {
    if (run.empty()) return 0;
    std::string key = CacheKey(face, px, 0, run);
    if (auto* w = widths.Find(key)) return *w;
    int w = 0, h = 0;
    std::string s(run);
    TTF_Font* font = FontOrWarn(face, px);
    if (!font || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) w = 0;
    return widths.Put(key, static_cast<float>(w), key.size() + 32);
  }

  const TextLayout* Layout(FontFace face, int px, std::string_view text, float maxWidth) {
    int wrap =
        maxWidth > 0 && std::isfinite(maxWidth) ? std::max(1, static_cast<int>(std::floor(maxWidth))) : 0;
    std::string key = CacheKey(face, px, wrap, text);
    if (auto* layout = layouts.Find(key)) {
      ++stats.layoutCacheHits;
      return layout;
    }
    std::function<float(std::string_view)> measure = [&](std::string_view run) {
      return RunWidth(face, px, run);
    };
    TextLayout layout = LayoutText(text, wrap > 0 ? static_cast<float>(wrap) : 0.f, measure);
    std::size_t cost = key.size() + text.size() + 64 * layout.lines.size();
    return &layouts.Put(key, std::move(layout), cost);
  }

  // The white mask of one line, cached; a line that cannot be rendered is cached as invalid, so
  // it is reported once and not retried every frame.
  const Texture* LineTexture(FontFace face, int px, const std::string& line) {
    std::string key = CacheKey(face, px, 0, line);
    if (auto* t = lines.Find(key)) {
      ++stats.textCacheHits;
      return t->Valid() ? t : nullptr;
    }
    ++stats.textCacheMisses;
    TTF_Font* font = FontOrWarn(face, px);
    if (!font) return nullptr;
    std::string error;
    Texture t = RenderLine(font, line, &error);
    if (!t.Valid()) {
      Debug::LogWarning("Text cannot be drawn (" + error + "): " + line.substr(0, 80));
      lines.Put(key, Texture(), key.size());
      return nullptr;
    }
    std::size_t cost = static_cast<std::size_t>(t.Width()) * t.Height() * (direct ? 1 : 4) + key.size();
    return &lines.Put(key, std::move(t), cost);
  }

  Texture RenderLine(TTF_Font* font, const std::string& line, std::string* error) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
      *error = TTF_GetError();
      return {};
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) {
      *error = SDL_GetError();
      return {};
    }
    // Only the rows from the first to the last with ink are kept (at least one): the font's line
    // height leaves blank rows above most glyphs and below those without descenders.
    int w = argb->w;
    SDL_LockSurface(argb);
    auto row = [&](int y) {
      return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    };
    auto inked = [&](int y) {
      const uint32_t* r = row(y);
      return std::any_of(r, r + w, [](uint32_t p) { return (p >> 24) != 0; });
    };
    int top = 0, bottom = argb->h;
    while (top < bottom && !inked(top)) ++top;
    while (bottom > top && !inked(bottom - 1)) --bottom;
    if (top == bottom) top = 0, bottom = std::min(1, argb->h);
    int h = bottom - top;
    std::vector<uint8_t> mask(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      const uint32_t* r = row(top + y);
      for (int x = 0; x < w; ++x) mask[static_cast<std::size_t>(y) * w + x] = static_cast<uint8_t>(r[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    try {
      Texture t = MaskTexture(w, h, std::move(mask));
      t.data()->top = top;
      return t;
    } catch (const Exception& e) {
      *error = e.what();
      return {};
    }
  }

  static float BlockHeight(const FontMetrics& font, const TextStyle& style, std::size_t lineCount) {
    float advance = static_cast<float>(font.lineSkip) * style.lineSpacing;
    return static_cast<float>(font.height) + advance * static_cast<float>(lineCount - 1);
  }
};

// --- creation --------------------------------------------------------------------------------------

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool allowAccelerated) {
  if (!window) throw ArgumentException("CreateForWindow: no window");
  auto impl = std::make_unique<Impl>();
  impl->window = window;
  impl->fonts = std::make_unique<FontLibrary>();
  // SDL would otherwise back the window's surface with an OpenGL texture, loading a GPU driver
  // (under X without a GPU: llvmpipe, about 90 MB and 100 ms) for what shared memory does.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (impl->AdoptWindowSurface()) {
    impl->direct = true;
    impl->useCanvas = false;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (allowAccelerated) impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!impl->renderer) {
    if (allowAccelerated)
      Debug::LogWarning(std::string("No accelerated renderer, using software: ") + SDL_GetError());
    impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!impl->renderer)
    throw Exception(std::string("Cannot create a renderer for the window: ") + SDL_GetError());
  impl->useCanvas = SDL_RenderTargetSupported(impl->renderer) == SDL_TRUE;
  auto [w, h] = impl->WindowOutput();
  impl->MakeCanvas(std::max(1, w), std::max(1, h));
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateHeadless(int width, int height) {
  RequireCanvasSize(width, height);
  auto impl = std::make_unique<Impl>();
  impl->direct = true;
  impl->useCanvas = false;
  impl->fonts = std::make_unique<FontLibrary>();
  impl->MakeSurface(width, height);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

bool SdlRenderer::IsHeadless() const { return impl_->window == nullptr; }

std::string SdlRenderer::BackendName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return "unknown";
  return info.name;
}

void SdlRenderer::Resize(int width, int height) {
  if (!IsHeadless()) return;
  RequireCanvasSize(width, height);
  if (width == impl_->canvasW && height == impl_->canvasH) return;
  impl_->Flush();
  impl_->MakeSurface(width, height);
}

Vector2 SdlRenderer::OutputSize() const { return impl_->OutputSize(); }

// --- frame -----------------------------------------------------------------------------------------

void SdlRenderer::BeginFrame(Color clear) { BeginFrameRegion(clear, {0, 0, 1e9f, 1e9f}); }

void SdlRenderer::BeginFrameRegion(Color clear, const Rect& region) {
  auto& m = *impl_;
  if (m.inFrame) Debug::LogWarning("BeginFrame inside a frame");
  SDL_Color c = ToSdl(clear);
  c.a = 255;
  m.clips.clear();
  if (m.direct) {
    int oldW = m.canvasW, oldH = m.canvasH;
    SDL_Surface* old = m.surface;
    if (m.window) m.FollowWindowSurface();
    // A new surface holds no earlier frame to keep.
    bool keeps = m.surface == old && m.canvasW == oldW && m.canvasH == oldH;
    PixelRect p = Snap(region);
    SDL_Rect whole{0, 0, m.canvasW, m.canvasH}, asked{p.x0, p.y0, std::max(0, p.w()), std::max(0, p.h())};
    if (!keeps || !SDL_IntersectRect(&whole, &asked, &m.region)) m.region = whole;
    ++m.frame;
    m.wholeFrame = SDL_RectEquals(&m.region, &whole);
    // Without a way back to the main thread, decoded pictures are taken in here.
    if (!m.redecodings.empty() && !m.Hooks().post) m.TakeDecoded(false);
    m.inFrame = true;
    m.ApplyClip();
    m.Flush();
    m.clearPending = true;
    m.opaqueAhead.clear();
    m.clearFromY = m.region.y;
    m.clearColor = ToRgba(c);
    return;
  }
  auto [w, h] = m.WindowOutput();
  m.MakeCanvas(std::max(1, w), std::max(1, h));
  if (m.useCanvas) SDL_SetRenderTarget(m.renderer, m.canvas);
  m.inFrame = true;
  m.ApplyClip();
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, 255);
  SDL_RenderClear(m.renderer);
}

// Only the pixels it certainly covers: its rectangle shrunk to whole pixels.
void SdlRenderer::ExpectOpaque(const Rect& rect) {
  auto& m = *impl_;
  if (!m.direct || !m.inFrame || !m.clearPending || m.opaqueAhead.size() >= 256) return;
  const pixel::Box box{static_cast<int>(std::ceil(rect.x)), static_cast<int>(std::ceil(rect.y)),
                       static_cast<int>(std::floor(rect.x + rect.w)),
                       static_cast<int>(std::floor(rect.y + rect.h))};
  if (!box.Empty()) m.opaqueAhead.push_back(box);
}

void SdlRenderer::EndFrame() {
  auto& m = *impl_;
  if (!m.clips.empty()) {
    Debug::LogWarning("EndFrame with " + std::to_string(m.clips.size()) + " clip(s) still pushed");
    m.clips.clear();
  }
  m.inFrame = false;
  if (m.direct) {
    m.Clear();
    m.opaqueAhead.clear();
    m.shade.a = 0;
    m.covers.clear();
    m.Flush();
    m.ReleasePictures();
    if (m.window) {
      if (m.beforePresent) m.beforePresent();
      SDL_UpdateWindowSurfaceRects(m.window, &m.region, 1);
    }
    m.region = {0, 0, m.canvasW, m.canvasH};
    m.ApplyClip();
    return;
  }
  m.ApplyClip();
  if (m.useCanvas) {
    SDL_SetRenderTarget(m.renderer, nullptr);
    SDL_RenderCopy(m.renderer, m.canvas, nullptr, nullptr);
  }
  if (m.beforePresent) m.beforePresent();
  SDL_RenderPresent(m.renderer);
}

void SdlRenderer::SetBeforePresent(std::function<void()> hook) { impl_->beforePresent = std::move(hook); }

// --- clipping --------------------------------------------------------------------------------------

void SdlRenderer::PushClip(const Rect& rect) {
  auto& m = *impl_;
  PixelRect p = Snap(rect);
  SDL_Rect r{p.x0, p.y0, std::max(0, p.w()), std::max(0, p.h())};
  SDL_Rect out{};
  const SDL_Rect& top = m.clips.empty() ? m.region : m.clips.back();
  if (!SDL_IntersectRect(&top, &r, &out)) out = {0, 0, 0, 0};
  r = out;
  m.clips.push_back(r);
  m.ApplyClip();
}

void SdlRenderer::PopClip() {
  auto& m = *impl_;
  if (m.clips.empty()) {
    Debug::LogWarning("PopClip without a pushed clip");
    return;
  }
  m.clips.pop_back();
  m.ApplyClip();
}

// --- shapes ----------------------------------------------------------------------------------------

void SdlRenderer::FillRect(const Rect& rect, Color color) {
  auto& m = *impl_;
  PixelRect p = Snap(rect);
  m.Drew(p.x0, p.y0, p.x1, p.y1);
  if (!m.Visible(p.x0, p.y0, p.x1, p.y1)) return;
  m.Fill(p.x0, p.y0, p.w(), p.h(), ToSdl(color));
}

// Only the direct backends, whose every draw can take the folded colours, and only a dim over all of
// the canvas: the region repainted is then always under it.
bool SdlRenderer::BeginShade(const Rect& rect, float alpha) {
  auto& m = *impl_;
  PixelRect p = Snap(rect);
  if (!m.direct || !m.inFrame || m.shade.a != 0 || !m.covers.empty() || p.x0 > 0 || p.y0 > 0 ||
      p.x1 < m.canvasW || p.y1 < m.canvasH)
    return false;
  m.shade = ToRgba(ToSdl({0, 0, 0, alpha}));
  m.shadeRect = p;
  return m.shade.a != 0;
}

void SdlRenderer::EndShade() {
  auto& m = *impl_;
  if (m.shade.a == 0) return;
  // What nothing painted shows the clear colour, dimmed too.
  m.Clear();
  m.shade.a = 0;
  m.Drew(m.shadeRect.x0, m.shadeRect.y0, m.shadeRect.x1, m.shadeRect.y1);
}

// Over a shade folded before it or none, and over the covers begun before it.
bool SdlRenderer::BeginCover(const Rect& rect, Color color) {
  auto& m = *impl_;
  PixelRect p = Snap(rect);
  const pixel::Rgba colour = ToRgba(ToSdl(color));
  if (!m.direct || !m.inFrame || m.covers.size() >= pixel::kMaxVeils || p.w() <= 0 || p.h() <= 0 ||
      colour.a == 0)
    return false;
  m.covers.push_back({{p.x0, p.y0, p.x1, p.y1}, colour});
  return true;
}

void SdlRenderer::EndCover() {
  auto& m = *impl_;
  if (m.covers.empty()) return;
  m.Clear();
  m.covers.erase(m.covers.begin());
}

void SdlRenderer::FillRoundedRect(const Rect& rect, float radius, Color color) {
  PixelRect p = Snap(rect);
  impl_->Drew(p.x0, p.y0, p.x1, p.y1);
  impl_->FillRounded(p, Round(radius), ToSdl(color));
}

void SdlRenderer::StrokeRoundedRect(const Rect& rect, float radius, float thickness, Color color) {
  PixelRect p = Snap(rect);
  impl_->Drew(p.x0, p.y0, p.x1, p.y1);
  impl_->StrokeRounded(p, Round(radius), Round(thickness), ToSdl(color));
}

void SdlRenderer::FillCircle(Vector2 center, float radius, float thickness, Color color, float fillAmount) {
  auto& m = *impl_;
  int r = Round(radius);
  if (r <= 0 || fillAmount <= 0) return;
  int x0 = Round(center.x - radius), y0 = Round(center.y - radius);
  PixelRect p{x0, y0, x0 + 2 * r, y0 + 2 * r};
  m.Drew(p.x0, p.y0, p.x1, p.y1);
  int t = thickness >= radius ? 0 : std::max(1, Round(thickness));
  SDL_Color c = ToSdl(color);
  if (fillAmount >= 1) {
    if (t == 0) {
      m.FillRounded(p, r, c);
    } else {
      m.StrokeRounded(p, r, t, c);
    }
    return;
  }
  m.Arc(p, r, t, c, fillAmount);
}

// --- pictures --------------------------------------------------------------------------------------

Texture SdlRenderer::LoadTexture(const std::vector<uint8_t>& encoded) {
  return CreatePicture(PictureCodec::Decode(encoded));
}

namespace {

void RequireTextureSize(const char* what, int width, int height, std::size_t pixels) {
  if (width < 1 || height < 1 || width > kMaxCreatedSide || height > kMaxCreatedSide) {
    throw ArgumentException(std::string(what) + ": size " + std::to_string(width) + "x" +
                            std::to_string(height) + " is outside 1.." + std::to_string(kMaxCreatedSide));
  }
  if (pixels != static_cast<std::size_t>(width) * height) {
    throw ArgumentException(std::string(what) + ": " + std::to_string(pixels) + " pixels do not make " +
                            std::to_string(width) + "x" + std::to_string(height));
  }
}

}  // namespace

Texture SdlRenderer::CreateTexture(int width, int height, const std::vector<uint32_t>& rgba) {
  RequireTextureSize("CreateTexture", width, height, rgba.size());
  std::vector<uint32_t> argb(rgba.size());
  for (std::size_t i = 0; i < rgba.size(); ++i) argb[i] = (rgba[i] >> 8) | (rgba[i] << 24);
  return impl_->Picture(width, height, std::move(argb));
}

Texture SdlRenderer::CreatePicture(DecodedPicture picture) {
  RequireTextureSize("CreatePicture", picture.width, picture.height, picture.argb.size());
  return impl_->Picture(picture.width, picture.height, std::move(picture.argb));
}

Texture SdlRenderer::CreatePicture(DecodedPicture picture, PictureSource source) {
  RequireTextureSize("CreatePicture", picture.width, picture.height, picture.argb.size());
  return impl_->Picture(picture.width, picture.height, std::move(picture.argb), std::move(source));
}

bool SdlRenderer::HoldsFullPicture(const Texture& texture) { return texture.data() && texture.data()->texture; }

void SdlRenderer::SetHooks(Hooks hooks) {
  std::lock_guard lock(impl_->hookBox->mutex);
  impl_->hookBox->hooks = std::move(hooks);
}

void SdlRenderer::FinishPictures() { impl_->TakeDecoded(true); }

void SdlRenderer::DrawTexture(const Texture& texture, const Rect& dst, Color tint, std::optional<Rect> src) {
  auto& m = *impl_;
  SDL_Color c = ToSdl(tint);
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  if (c.a == 0 || d.w <= 0 || d.h <= 0) return;
  m.Drew(static_cast<int>(std::floor(d.x)), static_cast<int>(std::floor(d.y)), static_cast<int>(std::ceil(d.x + d.w)),
         static_cast<int>(std::ceil(d.y + d.h)));
  if (!m.Owns(texture) || m.clipEmpty) return;
  if (!m.Visible(static_cast<int>(std::floor(d.x)), static_cast<int>(std::floor(d.y)),
                 static_cast<int>(std::ceil(d.x + d.w)), static_cast<int>(std::ceil(d.y + d.h)))) {
    return;
  }
  Texture::Data& data = *texture.data();
  if (m.direct) m.Clear();
  SDL_Rect s{0, 0, texture.Width(), texture.Height()};
  if (src) s = {Round(src->x), Round(src->y), Round(src->w), Round(src->h)};
  if (s.w <= 0 || s.h <= 0) return;
  // A shrunk picture wholly inside the clip is copied 1:1 from its kept scaled copy (SDL's software
  // renderer truncates the rectangle to whole pixels). A clipped one is left to SDL, which scales
  // only the part that shows, unless the picture is held only as a copy of that size.
  SDL_Rect whole{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
  pixel::Box clip = m.ClipBox();
  bool unclipped = whole.x >= clip.x0 && whole.y >= clip.y0 && whole.x + whole.w <= clip.x1 && whole.y + whole.h <= clip.y1;
  SDL_Texture* copy = nullptr;
  if ((whole.w != s.w || whole.h != s.h) && (unclipped || !data.texture))
    copy = m.ScaledCopy(data, s, whole.w, whole.h, unclipped);
  const bool fullSize = s.x == 0 && s.y == 0 && s.w == data.width && s.h == data.height && d.w == s.w &&
                        d.h == s.h && d.x == std::floor(d.x) && d.y == std::floor(d.y);
  if (copy) {
    if (m.BlendFolded(copy, whole.x, whole.y, c)) return;
    m.Tint(copy, c);
    SDL_RenderCopy(m.renderer, copy, nullptr, &whole);
  } else if (data.texture) {
    data.fullUsedFrame = m.frame;
    if (fullSize && m.BlendFolded(data.texture, whole.x, whole.y, c)) return;
    m.Tint(data.texture, c);
    SDL_RenderCopyF(m.renderer, data.texture, src ? &s : nullptr, &d);
  } else {
    m.StandIn(data, s, d, c);
    return;
  }
  m.SdlDrew();
  m.CoverSdlDraw(data, {whole.x, whole.y, whole.x + whole.w, whole.y + whole.h}, c);
}

void SdlRenderer::DrawSliced(const Texture& texture, const Rect& dst, const Rect& borders, Color tint) {
  auto& m = *impl_;
  SDL_Color c = ToSdl(tint);
  PixelRect p = Snap(dst);
  if (c.a > 0) m.Drew(p.x0, p.y0, p.x1, p.y1);
  if (!m.Owns(texture)) return;
  if (c.a == 0 || !m.Visible(p.x0, p.y0, p.x1, p.y1)) return;
  int tw = texture.Width(), th = texture.Height();
  int l = std::clamp(Round(borders.x), 0, tw), r = std::clamp(Round(borders.w), 0, tw - l);
  int t = std::clamp(Round(borders.y), 0, th), b = std::clamp(Round(borders.h), 0, th - t);
  // Borders keep their size; a destination smaller than both borders shrinks them in proportion.
  float fx = l + r > p.w() ? static_cast<float>(p.w()) / static_cast<float>(l + r) : 1.f;
  float fy = t + b > p.h() ? static_cast<float>(p.h()) / static_cast<float>(t + b) : 1.f;
  int dl = Round(l * fx), dr = Round(r * fx), dt = Round(t * fy), db = Round(b * fy);
  const int sx[4] = {0, l, tw - r, tw};
  const int sy[4] = {0, t, th - b, th};
  const int dx[4] = {p.x0, p.x0 + dl, p.x1 - dr, p.x1};
  const int dy[4] = {p.y0, p.y0 + dt, p.y1 - db, p.y1};
  SDL_Texture* tex = texture.data()->texture;
  if (m.direct) m.Clear();
  if (!tex) {
    m.StandIn(*texture.data(), {0, 0, tw, th}, {dst.x, dst.y, dst.w, dst.h}, c);
    return;
  }
  texture.data()->fullUsedFrame = m.frame;
  m.Tint(tex, c);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SDL_Rect s{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      SDL_Rect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
      SDL_RenderCopy(m.renderer, tex, &s, &d);
      m.SdlDrew();
      m.CoverSdlDraw(*texture.data(), {d.x, d.y, d.x + d.w, d.y + d.h}, c);
    }
  }
}

// --- text ------------------------------------------------------------------------------------------

Vector2 SdlRenderer::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
  auto& m = *impl_;
  int px = Impl::PixelSize(style);
  const Impl::FontMetrics* font = m.MetricsOrWarn(style.face, px);
  if (!font) return {0, 0};
  const TextLayout* layout = m.Layout(style.face, px, text, style.wrap ? maxWidth : 0.f);
  return {layout->width, Impl::BlockHeight(*font, style, layout->lines.size())};
}

void SdlRenderer::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
  auto& m = *impl_;
  SDL_Color c = ToSdl(style.color);
  if (text.empty() || c.a == 0) return;
  int px = Impl::PixelSize(style);
  const Impl::FontMetrics* font = m.MetricsOrWarn(style.face, px);
  if (!font) return;
  const TextLayout* layout = m.Layout(style.face, px, text, style.wrap ? box.w : 0.f);
  float blockHeight = Impl::BlockHeight(*font, style, layout->lines.size());
  float advance = static_cast<float>(font->lineSkip) * style.lineSpacing;
  int lineHeight = font->height;

  int column = static_cast<int>(style.align) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(style.align) / 3;     // 0 upper, 1 middle, 2 lower
  float top = row == 0 ? box.y : row == 1 ? box.y + (box.h - blockHeight) / 2 : box.y + box.h - blockHeight;

  for (std::size_t i = 0; i < layout->lines.size(); ++i) {
    const std::string& line = layout->lines[i];
    if (line.empty()) continue;
    float width = layout->widths[i];
    float left = column == 0 ? box.x : column == 1 ? box.x + (box.w - width) / 2 : box.x + box.w - width;
    // Whole pixels: line masks are copied one to one, so text stays crisp.
    int x = Round(left), y = Round(top + advance * static_cast<float>(i));
    m.Drew(x, y, x + static_cast<int>(std::ceil(width)) + 1, y + lineHeight);
    if (m.clipEmpty || !m.Visible(x, y, x + static_cast<int>(std::ceil(width)) + 1, y + lineHeight)) continue;
    const Texture* t = m.LineTexture(style.face, px, line);
    if (!t) continue;
    m.CopyMask(*t, {0, 0, t->Width(), t->Height()}, x, y + t->data()->top, t->Width(), t->Height(), c);
  }
}

void SdlRenderer::PrepareText(std::string_view text, const Rect& box, const TextStyle& style) {
  auto& m = *impl_;
  if (text.empty()) return;
  int px = Impl::PixelSize(style);
  if (!m.MetricsOrWarn(style.face, px)) return;
  const TextLayout* layout = m.Layout(style.face, px, text, style.wrap ? box.w : 0.f);
  for (const std::string& line : layout->lines) {
    if (!line.empty()) m.LineTexture(style.face, px, line);
  }
}

float SdlRenderer::LineHeight(const TextStyle& style) {
  const Impl::FontMetrics* font = impl_->MetricsOrWarn(style.face, Impl::PixelSize(style));
  return font ? static_cast<float>(font->lineSkip) * style.lineSpacing : 0.f;
}

bool SdlRenderer::HasFonts() { return impl_->fonts && !impl_->fonts->PathOf(FontFace::Regular).empty(); }

void SdlRenderer::SetTextCacheCapacity(std::size_t entries) {
  impl_->lines.SetMaxEntries(std::max<std::size_t>(1, entries));
}
std::size_t SdlRenderer::TextCacheSize() const { return impl_->lines.Size(); }
const RenderStats& SdlRenderer::stats() const { return impl_->stats; }
void SdlRenderer::ResetStats() { impl_->stats = {}; }

std::optional<Rect> SdlRenderer::TakeDrawnBounds() {
  pixel::Box b = std::exchange(impl_->drawn, pixel::Box{0, 0, 0, 0});
  if (b.Empty()) return Rect{};
  return Rect{static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1 - b.x0),
              static_cast<float>(b.y1 - b.y0)};
}

// --- read back -------------------------------------------------------------------------------------

std::vector<uint32_t> SdlRenderer::ReadPixels() {
  auto& m = *impl_;
  if (m.direct) {
    m.Clear();
    m.Flush();
    std::vector<uint32_t> pixels(static_cast<std::size_t>(m.canvasW) * m.canvasH);
    for (int y = 0; y < m.canvasH; ++y) {
      std::memcpy(
          pixels.data() + static_cast<std::size_t>(y) * m.canvasW,
          static_cast<const uint8_t*>(m.surface->pixels) + static_cast<std::size_t>(y) * m.surface->pitch,
          static_cast<std::size_t>(m.canvasW) * 4);
    }
    return pixels;
  }
  auto [w, h] = m.useCanvas ? std::make_pair(m.canvasW, m.canvasH) : m.WindowOutput();
  std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
  if (pixels.empty()) return pixels;
  // The window backend reads its canvas, which outside a frame is not the target.
  bool restore = false;
  if (m.useCanvas && m.canvas) {
    SDL_SetRenderTarget(m.renderer, m.canvas);
    restore = !m.inFrame;
  }
  int rc = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
  if (restore) SDL_SetRenderTarget(m.renderer, nullptr);
  m.ApplyClip();
  if (rc != 0) throw Exception(std::string("Cannot read the frame back: ") + SDL_GetError());
  return pixels;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  try {
    auto& m = *impl_;
    int w = m.direct || m.useCanvas ? m.canvasW : m.WindowOutput().first;
    auto pixels = ReadPixels();
    if (pixels.empty() || w <= 0) throw Exception("nothing has been drawn");
    int h = static_cast<int>(pixels.size() / static_cast<std::size_t>(w));
    for (auto& p : pixels) p |= 0xFF000000u;  // the screen is opaque
    PictureCodec::WritePng(path, w, h, pixels);
    return true;
  } catch (const std::exception& e) {
    Debug::LogError("Screenshot " + path + " failed: " + e.what());
    return false;
  }
}

}  // namespace engine
