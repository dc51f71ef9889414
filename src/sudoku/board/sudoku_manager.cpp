// The board controller's operations, step by step in the order the game relies on.
#include "sudoku/board/sudoku_manager.h"

#include <algorithm>
#include <cstdio>

#include "common/haptics_controller.h"
#include "components/timer.h"
#include "core/audio_core.h"
#include "core/ui/ui_core.h"
#include "engine/core/debug.h"
#include "engine/core/clock.h"
#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/platform/reachability.h"
#include "engine/platform/screen.h"
#include "engine/text/composite_format.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tweens.h"
#include "sudoku/auto_save.h"
#include "sudoku/backend/tasks_config_downloader.h"
#include "sudoku/board/block.h"
#include "sudoku/board/board_number.h"
#include "sudoku/board/board_theme.h"
#include "sudoku/board/box.h"
#include "sudoku/board/numbers.h"
#include "sudoku/data/level_file.h"
#include "sudoku/game_manager.h"
#include "sudoku/tasks/day_config.h"
#include "sudoku/tasks/tasks_config_extention.h"
#include "sudoku/ui/theme_manager.h"

namespace Marvolt::Sudoku::Board {
namespace {

using Profile::GameModes;
using Profile::GameTypes;

Profile::Player& ThePlayer() { return GameManager::Player(); }

// Null when there is no game manager or it holds no game, so callers test the result before use.
Data::DataGame* Saved() { return GameManager::instance ? GameManager::instance->SavedGame() : nullptr; }

void SaveProfile() {
  if (GameManager::instance) GameManager::instance->UserSave(true);
}

void SavedGameSave() {
  if (GameManager::instance) GameManager::instance->SavedGame_Save();
}

// AutoSave starts out disabled, so its Save drops every call until a game load gets here.
void EnableAutoSave() {
  if (AutoSave::instance) AutoSave::instance->SetIsEnabled(true);
}

void SoftHaptic() {
  if (auto* h = Common::HapticsController::Instance) h->PlaySoftHaptic();
}

void HardHaptic() {
  if (auto* h = Common::HapticsController::Instance) h->PlayHardHaptic();
}

void SendEvent(const std::string& name) { GameManager::Backend__To_Event(name); }

std::string ModeName(GameModes mode) { return Profile::ToString(mode); }

// Compares the calendar date only, so two times on the same day count as equal.
bool SameDay(const engine::DateTime& a, const engine::DateTime& b) {
  return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

// A flash lasts ten times the wait between rows, so neighbouring rows overlap and the effect looks
// like a moving wave.
constexpr float kFlashSeconds = 0.5f;
constexpr double kRowWait = 0.05;
constexpr int kPuzzleCells = 25;

}  // namespace

SudokuManager* SudokuManager::intance = nullptr;

SudokuManager::SudokuManager() { intance = this; }

SudokuManager::~SudokuManager() {
  // Clears the pointer only if it still refers to this object, so destroying an old board does not
  // unregister a newer one.
  if (intance == this) intance = nullptr;
}

void SudokuManager::Awake() { intance = this; }

// --- Cells ---------------------------------------------------------------------------------------

void SudokuManager::SetupSudokuObjects() {
  engine::Scene* s = scene();
  // Empties each box from its last child. The loop ends only because DestroyImmediate detaches the
  // child at once; a deferred destroy would leave ChildCount unchanged.
  for (Box* box : Boxes) {
    engine::GameObject* o = box->gameObject();
    while (o->ChildCount() > 0) s->DestroyImmediate(o->Child(o->ChildCount() - 1));
  }
  // Both hold pointers to the cells just destroyed, so they are reset before new cells are made.
  blocks.clear();
  _blockCurr = nullptr;
  for (int i = 0; i < 81; ++i) {
    // Boxes must hold the nine boxes row by row. Cell 40 is in row 4, column 4: (40 / 27) * 3 +
    // (40 % 9) / 3 = 3 + 1 = box 4, the middle one.
    Box* box = Boxes[static_cast<std::size_t>((i / 27) * 3 + (i % 9) / 3)];
    engine::GameObject* cell = s->Instantiate(blockTemplate, box->gameObject());
    Block* block = cell ? cell->GetComponent<Block>() : nullptr;
    if (!block) throw engine::InvalidOperationException("The cell template has no Block");
    // The id equals the index in blocks; undo steps store it and use it to find the cell again.
    block->id = i;
    char name[4];
    std::snprintf(name, sizeof name, "%02d", i);
    cell->SetName(name);
    blocks.push_back(block);
  }
  // Runs after all cells exist, since Init reads the boxes' children; UpdateNumberButtons depends
  // on the lists it fills.
  for (Box* box : Boxes) box->Init();
  for (int i = 0; i < 81; ++i) {
    Block* b = blocks[static_cast<std::size_t>(i)];
    b->rowList.clear();
    b->colList.clear();
    b->boxList.clear();
    // For cell 40 the row runs over 36 to 44 and the column over 4, 13 and so on to 76, the cell
    // itself left out. Both lists come out in ascending order, which Keyboard_Navigate relies on.
    for (int k = 0; k < 9; ++k) {
      int row = (i / 9) * 9 + k;
      int col = (i % 9) + 9 * k;
      if (row != i) b->rowList.push_back(blocks[static_cast<std::size_t>(row)]);
      if (col != i) b->colList.push_back(blocks[static_cast<std::size_t>(col)]);
    }
    // The index of the box's top left cell: for cell 40 it is 3 + 27 = 30, and the offsets then
    // reach 30 to 32, 39 to 41 and 48 to 50.
    const int start = ((i % 9) / 3) * 3 + (i / 27) * 27;
    for (int off : {0, 1, 2, 9, 10, 11, 18, 19, 20}) {
      if (start + off != i) b->boxList.push_back(blocks[static_cast<std::size_t>(start + off)]);
    }
    if (auto* button = b->btn.Get()) {
      button->onClick.RemoveAll();
      button->onClick.Add([this, b] { OnBlockClick(b); });
    }
  }
  // Forces ApplySizing to set the font sizes again, because the new cells still have the
  // template's.
  appliedCell_ = -1;
}

Block* SudokuManager::CurrentSelected() const {
  for (Block* b : blocks) {
    if (b->selected) return b;
  }
  return nullptr;
}

int SudokuManager::CurrentSelectedIndex() const {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i]->selected) return static_cast<int>(i);
  }
  // With nothing selected the result is 0, the same as for the first cell, so use CurrentSelected
  // to tell the two apart.
  return 0;
}

