// The tutorial overlay: explanatory pages paged horizontally by swipes or the Next button. It counts
// as seen once it has been shown; reaching its end reports "education_complete".
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

class SwipeUI;

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Scrollbar;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class Education : public engine::Component {
 public:
  // Scene values.
  engine::Weak<SwipeUI> _swipeUI;
  engine::Weak<engine::Button> _nextButton;
  engine::Weak<engine::ScrollRect> _scrollRect;
  engine::Weak<engine::Button> _closeButton;
  engine::Weak<engine::CanvasGroup> _canvasGroup;
  // Optional: the Next button's label, which turns into the start phrase on the last page.
  engine::Weak<engine::Text> _nextLabel;

  // The scroll bar value from which Next completes instead of advancing.
  static constexpr float kLastPageValue = 0.95f;

  void Show();
  void OnNext();
  void OnClose();
  void Complete();
  void SwipeUI_OnEnd();

  bool IsVisible() const;
  int PageCount() const;
  engine::RectTransform* Page(int index) const;
  // The page width at start for a parent of that width.
  static float PageWidthFor(float parentWidth);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Scrollbar* Bar() const;
  void SetPageWidths(float width);
  void LogPages() const;
  void SetShown(bool shown);
  void PlayClick();
  void SaveProfile();

  engine::Event<>::Token nextToken_ = 0, closeToken_ = 0, endToken_ = 0;
  bool lastPageLabel_ = false;
  bool labelSet_ = false;
};

}  // namespace Marvolt::Sudoku::UI
