// Case changes of display texts by the rules of a culture (Turkish dotted i, Greek accents, ...).
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Culture;
}

class TextCase {
 public:
  // The text with its first character in upper case by the culture's rules ("декабрь 2026" ->
  // "Декабрь 2026"); the rest is unchanged. Invalid UTF-8 is returned as it is.
  static std::string UpperFirst(std::string_view text, const engine::Culture& culture);
};