void SudokuManager::DeSelectAll() {
  for (Block* b : blocks) b->selected = false;
}

// Clearing all cells first keeps at most one selected, which CurrentSelected assumes when it
// returns the first match.
void SudokuManager::Select(Block* b) {
  DeSelectAll();
  b->selected = true;
}

void SudokuManager::OnBlockClick(Block* b) {
  // _blockCurr is where keyboard navigation starts from, so it is set together with the selection.
  _blockCurr = b;
  Select(b);
  UpdateAllBlockUI();
  SoftHaptic();
}

void SudokuManager::RedrawCells() {
  for (Block* b : blocks) b->UpdateUI();
}

// Redraws and then looks for the end of the game, so operations that change digits end up here.
// RedrawCells is the variant without the completion check.
void SudokuManager::UpdateAllBlockUI() {
  RedrawCells();
  Data::DataGame* record = Saved();
  // A record whose time is still zero cannot finish, and a finished one cannot finish again.
  if (record && !record->isCompleted && record->time > engine::TimeSpan::Zero() && IsGameCompleted()) {
    // Set before the routine starts: GameOver_Show pauses the game, the pause change leads back
    // into this method, and the flag stops a second ending from being launched.
    record->isCompleted = true;
    StartCoroutine(GameOver_Show());
  }
}

void SudokuManager::OnIsPauseChanged() { UpdateAllBlockUI(); }

// --- Lifecycle -----------------------------------------------------------------------------------

void SudokuManager::Start() {
  // The cells must exist before the subscriptions below, whose handlers redraw them.
  SetupSudokuObjects();
  UpdateUI();
  ThePlayer().OnIsPauseChanged.Add(this, &SudokuManager::OnIsPauseChanged);
  subscribed_ = true;
  if (GameManager::instance) hintsToken_ = GameManager::instance->OnHintsAdded.Add([this] { UpdateUI(); });
  if (auto* themes = UI::ThemeManager::intance) {
    themeToken_ = themes->OnThemeChanged.Add([this](const UI::Theme&) {
      // A theme change alters colours only, so it redraws without the completion check.
      RedrawCells();
      UpdateUI();
    });
  }
}

void SudokuManager::OnDestroy() {
  // Removes the pause handler only if Start added it; an object destroyed before Start has nothing
  // to undo.
  if (subscribed_) ThePlayer().OnIsPauseChanged.Remove(this, &SudokuManager::OnIsPauseChanged);
  subscribed_ = false;
  // The managers may already be gone when the scene is torn down, so each is checked before its
  // handler is removed.
  if (hintsToken_ && GameManager::instance) GameManager::instance->OnHintsAdded.Remove(hintsToken_);
  if (themeToken_ && UI::ThemeManager::intance) UI::ThemeManager::intance->OnThemeChanged.Remove(themeToken_);
  hintsToken_ = themeToken_ = 0;
}

void SudokuManager::Update() {
  // Navigation falls back on blocks[0], so an empty board must not get that far.
  if (!pollKeyboard || blocks.empty()) return;
  Keyboard_Navigate();
  Keyboard_Actions();
  Keyboard_Numbers();
}

// Sizing is checked every frame, but ApplySizing writes only values that differ, so a settled
// board causes no new layout work.
void SudokuManager::LateUpdate() { ApplySizing(); }

void SudokuManager::ApplySizing() {
  auto* board = rt.Get();
  if (!board) return;
  const float w = board->size().x;
  // Before the first layout the width can be zero, which would give negative cell sizes.
  if (w <= 0) return;
  if (board->size().y != w) board->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, w);

  bool vertical;
  if (auto* ui = Core::UI::UICore::curr) {
    vertical = ui->Orientation() == Core::UI::UICore::Orientations::Vertical;
  } else {
    // Without the UI core the screen ratio decides: 1200 by 1000 is 1.2 and counts as vertical,
    // 1600 by 900 is about 1.78 and does not. The height test comes first and prevents a division
    // by zero.
    vertical = engine::Screen::height() <= 0 || static_cast<float>(engine::Screen::width()) / engine::Screen::height() <= 1.32f;
  }
  const float boxGap = vertical ? 5.f : 10.f;
  const float cellGap = vertical ? 2.f : 4.f;
  // Three boxes and two gaps fill the width, and three cells and two gaps fill a box. A vertical
  // board 382 wide gives boxes of (382 - 10) / 3 = 124 and cells of (124 - 4) / 3 = 40.
  const float box = (w - 2 * boxGap) / 3;
  const float cell = (box - 2 * cellGap) / 3;

  auto apply = [](engine::GridLayoutGroup* grid, float side, float gap) {
    if (!grid) return;
    const engine::Vector2 size{side, side}, spacing{gap, gap};
    if (!(grid->cellSize() == size)) grid->SetCellSize(size);
    if (!(grid->spacing() == spacing)) grid->SetSpacing(spacing);
  };
  apply(gridLayout1.Get(), box, boxGap);
  for (auto& g : gridLayout2) apply(g.Get(), cell, cellGap);

  // Fonts follow the cell side: a cell of 40 gets digits of size 24 and notes of 11.2. Remembering
  // the applied side avoids visiting all the labels every frame.
  if (scaleDigitsWithCells && cell != appliedCell_) {
    appliedCell_ = cell;
    for (Block* b : blocks) {
      if (auto* l = b->lbl.Get()) l->SetFontSize(cell * 0.6f);
      for (auto& note : b->hintLbl) {
        if (auto* t = note.Get()) t->SetFontSize(cell * 0.28f);
      }
    }
  }
}

