// ICU does the case mapping: a first character may grow (German sharp s) or need the locale (Turkish i).
#include "components/text_case.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "engine/text/culture.h"

std::string TextCase::UpperFirst(std::string_view text, const engine::Culture& culture) {
  if (text.empty()) return std::string(text);
  int32_t end = 0;
  UChar32 first = 0;
  U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), end, static_cast<int32_t>(text.size()), first);
  if (first < 0) return std::string(text);
  icu::UnicodeString head = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), end));
  head.toUpper(icu::Locale(culture.Name().c_str()));
  std::string out;
  head.toUTF8String(out);
  out.append(text.substr(static_cast<std::size_t>(end)));
  return out;
}
