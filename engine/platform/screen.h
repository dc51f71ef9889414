// Screen: the static facade over the running engine's Display (size, DPI, safe area, sleep, resize),
// as the game reads it. Main thread.
#pragma once

#include "engine/core/event.h"
#include "engine/render/geometry.h"

namespace engine {

class Screen {
 public:
  // Unity's SleepTimeout constants.
  struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
  };

  // Drawable size in pixels (0 without a host).
  static int width();
  static int height();
  static float dpi();
  // Drawable pixels, y down; the whole drawable on the desktop.
  static Rect safeArea();
  static int sleepTimeout();
  // NeverSleep disables the desktop's screen saver while the game runs; SystemSetting enables it.
  static void SetSleepTimeout(int value);
  // Raised with (width, height) when the drawable changes size.
  static Event<int, int>& OnResize();
};

}  // namespace engine
