// Zone files (TZif) and TZ rule strings: any bytes are either refused with ArgumentException or read
// into rules whose offsets stay within the range a zone file allows, at any instant and local time.
#include <string>

#include "engine/core/exception.h"
#include "engine/text/tzif.h"
#include "fuzz_support.h"

namespace {

void Probe(const engine::tzif::ZoneRules& rules) {
  for (int64_t t : {int64_t{-62135596800}, int64_t{-2208988800}, int64_t{0}, int64_t{1900000000},
                    int64_t{4102444800}, int64_t{253402300799}, INT64_MIN, INT64_MAX}) {
    const int32_t at = rules.AtUtc(t).offset;
    const int32_t local = rules.OffsetAtLocal(t);
    fuzzing::Require(at >= -89999 && at <= 93599 && local >= -89999 && local <= 93599);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = fuzzing::Text(data, size);
  try {
    Probe(engine::tzif::ParseTzif(bytes));
  } catch (const engine::ArgumentException&) {
  }
  if (const auto rule = engine::tzif::ParsePosixRule(bytes)) Probe(engine::tzif::RulesOf(*rule));
  return 0;
}
