// The script driver's parser: any text gives commands or line-numbered errors, never more commands
// than lines and never a wait beyond the limit.
#include <algorithm>

#include "engine/ui/script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto text = fuzzing::Text(data, size);
  engine::Script script = engine::Script::Parse(text, "fuzz.script");
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  fuzzing::Require(script.commands().size() <= static_cast<std::size_t>(lines));
  for (const auto& command : script.commands()) {
    fuzzing::Require(command.line >= 1 && command.line <= lines);
    fuzzing::Require(command.seconds >= 0 && command.seconds <= engine::Script::kMaxSeconds);
  }
  return 0;
}
