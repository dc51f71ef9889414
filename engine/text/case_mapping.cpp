// Case mapping through ICU.
#include "engine/text/case_mapping.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace engine {

std::string ToLowerCase(std::string_view text, std::string_view cultureName) {
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  const std::string locale(cultureName);
  unicode.toLower(locale.empty() ? icu::Locale::getRoot() : icu::Locale(locale.c_str()));
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

}  // namespace engine
