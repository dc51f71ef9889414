// What a pointer handler is told: where the pointer is, where it went down, and which objects the
// event system routes this press and drag to.
#pragma once

#include "engine/render/geometry.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // drawable pixels
  Vector2 delta;          // since the previous event of this pointer
  Vector2 pressPosition;  // where it went down
  float scrollDelta = 0;  // wheel steps, positive away from the user
  bool dragging = false;
  bool eligibleForClick = false;
  // Objects involved; valid during the handler call only.
  GameObject* pointerCurrentRaycast = nullptr;  // topmost receiving object under the pointer
  GameObject* pointerPress = nullptr;           // the handler of the press
  GameObject* pointerDrag = nullptr;            // the handler of the drag
  GameObject* pointerEnter = nullptr;           // the object the pointer is over
};

}  // namespace engine
