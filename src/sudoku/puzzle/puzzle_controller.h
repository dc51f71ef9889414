// The picture-puzzle block of the home tab: the current event's title and countdown, the way into the
// puzzle screen, and the one live puzzle configuration with the choice of the current event.
#pragma once

#include <memory>
#include <string>

#include "core/backend/sprite.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sudoku/puzzle/puzzle_list_config.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::Puzzle {

class PuzzleTimer;
class PuzzleView;

class PuzzleController : public engine::Component {
 public:
  static PuzzleController* instance;

  // Scene values.
  engine::Weak<engine::Image> _image;
  // The block's picture, put on _image when the block starts.
  Core::Backend::Sprite _picture;
  engine::Weak<engine::Text> _title;
  engine::Weak<PuzzleTimer> _timer;
  engine::Weak<engine::Button> _button;
  PuzzleView* _puzzleView = nullptr;
  // Shown in the block's place while no event is current; optional.
  engine::Weak<engine::GameObject> _standIn;

  // Cleared once the launch address has been handled.
  bool isCheckDeepLink = true;

  PuzzleController();
  ~PuzzleController() override;

  // The live configuration: on first read the downloader's, else its best local copy. Throws
  // engine::Exception "Init PuzzleController error" when there is none.
  const std::shared_ptr<PuzzleListConfig>& Config();
  // The first event of the list that is open now and not completed, kept until ReInit; none when no
  // event qualifies (asked again at the next read).
  PuzzleConfig* Puzzle();
  // The configured event of a code. Throws engine::Exception "Not found puzzle '<code>'".
  PuzzleConfig& PuzzleConfigGet(const std::string& puzzleCode);

  void Init();
  void ReInit();
  void OnClick();
  void OnTimeUp();

  void Start() override;
  void OnDestroy() override;

 private:
  void SetShown(bool shown);

  std::shared_ptr<PuzzleListConfig> _config;
  PuzzleConfig* _puzzle = nullptr;
  bool wired_ = false;
};

}  // namespace Marvolt::Sudoku::Puzzle
