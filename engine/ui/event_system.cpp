// Pointer routing: press, release, click, drag with a threshold, hover and wheel; the selection.
#include "engine/ui/event_system.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Turns a frame's input events into handler calls, keeping one record per pointer id between
// events. The first Of call hooks the service into the input stage, and Process brings layout up
// to date, then passes each event to Down, Move, Up or Scroll, which raycast for the topmost
// graphic. Down picks the press and drag targets, Move starts and feeds the drag, and Up ends
// both. The stage's callback captures this, so the stage must be removed here.
EventSystem::~EventSystem() {
  if (runtime_ && stage_) runtime_->RemoveStage(stage_);
}

EventSystem& EventSystem::Of(Runtime& runtime) {
  auto& system = runtime.Service<EventSystem>();
  if (!system.runtime_) system.Hook(runtime);
  return system;
}

EventSystem& EventSystem::Current() { return Of(Runtime::Require()); }

void EventSystem::Hook(Runtime& runtime) {
  runtime_ = &runtime;
  stage_ = runtime.AddStage(Runtime::Stage::Input, [this] {
    const auto& events = Input::PointerEvents();
    if (!events.empty()) Process(events);
  });
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (selecting_ || selected_.Get() == object) return;
  // A handler that selects something else while being told is ignored, as Unity does.
  selecting_ = true;
  // During OnDeselect the old object still counts as selected; by OnSelect the new one already
  // does.
  if (GameObject* old = selected_.Get())
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  selected_ = object;
  if (object) ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
  selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (auto& [id, p] : pointers_) {
    if ((pointerId < 0 || id == pointerId) && p.over) return true;
  }
  return false;
}

GameObject* EventSystem::Raycast(Vector2 position) const {
  if (!runtime_) return nullptr;
  Graphic* top = UiSystem::Of(*runtime_).RaycastTop(position);
  return top ? top->gameObject() : nullptr;
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
  if (!enabled_ || !runtime_) return;
  // Rectangles must match what the player sees before anything is hit.
  UiSystem::Of(*runtime_).UpdateLayout();
  for (const PointerEvent& e : events) {
    Pointer& p = pointers_[e.pointerId];
    p.data.pointerId = e.pointerId;
    switch (e.type) {
      case PointerEvent::Type::Down:
        // A second Down without an Up finishes the old press first, so its target still gets
        // OnPointerUp.
        if (p.down) Up(p, e.position);
        Down(p, e.position);
        break;
      case PointerEvent::Type::Move:
        Move(p, e.position);
        break;
      case PointerEvent::Type::Up:
        if (p.down) Up(p, e.position);
        break;
      case PointerEvent::Type::Wheel:
        Scroll(p, e.position, e.wheelY);
        break;
    }
  }
}

// Refreshes the raw pointers in the event data from the weak references, which may have changed
// since handlers last ran.
void EventSystem::Fill(Pointer& p) {
  p.data.pointerPress = p.press.Get();
  p.data.pointerDrag = p.drag.Get();
  p.data.pointerEnter = p.enter.Get();
}

