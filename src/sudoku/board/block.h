// One board cell: its content (digit, solution, notes, editability), its peers, and the widgets that
// show it. The cell decides by itself how it looks.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sudoku/data/data_block.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::Board {

class Block : public engine::Component {
 public:
  int num = 0;
  int id = 0;
  bool selected = false;
  bool canEdit = true;
  int andNum = 1;
  std::array<bool, 9> hintNum{};

  // Scene values (the cell template sets them).
  engine::Weak<engine::Image> bg;
  engine::Weak<engine::Image> upperBg;
  engine::Weak<engine::Text> lbl;
  engine::Weak<engine::GameObject> hintParent;
  std::array<engine::Weak<engine::Text>, 9> hintLbl;
  engine::Weak<engine::Button> btn;

  // The other cells of the box, row and column, ascending index. The board owns every cell for the
  // whole run, so plain pointers stay valid.
  std::vector<Block*> boxList;
  std::vector<Block*> rowList;
  std::vector<Block*> colList;

  // A fresh record of the cell; board and record never share notes.
  Data::DataBlock DataBlock() const;
  void SetDataBlock(const Data::DataBlock& value);

  // Filled and equal to some peer (box, then row, then column).
  bool IsWrongInput() const;
  // Filled and in conflict with no peer; the solution plays no part.
  bool IsRightInput() const { return num != 0 && !IsWrongInput(); }

  void UpdateUI();
  void UpdateHint();

  void Start() override;

 private:
  void ShowCover(bool show);
  void ShowNotes(bool show);
};

}  // namespace Marvolt::Sudoku::Board
