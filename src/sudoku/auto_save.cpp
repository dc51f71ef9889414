// The auto-save throttle.
#include "sudoku/auto_save.h"

#include "engine/core/time.h"
#include "sudoku/game_manager.h"

namespace Marvolt::Sudoku {

// Save passes a request on to GameManager only while enabled and once the clock is past
// _lastSaveTime.
AutoSave* AutoSave::instance = nullptr;

AutoSave::AutoSave() { instance = this; }

AutoSave::~AutoSave() {
  if (instance == this) instance = nullptr;
}

void AutoSave::Save() {
  if (_lastSaveTime >= engine::Time::time() || !_isEnabled) return;
  CalculateNewSaveTime();
  GameManager::instance->UserSave(true);
}

void AutoSave::CalculateNewSaveTime() {
  // Stores a deadline, not a past time: at 10 s with a 3 s interval, calls are dropped through 13
  // s.
  _lastSaveTime = static_cast<float>(engine::Time::time()) + static_cast<float>(_autosaveIntervalSecs);
}

}  // namespace Marvolt::Sudoku