// --- Loading -------------------------------------------------------------------------------------

int SudokuManager::TotalLevels(GameModes mode) const {
  switch (mode) {
    case GameModes::Easy: return totalEasyLevel;
    case GameModes::Medium: return totalMediumLevel;
    case GameModes::Hard: return totalHardLevel;
    case GameModes::Expert: return totalExpertLevel;
    case GameModes::Zorva: return totalZorvaLevel;
  }
  throw engine::ArgumentException(engine::Format("Unknown {0} mode", static_cast<int>(mode)));
}

void SudokuManager::Load_RegularNew(GameModes mode) {
  auto& player = ThePlayer();
  player.GameType = GameTypes::Regular;
  player.ModeRegular = mode;
  // At least 1, so the modulo below never divides by zero when a mode has no levels.
  const int total = std::max(1, TotalLevels(mode));
  // Moves to the next level and wraps round: with 5 levels, 3 is followed by 4 and 4 by 0.
  const int level = (player.LastLoaded() + 1) % total;
  player.SetLastLoaded(level);
  SendEvent(engine::Format("{0}_{1}_start", ModeName(mode), level));
  SaveProfile();
  LoadGame(mode, level, false);
  // The inner LoadGame saved with the record's own mode and level; game_mode and game_level have
  // since been set to the requested ones, and this call copies them into the record.
  SaveSudoku();
}

// Loads the given level from its level file and makes it the last loaded one, so the next new game
// in this mode goes on from there.
void SudokuManager::Load_RegularContinue(GameModes mode, int level) {
  auto& player = ThePlayer();
  player.GameType = GameTypes::Regular;
  player.ModeRegular = mode;
  player.SetLastLoaded(level);
  SendEvent(engine::Format("{0}_{1}_start", ModeName(mode), level));
  LoadGame(mode, level, false);
  SaveSudoku();
}

void SudokuManager::Load_ByTask(engine::DateTime dt, const Tasks::DayConfig& config) {
  SendEvent(engine::Format("daily_{0:yyyyMMdd}_start", dt));
  auto& player = ThePlayer();
  const GameModes mode = config.ModeGet(player.IsDifficulty());
  const int level = config.level;
  // The game type and mode are set before LoadGame, which counts the start on the player's current
  // mode.
  player.GameType = GameTypes::DailyTask;
  player.ModeDaily = mode;
  // Kept for later: RestartGame reloads this level, and the win counts for the day only if the
  // day's configuration still names it.
  player.ModeGet(mode).LevelByTask = level;
  LoadGame(mode, level, false);
}

void SudokuManager::Load_ByPuzzle(const std::string& code, int idx, GameModes mode, int level) {
  SendEvent(engine::Format("puzzle_{0}_{1}_start", code, level));
  auto& player = ThePlayer();
  player.GameType = GameTypes::PuzzleCell;
  player.ModePuzzle = mode;
  // Code and cell index form the key, for example "abc_7". The code has to stay in front, because
  // GameOver_Show counts a puzzle's finished cells by that prefix.
  const std::string key = engine::Format("{0}_{1}", code, idx);
  player.GamePuzzleCellKeyCurr = key;
  auto it = player.GamesPuzzleCell.find(key);
  // A stored game resumes only while it has errors left: 2 of 3 continues, 3 of 3 starts again
  // from the level file. Resuming uses the record overload and so does not count another start.
  if (it != player.GamesPuzzleCell.end() && it->second && it->second->errors < it->second->errorsMax) {
    LoadGame(*it->second, false);
  } else {
    LoadGame(mode, level, false);
  }
}

// Starts a level from its file: counts and saves the start, reads the record and hands it to the
// overload below, which places it on the board.
void SudokuManager::LoadGame(GameModes mode, int level, bool isRestart) {
  auto& player = ThePlayer();
  player.ModeCurr().Started += 1;
  SaveProfile();
  EnableAutoSave();
  const std::string path = Data::LevelFile::ResourceName(mode, level);
  std::string line = engine::Format("[{0}::{1}] {2} level {3}; Path {4}", "SudokuManager", "LoadGame", ModeName(mode),
                                    level, path);
  if (isRestart) line += " RESTART";
  engine::Debug::Log(line);
  const Data::DataGame record = Data::LevelFile::Load(mode, level);
  LoadGame(record, isRestart);
  // Set again after the overload took them from the record, so the requested mode and level win if
  // the file's own values differ.
  game_mode = mode;
  game_level = level;
  EnableAutoSave();
}

