// Input of the current frame: pointer events, key state ("went down in this frame") and typed text.
// Backends and the scripted driver inject; the UI's event system and game code read. Main thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/geometry.h"

namespace engine {

enum class Key {
  Unknown,
  Escape,  // also the back key
  Return,
  Backspace,
  Delete,
  Tab,
  Space,
  Left,
  Right,
  Up,
  Down,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F11,
};

struct PointerEvent {
  enum class Type { Down, Up, Move, Wheel };
  Type type = Type::Move;
  Vector2 position;  // pixels of the drawable
  int pointerId = 0;
  float wheelY = 0;
};

class Input {
 public:
  static bool GetKeyDown(Key key);  // pressed in this frame
  static bool GetKeyUp(Key key);    // released in this frame
  static bool GetKey(Key key);      // held
  // Pointer events that arrived for this frame, in order.
  static const std::vector<PointerEvent>& PointerEvents();
  static Vector2 PointerPosition();
  // Text typed in this frame (UTF-8).
  static const std::string& TypedText();

  // Feeding. Events injected between frames belong to the next frame.
  static void InjectKey(Key key, bool down);
  static void InjectPointer(const PointerEvent& event);
  static void InjectText(std::string_view utf8);
  // Called by the engine at the start of each frame: what was injected becomes this frame's input.
  // Input registers it in the engine's Input stage on first use, and the first read in a frame
  // does it too, so readers in any stage see the same frame's input; more calls in one frame do
  // nothing. Reads before the first frame see no input and leave the injected events pending.
  static void BeginFrame();

  // "escape", "return", "1", "a", "left"... -> Key::Unknown when not a key name.
  static Key KeyFromName(std::string_view name);
};

}  // namespace engine
