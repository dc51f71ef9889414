// The number pad: nine digit keys that send their digit to the board.
#pragma once

#include "engine/core/component.h"

namespace Marvolt::Sudoku::Board {

class BoardNumber;

class Numbers : public engine::Component {
 public:
  // Scene values.
  BoardNumber* _1 = nullptr;
  BoardNumber* _2 = nullptr;
  BoardNumber* _3 = nullptr;
  BoardNumber* _4 = nullptr;
  BoardNumber* _5 = nullptr;
  BoardNumber* _6 = nullptr;
  BoardNumber* _7 = nullptr;
  BoardNumber* _8 = nullptr;
  BoardNumber* _9 = nullptr;

  void OnClick(int number);
  // The key of digit n (1 to 9); any other n throws ArgumentException "Unknown button {n}".
  BoardNumber* Get(int n) const;
  void SetIsShowBg(bool value);

  void Start() override;
};

}  // namespace Marvolt::Sudoku::Board
