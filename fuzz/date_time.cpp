// Date-times of the profile and the configurations: Parse and TryParse agree, and a UTC or unspecified
// value writes back to a text that reads to the same instant and kind.
#include "engine/core/exception.h"
#include "engine/text/date_time.h"
#include "engine/text/time_zone.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::TimeZone utc = engine::TimeZone::Utc();
  static const engine::TimeZone berlin = engine::TimeZone::FromId("Europe/Berlin");
  auto text = fuzzing::Text(data, size);
  (void)engine::DateTime::TryParseIso(text, berlin);
  auto parsed = engine::DateTime::TryParseIso(text, utc);
  try {
    engine::DateTime thrown = engine::DateTime::ParseIso(text, utc);
    fuzzing::Require(parsed && parsed->Ticks() == thrown.Ticks() && parsed->Kind() == thrown.Kind());
  } catch (const engine::FormatException&) {
    fuzzing::Require(!parsed);
  }
  if (parsed) {
    auto again = engine::DateTime::TryParseIso(parsed->ToIsoString(utc), utc);
    fuzzing::Require(again && again->Ticks() == parsed->Ticks() && again->Kind() == parsed->Kind());
  }
  return 0;
}