void SudokuManager::LoadGame(const Data::DataGame& game, bool isRestart) {
  // Records come from files; a value beyond the digits would later index a cell's nine notes.
  for (std::size_t i = 0; i < game.blocks.size(); ++i) {
    const Data::DataBlock& cell = game.blocks[i];
    // Zero is allowed in num as an empty cell but not in andNum. All cells are checked before
    // anything changes, so a refused record leaves the board and the saved game as they were.
    if (cell.num < 0 || cell.num > 9 || cell.andNum < 1 || cell.andNum > 9) {
      throw engine::ArgumentException(engine::Format("The game record {0} level {1} is refused: cell {2} holds {3} "
                                                     "with solution {4}, not digits",
                                                     ModeName(game.Mode), game.Level, i, cell.num, cell.andNum));
    }
  }
  OnBannerShow.Invoke();
  game_mode = game.Mode;
  game_level = game.Level;
  // The copy is taken first: the caller's record may be the slot's own, which the assignment replaces.
  auto copy = std::make_unique<Data::DataGame>(game);
  // Refers to the heap object itself, so it stays usable after the pointer to it is moved into the
  // game manager.
  const Data::DataGame& placed = *copy;
  GameManager::instance->SetSavedGame(std::move(copy));
  // The shorter of the two lengths bounds the loop, so neither a short record nor a long one is
  // read or written past its end.
  const std::size_t n = std::min(placed.blocks.size(), blocks.size());
  for (std::size_t i = 0; i < n; ++i) blocks[i]->SetDataBlock(placed.blocks[i]);
  OnHeaderInGame.Invoke();
  UpdateUI();
  UpdateAllBlockUI();
  // Old undo steps belong to the previous game and would write its digits into this one.
  stateList.clear();
  UpdateNumberButtons();
  auto& player = ThePlayer();
  if (!player.IsPause()) StartCoroutine(PlayNewGameAnimation());
  if (!player.IsEducated) OnShowEducation.Invoke();
  if (player.IsPause()) player.SetIsPause(false);
  SaveSudoku();
  const bool adsOnStart = GameManager::ParamGet_Bool(GameManager::c_remoteParam_IsAdsOnLevelStart);
  // Restarts skip this ad; ShowAdsOnRestart has its own setting for them.
  const bool showAds = adsOnStart && !isRestart;
  if (showAds) Timer::Schedule(this, 1.0f, [this] { OnInterstitialShow.Invoke(); });
  std::string line = "[SudokuManager::LoadGame] ";
  if (isRestart) line += "RESTART";
  line += engine::Format(" {0}:{1}", ModeName(game_mode), game_level);
  line += engine::Format(" ADS: onStart={0}", adsOnStart ? "True" : "False");
  if (showAds) line += " => Show ADS interstitial";
  engine::Debug::Log(line);
  EnableAutoSave();
}

void SudokuManager::RestartGame() {
  auto& player = ThePlayer();
  // Giving up a game by restarting it ends the current series of wins, whatever the game type.
  player.ModeCurr().WinsSeries_Curr = 0;
  SaveProfile();
  switch (player.GameType) {
    case GameTypes::PuzzleCell:
      SendEvent(engine::Format("puzzle_{0}_{1}_restart", player.GamePuzzleCodeCurr().value_or(""), game_level));
      // Goes through the level file and not through the stored puzzle record, so the player's
      // earlier entries and errors are not resumed.
      LoadGame(player.Mode(), game_level, true);
      break;
    case GameTypes::DailyTask:
      // The date is needed for the event name below, so a daily restart without one stops here.
      if (!player.TaskDateCurr) throw engine::InvalidOperationException("TaskDateCurr date is NULL");
      SendEvent(engine::Format("daily_{0:yyyyMMdd}_restart", *player.TaskDateCurr));
      LoadGame(player.Mode(), player.ModeCurr().LevelByTask, true);
      break;
    case GameTypes::Regular:
      SendEvent(engine::Format("{0}_{1}_restart", ModeName(player.Mode()), player.LastLoaded()));
      LoadGame(player.Mode(), player.LastLoaded(), true);
      break;
    default:
      engine::Debug::LogError(
          engine::Format("Not supported log event for '{0}'", static_cast<int>(player.GameType)));
      // An unsupported type returns before the final save, leaving the game on the board as it is.
      return;
  }
  SaveSudoku();
}

void SudokuManager::ShowAdsOnRestart() {
  const bool onRestart = GameManager::ParamGet_Bool(GameManager::c_remoteParam_IsAdsOnLevelRestart);
  const int period = GameManager::ParamGet_Int(GameManager::c_remoteParam_InterstitialPeriod_Secs);
  // An unset isActionAvailable callback means no ad; otherwise it decides with the configured
  // period, and it is asked only if the setting allows ads on restart.
  const bool show = onRestart && isActionAvailable && isActionAvailable("show_ads", period);
  std::string line = engine::Format(" ADS: onRestart={0}", onRestart ? "True" : "False");
  if (show) {
    OnInterstitialShow.Invoke();
    line += " => Show ADS interstitial";
  }
  engine::Debug::Log(line);
}

// Copies the board into the saved record on each call, while the write to storage goes through
// AutoSave and may be dropped by its interval. The record in memory is therefore current even when
// storage lags behind.
void SudokuManager::SaveSudoku() {
  Data::DataGame* record = Saved();
  if (!record) return;
  record->Mode = game_mode;
  record->Level = game_level;
  // The list is rebuilt from scratch, so its order is the cell index, as LoadGame expects when
  // placing it.
  record->blocks.clear();
  record->blocks.reserve(blocks.size());
  for (Block* b : blocks) record->blocks.push_back(b->DataBlock());
  if (AutoSave::instance) AutoSave::instance->Save();
}

// Uncovers the board row by row with the game paused. Row 0 flashes at once, row 8 after 0.4 s,
// and the pause is lifted at about 0.45 s, while the last covers are still fading.
engine::Routine SudokuManager::PlayNewGameAnimation() {
  auto& player = ThePlayer();
  if (!player.IsPause()) player.SetIsPause(true);
  for (int r = 0; r < 9; ++r) {
    for (int k = 0; k < 9; ++k) BlockAnimUpperBg(r * 9 + k);
    co_await engine::WaitForSeconds(kRowWait);
  }
  // The player is looked up again after the waits instead of using the reference taken before
  // them, and a pause already lifted elsewhere is left alone.
  if (ThePlayer().IsPause()) ThePlayer().SetIsPause(false);
}

void SudokuManager::BlockAnimUpperBg(int index) {
  if (index < 0 || index >= static_cast<int>(blocks.size())) return;
  engine::Image* cover = blocks[static_cast<std::size_t>(index)]->upperBg.Get();
  if (!cover) return;
  // Stops a fade still running on this cover, so two tweens do not drive the same colour.
  engine::Tweens::Kill(cover);
  const UI::Theme& theme = BoardTheme();
  cover->SetEnabled(true);
  cover->SetColor(theme.darkColor);
  // The cell can be destroyed during the fade, so the completion handler holds a weak reference
  // and does nothing if the cover is gone.
  engine::Weak<engine::Image> weak(cover);
  engine::Tweens::ColorTo(cover, theme.boxNormalColor, kFlashSeconds).OnComplete([weak] {
    if (auto* c = weak.Get()) c->SetEnabled(false);
  });
}

