// The base of the interactive widgets: interactable (also off when a canvas group above says so), the
// pointer's hover and press state, and the colour tint transition of a target graphic between the
// normal, highlighted, pressed and disabled colours (applied at once: presses tint immediately).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor = Color::RGBA8(245, 245, 245);
  Color pressedColor = Color::RGBA8(200, 200, 200);
  Color selectedColor = Color::RGBA8(245, 245, 245);
  Color disabledColor = Color::RGBA8(200, 200, 200, 128);
  float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // interactable, and no canvas group above forbids interaction.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  Transition transition() const { return transition_; }
  void SetTransition(Transition transition);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);

  SelectionState currentSelectionState() const;
  bool IsPressed() const { return isPointerDown_ && isPointerInside_ && IsInteractable(); }
  bool IsHighlighted() const { return isPointerInside_ && IsInteractable(); }

  // Canvas groups tell their selectables when interaction above them changes.
  void OnCanvasGroupChanged();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  // Applies the tint of the current state; derived widgets add their own visuals.
  virtual void DoStateTransition();
  // Whether pressing selects the object (input fields take the keyboard focus).
  virtual bool SelectsOnPress() const { return false; }
  bool hasSelection() const { return hasSelection_; }

 private:
  bool interactable_ = true;
  Weak<Graphic> target_;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine
