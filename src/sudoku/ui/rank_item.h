// One row of the rank ladder: the points range, the wins it needs and the highlight of the current rank.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sudoku/profile/ranks.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class RankItem : public engine::Component {
 public:
  // Scene values.
  Profile::Ranks _rank = Profile::Ranks::Beginner;
  engine::Weak<engine::Text> _scoreBegin, _scoreEnd, _modeWins, _mode;
  engine::Weak<engine::Graphic> _bg;

  void Init();
};

}  // namespace Marvolt::Sudoku::UI