void EventSystem::Hover(Pointer& p, GameObject* target) {
  GameObject* old = p.enter.Get();
  if (old == target) return;
  // Exit from the old object up to the first ancestor shared with the new one; enter likewise.
  auto sharesRoot = [](GameObject* a, GameObject* b) {
    for (GameObject* o = b; o; o = o->parent()) {
      if (o == a) return true;
    }
    return false;
  };
  // Moving from A to B under one panel makes the panel common: A gets exit, B gets enter and the
  // panel hears nothing. With a null target it stays null, and the exits run up to the root.
  GameObject* common = nullptr;
  for (GameObject* o = old; o && target; o = o->parent()) {
    if (sharesRoot(o, target)) {
      common = o;
      break;
    }
  }
  Fill(p);
  for (GameObject* o = old; o && o != common; o = o->parent()) {
    ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
  }
  // Changed between the two loops, so exit handlers still see the old pointerEnter and enter
  // handlers the new one.
  p.enter = target;
  p.data.pointerEnter = target;
  for (GameObject* o = target; o && o != common; o = o->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(o,
                                                 [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
  }
}

void EventSystem::Down(Pointer& p, Vector2 position) {
  p.data.delta = {};
  p.data.position = position;
  p.data.pressPosition = position;
  p.data.eligibleForClick = true;
  p.data.dragging = false;
  p.down = true;
  GameObject* current = Raycast(position);
  p.over = current != nullptr;
  p.data.pointerCurrentRaycast = current;
  Hover(p, current);

  // Pressing elsewhere ends the selection unless the press lands on the selected object.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(current) != selected_.Get())
    SetSelectedGameObject(nullptr);

  Fill(p);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      current, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
  // When no down handler takes the press, the nearest click handler becomes its target; without
  // this, Up could not click an object that handles clicks alone.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  p.press = pressed;
  p.rawPress = current;
  // Looked up apart from the press, so a button inside a scrolling list can own the press while
  // the list owns the drag.
  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
  p.drag = drag;
  Fill(p);
  if (drag) {
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p.data); });
  }
}

void EventSystem::Move(Pointer& p, Vector2 position) {
  p.data.delta = position - p.data.position;
  p.data.position = position;
  GameObject* current = Raycast(position);
  p.over = current != nullptr;
  p.data.pointerCurrentRaycast = current;
  Hover(p, current);
  if (!p.down) return;
  GameObject* drag = p.drag.Get();
  if (!drag) return;
  Fill(p);
  if (!p.data.dragging) {
    Vector2 d = position - p.data.pressPosition;
    // Measured from the press and not from the last event, so small moves add up. At the default
    // threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
    if (std::sqrt(d.x * d.x + d.y * d.y) < dragThreshold_) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    p.data.dragging = true;
  }
  // A drag takes over from a press on another object: that press ends without a click.
  if (GameObject* press = p.press.Get(); press && press != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    p.data.eligibleForClick = false;
    p.press.Reset();
    p.rawPress.Reset();
  }
  Fill(p);
  // Read again because the handlers called above may have destroyed the object.
  if (GameObject* d = p.drag.Get()) {
    ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(p.data); });
  }
}

void EventSystem::Up(Pointer& p, Vector2 position) {
  // A release at a new position counts as a move first, so hover and drag catch up before the
  // press ends.
  if (position != p.data.position) Move(p, position);
  GameObject* current = Raycast(position);
  p.data.pointerCurrentRaycast = current;
  Fill(p);
  GameObject* press = p.press.Get();
  if (press)
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  // A click needs the release to land on the handler that took the press, and that target must
  // still be there after OnPointerUp.
  if (press && press == p.press.Get() && press == clickHandler && p.data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                 [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
  }
  // A press that never passed the threshold had no OnBeginDrag, so it gets no OnEndDrag.
  if (GameObject* drag = p.drag.Get(); drag && p.data.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
  }
  p.press.Reset();
  p.rawPress.Reset();
  p.drag.Reset();
  p.data.dragging = false;
  p.data.eligibleForClick = false;
  p.down = false;
  // A lifted finger hovers nothing; the mouse (pointer 0) keeps hovering what is under it.
  if (p.data.pointerId != 0) {
    Hover(p, nullptr);
    p.over = false;
  }
}

void EventSystem::Scroll(Pointer& p, Vector2 position, float steps) {
  p.data.position = position;
  p.data.scrollDelta = steps;
  GameObject* current = Raycast(position);
  p.over = current != nullptr;
  p.data.pointerCurrentRaycast = current;
  Fill(p);
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(current, [&](IScrollHandler& h) { h.OnScroll(p.data); });
  // Cleared so that the pointer's later events don't carry these wheel steps.
  p.data.scrollDelta = 0;
}

}  // namespace engine
