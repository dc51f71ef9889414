// Screen reads the running engine's Display.
#include "engine/platform/screen.h"

#include "engine/platform/display.h"

namespace engine {

// Each call looks up the current Display and forwards to it, so nothing is cached here and a
// reference from OnResize belongs to the Display of the moment it was fetched.
int Screen::width() { return Display::Current().width(); }
int Screen::height() { return Display::Current().height(); }
float Screen::dpi() { return Display::Current().dpi(); }
Rect Screen::safeArea() { return Display::Current().SafeArea(); }
int Screen::sleepTimeout() { return Display::Current().sleepTimeout(); }
void Screen::SetSleepTimeout(int value) { Display::Current().SetSleepTimeout(value); }
Event<int, int>& Screen::OnResize() { return Display::Current().OnResize; }

}  // namespace engine
