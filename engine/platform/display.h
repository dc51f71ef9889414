// The running engine's drawing surface: the current Renderer, the drawable's size, DPI and safe area,
// and the draw event the UI's canvases paint in. One per engine (a Runtime service); a host attaches
// its renderer, and the engine's draw stage paints a frame through it only when a redraw was asked.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

class Runtime;

class Display {
 public:
  // Unity's SleepTimeout values, for Screen::SetSleepTimeout.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  Display() = default;
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // The display of the engine running on this thread (created on first use). Main thread.
  // Throws InvalidOperationException when no engine runs.
  static Display& Current();

  // The attached renderer, or nullptr (an engine without a host: unit tests of logic).
  Renderer* renderer() const { return renderer_; }
  // Drawable size in pixels: the renderer's output size, 0 x 0 without a renderer.
  Vector2 Size() const;
  int width() const { return static_cast<int>(Size().x); }
  int height() const { return static_cast<int>(Size().y); }
  // Dots per inch of the drawable (96 x the pixel scale when the desktop does not say).
  float dpi() const { return dpi_; }
  // The part of the drawable not covered by notches or system bars, in drawable pixels, y down.
  // The whole drawable on the desktop and in headless runs unless a host or test sets one.
  Rect SafeArea() const;

  // Colour the frame is cleared with before OnDraw runs.
  Color clearColor = Color::RGBA8(0, 0, 0);

  // Raised in the draw stage between the renderer's BeginFrame and EndFrame (main thread): canvases
  // paint here in subscription order, later subscribers over earlier ones. An error in a handler is
  // logged and the frame is still ended.
  Event<Renderer&> OnDraw;
  // Raised on the main thread, between frames, when the drawable changed size: (width, height).
  Event<int, int> OnResize;

  // Screen sleep (Unity's Screen.sleepTimeout): kNeverSleep keeps the screen on (SDL_DisableScreenSaver),
  // kSystemSetting lets the desktop decide. Applied to SDL when its video subsystem runs.
  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int value);

  // --- Hosts ---------------------------------------------------------------------------------
  // Makes renderer the engine's renderer and registers the draw stage on runtime. A second Attach
  // replaces the renderer. Main thread.
  void Attach(Runtime& runtime, Renderer* renderer, float dpi);
  // Forgets renderer (when it is the attached one) and removes the draw stage.
  void Detach(const Renderer* renderer);
  void SetDpi(float dpi) { dpi_ = dpi; }
  // nullopt: the whole drawable.
  void SetSafeArea(std::optional<Rect> area);
  // The host calls this after the drawable may have changed size: raises OnResize when the size
  // differs from the last one seen, and asks for a redraw either way.
  void NotifyResized();
  // Paints one whole frame now: BeginFrame(clearColor), OnDraw, EndFrame. The scripted driver may
  // call it before a screenshot. Nothing happens without a renderer.
  void DrawFrame();
  // Asks for region (drawable pixels) to be repainted in the next frame, and only it when nothing
  // asks for a whole frame: the draw stage then paints OnDraw clipped to the regions and presents just
  // those. Regions far apart (a cell and the score over the board) are painted one after the other
  // rather than as the rectangle around both; close or many ones are merged. Main thread.
  void Invalidate(const Rect& region);
  // While OnDraw runs: the region being repainted, or nullopt for a whole frame.
  std::optional<Rect> DrawingRegion() const { return drawingRegion_; }
  long long FramesDrawn() const { return framesDrawn_; }

 private:
  Runtime* runtime_ = nullptr;
  Renderer* renderer_ = nullptr;
  int drawStage_ = 0;
  int idleStage_ = 0;
  std::vector<std::function<void()>> afterStep_;  // the renderer's, run in the idle stage
  float dpi_ = 96;
  std::optional<Rect> safeArea_;
  Vector2 lastSize_;
  int sleepTimeout_ = kSystemSetting;
  long long framesDrawn_ = 0;
  bool drawing_ = false;
  // At most kMaxDamage rectangles, none overlapping another.
  std::vector<Rect> damage_;
  static constexpr std::size_t kMaxDamage = 4;
  std::optional<Rect> drawingRegion_;

  void DrawStage();
  void Paint(const std::optional<Rect>& region);
};

}  // namespace engine
