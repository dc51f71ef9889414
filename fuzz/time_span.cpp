// Time spans from the profile: any text either parses or is refused, and what parses writes back to
// a text that parses to the same span.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/exception.h"
#include "engine/text/time_span.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = engine::TimeSpan::TryParse(text);
  try {
    engine::TimeSpan thrown = engine::TimeSpan::Parse(text);
    if (!parsed || *parsed != thrown) std::abort();
  } catch (const engine::FormatException&) {
    if (parsed) std::abort();
  }
  if (parsed) {
    std::string written = parsed->ToString();
    auto again = engine::TimeSpan::TryParse(written);
    if (!again || *again != *parsed) std::abort();
  }
  return 0;
}
