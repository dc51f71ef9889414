// The board's widget tree, its two layouts, and the demo scene.
#include "scene/board_scene.h"

#include <string>

#include "common/haptics_controller.h"
#include "core/audio_core.h"
#include "core/ui/ui_core.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/display.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "scene/theme_chooser_scene.h"
#include "sudoku/auto_save.h"
#include "sudoku/board/block.h"
#include "sudoku/board/board_number.h"
#include "sudoku/board/board_theme.h"
#include "sudoku/board/box.h"
#include "sudoku/board/hint.h"
#include "sudoku/board/number_drag_handler.h"
#include "sudoku/board/numbers.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"
#include "sudoku/ui/theme_manager.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::GridLayoutGroup;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::UiFactory;
using engine::Vector2;
namespace Board = Marvolt::Sudoku::Board;

// Reference units (1080 x 1920 portrait; the canvas matches the height in landscape).
constexpr float kSideMargin = 15;
constexpr float kPortraitBoardTop = 260;
constexpr float kPadGap = 48;
constexpr float kPortraitKeyHeight = 180;
constexpr float kLandscapeMargin = 80;
// Caps the board on tall canvases: at a height of 1920 the margins alone would allow 1760.
constexpr float kLandscapeBoardMax = 1580;
constexpr float kLandscapeKey = 240;
constexpr float kLandscapeKeyGap = 24;
// Strip of the back plate left visible on each side of the board, which is therefore 10 units
// smaller than the plate both ways.
constexpr float kFrame = 5;

// Builds one cell and hands its parts to the Block component. BuildBoard() installs it as the
// manager's template, so it runs when the manager asks for a cell, and the colours are those of
// the theme at that moment.
GameObject* MakeCell(engine::Scene& scene, GameObject* parent) {
  const auto& theme = Board::BoardTheme();
  GameObject* o = scene.CreateObject("cell", parent);
  RectTransform::Of(o);
  Image* bg = o->AddComponent<Image>();
  bg->SetColor(theme.boxNormalColor);
  auto* button = o->AddComponent<engine::Button>();
  // The target graphic is also the Block's bg, so the button must not tint it by itself.
  button->SetTransition(engine::Selectable::Transition::None);
  button->SetTargetGraphic(bg);

  Text* lbl = UiFactory::CreateText(o, "Num", "", 60, theme.rightNumColor);
  lbl->SetBold(true);
  lbl->SetWrap(false);
  // Lets presses on the digit fall through to bg, the button's graphic; notes and cover are set
  // the same way.
  lbl->SetRaycastTarget(false);

  RectTransform* notes = UiFactory::CreateRect(o, "Hints");
  auto* grid = notes->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  // Nine notes in three columns give a 3 x 3 block.
  grid->SetConstraintCount(3);
  notes->gameObject()->AddComponent<Board::Hint>();

  Image* cover = UiFactory::CreateImage(o, "Cover", theme.boxNormalColor);
  cover->SetRaycastTarget(false);
  cover->SetEnabled(false);

  auto* block = o->AddComponent<Board::Block>();
  block->bg = bg;
  block->upperBg = cover;
  block->lbl = lbl;
  block->hintParent = notes->gameObject();
  block->btn = button;
  for (int k = 0; k < 9; ++k) {
    // Index k holds the note for digit k + 1, and the object is named after the digit. The text
    // starts empty.
    Text* note = UiFactory::CreateText(notes->gameObject(), std::to_string(k + 1), "", 28, theme.hintNumColor);
    note->SetWrap(false);
    note->SetRaycastTarget(false);
    block->hintLbl[static_cast<std::size_t>(k)] = note;
  }
  // The cover paints over digit and notes.
  RectTransform::Of(cover->gameObject())->SetAsLastSibling();
  return o;
}

// Places board, pad and drag surface for the orientation, when the canvas size or orientation changed.
class BoardLayout : public engine::Component {
 public:
  engine::Weak<RectTransform> canvas, back, board, pad, drag;
  engine::Weak<GridLayoutGroup> padGrid;
  Board::Numbers* numbers = nullptr;

