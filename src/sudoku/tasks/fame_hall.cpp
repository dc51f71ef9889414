// The hall's year blocks, awards and tabs.
#include "sudoku/tasks/fame_hall.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/backend/offline_msg.h"
#include "core/backend/sprite_loader.h"
#include "engine/core/game_object.h"
#include "engine/text/culture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "sudoku/game_manager.h"
#include "sudoku/puzzle/puzzle_controller.h"
#include "sudoku/puzzle/puzzle_view.h"
#include "sudoku/tasks/cup.h"
#include "sudoku/tasks/cups_year.h"
#include "sudoku/tasks/task_calendar_view.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/instant_panel.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/theme_manager.h"

namespace Marvolt::Sudoku::Tasks {

using UI::InstantPanel;

// Fills the hall of fame with one block of cups per configured year and one award per finished
// picture puzzle, and switches between the two tabs. Show runs Init before revealing the panel;
// Init keeps and refreshes existing year blocks but rebuilds the awards from scratch. Pictures not
// yet loaded are requested, and their callbacks store them in the configuration for the next
// opening. A press on a cup travels from the cup through its year block to OnCupClick, which opens
// the calendar at that month.
FameHall* FameHall::instance = nullptr;

FameHall::FameHall() { instance = this; }

FameHall::~FameHall() {
  // Clears the pointer only if it is still this hall's, so a hall created later stays registered.
  if (instance == this) instance = nullptr;
}

void FameHall::Show() {
  // Drawn first: an unreadable configuration stops the opening.
  Init();
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  InstantPanel::Play();
}

bool FameHall::IsShown() const { return InstantPanel::IsShown(_canvasGroup.Get()); }

void FameHall::Init() {
  if (auto* offline = _noInternet.Get()) offline->Hide();
  if (_calendar) {
    std::vector<int> years = _calendar->Config()->GetYears();
    // Newest first: 2023, 2025, 2024 are created as 2025, 2024, 2023.
    std::sort(years.begin(), years.end(), std::greater<>());
    engine::GameObject* placement = _cupsYearPlacement.Get();
    for (int year : years) {
      auto found = _cupsYearInstances.find(year);
      if (found != _cupsYearInstances.end()) {
        // Reusing the block refreshes its won cups and keeps its click handler single.
        found->second->Init();
        continue;
      }
      if (!placement || !_cupsYearTemplate) continue;
      engine::GameObject* root = scene()->Instantiate(_cupsYearTemplate, placement);
      CupsYear* block = root ? root->GetComponent<CupsYear>() : nullptr;
      if (!block) continue;
      // Year and hall have to be set before Init, which filters the months by the one and reaches
      // the calendar through the other.
      block->_year = year;
      block->_hall = this;
      block->OnClick.Add(this, &FameHall::OnCupClick);
      block->Init();
      _cupsYearInstances.emplace(year, block);
    }
  }
  Init_Awards();
  // Applies the toggles' present state by hand, as no toggle has changed at this point.
  OnToggle_Tab(true);
  // Comes after the blocks are built, since their Init adds new captions to the theme's elements.
  if (auto* themes = UI::ThemeManager::intance) themes->UpdateTheme();
}

void FameHall::Init_Awards() {
  engine::GameObject* content = _awardsContent.Get();
  if (!content) return;
  // Hidden at once: the destruction waits for the frame's end.
  for (std::size_t i = 0; i < content->ChildCount(); ++i) {
    content->Child(i)->SetActive(false);
    // The index loop relies on the delayed destruction: if children left the list at once, every
    // second one would be skipped.
    scene()->Destroy(content->Child(i));
  }

  auto* controller = Puzzle::PuzzleController::instance;
  int awards = 0;
  if (controller && _awardTemplate) {
    std::shared_ptr<Puzzle::PuzzleListConfig> config = controller->Config();
    const auto& done = GameManager::Player().GamesPuzzleDone;
    const std::string culture = UI::HomeView::Culture().Name();
    auto* loader = GameManager::instance ? GameManager::instance->SpriteLoader() : nullptr;
    const Core::Backend::Sprite unknown =
        controller->_puzzleView ? controller->_puzzleView->_imageUnknownSprite : Core::Backend::Sprite{};
    for (Puzzle::PuzzleConfig& puzzle : config->puzzles) {
      // Only puzzles whose code is in the player's finished list become awards.
      if (std::find(done.begin(), done.end(), puzzle.code) == done.end()) continue;
      engine::GameObject* root = scene()->Instantiate(_awardTemplate, content);
      Cup* award = root ? root->GetComponent<Cup>() : nullptr;
      if (!award) continue;
      ++awards;
      root->SetActive(true);
      if (auto* title = award->_title.Get()) title->SetText(puzzle.title.Get(culture).value_or(""));
      // An award borrows the Cup component without its Init, so it has no month to open and its
      // button is switched off.
      if (auto* button = award->_button.Get()) button->SetInteractable(false);
      if (puzzle.sprite) {
        award->SetPicture(puzzle.sprite);
        continue;
      }
      award->SetPicture(unknown);
      if (!loader) continue;
      // The next Init destroys the awards, possibly before the download ends, so the callback
      // holds its award weakly.
      engine::Weak<Cup> target(award);
      Puzzle::PuzzleConfig* entry = &puzzle;
      loader->Get(std::make_shared<Core::Backend::SpriteLoader::DownloadTask>(
          puzzle.spriteUri, puzzle.version, _noInternet.Get(),
          [target, config, entry](const Core::Backend::Sprite& sprite) {
            // Stored even if the award is gone; the next rebuild then finds the picture and needs
            // no request.
            entry->sprite = sprite;
            if (auto* shown = target.Get()) shown->SetPicture(sprite);
          }));
    }
  }
  // Counts the awards really created, not the finished codes, so codes without a configured puzzle
  // still leave the empty notice on.
  if (auto* empty = _awardsEmpty.Get()) empty->SetActive(awards == 0);
}

void FameHall::OnToggle_Tab(bool /*isOn*/) {
  auto* cupsToggle = _cupsToggle.Get();
  auto* awardsToggle = _awardsToggle.Get();
  // Both panels are set from the toggles themselves and the argument is ignored, so the result is
  // the same whichever toggle reports first. A panel without its toggle is hidden.
  if (auto* cups = _cups.Get()) cups->gameObject()->SetActive(cupsToggle && cupsToggle->isOn());
  if (auto* awards = _awards.Get()) awards->gameObject()->SetActive(awardsToggle && awardsToggle->isOn());
}

void FameHall::OnCupClick(Cup* cup) {
  if (!cup) return;
  // The cup's date is its month's last day, which is enough for the calendar to be set up before
  // its tab is shown.
  if (_calendar) _calendar->Init(cup->DT);
  if (auto* ui = UI::MainUI::instance; ui && ui->_homeView) ui->_homeView->Show(UI::HomeView::Tabs::Calendar);
  OnClose();
}

void FameHall::OnClose() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play();
}

void FameHall::Awake() {
  if (auto* b = _closeButton.Get()) b->onClick.Add(this, &FameHall::OnClose);
  // A lambda cannot be named again for removal, so the returned token is kept for OnDestroy.
  if (auto* t = _cupsToggle.Get()) cupsToken_ = t->onValueChanged.Add([this](bool on) { OnToggle_Tab(on); });
  if (auto* t = _awardsToggle.Get())
    awardsToken_ = t->onValueChanged.Add([this](bool on) { OnToggle_Tab(on); });
  wired_ = true;
}

void FameHall::Start() {
  if (auto* t = _cupsToggle.Get()) t->SetIsOn(true);
}

void FameHall::OnDestroy() {
  // Before Awake has run there is nothing to disconnect.
  if (!wired_) return;
  if (auto* b = _closeButton.Get()) b->onClick.Remove(this, &FameHall::OnClose);
  if (auto* t = _cupsToggle.Get(); t && cupsToken_) t->onValueChanged.Remove(cupsToken_);
  if (auto* t = _awardsToggle.Get(); t && awardsToken_) t->onValueChanged.Remove(awardsToken_);
}

}  // namespace Marvolt::Sudoku::Tasks
