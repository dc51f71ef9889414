// The ranks screen.
#include "sudoku/ui/ranks_view.h"

#include <algorithm>
#include <cmath>

#include "common/language_switch.h"
#include "common/localization.h"
#include "engine/core/debug.h"
#include "engine/text/composite_format.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "sudoku/game_manager.h"
#include "sudoku/profile/mode.h"
#include "sudoku/ui/instant_panel.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/rank_item.h"

namespace Marvolt::Sudoku::UI {
namespace {

using Profile::Player;

// A label not assigned in the scene is skipped, so Fill needs no checks of its own.
void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
  if (auto* t = label.Get()) t->SetText(text);
}

// A missing label reads as empty text, which then goes into the sentence built from it.
std::string TextOf(const engine::Weak<engine::Text>& label) {
  auto* t = label.Get();
  return t ? t->text() : std::string();
}

// The bar keeps the value within 0..1 as a slider does; the value it holds is what the percentage shows.
float SetBar(const engine::Weak<engine::Slider>& bar, float value) {
  // NaN is caught first because std::clamp would pass it through. A value of 1.4 becomes 1 and
  // -0.2 becomes 0.
  const float limited = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  if (auto* slider = bar.Get()) {
    // Set without notifying, so filling the screen does not run the slider's change handlers.
    slider->SetValueWithoutNotify(limited);
    return slider->value();
  }
  return limited;
}

// A translated template that does not format (a damaged translation) is logged and shown as it is.
std::string FormatTemplate(const std::string& phrase, std::initializer_list<engine::FormatArg> args) {
  const std::string pattern = Common::Localization::Translate(phrase);
  try {
    return engine::Format(engine::Culture::Invariant(), pattern, args);
  } catch (const std::exception& e) {
    engine::Debug::LogError("(RanksView) " + phrase + ": " + e.what());
    return pattern;
  }
}

}  // namespace

Profile::RankConfig RanksView::RankConfigOf(Profile::Ranks rank) {
  for (const auto& row : Player::RankConfigList()) {
    if (row.rank == rank) return row;
  }
  // Zero wins makes Fill treat the wins condition as already met and show a full bar.
  return {rank, Profile::GameModes::Easy, 0};
}

std::string RanksView::ModeNameInSentence(Profile::GameModes mode) {
  auto* ui = MainUI::instance;
  // Without MainUI the mode's own name stands in for the translated one.
  const std::string name = ui ? ui->ModeLocalized(mode, true) : Profile::ToString(mode);
  return Common::Localization::Lower(name);
}

// Takes a share of 0..1, not a percentage: 0.25 gives "25.00%".
std::string RanksView::PercentText(float barValue) { return engine::Format("{0:N2}%", barValue * 100.0f); }

// Any entry may be null when its row is not assigned; Fill skips those.
std::array<RankItem*, 8> RanksView::Rows() const {
  return {_rankBeginner, _rankAdvanced, _rankExperienced, _rankProfessional,
          _rankExpert,   _rankMaster,   _rankGrandMaster, _rankZorva};
}

// Rebuilds the whole screen from the player's present state and keeps nothing between calls, so it
// can run again at any time, as a language change does. The number labels are set before the
// sentences, because those read their numbers back from the labels.
void RanksView::Fill() {
  Player& player = GameManager::Player();
  const Profile::Ranks rank = player.Rank;
  const Profile::Ranks next = Player::RankNext(rank);
  if (auto* ui = MainUI::instance) SetText(_userRank, ui->RankLocalized(rank));
  const int pts = player.Pts();
  SetText(_userScore, engine::Format("({0})", pts));

  // The points bar measures progress inside the current rank, not from zero. With a rank from 100
  // to 300 and 150 points the share is (150 - 100) / (300 - 100) = 0.25, shown as "25.00%". Points
  // beyond the end are cut to a full bar by SetBar.
  const int begin = Player::RankPtsBegin(rank);
  const int end = Player::RankPtsBegin(next);
  SetText(_nextRank_Min, std::to_string(begin));
  SetText(_nextRank_Max, std::to_string(end));
  SetText(_scoreToNextRank, FormatTemplate(_scoreToNextRankPhrase, {TextOf(_nextRank_Max)}));
  // At the top rank the next threshold is the rank's own: nothing is left to reach.
  const float ptsShare =
      end > begin ? static_cast<float>(pts - begin) / static_cast<float>(end - begin) : 1.0f;
  SetText(_nextRank_Percent, PercentText(SetBar(_nextRank_Slider, ptsShare)));

  // The condition shown belongs to the next rank, not the current one. At the top rank next equals
  // rank, so its own condition is shown.
  const Profile::RankConfig config = RankConfigOf(next);
  const std::string modeName = ModeNameInSentence(config.mode);
  if (auto* ui = MainUI::instance) SetText(_nextMode_ModelLabel, ui->ModeLocalized(config.mode, true));
  SetText(_nextMode_Max, std::to_string(config.modeWins));
  SetText(_winLevelsToNextRank, FormatTemplate(_winLevelsToNextRankPhrase, {TextOf(_nextMode_Max), modeName}));
  // A rank that asks for no wins counts as fulfilled, which also avoids dividing by zero. With 3
  // wins of 4 the share is 0.75, and more wins than needed stay at 100%.
  const float winsShare = config.modeWins == 0 ? 1.0f
                                               : static_cast<float>(player.ModeGet(config.mode).Wins) /
                                                     static_cast<float>(config.modeWins);
  SetText(_nextMode_Percent, PercentText(SetBar(_nextMode_Slider, winsShare)));

  for (RankItem* row : Rows()) {
    if (row) row->Init();
  }
}

void RanksView::Show() {
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  Fill();
  InstantPanel::Play();
}

void RanksView::OnClose() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play();
}

bool RanksView::IsShown() const { return InstantPanel::IsShown(_canvasGroup.Get()); }

// An open screen takes the new language's sentences and names at once; a closed one at its next showing.
void RanksView::OnLanguageChanged() {
  if (IsShown()) Fill();
}

void RanksView::Awake() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  if (auto* b = _closeButton.Get()) b->onClick.Add(this, &RanksView::OnClose);
  // The flag records that the handler was really added. If the switch does not exist yet, the
  // screen is not subscribed and OnDestroy leaves the event alone.
  if (auto* language = Common::LanguageSwitch::instance) {
    language->OnChange.Add(this, &RanksView::OnLanguageChanged);
    languageHooked_ = true;
  }
}

// Both handlers are bound to this object, so they must be gone before it is.
void RanksView::OnDestroy() {
  if (auto* b = _closeButton.Get()) b->onClick.Remove(this, &RanksView::OnClose);
  if (auto* language = Common::LanguageSwitch::instance; language && languageHooked_) {
    language->OnChange.Remove(this, &RanksView::OnLanguageChanged);
  }
}

}  // namespace Marvolt::Sudoku::UI