  // Polls each frame and returns early unless something changed. All results are computed from the
  // measured size, so running it again gives the same layout.
  void LateUpdate() override {
    auto* c = canvas.Get();
    if (!c || !board || !pad || !back || !padGrid) return;
    const Vector2 size = c->size();
    // Returning before lastSize_ is stored lets a later frame try again, and keeps the division
    // below away from a zero height.
    if (size.x <= 0 || size.y <= 0) return;
    bool vertical;
    if (auto* ui = Marvolt::Core::UI::UICore::curr) {
      // An unknown orientation counts as vertical.
      vertical = ui->Orientation() != Marvolt::Core::UI::UICore::Orientations::Horizontal;
    } else {
      // Without a UICore the same threshold is used as its default _changeAspectRatio.
      vertical = size.x / size.y <= 1.32f;
    }
    if (size == lastSize_ && vertical == lastVertical_) return;
    lastSize_ = size;
    lastVertical_ = vertical;

    if (vertical) {
      // For a width of 1080 the side is 1050, so the plate starts at (15, 260) and the board at
      // (20, 265) with a side of 1040.
      const float side = size.x - 2 * kSideMargin;
      Place(back.Get(), {kSideMargin, kPortraitBoardTop}, {side, side});
      Place(board.Get(), {kSideMargin + kFrame, kPortraitBoardTop + kFrame}, {side - 2 * kFrame, side - 2 * kFrame});
      // With a side of 1050 this is 260 + 1050 + 48 = 1358, and the pad ends at 1538.
      const float padTop = kPortraitBoardTop + side + kPadGap;
      Place(pad.Get(), {kSideMargin, padTop}, {side, kPortraitKeyHeight});
      padGrid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
      padGrid->SetConstraintCount(1);
      // Nine keys without spacing fill the row exactly, 1050 / 9 or about 116.7 each, so the pad
      // has the same extent as the drag surface placed over it.
      padGrid->SetCellSize({side / 9, kPortraitKeyHeight});
      padGrid->SetSpacing({0, 0});
      if (auto* d = drag.Get()) {
        Place(d, {kSideMargin, padTop}, {side, kPortraitKeyHeight});
        d->gameObject()->SetActive(true);
      }
      if (numbers) numbers->SetIsShowBg(false);
    } else {
      // At a height of 1920 this is min(1580, 1760) = 1580, which leaves 170 above and below.
      const float side = std::min(kLandscapeBoardMax, size.y - 2 * kLandscapeMargin);
      const float top = (size.y - side) / 2;
      // Aims to end the board half a margin left of the centre, but never starts it closer than 80
      // to the edge. On a canvas 3413 wide that is 1706.5 - 1580 - 40 = 86.5; at 3000 wide the
      // result would be negative, so 80 is used.
      const float left = std::max(kLandscapeMargin, size.x / 2 - side - kLandscapeMargin / 2);
      Place(back.Get(), {left, top}, {side, side});
      Place(board.Get(), {left + kFrame, top + kFrame}, {side - 2 * kFrame, side - 2 * kFrame});
      // Three keys and two gaps: 720 + 48 = 768.
      const float block = 3 * kLandscapeKey + 2 * kLandscapeKeyGap;
      // Centres the pad in the space right of the board. With left 80, side 1580 and a width of
      // 3000, 572 units remain beside the block, so it starts at 1660 + 286 = 1946.
      const float padLeft = left + side + (size.x - left - side - block) / 2;
      Place(pad.Get(), {padLeft, (size.y - block) / 2}, {block, block});
      padGrid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
      padGrid->SetConstraintCount(3);
      padGrid->SetCellSize({kLandscapeKey, kLandscapeKey});
      padGrid->SetSpacing({kLandscapeKeyGap, kLandscapeKeyGap});
      // Nine columns do not fit a 3 x 3 block: the keys take the presses themselves.
      if (auto* d = drag.Get()) d->gameObject()->SetActive(false);
      if (numbers) numbers->SetIsShowBg(true);
    }
  }

 private:
  // With both anchors and the pivot at zero, the size delta is the size itself and the anchored
  // position is the corner's offset from the parent's corner. Any other anchors would make the
  // same numbers mean something else.
  static void Place(RectTransform* rt, Vector2 topLeft, Vector2 size) {
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(topLeft);
  }
  // Sizes of zero or less are rejected before the comparison, so this start value matches no real
  // size and the first usable frame always lays out.
  Vector2 lastSize_{-1, -1};
  bool lastVertical_ = false;
};

}  // namespace

