// Throttles the profile writes a game asks for: at most one per interval while a game is open.
#pragma once

#include "engine/core/component.h"

namespace Marvolt::Sudoku {

class AutoSave : public engine::Component {
 public:
  static AutoSave* instance;

  AutoSave();
  ~AutoSave() override;

  bool isEnabled() const { return _isEnabled; }
  void SetIsEnabled(bool value) { _isEnabled = value; }
  void Init(int saveInterval) { _autosaveIntervalSecs = saveInterval; }
  // Writes the profile when the interval since the last auto-save has passed; otherwise drops the call.
  void Save();
  void CalculateNewSaveTime();

  int IntervalSecs() const { return _autosaveIntervalSecs; }

 private:
  float _lastSaveTime = 0;
  int _autosaveIntervalSecs = 3;
  bool _isEnabled = false;
};

}  // namespace Marvolt::Sudoku
