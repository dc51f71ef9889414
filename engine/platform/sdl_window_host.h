// The desktop FrameHost: an SDL window ("Sudoku Zorva", resizable, high-DPI) with its renderer
// attached to the engine's Display, SDL's events turned into Input, and a wait that sleeps in
// SDL_WaitEvent until input, a deadline or Wake(). Main thread, except Wake().
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/frame_host.h"
#include "engine/render/sdl_renderer.h"

union SDL_Event;

namespace engine {

class Display;
class Runtime;

struct WindowOptions {
  std::string title = "Sudoku Zorva";
  // Window size in desktop units; 0 x 0 fits the desktop in portrait (9:16, 90 % of its height).
  int width = 0;
  int height = 0;
  int minWidth = 320;
  int minHeight = 400;
  bool allowAccelerated = true;  // false: SDL's software renderer
  bool hidden = false;           // for tests
};

class SdlWindowHost final : public FrameHost {
 public:
  // Starts SDL's video and events, opens the window and its renderer and attaches the renderer
  // to the engine's Display (its draw stage then paints frames). Throws Exception when there is no
  // display or no renderer. Create it after the Runtime and destroy it before.
  explicit SdlWindowHost(Runtime& runtime, WindowOptions options = {});
  ~SdlWindowHost() override;
  SdlWindowHost(const SdlWindowHost&) = delete;
  SdlWindowHost& operator=(const SdlWindowHost&) = delete;

  // Sleeps in SDL_WaitEvent (timeout infinity), SDL_WaitEventTimeout (a finite timeout: its whole
  // milliseconds, then the rest in a short sleep, so that a deadline is neither missed by a rounded-up
  // millisecond nor met early) or not at all (0), then dispatches every pending event. False when the
  // window was closed.
  bool WaitAndDispatch(double timeoutSeconds) override;
  // The next frame's picture waits at EndFrame until then.
  void HoldPresentUntil(double seconds) override { holdUntil_ = seconds; }
  // Any thread: pushes one wake-up event (further calls before it is seen add nothing).
  void Wake() override;
  // Seconds since the host was created (SDL's performance counter).
  double Now() override;

  SdlRenderer& renderer() { return *renderer_; }
  SDL_Window* window() const { return window_; }
  // Drawable pixels per window unit (2 on a doubled high-DPI desktop).
  float PixelScale() const;

  // Hands one SDL event to the engine (resize, expose, minimise, mouse, touch, keys, text, wheel).
  // Returns false for SDL_QUIT. Public so that tests can feed synthetic events.
  bool Dispatch(const SDL_Event& event);

 private:
  void UpdateDpi();

  Runtime& runtime_;
  Display& display_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  uint32_t wakeEvent_ = 0;
  std::atomic<bool> wakePending_{false};
  std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id 1, 2, ...
  bool minimized_ = false;
  uint64_t startCounter_ = 0;
  double holdUntil_ = 0;
};

}  // namespace engine