// Creates plate, board, number pad and drag surface under parent, in that order because later
// siblings paint over earlier ones. Positions are not set here: BoardLayout places the parts once
// the parent has a size.
Board::SudokuManager* BuildBoard(engine::Scene& scene, GameObject* parent) {
  Board::SudokuManager* manager = nullptr;
  scene.Build([&] {
    const auto& theme = Board::BoardTheme();
    // BoardLayout measures this rectangle, which is the given parent's and not necessarily the
    // Canvas object's own; the demo passes its "Game" rectangle.
    RectTransform* canvasRect = RectTransform::Of(parent);

    Image* back = UiFactory::CreateRoundedRect(parent, "BoardBack", theme.boardColor, 12);
    back->SetRaycastTarget(false);
    Image* boardImage = UiFactory::CreateImage(parent, "Board", theme.boardColor);
    boardImage->SetRaycastTarget(false);
    GameObject* board = boardImage->gameObject();
    auto* boxes = board->AddComponent<GridLayoutGroup>();
    boxes->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    boxes->SetConstraintCount(3);
    manager = board->AddComponent<Board::SudokuManager>();
    manager->rt = RectTransform::Of(board);
    manager->gridLayout1 = boxes;
    // Only the way to make a cell is stored here; the boxes are still empty when this function
    // returns.
    manager->blockTemplate = [](engine::Scene& s, GameObject* box) { return MakeCell(s, box); };
    for (int b = 0; b < 9; ++b) {
      std::string boxName = "Box_";
      boxName += static_cast<char>('0' + b);
      Image* boxImage = UiFactory::CreateImage(board, boxName, theme.boardLinesColor);
      boxImage->SetRaycastTarget(false);
      auto* cells = boxImage->gameObject()->AddComponent<GridLayoutGroup>();
      cells->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
      cells->SetConstraintCount(3);
      // Filled in step with Boxes, so index b means the same box in both lists. With three
      // columns, box 5 stands in the second row, third column.
      manager->gridLayout2.push_back(cells);
      manager->Boxes.push_back(boxImage->gameObject()->AddComponent<Board::Box>());
    }

    RectTransform* padRect = UiFactory::CreateRect(parent, "Numbers");
    auto* padGrid = padRect->gameObject()->AddComponent<GridLayoutGroup>();
    auto* numbers = padRect->gameObject()->AddComponent<Board::Numbers>();
    // Addresses of the nine separate members, so that the loop can fill them by index: slots[n -
    // 1] receives the key for digit n.
    Board::BoardNumber** slots[9] = {&numbers->_1, &numbers->_2, &numbers->_3, &numbers->_4, &numbers->_5,
                                     &numbers->_6, &numbers->_7, &numbers->_8, &numbers->_9};
    for (int n = 1; n <= 9; ++n) {
      std::string keyName = "_";
      keyName += static_cast<char>('0' + n);
      RectTransform* keyRect = UiFactory::CreateRect(padRect->gameObject(), keyName);
      GameObject* key = keyRect->gameObject();
      Image* keyBg = UiFactory::CreateRoundedRect(key, "Bg", theme.basicButtonColor, 24);
      auto* button = key->AddComponent<engine::Button>();
      button->SetTransition(engine::Selectable::Transition::ColorTint);
      Text* digit = UiFactory::CreateText(key, "Digit", std::to_string(n), 96, theme.activeButtonColor);
      digit->SetBold(true);
      digit->SetWrap(false);
      auto* boardNumber = key->AddComponent<Board::BoardNumber>();
      boardNumber->_button = button;
      boardNumber->_bg = keyBg;
      boardNumber->_affectedGraphics.push_back(digit);
      *slots[n - 1] = boardNumber;
    }
    manager->_numberButtons = numbers;

    // Fully transparent but still a raycast target, unlike the other images here, so that it can
    // receive the presses. Being created after the pad, it lies above the keys.
    Image* dragSurface = UiFactory::CreateImage(parent, "NumberDrag", Color{0, 0, 0, 0});
    dragSurface->gameObject()->AddComponent<Board::NumberDragHandler>();

    manager->editNoteClip = engine::AudioClip::TryLoad("note_entry");
    manager->editValueClip = engine::AudioClip::TryLoad("value_entry");
    manager->pencilOnClip = engine::AudioClip::TryLoad("notes_on");
    manager->pencilOffClip = engine::AudioClip::TryLoad("notes_off");

    // Added last, when all the parts it places exist; its references are weak and LateUpdate()
    // does nothing while a required one is missing.
    auto* layout = board->AddComponent<BoardLayout>();
    layout->canvas = canvasRect;
    layout->back = RectTransform::Of(back->gameObject());
    layout->board = RectTransform::Of(board);
    layout->pad = padRect;
    layout->drag = RectTransform::Of(dragSurface->gameObject());
    layout->padGrid = padGrid;
    layout->numbers = numbers;
  });
  return manager;
}