// --- Moves ---------------------------------------------------------------------------------------

Data::State& SudokuManager::AddState(int index, int value, const std::array<bool, 9>& hintValue) {
  Data::State state;
  state.AddBlockState(index, value, hintValue);
  stateList.push_back(std::move(state));
  return stateList.back();
}

void SudokuManager::RemovePeerNotes(Block& cell, int digit, Data::State& state) {
  const std::size_t note = static_cast<std::size_t>(digit - 1);
  // A peer in both the row and the box is met twice, but its note is already cleared the second
  // time, so it is recorded once.
  for (const auto* list : {&cell.rowList, &cell.colList, &cell.boxList}) {
    for (Block* peer : *list) {
      if (!peer->hintNum[note]) continue;
      // The peer's notes are stored before the change, so undo brings back all of them.
      state.AddBlockState(peer->id, peer->num, peer->hintNum);
      peer->hintNum[note] = false;
    }
  }
}

void SudokuManager::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip && Core::AudioCore::instance) Core::AudioCore::instance->Play(clip);
}

void SudokuManager::PtsAdd(int pts, bool save) {
  Data::DataGame* record = Saved();
  if (!record) return;
  // The score stops at zero: 3 points with a change of -10 gives 0, not -7.
  const int sum = record->pts + pts;
  record->pts = sum <= 0 ? 0 : sum;
  if (save) SavedGameSave();
  OnPtsChanged.Invoke();
  OnRankUpdate.Invoke();
}

void SudokuManager::SetNumber(int i) {
  Block* cell = CurrentSelected();
  // Given cells and digits outside 1 to 9 are ignored without a sound or an undo step.
  if (!cell || !cell->canEdit || i < 1 || i > 9) return;
  auto& player = ThePlayer();
  if (PencilOn) {
    PlayClip(editNoteClip);
    AddState(cell->id, cell->num, cell->hintNum);
    // Notes and a digit exclude each other: writing a note clears the digit, and the branch below
    // clears the notes when a digit is entered. Entering the same note again removes it.
    cell->num = 0;
    cell->hintNum[static_cast<std::size_t>(i - 1)] = !cell->hintNum[static_cast<std::size_t>(i - 1)];
    SoftHaptic();
  } else if (i != cell->num) {
    PlayClip(editValueClip);
    Data::State& state = AddState(cell->id, cell->num, cell->hintNum);
    cell->num = i;
    cell->hintNum.fill(false);
    // The peers' notes join the step opened above, so one undo restores the digit and all the
    // notes it removed.
    if (player.IsAutoRemoveNotes) RemovePeerNotes(*cell, i, state);
    // Points and errors are counted only with auto-check on; without it a wrong digit goes in with
    // no penalty.
    if (player.IsAutoCheckMistakes) {
      if (i != cell->andNum) {
        // Written with the rest of the move at the end, not a second time in the same frame.
        PtsAdd(Profile::Player::c_pts_NumberIncorrect, false);
        if (Data::DataGame* record = Saved()) {
          record->errors += 1;
          OnErrorsChanged.Invoke();
          // With errorsMax 3, the change from 2 to 3 errors loses the game. The move itself still
          // finishes below, so the losing digit is also saved and drawn.
          if (record->errors >= record->errorsMax) {
            switch (player.GameType) {
              case GameTypes::Regular:
                SendEvent(engine::Format("{0}_{1}_lose", ModeName(player.Mode()), player.LastLoaded()));
                break;
              case GameTypes::PuzzleCell:
                SendEvent(engine::Format("puzzle_{0}_{1}_lose", player.GamePuzzleCodeCurr().value_or(""), game_level));
                break;
              case GameTypes::DailyTask:
                if (player.TaskDateCurr) SendEvent(engine::Format("daily_{0:yyyyMMdd}_lose", *player.TaskDateCurr));
                break;
            }
            OnShowLoseView.Invoke();
          }
        }
        HardHaptic();
      } else {
        PtsAdd(Profile::Player::c_pts_NumberCorrect, false);
        SoftHaptic();
      }
    }
  }
  // The cells go into the record first, because the redraw that follows may detect the completed
  // board and start the ending.
  SaveSudoku();
  UpdateAllBlockUI();
  UpdateNumberButtons();
  SavedGameSave();
}

void SudokuManager::PencilClick() {
  PencilOn = !PencilOn;
  UpdateUI();
  UpdateAllBlockUI();
  PlayClip(PencilOn ? pencilOnClip : pencilOffClip);
  SoftHaptic();
}

void SudokuManager::OnEraserClick() {
  Block* cell = CurrentSelected();
  if (cell && cell->canEdit) {
    // Checked before the digit is cleared, since an empty cell never counts as right input.
    if (cell->IsRightInput()) PtsAdd(-Profile::Player::c_pts_NumberCorrect);
    // The old digit and notes are recorded before they are wiped, which makes erasing undoable.
    AddState(cell->id, cell->num, cell->hintNum);
    cell->num = 0;
    cell->hintNum.fill(false);
    UpdateAllBlockUI();
    UpdateNumberButtons();
    SaveSudoku();
  }
  SoftHaptic();
}

