// Routes this frame's pointer events to the UI, in the frame's input stage: down, up and click to the
// topmost receiving graphic's handlers, drags once the pointer moved past a threshold, enter / exit as
// it hovers, wheel steps as scroll events; and keeps the selected object (the focused input field).
// One per engine (a Runtime service, created with the UI). Main thread.
#pragma once

#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/platform/input.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class GameObject;
class Runtime;

class EventSystem {
 public:
  EventSystem() = default;
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem& Of(Runtime& runtime);
  static EventSystem& Current();

  // Pixels the pointer must move from its press before a drag begins.
  float pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }
  // Off: pointer events are dropped.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Tells the old selection's deselect handlers and the new one's select handlers.
  void SetSelectedGameObject(GameObject* object);

  // Whether the pointer (any when pointerId < 0) was over a receiving graphic at its last event.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // Routes the events of one frame. The input stage calls it with Input::PointerEvents().
  void Process(const std::vector<PointerEvent>& events);

 private:
  struct Pointer {
    PointerEventData data;
    Weak<GameObject> press, rawPress, drag, enter;
    bool down = false;
    bool over = false;
  };

  void Hook(Runtime& runtime);
  GameObject* Raycast(Vector2 position) const;
  void Down(Pointer& p, Vector2 position);
  void Move(Pointer& p, Vector2 position);
  void Up(Pointer& p, Vector2 position);
  void Scroll(Pointer& p, Vector2 position, float steps);
  void Hover(Pointer& p, GameObject* target);
  void Fill(Pointer& p);

  Runtime* runtime_ = nullptr;
  int stage_ = 0;
  float dragThreshold_ = 10;
  bool enabled_ = true;
  bool selecting_ = false;
  std::map<int, Pointer> pointers_;
  Weak<GameObject> selected_;
};

}  // namespace engine
