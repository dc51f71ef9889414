// Drag input over the pad.
#include "sudoku/board/number_drag_handler.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "sudoku/board/sudoku_manager.h"

namespace Marvolt::Sudoku::Board {

// Turns pointer positions into digits for the board. Press, drag start and drag all go through
// Track, which uses NumberAt and forwards a digit only when it differs from currentNumber;
// releasing the pointer resets that field.
void NumberDragHandler::Awake() {
  if (!rt) rt = gameObject()->GetComponent<engine::RectTransform>();
}

int NumberDragHandler::NumberAt(engine::Vector2 screenPoint) const {
  auto* rect = rt.Get();
  if (!rect) return -1;
  engine::Vector2 local;
  if (!rect->ScreenPointToLocalPoint(screenPoint, &local)) return -1;
  // Measured from the rectangle's own corner, so the result does not depend on the pivot.
  const engine::Rect r = rect->rect();
  const float x = local.x - r.x;
  const float y = local.y - r.y;
  if (r.w <= 0 || r.h <= 0) return -1;
  if (std::floor(y / r.h) != 0) return -1;
  // With a width of 450 each column is 50 wide, so x = 120 gives floor(2.4) + 1 = 3.
  const int n = static_cast<int>(std::floor(x / (r.w / 9))) + 1;
  return n >= 1 && n <= 9 ? n : -1;
}

void NumberDragHandler::Track(engine::Vector2 screenPoint) {
  const int n = NumberAt(screenPoint);
  // Leaving the surface keeps currentNumber, so coming back into the same column sends nothing.
  if (n < 1 || n == currentNumber) return;
  currentNumber = n;
  if (SudokuManager::intance) SudokuManager::intance->SetNumber(n);
}

void NumberDragHandler::OnPointerDown(engine::PointerEventData& eventData) { Track(eventData.position); }
void NumberDragHandler::OnPointerUp(engine::PointerEventData&) { currentNumber = -1; }
void NumberDragHandler::OnBeginDrag(engine::PointerEventData& eventData) { Track(eventData.position); }
void NumberDragHandler::OnDrag(engine::PointerEventData& eventData) { Track(eventData.position); }
void NumberDragHandler::OnEndDrag(engine::PointerEventData&) {}

}  // namespace Marvolt::Sudoku::Board
