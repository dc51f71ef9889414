// The five difficulties of the game (the game's GameModes) with their folder names and the rules the
// shipped set follows for each: the clue-count range and how often the difficulty's own techniques must be
// needed.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace levelgen {

enum class Difficulty : int { Easy = 0, Medium = 1, Hard = 2, Expert = 3, Zorva = 4 };

inline constexpr int kDifficultyCount = 5;
inline constexpr std::array<Difficulty, kDifficultyCount> kAllDifficulties = {
    Difficulty::Easy, Difficulty::Medium, Difficulty::Hard, Difficulty::Expert, Difficulty::Zorva};

struct DifficultyRule {
  int min_clues;
  int max_clues;
  // Steps of this difficulty's own tier that a puzzle must need (the "how often" half of the rating).
  int min_tier_steps;
  // Expert and Zorva puzzles are minimal: no symmetric pair of givens can go without losing uniqueness.
  bool minimal;
};

// "Easy", "Medium", ... (the level folder names).
std::string_view difficulty_name(Difficulty d);
// Case-insensitive parse of a name or of the number 0..4.
std::optional<Difficulty> parse_difficulty(std::string_view text);
const DifficultyRule& difficulty_rule(Difficulty d);

}  // namespace levelgen
