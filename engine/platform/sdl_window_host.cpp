// SDL window host: window creation, the event wait, and the mapping of SDL events to the engine.
#include "engine/platform/sdl_window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/guard.h"
#include "engine/core/runtime.h"
#include "engine/platform/display.h"
#include "engine/platform/input.h"

namespace engine {
namespace {

// Owns the SDL window and renderer and turns SDL's event queue into engine calls. WaitAndDispatch
// sleeps until an event or the timeout, then passes all queued events through Dispatch, which
// injects input, reports size and pause changes or asks for a redraw. Wake ends that sleep by
// pushing an event of its own. Mouse positions arrive in window units and finger positions as
// fractions; both leave as drawable pixels. A present is held back until holdUntil_.
constexpr uint32_t kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Sleeps until the host clock `now` reaches `until`, unless that is more than `longest` away (a
// clock gone wrong, or a wait that ended early): then not at all.
void SleepUntil(double until, double longest, const std::function<double()>& now) {
  double rest = until - now();
  if (rest > 0 && rest <= longest) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
}

// The ranges rely on digits and letters being consecutive in both enums: keypad 3 is Digit1 + 2,
// so Digit3. SDL places keypad 0 after keypad 9, which is why it has its own case.
Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (k - SDLK_KP_1));
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  switch (k) {
    case SDLK_KP_0:
      return Key::Digit0;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_F1:
      return Key::F1;
    case SDLK_F11:
      return Key::F11;
    default:
      return Key::Unknown;
  }
}

// A window that fits the desktop in portrait: 9:16 at 90 % of the usable height.
void DefaultSize(int& w, int& h) {
  SDL_Rect usable{0, 0, 1280, 720};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    usable = {0, 0, 1280, 720};
  h = static_cast<int>(usable.h * 0.9);
  w = h * 9 / 16;
  // On a narrow desktop the width rules instead: 400 x 1000 usable gives 506 x 900 at first, then
  // 360 x 640.
  if (w > usable.w * 9 / 10) {
    w = usable.w * 9 / 10;
    h = w * 16 / 9;
  }
}

}  // namespace

// Acquires video, window and renderer in that order. A constructor that throws gets no destructor
// call, so each failure releases by hand what was acquired before it.
SdlWindowHost::SdlWindowHost(Runtime& runtime, WindowOptions options)
    : runtime_(runtime), display_(runtime.Service<Display>()) {
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    throw Exception(std::string("Cannot start SDL video (no display?): ") + SDL_GetError());
  }
  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0) DefaultSize(w, h);
  // The minimum is applied after the default size too, so it can override the 9:16 shape.
  w = std::max(w, options.minWidth);
  h = std::max(h, options.minHeight);
  uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    // Copied before the clean-up, which may replace SDL's error text.
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(kSubsystems);
    throw Exception("Cannot open the window: " + error);
  }
  SDL_SetWindowMinimumSize(window_, options.minWidth, options.minHeight);
  try {
    renderer_ = SdlRenderer::CreateForWindow(window_, options.allowAccelerated);
  } catch (...) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
    throw;
  }
  wakeEvent_ = SDL_RegisterEvents(1);
  startCounter_ = SDL_GetPerformanceCounter();
  // SDL turns the screen saver off when video starts; the engine's setting decides.
  display_.SetSleepTimeout(display_.sleepTimeout());
  // 96 is only a starting value; UpdateDpi below sets the measured one.
  display_.Attach(runtime_, renderer_.get(), 96);
  // The hold is capped at one frame interval, so a slot further away than that is not waited for
  // at all.
  renderer_->SetBeforePresent([this] { SleepUntil(holdUntil_, 1.0 / 60, [this] { return Now(); }); });
  UpdateDpi();
  // Input's frame rollover goes first in the engine's input stage.
  Input::BeginFrame();
  Debug::Log("Window " + std::to_string(w) + "x" + std::to_string(h) + ", renderer " +
             renderer_->BackendName());
}

// Reverse order of construction: the display lets go of the renderer before it is destroyed, and
// the renderer goes before its window.
SdlWindowHost::~SdlWindowHost() {
  display_.Detach(renderer_.get());
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
}

// Drawable pixels per window unit, taken from the width alone: a 2000 pixel drawable in a 1000
// unit window gives 2. A zero width falls back to 1.
float SdlWindowHost::PixelScale() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  Vector2 drawable = renderer_->OutputSize();
  return ww > 0 ? drawable.x / static_cast<float>(ww) : 1.f;
}

void SdlWindowHost::UpdateDpi() {
  float ddpi = 0;
  int index = SDL_GetWindowDisplayIndex(window_);
  float scale = PixelScale();
  // Values outside 50 to 800 are treated as a wrong report. The fallback scales the usual 96, so a
  // scale of 2 gives 192.
  if (index >= 0 && SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) == 0 && ddpi >= 50 && ddpi <= 800) {
    display_.SetDpi(ddpi);
  } else {
    display_.SetDpi(96 * scale);
  }
}

