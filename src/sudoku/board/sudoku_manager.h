// The board controller: builds the 81 cells, starts, restarts and saves games, applies the player's moves
// (digits, notes, eraser, undo, hints, solve), detects completion and runs the game-over sequence, and
// drives the number pad and the keyboard.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/text/date_time.h"
#include "sudoku/data/data_game.h"
#include "sudoku/data/state.h"
#include "sudoku/profile/game_modes.h"

namespace engine {
class AudioClip;
class GameObject;
class Graphic;
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::Tasks {
class DayConfig;
class TasksConfig;
}  // namespace Marvolt::Sudoku::Tasks

namespace Marvolt::Sudoku::Board {

class Block;
class Box;
class Numbers;

class SudokuManager : public engine::Component {
 public:
  static SudokuManager* intance;

  SudokuManager();
  ~SudokuManager() override;

  // --- Cells -------------------------------------------------------------------------------------
  // Scene values: the nine boxes in box order and the cell template (builds one cell with its Block).
  std::vector<Box*> Boxes;
  engine::Template blockTemplate;
  // The 81 cells in index order, built at start.
  std::vector<Block*> blocks;
  engine::Weak<engine::RectTransform> rt;
  engine::Weak<engine::GridLayoutGroup> gridLayout1;
  std::vector<engine::Weak<engine::GridLayoutGroup>> gridLayout2;
  // The cell last chosen by a click or a key; keyboard navigation starts here. Undo leaves it.
  Block* _blockCurr = nullptr;
  // Digits and notes follow the cell size (60 % and 28 % of a cell's side).
  bool scaleDigitsWithCells = true;

  void SetupSudokuObjects();
  Block* CurrentSelected() const;
  int CurrentSelectedIndex() const;
  void DeSelectAll();
  void OnBlockClick(Block* b);
  void UpdateAllBlockUI();
  void OnIsPauseChanged();

  // --- Loading, restart and saving ---------------------------------------------------------------
  int totalEasyLevel = 300;
  int totalMediumLevel = 300;
  int totalHardLevel = 300;
  int totalExpertLevel = 300;
  int totalZorvaLevel = 300;
  Profile::GameModes game_mode = Profile::GameModes::Easy;
  int game_level = 0;
  std::vector<Data::State> stateList;

  int TotalLevels(Profile::GameModes mode) const;
  void Load_RegularNew(Profile::GameModes mode);
  void Load_RegularContinue(Profile::GameModes mode, int level);
  void Load_ByTask(engine::DateTime dt, const Tasks::DayConfig& config);
  void Load_ByPuzzle(const std::string& code, int idx, Profile::GameModes mode, int level);
  // From the level file. A missing or broken file throws after the start was counted.
  void LoadGame(Profile::GameModes mode, int level, bool isRestart);
  // Puts a copy of the record on the board; the copy becomes the saved game of the current type.
  void LoadGame(const Data::DataGame& game, bool isRestart);
  void RestartGame();
  void ShowAdsOnRestart();
  void SaveSudoku();
  engine::Routine PlayNewGameAnimation();
  void BlockAnimUpperBg(int index);

  // --- Moves -------------------------------------------------------------------------------------
  bool PencilOn = false;
  engine::Weak<engine::Image> pencilImage;
  engine::Weak<engine::Graphic> pencilOnText;
  engine::Weak<engine::Graphic> pencilOffText;
  engine::Weak<engine::Text> hintCount;
  engine::Weak<engine::GameObject> hintCountObj;
  engine::Weak<engine::GameObject> hintAdIconObj;
  std::shared_ptr<engine::AudioClip> editNoteClip;
  std::shared_ptr<engine::AudioClip> editValueClip;
  std::shared_ptr<engine::AudioClip> pencilOnClip;
  std::shared_ptr<engine::AudioClip> pencilOffClip;

  void SetNumber(int i);
  void PencilClick();
  void OnEraserClick();
  void OnUndoAction();
  Data::State& AddState(int index, int value, const std::array<bool, 9>& hintValue);
  void UpdateUI();
  // The current game's points: never below 0; the profile is written, unless save is false (a caller
  // that writes it once when it is done).
  void PtsAdd(int pts, bool save = true);

  // --- Hints and solve ---------------------------------------------------------------------------
  void GetHint();
  void Solve();

  // --- Completion --------------------------------------------------------------------------------
  bool IsGameCompleted() const;
  engine::Routine GameOver_Show();
  bool CheckMonth(engine::DateTime month);
  void RateGame();
  void DebugGame();

  // --- Number pad and keyboard -------------------------------------------------------------------
  Numbers* _numberButtons = nullptr;
  // Poll the keyboard every frame (devices with a hardware keyboard).
  bool pollKeyboard = true;

  void UpdateNumberButtons();
  void Keyboard_Navigate();
  void Keyboard_Actions();
  void Keyboard_Numbers();

  // --- Screens and services built elsewhere ------------------------------------------------------
  // The game screen, dialogs and advertising subscribe; with no subscriber nothing is shown.
  engine::Event<> OnShowLoseView;
  engine::Event<> OnShowLevelCompleteView;
  // Raised while the game-over routine waits before showing it, so that the view fills itself then.
  engine::Event<> OnLevelCompleteAhead;
  engine::Event<engine::DateTime> OnInitTaskCupGotView;
  engine::Event<> OnShowTaskCupGotView;
  engine::Event<const std::string&> OnShowPuzzleGotView;
  engine::Event<> OnShowRateDialog;
  engine::Event<> OnShowNoInternetView;
  engine::Event<> OnShowEducation;
  engine::Event<> OnRewardedVideoHint;
  engine::Event<> OnInterstitialShow;
  engine::Event<> OnBannerShow;
  engine::Event<> OnHeaderInGame;
  // The game screen's labels: difficulty, clock, errors and score together, or one of them.
  engine::Event<> OnLabelsUpdate;
  engine::Event<> OnErrorsChanged;
  engine::Event<> OnPtsChanged;
  engine::Event<> OnRankUpdate;
  // The game screen's erase, notes and hint actions (with their sounds). Without a subscriber the
  // keyboard calls the board's own operation.
  engine::Event<> OnActionErase;
  engine::Event<> OnActionPencil;
  engine::Event<> OnActionHint;
  // The daily configuration the calendar holds; when unset, the daily downloader's.
  std::function<Tasks::TasksConfig*()> tasksConfig;
  // The named-action throttle of advertising ("show_ads", period in seconds). Unset: never available.
  std::function<bool(const std::string&, int)> isActionAvailable;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ApplySizing();
  void RemovePeerNotes(Block& cell, int digit, Data::State& state);
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
  void RedrawCells();
  Tasks::TasksConfig* CurrentTasksConfig();
  void Select(Block* b);

  bool subscribed_ = false;
  std::size_t hintsToken_ = 0;
  std::size_t themeToken_ = 0;
  float appliedCell_ = -1;
};

}  // namespace Marvolt::Sudoku::Board