namespace {

// Puts Easy level 0 on the board once its cells exist, runs a one-second clock (the game screen's job
// in the full game) and toggles the pause with P.
class BoardDemo : public engine::Component {
 public:
  void Start() override { StartCoroutine(LoadWhenReady()); }
  void Update() override {
    auto& player = Marvolt::Sudoku::GameManager::Player();
    // Read before the pause check below, otherwise P could pause the game but not resume it.
    if (engine::Input::GetKeyDown(engine::Key::P)) player.SetIsPause(!player.IsPause());
    // tick_ is kept during a pause, so a started second continues afterwards.
    if (!loaded_ || player.IsPause()) return;
    tick_ += engine::Time::deltaTime();
    if (tick_ < 1) return;
    tick_ = 0;
    // Without a saved game there is no record to count on, and the second is dropped.
    if (auto* record = Marvolt::Sudoku::GameManager::instance->SavedGame()) {
      record->time = record->time + engine::TimeSpan::FromSeconds(1);
      // The next move's redraw sees the time and may complete the game.
    }
  }

 private:
  engine::Routine LoadWhenReady() {
    // The cells come from the manager's template and not from BuildBoard(), so the load is held
    // back two frames for them to appear.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    auto& player = Marvolt::Sudoku::GameManager::Player();
    player.IsEducated = true;
    if (auto* board = Board::SudokuManager::intance) board->Load_RegularContinue(Marvolt::Sudoku::Profile::GameModes::Easy, 0);
    // Set even when there is no board, so the clock in Update() starts either way.
    loaded_ = true;
  }
  bool loaded_ = false;
  double tick_ = 0;
};

}  // namespace

// Assembles the demo from the controller objects up to the board. The order matters: the theme
// choice comes before everything coloured by BoardTheme(), and the background before "Game", so
// that it lies behind the board.
void BuildBoardDemoScene(engine::Scene& scene) {
  scene.Build([&] {
    GameObject* controller = scene.CreateObject("GameManager");
    controller->AddComponent<Marvolt::Sudoku::GameManager>();
    controller->AddComponent<Marvolt::Sudoku::AutoSave>();
    controller->AddComponent<Marvolt::Common::HapticsController>();
    controller->AddComponent<BoardDemo>();
    Marvolt::Core::AddAudioCore(scene.CreateObject("Audio"));

    engine::Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    // BoardLayout finds this component through UICore::curr and takes the orientation from it.
    canvas->gameObject()->AddComponent<Marvolt::Core::UI::UICore>();
    // The stored theme is chosen before the board is built, so that the cells and the pad take its colours.
    auto* themes = BuildThemeChooser(scene, canvas->gameObject());
    if (themes && !themes->themeToggles.empty()) {
      const int stored = engine::Prefs::GetInt(Marvolt::Sudoku::UI::ThemeManager::c_selectedThemeKey, 0);
      // A stored index outside the list falls back to the first theme: with four toggles, both -1
      // and 7 give 0. The sign is tested first, because -1 cast to size_t would be a huge number.
      const std::size_t index = stored >= 0 && static_cast<std::size_t>(stored) < themes->themeToggles.size()
                                    ? static_cast<std::size_t>(stored) : 0;
      // Changes the toggle's state without running its listeners; the board that a theme change
      // would recolour does not exist yet.
      if (auto* toggle = themes->themeToggles[index].Get()) toggle->SetIsOnWithoutNotify(true);
    }
    engine::Display::Current().clearColor = Board::BoardTheme().bgColor;
    Image* background = UiFactory::CreateImage(canvas->gameObject(), "Background", Board::BoardTheme().bgColor);
    background->SetRaycastTarget(false);
    if (themes) themes->BackgroundElements.push_back(background);
    RectTransform* game = UiFactory::CreateRect(canvas->gameObject(), "Game");
    BuildBoard(scene, game->gameObject());
  });
}

}  // namespace scene