void SudokuManager::OnUndoAction() {
  if (stateList.empty()) {
    SoftHaptic();
    return;
  }
  // The selected cell is judged before the step is taken back, and the restored cell after it, so
  // the score reflects both states.
  if (Block* current = CurrentSelected(); current && current->IsRightInput()) {
    PtsAdd(-Profile::Player::c_pts_NumberCorrect);
  }
  // Copied because the step is still needed after pop_back destroys the original.
  const Data::State step = stateList.back();
  for (const Data::BlockState& entry : step.blockStates) {
    Block* b = blocks[static_cast<std::size_t>(entry.index)];
    b->num = entry.value;
    b->hintNum = entry.hintValue;
  }
  stateList.pop_back();
  // The first entry is the cell the player edited: AddState puts it there before RemovePeerNotes
  // appends the peers. It becomes the selection.
  Block* primary = blocks[static_cast<std::size_t>(step.blockStates.front().index)];
  Select(primary);
  if (primary->IsRightInput()) PtsAdd(Profile::Player::c_pts_NumberCorrect);
  UpdateAllBlockUI();
  SaveSudoku();
  UpdateNumberButtons();
  SoftHaptic();
}

void SudokuManager::UpdateUI() {
  const UI::Theme& theme = BoardTheme();
  if (auto* image = pencilImage.Get()) image->SetColor(PencilOn ? theme.activeButtonColor : theme.textNotesColor);
  if (auto* on = pencilOnText.Get()) {
    if (PencilOn) on->SetColor(theme.activeButtonColor);
    // The two pencil labels are opposites, so exactly one of them is active.
    on->gameObject()->SetActive(PencilOn);
  }
  if (auto* off = pencilOffText.Get()) off->gameObject()->SetActive(!PencilOn);
  const int hints = ThePlayer().Hints;
  // With hints left the badge shows their number; at zero the ad icon takes its place and the old
  // number stays unchanged in the hidden badge.
  if (auto* badge = hintCountObj.Get()) badge->SetActive(hints != 0);
  if (auto* ad = hintAdIconObj.Get()) ad->SetActive(hints == 0);
  if (auto* count = hintCount.Get(); count && hints != 0) count->SetText(std::to_string(hints));
  OnLabelsUpdate.Invoke();
}

// --- Hints and solve -----------------------------------------------------------------------------

void SudokuManager::GetHint() {
  auto& player = ThePlayer();
  // Without hints the request turns into an offer: a rewarded video when online, the no-internet
  // view otherwise. Neither path changes the cell.
  if (player.Hints == 0) {
    const bool online = engine::Reachability::IsReachable();
    engine::Debug::Log(engine::Format("[{0}::{1}] Internet {2}", "SudokuManager", "GetHint",
                                      online ? "ReachableViaLocalAreaNetwork" : "NotReachable"));
    if (online) {
      OnRewardedVideoHint.Invoke();
    } else {
      OnShowNoInternetView.Invoke();
    }
    return;
  }
  Block* cell = CurrentSelected();
  if (player.Hints < 0 || !cell || !cell->canEdit) return;
  // A cell that already holds its solution costs no hint.
  if (cell->num == cell->andNum) return;
  SendEvent(engine::Format("{0}_{1}_use_hint", ModeName(player.Mode()), player.ModeCurr().Level));
  player.Hints -= 1;
  UpdateUI();
  PtsAdd(Profile::Player::c_pts_HintUse);
  // Recorded before the solution is written, so undo can restore the old content. The spent hint
  // is not part of the step and does not come back.
  Data::State& state = AddState(cell->id, cell->num, cell->hintNum);
  cell->num = cell->andNum;
  cell->hintNum.fill(false);
  if (player.IsAutoRemoveNotes) RemovePeerNotes(*cell, cell->num, state);
  SaveSudoku();
  UpdateAllBlockUI();
}

// Fills in every cell except the first unsolved one, so the last move is left to the player. If
// cells 5, 12 and 40 differ from the solution, 12 and 40 are filled and 5 is left. No undo step is
// recorded.
void SudokuManager::Solve() {
  bool leftOne = false;
  for (Block* b : blocks) {
    if (b->num == b->andNum) continue;
    if (!leftOne) {
      leftOne = true;
      continue;
    }
    b->num = b->andNum;
  }
  UpdateAllBlockUI();
  SaveSudoku();
  UpdateNumberButtons();
}

// --- Completion ----------------------------------------------------------------------------------

bool SudokuManager::IsGameCompleted() const {
  if (blocks.size() != 81) return false;
  for (const Block* b : blocks) {
    if (!b->IsRightInput()) return false;
  }
  return true;
}

Tasks::TasksConfig* SudokuManager::CurrentTasksConfig() {
  // A callback set in tasksConfig takes precedence over the game manager's downloader.
  if (tasksConfig) return tasksConfig();
  if (!GameManager::instance) return nullptr;
  auto* downloader = GameManager::instance->TasksConfigDownloader();
  if (!downloader) return nullptr;
  // Reads the configuration from file on first need and keeps it in the downloader, which still
  // owns the object behind the returned pointer.
  if (!downloader->Config()) downloader->SetConfig(downloader->FromFile());
  return downloader->Config().get();
}

