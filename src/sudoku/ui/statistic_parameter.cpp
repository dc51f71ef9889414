// A labelled statistics value.
#include "sudoku/ui/statistic_parameter.h"

#include "engine/ui/text.h"

namespace Marvolt::Sudoku::UI {

// Reads and writes the text of one label; with the label gone, Value returns an empty string and
// SetValue does nothing.
std::string StatisticParameter::Value() const {
  auto* label = _value.Get();
  return label ? label->text() : std::string();
}

void StatisticParameter::SetValue(const std::string& value) {
  if (auto* label = _value.Get()) label->SetText(value);
}

}  // namespace Marvolt::Sudoku::UI
