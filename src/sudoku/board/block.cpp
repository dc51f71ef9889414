// Cell content, conflict tests and the drawing rules, applied in their fixed order.
#include "sudoku/board/block.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sudoku/board/board_theme.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"

namespace Marvolt::Sudoku::Board {
namespace {

// Redraws run after every move on all 81 cells: touch the widgets only when something changes.
void SetColorIfChanged(engine::Graphic* g, engine::Color c) {
  if (g && !(g->color() == c)) g->SetColor(c);
}
void SetTextIfChanged(engine::Text* t, const char* text) {
  if (t && t->text() != text) t->SetText(text);
}

constexpr const char* kDigits[10] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// A digit outside 0 to 9 gives an empty text instead of reading past the table.
const char* DigitText(int n) { return n >= 0 && n <= 9 ? kDigits[n] : ""; }

bool HasNum(const std::vector<Block*>& peers, int num) {
  for (const Block* p : peers) {
    if (p->num == num) return true;
  }
  return false;
}

// A cell learns that it shares a box, row or column with the selection by asking its peers, so the
// selection has to be set before the redraw.
bool AnySelected(const std::vector<Block*>& peers) {
  for (const Block* p : peers) {
    if (p->selected) return true;
  }
  return false;
}

}  // namespace

Data::DataBlock Block::DataBlock() const {
  Data::DataBlock d;
  d.num = num;
  d.canEdit = canEdit;
  d.andNum = andNum;
  d.hintNum = hintNum;
  return d;
}

void Block::SetDataBlock(const Data::DataBlock& value) {
  andNum = value.andNum;
  canEdit = value.canEdit;
  num = value.num;
  hintNum = value.hintNum;
}

bool Block::IsWrongInput() const {
  if (num == 0) return false;
  return HasNum(boxList, num) || HasNum(rowList, num) || HasNum(colList, num);
}

void Block::UpdateHint() {
  const auto color = BoardTheme().hintNumColor;
  for (int k = 0; k < 9; ++k) {
    engine::Text* t = hintLbl[k].Get();
    // Note index k stands for digit k + 1, so hintNum[4] shows "5".
    SetTextIfChanged(t, hintNum[k] ? kDigits[k + 1] : "");
    SetColorIfChanged(t, color);
  }
}

void Block::ShowCover(bool show) {
  if (auto* cover = upperBg.Get(); cover && cover->enabled() != show) cover->SetEnabled(show);
}

void Block::ShowNotes(bool show) {
  if (auto* notes = hintParent.Get(); notes && notes->activeSelf() != show) notes->SetActive(show);
}

void Block::UpdateUI() {
  const UI::Theme& theme = BoardTheme();
  auto& player = GameManager::Player();

  // While paused the cover hides the cell and nothing beneath it is refreshed; the redraw after
  // the pause brings the content up to date.
  if (player.IsPause()) {
    ShowCover(true);
    SetColorIfChanged(upperBg.Get(), theme.boxNormalColor);
    return;
  }
  ShowCover(false);

  const bool wrongInput = IsWrongInput();
  if (num != 0) {
    ShowNotes(false);
    SetTextIfChanged(lbl.Get(), DigitText(num));
    // Given digits keep the default colour even when they take part in a conflict; only editable
    // ones turn to the wrong or right colour.
    engine::Color c = !canEdit                                    ? theme.defultNumColor
                      : wrongInput && player.IsHighlightDuplicate ? theme.wrongNumColor
                                                                  : theme.rightNumColor;
    SetColorIfChanged(lbl.Get(), c);
  } else {
    ShowNotes(true);
    UpdateHint();
    SetTextIfChanged(lbl.Get(), "");
  }

  // With auto-check on, the solution decides: a 5 where andNum is 7 is a mistake even without a
  // duplicate. With it off, only a clash with a peer counts. An empty cell is never a mistake.
  const bool mistake = num >= 1 && (player.IsAutoCheckMistakes ? num != andNum : wrongInput);
  const Block* current = SudokuManager::intance ? SudokuManager::intance->CurrentSelected() : nullptr;
  engine::Color background = theme.boxNormalColor;
  // The first matching rule wins: mistake, then selection, then same digit as the selected cell,
  // then shared row, column or box. Reordering the branches changes which colour a selected wrong
  // cell gets.
  if (mistake && player.IsHighlightDuplicate) {
    background = theme.boxWithWrongNum;
  } else if (selected) {
    background = theme.boxSelectedColor;
  } else if (player.IsHighlightIdenticalNumbers && num != 0 && current && current->num == num) {
    background = theme.boxHighlight;
  } else if (player.IsHighlightRowAndColumn && (AnySelected(boxList) || AnySelected(rowList) || AnySelected(colList))) {
    background = theme.boxHighlight;
  }
  SetColorIfChanged(bg.Get(), background);
}

void Block::Start() {
  hintNum.fill(false);
  UpdateUI();
}

}  // namespace Marvolt::Sudoku::Board