// Runs the ending in fixed order: wave over the board, statistics, result by game type, save, then
// the views one after another. It is spread over several frames, so the board can change or be
// destroyed between its waits.
engine::Routine SudokuManager::GameOver_Show() {
  auto& player = ThePlayer();
  if (!player.IsPause()) player.SetIsPause(true);

  // Read before DeSelectAll, which would lose the centre of the wave.
  const int selectedIndex = CurrentSelectedIndex();
  const int c = selectedIndex % 9;
  const int r = selectedIndex / 9;
  DeSelectAll();

  // Rings reach past the edges when the centre is not in the middle, and cells off the board are
  // dropped here. Without the column check, column 9 would flash the first cell of the next row.
  auto flash = [this](int row, int col) {
    if (row >= 0 && row <= 8 && col >= 0 && col <= 8) BlockAnimUpperBg(row * 9 + col);
  };
  // Ring i is the square outline at distance i from the centre. Eight rings around the centre are
  // enough to cover the board even from a corner.
  for (int i = 0; i <= 8; ++i) {
    for (int col = c - i; col <= c + i; ++col) flash(r - i, col);
    for (int col = c - i; col <= c + i; ++col) flash(r + i, col);
    for (int row = r - i; row <= r + i; ++row) flash(row, c - i);
    for (int row = r - i; row <= r + i; ++row) flash(row, c + i);
    co_await engine::WaitForSeconds(kRowWait);
  }

  // The record may leave its slot below (daily and puzzle wins): read what the statistics need now.
  Data::DataGame* record = Saved();
  if (!record) co_return;
  const engine::TimeSpan time = record->time;
  const int errors = record->errors;
  Profile::Mode& mode = player.ModeCurr();
  mode.TimeTotal = mode.TimeTotal + time;
  player.GameLastTime = time;
  // A best time of zero means none has been set yet, so the first win always fills it.
  if (mode.TimeBest == engine::TimeSpan::Zero() || time <= mode.TimeBest) mode.TimeBest = time;
  mode.Completed += 1;
  mode.Wins += 1;
  mode.TimeWins = mode.TimeWins + time;
  SendEvent(engine::Format("win_{0}", player.Wins()));
  mode.WinsSeries_Curr += 1;
  if (mode.WinsSeries_Best <= mode.WinsSeries_Curr) mode.WinsSeries_Best = mode.WinsSeries_Curr;
  if (errors == 0) mode.WinsWoErrors += 1;

  PtsAdd(Profile::Player::c_pts_WinLevel);
  // Read after PtsAdd, so the points for winning count towards the total and the best score.
  const int pts = Saved() ? Saved()->pts : 0;
  mode.PtsTotal += pts;
  OnRankUpdate.Invoke();
  if (mode.PtsGameBest <= pts) mode.PtsGameBest = pts;

  bool cupEarned = false;
  bool puzzleCompleted = false;
  std::string puzzleCode;
  switch (player.GameType) {
    case GameTypes::PuzzleCell: {
      puzzleCode = player.GamePuzzleCodeCurr().value_or("");
      SendEvent(engine::Format("puzzle_{0}_{1}_win", puzzleCode, game_level));
      const std::string key = player.GamePuzzleCellKeyCurr.value_or("");
      auto& done = player.GamesPuzzleCellDone;
      // The key is added only once and before the count below, so this cell is included and
      // replaying it does not raise the number.
      if (std::find(done.begin(), done.end(), key) == done.end()) done.push_back(key);
      auto& puzzles = player.GamesPuzzleDone;
      if (std::find(puzzles.begin(), puzzles.end(), puzzleCode) == puzzles.end()) {
        const auto cells = std::count_if(done.begin(), done.end(),
                                         [&](const std::string& k) { return k.rfind(puzzleCode, 0) == 0; });
        // 24 finished cells leave the puzzle open and the 25th completes it. The search above
        // keeps a puzzle already listed from being completed again.
        if (cells == kPuzzleCells) {
          puzzles.push_back(puzzleCode);
          puzzleCompleted = true;
        }
      }
      // The finished game leaves its slot, so opening the cell again starts from the level file.
      player.GamesPuzzleCell.erase(key);
      break;
    }
    case GameTypes::DailyTask: {
      if (!player.TaskDateCurr) break;
      // A copy, because TaskDateCurr is reset below while the date is still needed.
      const engine::DateTime d = *player.TaskDateCurr;
      SendEvent(engine::Format("daily_{0:yyyyMMdd}_win", d));
      Tasks::TasksConfig* config = CurrentTasksConfig();
      const Tasks::DayConfig* day = config ? Tasks::TasksConfigExtention::GetDay(*config, d) : nullptr;
      // The day is credited only if the configuration still gives it the mode and level that were
      // played.
      if (day && day->ModeGet(player.IsDifficulty()) == player.Mode() && day->level == mode.LevelByTask) {
        auto& tasks = player.TasksDone;
        const bool known = std::any_of(tasks.begin(), tasks.end(), [&](const engine::DateTime& t) { return SameDay(t, d); });
        if (!known) {
          tasks.push_back(d);
          player.TaskDateCurr.reset();
          engine::Debug::Log(engine::Format("(Daily) Task {0:yyyy-MMM-dd} is done", d));
          // CheckMonth expects the last day of the month, as it uses the day number as the month's
          // length: for February 2024 it receives the 29th. The new date is already in the list by
          // then.
          cupEarned = CheckMonth(engine::DateTime(d.Year(), d.Month(), engine::DateTime::DaysInMonth(d.Year(), d.Month())));
        }
        if (player.GamesDaily.erase(d) == 0) {
          engine::Debug::LogError("[SudokuManager::GameOver_Show] Not found current task game for delete");
        }
      }
      break;
    }
    case GameTypes::Regular:
      SendEvent(engine::Format("{0}_{1}_win", ModeName(game_mode), game_level));
      break;
  }

  // Saved before any view opens, so the result is kept if the player leaves during the waits.
  SaveProfile();
  RateGame();
  // A frame apart from the save's: the view's new labels cost a layout pass.
  co_await engine::NextFrame();
  OnLevelCompleteAhead.Invoke();
  co_await engine::WaitForSeconds(0.7);

  OnShowLevelCompleteView.Invoke();
  if (cupEarned) {
    co_await engine::WaitForSeconds(2);
    OnShowTaskCupGotView.Invoke();
    if (!puzzleCompleted) co_return;
    co_await engine::WaitForSeconds(2);
  } else if (puzzleCompleted) {
    // The prize view follows two seconds after the level-complete view, so the two do not open
    // together.
    co_await engine::WaitForSeconds(2);
  } else {
    co_return;
  }
  SendEvent("puzzle_" + puzzleCode + "_prize_open");
  OnShowPuzzleGotView.Invoke(puzzleCode);
}