// Returns false only when a quit event was dispatched; events queued behind it are then left
// unread.
bool SdlWindowHost::WaitAndDispatch(double timeoutSeconds) {
  SDL_Event event;
  int got = 0;
  if (timeoutSeconds <= 0) {
    got = SDL_PollEvent(&event);
  } else if (std::isinf(timeoutSeconds) || timeoutSeconds * 1000 >= INT_MAX) {
    // Also taken for timeouts whose milliseconds would not fit an int.
    got = SDL_WaitEvent(&event);
  } else {
    double deadline = Now() + timeoutSeconds;
    // SDL waits in whole milliseconds, so the timeout is rounded down and the rest slept off:
    // 16.67 ms becomes a wait of 16 and a sleep of up to 0.67. Events cannot interrupt that sleep,
    // so it is limited to 2 ms and followed by a poll.
    got = SDL_WaitEventTimeout(&event, static_cast<int>(std::floor(timeoutSeconds * 1000)));
    if (!got) {
      SleepUntil(deadline, 0.002, [this] { return Now(); });
      got = SDL_PollEvent(&event);
    }
  }
  // The queue is emptied before returning, so one frame sees all the input that has arrived.
  while (got) {
    if (!Dispatch(event)) return false;
    got = SDL_PollEvent(&event);
  }
  return true;
}

// Requests are merged: while one wake event is queued, further calls return at once and cannot
// flood the queue. The atomic exchange lets just one of several competing threads push it.
void SdlWindowHost::Wake() {
  if (wakePending_.exchange(true)) return;
  SDL_Event event{};
  event.type = wakeEvent_;
  // Without this reset a failed push would silence all later wakes.
  if (SDL_PushEvent(&event) < 0) wakePending_ = false;
}

double SdlWindowHost::Now() {
  // Subtracting as integers first keeps the precision that large counter values would lose as
  // doubles.
  return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlWindowHost::Dispatch(const SDL_Event& e) {
  float scale = PixelScale();
  auto pointer = [&](PointerEvent::Type type, float x, float y, int id) {
    PointerEvent p;
    p.type = type;
    p.position = {x, y};
    p.pointerId = id;
    Input::InjectPointer(p);
  };
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          display_.NotifyResized();
          UpdateDpi();
          break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          UpdateDpi();
          runtime_.RequestRedraw();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          runtime_.RequestRedraw();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // The flag pairs each pause with one resume, since a window can be maximized without
          // having been minimized.
          if (!minimized_) {
            minimized_ = true;
            runtime_.SetApplicationPaused(true);
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (minimized_) {
            minimized_ = false;
            runtime_.SetApplicationPaused(false);
          }
          runtime_.RequestRedraw();
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      runtime_.SetApplicationPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      runtime_.SetApplicationPaused(false);
      runtime_.RequestRedraw();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      runtime_.RequestRedraw();
      break;
    case SDL_MOUSEMOTION:
      // SDL also reports touches as mouse events; those are skipped because the finger cases
      // deliver them already.
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        pointer(PointerEvent::Type::Move, static_cast<float>(e.motion.x) * scale,
                static_cast<float>(e.motion.y) * scale, 0);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                static_cast<float>(e.button.x) * scale, static_cast<float>(e.button.y) * scale, 0);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        int mx = 0, my = 0;
        // The position is asked for separately, in window units like the other mouse coordinates.
        SDL_GetMouseState(&mx, &my);
        PointerEvent p;
        p.type = PointerEvent::Type::Wheel;
        p.position = {static_cast<float>(mx) * scale, static_cast<float>(my) * scale};
        // A flipped direction means SDL reports the opposite sign, so 1 becomes -1 here.
        p.wheelY = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
        Input::InjectPointer(p);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      Vector2 size = renderer_->OutputSize();
      int id;
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it != fingers_.end()) {
        id = it->second;
      } else {
        if (e.type != SDL_FINGERDOWN) break;  // a finger that went down before the window saw it
        // Takes the smallest free id from 1 up, as 0 is the mouse: with 1 and 3 down, the next
        // finger gets 2.
        id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; })) ++id;
        fingers_[e.tfinger.fingerId] = id;
      }
      auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                  : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                           : PointerEvent::Type::Move;
      // Finger coordinates run from 0 to 1 across the window, so 0.5 on a 1080 pixel width is 540.
      pointer(type, e.tfinger.x * size.x, e.tfinger.y * size.y, id);
      // Released after the Up event went out, so the id stays valid for that event and is then
      // free for reuse.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so a held key counts as going down once.
      if (!e.key.repeat) Input::InjectKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      Input::InjectText(e.text.text);
      break;
    default:
      // The number is assigned at run time and so cannot be a case label. Clearing the flag here
      // lets a Wake that comes after this point push a new event.
      if (e.type == wakeEvent_) wakePending_ = false;
      break;
  }
  return true;
}

}  // namespace engine
