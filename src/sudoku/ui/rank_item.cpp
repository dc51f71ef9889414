// A rank ladder row.
#include "sudoku/ui/rank_item.h"

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "sudoku/game_manager.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/ranks_view.h"

namespace Marvolt::Sudoku::UI {

// The background is enabled only on the row of the player's current rank, so the rows need another
// Init after a rank change. The upper end is the next rank's first point; on the top rank both
// ends show the same number.
void RankItem::Init() {
  using Profile::Player;
  if (auto* bg = _bg.Get()) bg->SetEnabled(_rank == GameManager::Player().Rank);
  if (auto* t = _scoreBegin.Get()) t->SetText(std::to_string(Player::RankPtsBegin(_rank)));
  if (auto* t = _scoreEnd.Get()) t->SetText(std::to_string(Player::RankPtsBegin(Player::RankNext(_rank))));
  const auto config = RanksView::RankConfigOf(_rank);
  if (auto* t = _modeWins.Get()) t->SetText(std::to_string(config.modeWins));
  if (auto* t = _mode.Get()) t->SetText(RanksView::ModeNameInSentence(config.mode));
}

}  // namespace Marvolt::Sudoku::UI
