// The {0} formatter over outside format texts: the first byte picks the culture, the rest is the
// format. Every text is formatted or refused with a FormatException, in every interface culture.
#include <array>
#include <limits>

#include "engine/core/exception.h"
#include "engine/text/composite_format.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::array<engine::Culture, 10> cultures = {
      engine::Culture::Invariant(),        engine::Culture::FromName("en-US"), engine::Culture::FromName("ru-RU"),
      engine::Culture::FromName("es-ES"), engine::Culture::FromName("pt-BR"), engine::Culture::FromName("tr-TR"),
      engine::Culture::FromName("fr-FR"), engine::Culture::FromName("de-DE"), engine::Culture::FromName("vi-VN"),
      engine::Culture::FromName("it-IT")};
  if (size == 0) return 0;
  const engine::Culture& culture = cultures[data[0] % cultures.size()];
  auto format = fuzzing::Text(data + 1, size - 1);
  const engine::DateTime date(2026, 12, 22, 23, 5, 9, 500, engine::DateTimeKind::Utc);
  const engine::TimeSpan span = engine::TimeSpan::FromTicks(-11'223'344'556'677);
  const std::string text = "Zorva";
  try {
    (void)engine::Format(culture, format,
                         {1234567, -3.5, date, span, text, true, std::numeric_limits<uint64_t>::max(), 'x',
                          std::numeric_limits<int64_t>::min(), 0.1f});
  } catch (const engine::FormatException&) {
  }
  return 0;
}