bool SudokuManager::CheckMonth(engine::DateTime month) {
  auto& player = ThePlayer();
  // The first missing day ends the search with false; the order of TasksDone does not matter.
  for (int day = 1; day <= month.Day(); ++day) {
    const engine::DateTime date(month.Year(), month.Month(), day);
    const bool done = std::any_of(player.TasksDone.begin(), player.TasksDone.end(),
                                  [&](const engine::DateTime& t) { return SameDay(t, date); });
    if (!done) return false;
  }
  SendEvent(engine::Format("daily_{0:yyyyMM}_cup_open", month));
  player.TaskMonthCups.push_back(month);
  engine::Debug::Log(engine::Format("(Daily) All tasks {0:MMM-yyyy} is done. Got cup!", month));
  OnInitTaskCupGotView.Invoke(month);
  return true;
}

void SudokuManager::RateGame() {
  auto& player = ThePlayer();
  const engine::DateTime now = engine::Clock::Now();
  // Without an earlier attempt the date is set one day back, so the difference is exactly one day
  // and passes the test below.
  const engine::DateTime tryDate = player.GameRateTryDate.value_or(now.AddDays(-1));
  const bool due = !player.GameIsRated &&
                   player.Wins() >= GameManager::ParamGet_Int(GameManager::c_remoteParam_RateDialogLaunchGames) &&
                   now - tryDate >= engine::TimeSpan::FromDays(1);
  // Either the rating dialog or the ad is scheduled, not both; the dialog has precedence.
  if (due) {
    Timer::Schedule(this, 0.6f, [this] { OnShowRateDialog.Invoke(); });
  } else if (GameManager::ParamGet_Bool(GameManager::c_remoteParam_IsAdsOnLevelComplete)) {
    Timer::Schedule(this, 0.6f, [this] { OnInterstitialShow.Invoke(); });
  }
}

void SudokuManager::DebugGame() {
  // Enough for the at most 75 cells the loop visits; given and already correct cells use none. The
  // last six cells, 75 to 80, stay untouched.
  ThePlayer().Hints = 100;
  for (int i = 0; i <= 74 && i < static_cast<int>(blocks.size()); ++i) {
    Select(blocks[static_cast<std::size_t>(i)]);
    GetHint();
  }
}

// --- Number pad and keyboard ---------------------------------------------------------------------

void SudokuManager::UpdateNumberButtons() {
  if (!_numberButtons) return;
  const bool hideUsed = ThePlayer().IsHideUsedNumberButtons;
  for (int n = 1; n <= 9; ++n) {
    bool usable = true;
    if (hideUsed) {
      // Starts as false when there are no boxes, so an unbuilt board does not disable all the
      // digits.
      bool everyBox = !Boxes.empty();
      for (Box* box : Boxes) {
        // Only correct placements count. A digit's key is switched off when all boxes have it in
        // its solved position, and switched on again once one of them is erased or undone.
        const bool placed = std::any_of(box->Blocks.begin(), box->Blocks.end(),
                                        [n](const Block* b) { return b->num == n && b->num == b->andNum; });
        if (!placed) {
          everyBox = false;
          break;
        }
      }
      usable = !everyBox;
    }
    if (BoardNumber* key = _numberButtons->Get(n)) key->SetInteractable(usable);
  }
}

void SudokuManager::Keyboard_Navigate() {
  using engine::Input;
  using engine::Key;
  enum class Dir { Left, Up, Down, Right };
  const std::pair<Dir, bool> pressed[] = {
      {Dir::Left, Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A)},
      {Dir::Up, Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::W)},
      {Dir::Down, Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S)},
      {Dir::Right, Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D)},
  };
  for (auto [dir, down] : pressed) {
    if (!down) continue;
    // With no cell chosen yet, the first key press only selects the top left cell and does not
    // move.
    if (!_blockCurr) {
      Block* first = !Boxes.empty() && !Boxes[0]->Blocks.empty() ? Boxes[0]->Blocks[0] : blocks[0];
      OnBlockClick(first);
      continue;
    }
    Block* target = nullptr;
    const int id = _blockCurr->id;
    switch (dir) {
      case Dir::Left:
        // The list is ascending, so the last smaller id is the nearest cell on the left: for cell
        // 40 that is 39. Up works the same way with the column and finds 31.
        for (Block* b : _blockCurr->rowList) {
          if (b->id < id) target = b;
        }
        break;
      case Dir::Up:
        for (Block* b : _blockCurr->colList) {
          if (b->id < id) target = b;
        }
        break;
      case Dir::Down:
        // Here the first larger id is the nearest one, hence the break: 49 below cell 40, and 41
        // for Right.
        for (Block* b : _blockCurr->colList) {
          if (b->id > id) {
            target = b;
            break;
          }
        }
        break;
      case Dir::Right:
        for (Block* b : _blockCurr->rowList) {
          if (b->id > id) {
            target = b;
            break;
          }
        }
        break;
    }
    // At the edge of the board no target is found and the selection stays; it does not wrap round.
    if (target) OnBlockClick(target);
  }
}

void SudokuManager::Keyboard_Actions() {
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::Digit0) || Input::GetKeyDown(Key::Delete) || Input::GetKeyDown(Key::Backspace)) {
    // A subscriber to the action event replaces the direct call, so that it alone decides whether
    // the operation runs. The pencil and hint keys follow the same pattern.
    if (OnActionErase.Empty()) OnEraserClick(); else OnActionErase.Invoke();
  }
  if (Input::GetKeyDown(Key::N)) {
    if (OnActionPencil.Empty()) PencilClick(); else OnActionPencil.Invoke();
  }
  if (Input::GetKeyDown(Key::H)) {
    if (OnActionHint.Empty()) GetHint(); else OnActionHint.Invoke();
  }
}

void SudokuManager::Keyboard_Numbers() {
  using engine::Input;
  using engine::Key;
  for (int n = 1; n <= 9; ++n) {
    // Relies on the key codes from Digit1 to Digit9 being consecutive: n = 3 gives Digit1 + 2.
    if (Input::GetKeyDown(static_cast<Key>(static_cast<int>(Key::Digit1) + n - 1))) SetNumber(n);
  }
}

}  // namespace Marvolt::Sudoku::Board
