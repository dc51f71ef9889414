// The overlay shows and hides at once (no fade): it opens over a running game whose clock keeps going,
// and a fade would let the first taps fall through to the board.
#include "sudoku/ui/education.h"

#include <cmath>

#include "common/localization.h"
#include "components/swipe_ui.h"
#include "core/audio_core.h"
#include "core/game_core.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/platform/file_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/tweens.h"
#include "engine/ui/ui_system.h"
#include "sudoku/game_manager.h"
#include "sudoku/profile/player.h"

namespace Marvolt::Sudoku::UI {

namespace {
// Drives the tutorial through the scroll view's horizontal bar, whose value runs from 0 on the
// first page to 1 on the last. Start and Show size the pages, OnNext tweens the bar by one page,
// and Update picks the label from the bar's value. The pager's currentPage and isSwipeMode are
// shared state, so code that moves the bar here updates them too. Next on the last page and the
// pager's end event both lead through Complete to OnClose, while the close button goes to OnClose
// directly and reports no completion.
std::string Num(float v) {
  std::string s = std::to_string(v);
  // std::to_string gives six decimals: "0.950000" is cut to "0.95", while "900.000000" becomes
  // "900." and loses its point in the next step.
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

// A parent 1080 wide gives pages of 900, one 720 wide gives 700. Exactly 900 still takes the
// margin and gives 880.
float Education::PageWidthFor(float parentWidth) { return parentWidth > 900 ? 900 : parentWidth - 20; }

void Education::Awake() {
  if (auto* b = _nextButton.Get()) nextToken_ = b->onClick.Add([this] { OnNext(); });
  if (auto* b = _closeButton.Get()) closeToken_ = b->onClick.Add([this] { OnClose(); });
  if (auto* s = _swipeUI.Get()) endToken_ = s->OnEnd.Add([this] { SwipeUI_OnEnd(); });
}

void Education::OnDestroy() {
  // A zero token means Awake added no handler; the weak reference covers a button destroyed before
  // this overlay.
  if (auto* b = _nextButton.Get(); b && nextToken_) b->onClick.Remove(nextToken_);
  if (auto* b = _closeButton.Get(); b && closeToken_) b->onClick.Remove(closeToken_);
  if (auto* s = _swipeUI.Get(); s && endToken_) s->OnEnd.Remove(endToken_);
  // The page tween has the bar as its target, so it can be stopped without keeping a handle to it.
  if (auto* bar = Bar()) engine::Tweens::Kill(bar);
}

void Education::Start() {
  auto* parent = engine::RectTransform::Of(gameObject())->parent();
  // Start runs before the first layout of a new scene; the sizes are measured on a fresh one.
  if (parent && !parent->HasLayout()) {
    if (auto* ui = engine::UiSystem::Of(this)) ui->UpdateLayout();
  }
  const float w = parent ? parent->size().x : 0;
  const float pageWidth = PageWidthFor(w);
  engine::Debug::Log("PARENT WIDTH: " + Num(w));
  engine::Debug::Log("Parent new WidthL " + Num(w - 20));
  // These widths hold until Show, which sets them again from the scroll view's own width.
  SetPageWidths(pageWidth);
  const float viewWidth = _scrollRect ? engine::RectTransform::Of(_scrollRect->gameObject())->size().x : 0;
  engine::Debug::Log("EduSize_Width_onStart(): " + Num(viewWidth));
  LogPages();
  // A hidden overlay must not turn pages (or end the tutorial) on swipes over the board below.
  if (auto* s = _swipeUI.Get(); s && !IsVisible()) s->SetEnabled(false);
}

void Education::Update() {
  auto* label = _nextLabel.Get();
  auto* bar = Bar();
  if (!label || !bar) return;
  // The threshold lies a little below 1, so a bar that stops just short of the end still counts as
  // the last page.
  const bool last = bar->value() >= kLastPageValue;
  // The label is translated and written only when the last-page state flips, or once after Show
  // has cleared labelSet_, not on each frame.
  if (labelSet_ && last == lastPageLabel_) return;
  labelSet_ = true;
  lastPageLabel_ = last;
  label->SetText(Common::Localization::Translate(std::string(last ? "tutorial_start" : "common_next")));
}

engine::Scrollbar* Education::Bar() const {
  auto* scroll = _scrollRect.Get();
  return scroll ? scroll->horizontalScrollbar() : nullptr;
}

int Education::PageCount() const {
  auto* scroll = _scrollRect.Get();
  auto* content = scroll ? scroll->content() : nullptr;
  return content ? static_cast<int>(content->gameObject()->ChildCount()) : 0;
}

engine::RectTransform* Education::Page(int index) const {
  // PageCount is 0 without a scroll view or content, so this check also protects the dereferences
  // in the next line.
  if (index < 0 || index >= PageCount()) return nullptr;
  return engine::RectTransform::Of(_scrollRect->content()->gameObject()->Child(static_cast<std::size_t>(index)));
}

void Education::SetPageWidths(float width) {
  for (int i = 0; i < PageCount(); ++i)
    Page(i)->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

void Education::LogPages() const {
  for (int i = 0; i < PageCount(); ++i) {
    auto* page = Page(i);
    const engine::Rect r = page->rect();
    // The requested width: the laid-out size follows only in the next layout pass.
    const float width = page->sizeDelta().x + (page->anchorMax().x - page->anchorMin().x) *
                                                  (page->parent() ? page->parent()->size().x : 0);
    engine::Debug::Log("EduSize_Width: " + Num(width) + " top " + Num(page->offsetMin().y) + " right " +
                       Num(-page->offsetMax().x) + " bottom " + Num(-page->offsetMax().y) + " left " +
                       Num(page->offsetMin().x) + " rect (" + Num(r.x) + ", " + Num(r.y) + ", " + Num(r.w) +
                       ", " + Num(r.h) + ")");
  }
}

// Hiding works through the canvas group while the object stays active, so the active flag alone
// doesn't tell whether the overlay is showing.
bool Education::IsVisible() const {
  auto* group = _canvasGroup.Get();
  return group && gameObject()->activeInHierarchy() && group->alpha() > 0 && group->blocksRaycasts();
}

void Education::SetShown(bool shown) {
  if (auto* group = _canvasGroup.Get()) {
    group->SetAlpha(shown ? 1.f : 0.f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
  }
  // The pager is switched along with the group, so that swipes turn pages only while the overlay
  // is shown.
  if (auto* s = _swipeUI.Get()) s->SetEnabled(shown);
}

void Education::PlayClick() {
  if (auto* audio = Core::AudioCore::instance)
    engine::Guard([audio] { audio->Play(Core::AudioCore::AudioType::ButtonClick); });
}

void Education::SaveProfile() {
  if (auto* game = GameManager::instance) {
    game->UserSave(true);
    return;
  }
  // Without a game controller (the tutorial alone) the profile is written directly.
  engine::Guard([] {
    engine::FileSystem::WriteAllText(Core::GameCore::FilePath_Profile(), GameManager::Player().ToJson());
  });
}

void Education::Show() {
  const float viewWidth = _scrollRect ? engine::RectTransform::Of(_scrollRect->gameObject())->size().x : 0;
  engine::Debug::Log("EduSize_Width_onShow(): " + Num(viewWidth));
  // Each page becomes as wide as the scroll view, so one page step of the bar moves by exactly one
  // view.
  SetPageWidths(viewWidth);
  LogPages();
  labelSet_ = false;  // the language may have changed since the label was last written
  if (auto* bar = Bar()) {
    // A tween still running from an earlier page turn would overwrite the 0 set next.
    engine::Tweens::Kill(bar);
    bar->SetValue(0);
  }
  if (auto* s = _swipeUI.Get()) {
    s->currentPage = 0;
    // Cleared by hand because the tween that would have cleared it may just have been killed; left
    // set, it would make OnNext ignore every press.
    s->isSwipeMode = false;
  }
  gameObject()->SetActive(true);
  SetShown(true);
  PlayClick();
  auto& player = GameManager::Player();
  // Showing is enough to set the flag, whether or not the player reaches the end; later showings
  // find it set and skip the save.
  if (!player.IsEducated) {
    player.IsEducated = true;
    SaveProfile();
  }
}

void Education::OnNext() {
  auto* bar = Bar();
  if (!bar) return;
  SwipeUI* swipe = _swipeUI.Get();
  // While a page is turning, further presses are dropped; otherwise a second tween would start
  // from a value between two pages.
  if (swipe && swipe->isSwipeMode) return;
  if (bar->value() >= kLastPageValue) {
    Complete();
  } else {
    const int pages = PageCount();
    // With n pages the bar has n - 1 steps: 5 pages give 0.25. A single page takes 1, which avoids
    // dividing by zero.
    const float step = pages > 1 ? 1.f / static_cast<float>(pages - 1) : 1.f;
    const float from = bar->value();
    const float to = from + step;
    const double seconds = swipe ? swipe->swipeTime : 0.2;
    if (swipe) {
      // Rounding absorbs float error: with 4 pages, going from 1/3 to 2/3 gives 2/3 divided by
      // 1/3, hence page 2. The minimum keeps the index on the last page.
      swipe->isSwipeMode = true;
      // Keeps the pager's page in step, so that the next swipe starts from the page in view.
      swipe->currentPage = std::min(pages - 1, static_cast<int>(std::lround(to / step)));
    }
    // The callbacks run later, when the pager or the bar may be gone, so they hold weak
    // references.
    engine::Weak<SwipeUI> weakSwipe = swipe;
    engine::Weak<engine::Scrollbar> weakBar = bar;
    engine::Tweens::Float(from, to, seconds, [weakBar](float v) {
      if (auto* b = weakBar.Get()) b->SetValue(v);
    })
        .SetTarget(bar)
        .OnComplete([weakSwipe] {
          // Lets Next respond again once the page has settled.
          if (auto* s = weakSwipe.Get()) s->isSwipeMode = false;
        });
  }
  // For a page turn this is the value at its start; after Complete it is the 0 that OnClose has
  // set.
  engine::Debug::Log("ScrollBar_Value: " + Num(bar->value()));
}

void Education::SwipeUI_OnEnd() {
  engine::Debug::Log("(Education::SwipeUI_OnEnd)");
  Complete();
}

void Education::Complete() {
  engine::Debug::Log("Education is complete!");
  GameManager::Backend__To_Event("education_complete");
  OnClose();
}

// Rewinds the bar and the pager as well as hiding, so no half-finished page turn survives until
// the next Show.
void Education::OnClose() {
  SetShown(false);
  if (auto* bar = Bar()) {
    engine::Tweens::Kill(bar);
    bar->SetValue(0);
  }
  if (auto* s = _swipeUI.Get()) {
    s->currentPage = 0;
    s->isSwipeMode = false;
  }
  PlayClick();
}

}  // namespace Marvolt::Sudoku::UI
