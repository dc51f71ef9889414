// Overrides the layout sizes of its object (negative: no override), or takes it out of its parent's
// layout group with ignoreLayout.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

// Holds size overrides and an ignore flag that the layout reads through its element and ignorer
// interfaces. Sizes start at -1, meaning no opinion, so a fresh element overrides nothing. The
// setters share Set, which stores a value and marks the layout dirty through Changed.
class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) { Set(ignoreLayout_, ignore); }
  float minWidth() const override { return minWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredWidth() const override { return preferredWidth_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  void SetMinWidth(float v) { Set(minWidth_, v); }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
  int layoutPriority() const override { return layoutPriority_; }
  void SetLayoutPriority(int priority) { Set(layoutPriority_, priority); }

  // A disabled element is passed over when sizes are read, so switching it on or off can change
  // the result as much as a setter does.
  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }

 private:
  template <class T>
  void Set(T& field, T value) {
    // Setting the same value again costs no layout pass.
    if (field == value) return;
    field = value;
    Changed();
  }
  void Changed() const;

  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  // Above the interface's default of 0, so an override beats a layout group on the same object.
  int layoutPriority_ = 1;
};

}  // namespace engine
