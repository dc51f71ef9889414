// Shared by the engine text tests: readable gtest output for the text library's value types.
#pragma once

#include <ostream>

#include "engine/text/date_time.h"
#include "engine/text/time_span.h"
#include "engine/text/time_zone.h"

namespace engine {

inline void PrintTo(const TimeSpan& value, std::ostream* os) { *os << value.ToString(); }

inline void PrintTo(const DateTime& value, std::ostream* os) {
  static const char* const kKinds[] = {"Unspecified", "Utc", "Local"};
  *os << value.ToIsoString(TimeZone::Utc()) << " (" << kKinds[static_cast<int>(value.Kind())] << ")";
}

}  // namespace engine
