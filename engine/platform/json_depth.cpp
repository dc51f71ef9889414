// A lexical scan: strings (with escapes) and comments are skipped, brackets counted.
#include "engine/platform/json_depth.h"

#include <string>

#include "engine/core/exception.h"

namespace engine {

// One pass over the raw bytes tracks the current and the greatest bracket depth, and Check turns a
// result above its maximum into an exception. Nothing is parsed, so malformed text is measured
// too.
int JsonDepth::Measure(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // The character after a backslash is skipped with it, so an escaped quote does not end the
        // string.
        if (text[i] == '\\') ++i;
      }
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string_view::npos) break;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string_view::npos) break;
      ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // One level past the limit already settles Check's comparison.
      if (deepest > limit) break;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

void JsonDepth::Check(std::string_view text, int maxDepth) {
  if (Measure(text, maxDepth) > maxDepth) {
    throw FormatException("JSON nested deeper than " + std::to_string(maxDepth) + " levels is refused");
  }
}

}  // namespace engine
