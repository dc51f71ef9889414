// The nesting limit of JSON read from outside. nlohmann parses any depth without recursion, but copying,
// dumping or comparing a value recurses once per level, so a document of a million '[' would take the
// stack down long after it was read. Every reader of outside JSON checks the text first.
#pragma once

#include <string_view>

namespace engine {

class JsonDepth {
 public:
  // Far above any document the game reads (the profile nests six levels).
  static constexpr int kMaxDepth = 64;

  // The deepest nesting of arrays and objects in the text, not counting brackets inside strings and
  // comments; counting stops once it passes `limit`. Any thread.
  static int Measure(std::string_view text, int limit = kMaxDepth);
  // Throws FormatException when the text nests deeper than maxDepth.
  static void Check(std::string_view text, int maxDepth = kMaxDepth);
};

}  // namespace engine
