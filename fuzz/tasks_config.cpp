// The daily configuration as the downloader reads it: parse, then the calendar rules.
#include "engine/core/exception.h"
#include "fuzz_support.h"
#include "sudoku/tasks/tasks_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    if (auto config = Marvolt::Sudoku::Tasks::TasksConfig::FromJson(fuzzing::Text(data, size))) {
      config->Validate();
      (void)config->GetYears();
    }
  } catch (const engine::FormatException&) {
  }
  return 0;
}
