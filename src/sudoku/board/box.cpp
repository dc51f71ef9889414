// Box membership, read from the object tree.
#include "sudoku/board/box.h"

#include "engine/core/game_object.h"
#include "sudoku/board/block.h"

namespace Marvolt::Sudoku::Board {

// Rebuilds the cell list from the direct children, leaving out those being destroyed and those
// without a Block, so a second call adds no duplicates.
void Box::Init() {
  Blocks.clear();
  engine::GameObject* self = gameObject();
  for (std::size_t i = 0; i < self->ChildCount(); ++i) {
    engine::GameObject* child = self->Child(i);
    if (child->IsDestroying()) continue;
    if (auto* block = child->GetComponent<Block>()) Blocks.push_back(block);
  }
}

}  // namespace Marvolt::Sudoku::Board
