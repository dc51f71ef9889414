// The game screen's two arrangements.
#include "sudoku/ui/game_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "sudoku/board/numbers.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/width_layout.h"

namespace Marvolt::Sudoku::UI {
namespace {

void Place(engine::RectTransform* rt, engine::Vector2 topLeft, engine::Vector2 size) {
  if (!rt) return;
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(topLeft);
}

constexpr float kSide = 15;
constexpr float kGap = 24;
constexpr float kPortraitKey = 180;
constexpr float kLandscapeKey = 240;
constexpr float kLandscapeKeyGap = 24;

}  // namespace

void GameView::Init_Layout() {
  auto* content = _layoutContent.Get();
  if (!content || !content->HasLayout()) return;
  const engine::Vector2 size = content->size();
  if (size.x <= 0 || size.y <= 0) return;
  bool landscape = size.x / size.y > 1.32f;
  if (auto* ui = MainUI::instance) {
    const auto o = ui->Orientation();
    if (o != Core::UI::UICore::Orientations::_unknown) landscape = o == Core::UI::UICore::Orientations::Horizontal;
  }
  landscape_ = landscape;

  if (!landscape) {
    const float side = std::min(size.x - 2 * kSide, 1050.0f);
    const float left = (size.x - side) / 2;
    // The stack's fixed parts; spare height goes between them, a little more above the board.
    const float fixed = kHeaderHeight + kInfoHeight + side + kActionsHeight + kPortraitKey;
    const float spare = std::max(0.0f, size.y - fixed);
    const float gap = std::min(spare / 5, 60.0f);
    float y = kHeaderHeight;
    Place(_info.Get(), {left, y}, {side, kInfoHeight});
    y += kInfoHeight + gap / 2;
    Place(_boardBack.Get(), {left, y}, {side, side});
    Place(_boardRT.Get(), {left + 5, y + 5}, {side - 10, side - 10});
    Place(_pauseCard.Get(), {left, y}, {side, side});
    y += side + gap;
    Place(_actions.Get(), {left, y}, {side, kActionsHeight});
    y += kActionsHeight + gap;
    Place(_numbersRT.Get(), {left, y}, {side, kPortraitKey});
    Place(_numberDrag.Get(), {left, y}, {side, kPortraitKey});
    if (auto* grid = _layoutNumbers.Get()) {
      grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
      grid->SetConstraintCount(1);
      grid->SetCellSize({side / 9, kPortraitKey});
      grid->SetSpacing({0, 0});
    }
    if (auto* d = _numberDrag.Get()) d->gameObject()->SetActive(true);
    if (_numbers) _numbers->SetIsShowBg(false);
    if (_widthHeader) {
      _widthHeader->maxWidth = true;
      _widthHeader->maxWidthValue = 1050;
    }
  } else {
    const float top = kHeaderHeight + kGap;
    const float block = 3 * kLandscapeKey + 2 * kLandscapeKeyGap;
    const float controls = std::clamp(size.x - 1580 - 3 * 60, block + 40, 1050.0f);
    const float side = std::max(400.0f, std::min({1580.0f, size.y - top - 60, size.x - controls - 3 * 60}));
    const float total = side + 60 + controls;
    const float left = std::max(60.0f, (size.x - total) / 2);
    Place(_boardBack.Get(), {left, top}, {side, side});
    Place(_boardRT.Get(), {left + 5, top + 5}, {side - 10, side - 10});
    Place(_pauseCard.Get(), {left, top}, {side, side});
    const float cx = left + side + 60;
    const float stack = kInfoHeight + kGap * 2 + kActionsHeight + kGap * 2 + block;
    float y = top + std::max(0.0f, (side - stack) / 2);
    Place(_info.Get(), {cx, y}, {controls, kInfoHeight});
    y += kInfoHeight + 2 * kGap;
    Place(_actions.Get(), {cx, y}, {controls, kActionsHeight});
    y += kActionsHeight + 2 * kGap;
    Place(_numbersRT.Get(), {cx + (controls - block) / 2, y}, {block, block});
    if (auto* grid = _layoutNumbers.Get()) {
      grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
      grid->SetConstraintCount(3);
      grid->SetCellSize({kLandscapeKey, kLandscapeKey});
      grid->SetSpacing({kLandscapeKeyGap, kLandscapeKeyGap});
    }
    // Nine columns do not fit a 3 x 3 block: the keys take the presses themselves.
    if (auto* d = _numberDrag.Get()) d->gameObject()->SetActive(false);
    if (_numbers) _numbers->SetIsShowBg(true);
    if (_widthHeader) {
      _widthHeader->maxWidth = true;
      _widthHeader->maxWidthValue = total;
    }
  }
}

}  // namespace Marvolt::Sudoku::UI
