// What takes part in the layout, as in Unity's layout system: elements report min / preferred /
// flexible sizes (negative: no opinion), controllers set rectangles, ignorers leave their parent's group.
#pragma once

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Called bottom-up before the sizes of an axis are read; the width is known for the vertical call.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  // Of the elements on one object the highest priority with an opinion wins.
  virtual int layoutPriority() const { return 0; }
};

// Sets rectangles top-down, one axis at a time (the width pass first).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Drives its children.
class ILayoutGroup : public ILayoutController {};
// Drives its own rectangle; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
