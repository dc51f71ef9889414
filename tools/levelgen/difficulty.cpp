// Names and rules of the difficulties.
#include "tools/levelgen/difficulty.h"

#include <cctype>
#include <string>

namespace levelgen {
namespace {

constexpr std::array<std::string_view, kDifficultyCount> kNames = {"Easy", "Medium", "Hard", "Expert",
                                                                   "Zorva"};

// Clue ranges: Easy leaves many givens so singles carry the whole game; Medium removes givens until locked
// candidates or pairs become necessary. Hard puzzles are minimal puzzles with at most one symmetric pair of
// givens given back, and Expert and Zorva are minimal, so their clue counts follow from minimality (a
// symmetric minimal puzzle has 22 to 32 givens almost always).
constexpr std::array<DifficultyRule, kDifficultyCount> kRules = {{
    {36, 45, 0, false},
    {30, 35, 2, false},
    {24, 32, 1, false},
    {22, 32, 2, true},
    {20, 32, 2, true},
}};

}  // namespace

std::string_view difficulty_name(Difficulty d) { return kNames[static_cast<size_t>(d)]; }

std::optional<Difficulty> parse_difficulty(std::string_view text) {
  std::string lower;
  for (char ch : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (int i = 0; i < kDifficultyCount; ++i) {
    std::string name;
    for (char ch : kNames[static_cast<size_t>(i)])
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == name || lower == std::to_string(i)) return static_cast<Difficulty>(i);
  }
  return std::nullopt;
}

const DifficultyRule& difficulty_rule(Difficulty d) { return kRules[static_cast<size_t>(d)]; }

}  // namespace levelgen
