// One year of the hall of fame: its twelve month cups, January first, won or not.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Marvolt::Sudoku::Tasks {

class Cup;
class FameHall;

class CupsYear : public engine::Component {
 public:
  // Scene values.
  int _year = 0;
  engine::Weak<engine::Text> _captionText;
  // The hall that made the block: its offline message goes to the picture loader.
  FameHall* _hall = nullptr;

  engine::Event<Cup*> OnClick;

  // The block's Cup children in child order, collected on first use, each relayed to OnClick.
  const std::vector<Cup*>& Cups();
  // Names the twelve months (after a language change too) and draws the configured ones of _year.
  void Init();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCupClick(Cup* cup);
  void OnLanguageChange() { _isPreInited = false; }

  std::vector<Cup*> _cups;
  bool _cupsCollected = false;
  bool _isPreInited = false;
  bool _captionThemed = false;
  bool wired_ = false;
};

}  // namespace Marvolt::Sudoku::Tasks
