// The picture-puzzle screen: the current event's picture under its 25 cells, the title, the countdown
// and, once the event has ended, the closed label. A press on a cell starts or continues its sudoku.
#pragma once

#include <array>
#include <memory>

#include "core/backend/sprite.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "sudoku/puzzle/puzzle_config.h"
#include "sudoku/puzzle/puzzle_list_config.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Marvolt::Core::Backend {
class OfflineMsg;
}

namespace Marvolt::Sudoku::Puzzle {

class PuzzleCellView;
class PuzzleTimer;

class PuzzleView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Text> _title;
  engine::Weak<PuzzleTimer> _timer;
  engine::Weak<engine::Image> _image;
  Core::Backend::Sprite _imageUnknownSprite;
  std::array<engine::Weak<PuzzleCellView>, PuzzleConfig::c_cellsCount> _cells;
  engine::Weak<engine::Text> _eventClosedLabel;
  engine::Weak<Core::Backend::OfflineMsg> _noInternet;
  engine::Weak<engine::Button> _closeButton;
  engine::Weak<engine::CanvasGroup> _canvasGroup;
  // The screen's content, scaled to fit the window in either orientation; optional.
  engine::Weak<engine::RectTransform> _layout;

  // The current event of the home block, or none.
  PuzzleConfig* Puzzle() const;
  // The live configuration of the home block, or none.
  PuzzleListConfig* Config() const;

  void Show();
  void Init();
  void OnClickCell(PuzzleCellView* view);
  void OnTimeUp();
  void OnClose();
  bool IsShown() const;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ShowPicture(const Core::Backend::Sprite& sprite);
  void InitCells();
  void FitLayout();

  bool wired_ = false;
  engine::Vector2 fittedFor_{-1, -1};
};

}  // namespace Marvolt::Sudoku::Puzzle
