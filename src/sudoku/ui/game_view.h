// Arranges the game screen for the orientation: in portrait header, info row, board, actions and pad
// stacked; in landscape the header on top, the board on the left and the controls on its right.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

namespace Marvolt::Sudoku::Board {
class Numbers;
}

namespace Marvolt::Sudoku::UI {

class WidthLayout;

class GameView : public engine::Component {
 public:
  // Scene values: the full-screen container and the pieces it places.
  engine::Weak<engine::RectTransform> _layoutContent, _header, _info, _boardBack, _boardRT, _actions, _numbersRT,
      _numberDrag, _pauseCard;
  WidthLayout* _widthHeader = nullptr;
  engine::Weak<engine::GridLayoutGroup> _layoutNumbers;
  Board::Numbers* _numbers = nullptr;

  static constexpr float kHeaderHeight = 150;
  static constexpr float kInfoHeight = 90;
  static constexpr float kActionsHeight = 210;

  bool IsLandscape() const { return landscape_; }
  void Init_Layout();
  // Places the banner for the orientation: beside the board's top right corner in landscape, at the
  // bottom centre in portrait. Only when the advertising controller and its banner view exist.
  void Init_Banner();

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Banner_OnShow();
  void Banner_OnChanged(bool visible);
  // The banner's size in the content's units while it is on screen, else 0.
  float BannerHeight() const;
  float BannerWidth() const;
  float BannerUnits(bool width) const;

  bool landscape_ = false;
  engine::Rect bannerBoard_;
  bool bannerPlaced_ = false;
};

}  // namespace Marvolt::Sudoku::UI
