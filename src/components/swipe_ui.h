// A paged horizontal swipe view: its child objects are the pages, a scroll bar shows the position,
// a one-finger swipe turns one page, and optional indicator circles mark the page in view.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Scrollbar;
}  // namespace engine

class SwipeUI : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Scrollbar> scrollBar;
  std::vector<engine::Weak<engine::Image>> circleContents;
  float swipeTime = 0.2f;
  // Screen units (drawable pixels) a touch must travel to count as a swipe.
  float swipeDistance = 50;
  float circleContentScale = 1.6f;

  // Derived from the pages at creation.
  std::vector<float> scrollPageValues;
  float valueDistance = 0;
  int currentPage = 0;
  int maxPage = 0;

  float startTouchX = 0;
  float endTouchX = 0;
  // True while the view moves to a page (also set by owners that move the scroll bar themselves);
  // swipes are ignored meanwhile.
  bool isSwipeMode = false;

  // Raised on a forward swipe on the last page.
  engine::Event<> OnEnd;

  void SetScrollBarValue(int index);
  // Moves to the page over swipeTime.
  void AnimateToPage(int page);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ReadInput();
  void EvaluateSwipe();
  void StepAnimation();
  void UpdateCircles();
  float ScrollValue() const;
  void SetScrollValue(float value);

  std::vector<int> touches_;
  bool animating_ = false;
  bool animationDone_ = false;
  float animationStart_ = 0;
  float animationElapsed_ = 0;
  int animationPage_ = 0;
};
