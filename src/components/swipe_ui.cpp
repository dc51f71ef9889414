// Swipes are read from raw pointer events rather than from drag callbacks, so that the page turns
// even when the touch began on a button inside a page.
#include "components/swipe_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/render/geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

// Turns the child objects into evenly spaced scroll positions and moves between them by swipes.
// Awake must fill the positions before Start or any paging call, since an index outside that list
// is ignored. Each frame advances a running animation, then reads the pointers, then recolours the
// circles; a finished swipe changes currentPage and starts the animation towards it.
void SwipeUI::Awake() {
  const int n = static_cast<int>(gameObject()->ChildCount());
  maxPage = n;
  scrollPageValues.assign(static_cast<std::size_t>(std::max(n, 0)), 0.f);
  if (n < 2) {
    // One page cannot be paged; every value stays at the start.
    engine::Debug::LogWarning("(SwipeUI::Awake) " + gameObject()->Path() + " needs at least two pages");
    valueDistance = 0;
    return;
  }
  valueDistance = 1.f / static_cast<float>(n - 1);
  for (int i = 0; i < n; ++i) scrollPageValues[static_cast<std::size_t>(i)] = static_cast<float>(i) * valueDistance;
}

void SwipeUI::Start() { SetScrollBarValue(0); }

float SwipeUI::ScrollValue() const { return scrollBar ? scrollBar->value() : 0.f; }

void SwipeUI::SetScrollValue(float value) {
  if (auto* bar = scrollBar.Get()) bar->SetValue(value);
}

void SwipeUI::SetScrollBarValue(int index) {
  if (index < 0 || index >= static_cast<int>(scrollPageValues.size())) return;
  currentPage = index;
  SetScrollValue(scrollPageValues[static_cast<std::size_t>(index)]);
}

void SwipeUI::AnimateToPage(int page) {
  if (page < 0 || page >= static_cast<int>(scrollPageValues.size())) return;
  animating_ = true;
  animationDone_ = false;
  animationStart_ = ScrollValue();
  animationElapsed_ = 0;
  animationPage_ = page;
  isSwipeMode = true;
}

void SwipeUI::Update() {
  // Stepping comes before reading input, so a swipe recognised in this frame makes its first move
  // in the next one.
  StepAnimation();
  ReadInput();
  if (!circleContents.empty()) UpdateCircles();
}

void SwipeUI::StepAnimation() {
  if (!animating_) return;
  // The swiping state outlives the last step by one frame, so that the touch which ended the
  // previous swipe cannot start another in the same frame.
  if (animationDone_) {
    animating_ = false;
    isSwipeMode = false;
    return;
  }
  animationElapsed_ += static_cast<float>(engine::Time::deltaTime());
  // With a swipeTime of 0.2 and 0.05 elapsed the fraction is 0.25, so a move from 0 to 0.5 stands
  // at 0.125. A swipeTime of zero or less jumps to the end in one step and avoids the division.
  const float fraction = swipeTime > 0 ? std::clamp(animationElapsed_ / swipeTime, 0.f, 1.f) : 1.f;
  const float target = scrollPageValues[static_cast<std::size_t>(animationPage_)];
  SetScrollValue(animationStart_ + fraction * (target - animationStart_));
  if (fraction >= 1.f) animationDone_ = true;
}

void SwipeUI::ReadInput() {
  for (const engine::PointerEvent& e : engine::Input::PointerEvents()) {
    if (e.type == engine::PointerEvent::Type::Down) {
      // An id already held is not added twice, which would break the one-finger test.
      if (std::find(touches_.begin(), touches_.end(), e.pointerId) == touches_.end())
        touches_.push_back(e.pointerId);
      if (touches_.size() == 1 && !isSwipeMode) startTouchX = e.position.x;
    } else if (e.type == engine::PointerEvent::Type::Up) {
      auto it = std::find(touches_.begin(), touches_.end(), e.pointerId);
      if (it == touches_.end()) continue;
      // Taken before the erase, which lowers the count.
      const bool single = touches_.size() == 1;
      touches_.erase(it);
      if (!single || isSwipeMode) continue;
      endTouchX = e.position.x;
      EvaluateSwipe();
    }
  }
}

void SwipeUI::EvaluateSwipe() {
  // With a distance of 50, a touch from 300 to 260 travels 40 and glides back to the current page;
  // one ending at 240 travels 60 to the left and goes forward.
  if (std::fabs(startTouchX - endTouchX) < swipeDistance) {
    AnimateToPage(currentPage);
    return;
  }
  if (startTouchX < endTouchX) {
    if (currentPage == 0) return;
    --currentPage;
  } else {
    // With three pages the last index is 2: a forward swipe there raises OnEnd and leaves the page
    // unchanged.
    if (currentPage >= maxPage - 1) {
      OnEnd.Invoke();
      return;
    }
    ++currentPage;
  }
  AnimateToPage(currentPage);
}

void SwipeUI::UpdateCircles() {
  const float value = ScrollValue();
  for (std::size_t i = 0; i < circleContents.size(); ++i) {
    auto* circle = circleContents[i].Get();
    if (!circle) continue;
    auto* rect = engine::RectTransform::Of(circle->gameObject());
    // A circle is current within half a page step: with five pages the step is 0.25, so a value of
    // 0.3 marks page 1 at 0.25. Exactly halfway, at 0.375, the strict comparison marks neither
    // neighbour.
    const bool current = i < scrollPageValues.size() &&
                         std::fabs(value - scrollPageValues[i]) < valueDistance / 2;
    const float s = current ? circleContentScale : 1.f;
    rect->SetLocalScale({s, s, 1});
    circle->SetColor(current ? engine::Color::FromHex("#000000") : engine::Color::FromHex("#FFFFFF"));
  }
}
