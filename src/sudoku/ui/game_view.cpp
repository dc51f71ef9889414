// The game screen's two arrangements.
#include "sudoku/ui/game_view.h"

#include <algorithm>

#include "common/ads.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/services/ad_banner_view.h"
#include "engine/text/composite_format.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "sudoku/board/numbers.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/width_layout.h"

namespace Marvolt::Sudoku::UI {
namespace {

// Computes the game screen's arrangement from the size of the content and positions the
// advertising banner against the board. Init_Layout runs on each LateUpdate and on banner events;
// it chooses the orientation, leaves room for a visible banner and places the pieces. Init_Banner
// has to follow it, since it reads landscape_ and the board's screen rectangle. That rectangle is
// kept in bannerBoard_, and LateUpdate moves the banner again once the board no longer matches it.
void Place(engine::RectTransform* rt, engine::Vector2 topLeft, engine::Vector2 size) {
  if (!rt) return;
  // With both anchors and the pivot in one corner, the size delta is the plain size and the
  // anchored position is the offset of the top left corner from the parent's.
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
  // Before the first layout there is no size to work with; LateUpdate tries again on the next
  // frame.
  if (!content || !content->HasLayout()) return;
  const engine::Vector2 size = content->size();
  if (size.x <= 0 || size.y <= 0) return;
  // The shape decides only as a fallback: 1024 x 768 gives 1.33 and counts as landscape, 1080 x
  // 1920 gives 0.56. A known orientation from MainUI overrides it.
  bool landscape = size.x / size.y > 1.32f;
  if (auto* ui = MainUI::instance) {
    const auto o = ui->Orientation();
    if (o != Core::UI::UICore::Orientations::_unknown) landscape = o == Core::UI::UICore::Orientations::Horizontal;
  }
  landscape_ = landscape;

  const float banner = BannerHeight();
  if (!landscape) {
    // A width of 1080 gives a board of 1050 with margins of 15; on 1600 the cap holds it at 1050
    // and centres it with 275 on each side.
    const float side = std::min(size.x - 2 * kSide, 1050.0f);
    const float left = (size.x - side) / 2;
    // The stack's fixed parts; spare height goes between them, a little more above the board.
    const float fixed = kHeaderHeight + kInfoHeight + side + kActionsHeight + kPortraitKey;
    // At 1080 x 1920 without a banner the fixed parts take 1680, so spare is 240 and gap 48. Half
    // a gap goes above the board and a whole one above the actions and above the pad; the other
    // 120 stays free at the bottom. If nothing is spare, the gaps shrink to 0 rather than going
    // negative.
    const float spare = std::max(0.0f, size.y - banner - fixed);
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
    // The drag strip covers the same rectangle as the pad.
    Place(_numberDrag.Get(), {left, y}, {side, kPortraitKey});
    if (auto* grid = _layoutNumbers.Get()) {
      grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
      grid->SetConstraintCount(1);
      // Nine keys without spacing fill the row exactly, so each column of the pad is a ninth of
      // the strip.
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
    // The 3 x 3 block is 3 * 240 + 2 * 24 = 768 wide, so the controls get at least 808 and at most
    // 1050. The 3 * 60 stands for the two outer margins and the space between board and controls.
    const float controls = std::clamp(size.x - 1580 - 3 * 60, block + 40, 1050.0f);
    // At 2340 x 1080 the controls are 808 and the height limits the board to 1080 - 174 - 60 =
    // 846. The total is then 1714 and the left margin 313.
    float side = std::max(400.0f, std::min({1580.0f, size.y - top - 60, size.x - controls - 3 * 60}));
    float total = side + 60 + controls;
    float left = std::max(60.0f, (size.x - total) / 2);
    // The banner stands beside the board's right edge: the board moves left, then shrinks, to make room.
    if (const float overflow = left + side + BannerWidth() - size.x; banner > 0 && overflow > 0) {
      // The board can move left until a margin of 15 remains. In the case above a banner 1500 wide
      // overflows by 319: the board moves 298 to 15, and the other 21 come off its side, leaving
      // 825.
      const float shift = std::min(overflow, left - kSide);
      left -= shift;
      side -= overflow - shift;
      total = side + 60 + controls;
    }
    Place(_boardBack.Get(), {left, top}, {side, side});
    Place(_boardRT.Get(), {left + 5, top + 5}, {side - 10, side - 10});
    Place(_pauseCard.Get(), {left, top}, {side, side});
    const float cx = left + side + 60;
    const float stack = kInfoHeight + kGap * 2 + kActionsHeight + kGap * 2 + block;
    // Below the banner, which stands beside the board's top right corner.
    const float below = banner > 0 ? banner + kGap : 0;
    // The controls are centred on the board's height. When the stack is taller than the board the
    // difference is negative, and the maximum starts them at the board's top or below the banner.
    float y = top + std::max(below, (side - stack) / 2);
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
      // The header spans the board and the controls, using the total left after any shrinking for
      // the banner.
      _widthHeader->maxWidthValue = total;
    }
  }
}

void GameView::Start() {
  Init_Layout();
  Init_Banner();
  if (auto* ads = Common::Ads::instance) {
    ads->OnBannerShow.Add(this, &GameView::Banner_OnShow);
    ads->onBannerChanged.Add(this, &GameView::Banner_OnChanged);
  }
}

void GameView::OnDestroy() {
  if (auto* ads = Common::Ads::instance) {
    ads->OnBannerShow.Remove(this, &GameView::Banner_OnShow);
    ads->onBannerChanged.Remove(this, &GameView::Banner_OnChanged);
  }
}

void GameView::LateUpdate() {
  Init_Layout();
  // The banner follows the board when the orientation or the window changes it.
  auto* board = _boardBack.Get();
  // The first placement has no earlier rectangle to compare with, so bannerPlaced_ forces it.
  if (board && board->HasLayout() && (!bannerPlaced_ || board->ScreenRect() != bannerBoard_)) Init_Banner();
}

void GameView::Banner_OnShow() {
  engine::Debug::Log("(GameView::Banner_OnShow)");
  // The layout goes first, because the banner's size can move or shrink the board that the banner
  // is then placed against.
  Init_Layout();
  Init_Banner();
}

void GameView::Banner_OnChanged(bool /*visible*/) {
  engine::Debug::Log("(GameView::Banner_OnChanged)");
  Init_Layout();
  Init_Banner();
}

float GameView::BannerHeight() const { return BannerUnits(false); }
float GameView::BannerWidth() const { return BannerUnits(true); }

float GameView::BannerUnits(bool width) const {
  auto* ads = Common::Ads::instance;
  auto* content = _layoutContent.Get();
  if (!ads || !ads->IsBannerVisible() || !content || !ads->BannerView()) return 0;
  const engine::AdBannerView* banner = ads->BannerView();
  const float scale = width ? content->LossyScale().x : content->LossyScale().y;
  // Pixels become content units through the content's scale: 300 pixels at a scale of 1.5 are 200
  // units. A scale of 0 returns 0 instead of dividing by it.
  return scale > 0 ? static_cast<float>(width ? banner->WidthPixels() : banner->HeightPixels()) / scale : 0;
}

void GameView::Init_Banner() {
  auto* ads = Common::Ads::instance;
  engine::AdBannerView* banner = ads ? ads->BannerView() : nullptr;
  auto* board = _boardBack.Get();
  // Leaving before bannerPlaced_ is set makes LateUpdate try again until both the banner view and
  // the laid-out board exist.
  if (!banner || !board || !board->HasLayout()) return;
  bannerPlaced_ = true;
  bannerBoard_ = board->ScreenRect();
  if (landscape_) {
    const float x = bannerBoard_.x + bannerBoard_.w;
    // This y is measured from the opposite screen edge and serves the log; SetPositionPixels gets
    // it turned back. With a height of 1080 and a board at 174, y is 906 and the banner goes to
    // 174.
    const float y = static_cast<float>(engine::Screen::height()) - bannerBoard_.y;
    engine::Debug::Log(engine::Format("({0}::{1}) {2}: {3}", "GameView", "Banner_OnShow", "boardBottomRight",
                                      engine::Format("({0}, {1})", x, y)));
    banner->SetPositionPixels(static_cast<int>(x), engine::Screen::height() - static_cast<int>(y));
  } else {
    banner->SetPosition(engine::AdBannerView::Position::BottomCenter);
  }
}

}  // namespace Marvolt::Sudoku::UI
