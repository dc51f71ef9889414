// One value of the statistics tab; its caption is part of the scene.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Marvolt::Sudoku::UI {

class StatisticParameter : public engine::Component {
 public:
  // Scene value.
  engine::Weak<engine::Text> _value;

  std::string Value() const;
  void SetValue(const std::string& value);
};

}  // namespace Marvolt::Sudoku::UI
