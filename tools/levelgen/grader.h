// The grader solves a puzzle the way a person does: one step at a time, always with the easiest technique
// of technique.h that makes progress. The hardest technique it needed and how often the puzzle needs each
// tier decide the difficulty.
#pragma once

#include <array>
#include <functional>

#include "tools/levelgen/candidate_board.h"
#include "tools/levelgen/difficulty.h"
#include "tools/levelgen/grid.h"
#include "tools/levelgen/technique.h"

namespace levelgen {

struct Grade {
  // Solved to the end (with the techniques allowed).
  bool solved = false;
  // Stopped because the next step needed a technique above the allowed ones.
  bool capped = false;
  Technique hardest = Technique::HiddenSingle;
  std::array<int, kTechniqueCount> counts{};

  int uses(Technique t) const { return counts[static_cast<size_t>(t)]; }
  Difficulty difficulty() const { return technique_tier(hardest); }
  // Steps taken with techniques of the given tier.
  int tier_steps(Difficulty tier) const;
  int steps() const;
  // Sum of the technique weights of all steps.
  int score() const;
};

class Grader {
 public:
  struct Options {
    // The hardest technique the grader may use; it stops with `capped` when that is not enough.
    Technique max = Technique::Trial;
    // The solution, which Trial needs; found with the solver when absent.
    const Grid* solution = nullptr;
    // Called after every step with the technique and the board after it.
    std::function<void(Technique, const CandidateBoard&)> on_step;
  };

  // Grades with every technique up to the hardest of tier `cap`. A puzzle that the logical techniques
  // (everything but Trial) solve has exactly one solution. Thread-safe.
  static Grade grade(const Grid& givens, Difficulty cap = Difficulty::Zorva);
  static Grade grade(const Grid& givens, const Options& options);

  // One step of technique `t` on `board`: true when it placed a digit or removed a candidate. Trial needs
  // `solution`. Exposed so tests can check each technique on a prepared pattern.
  static bool apply(Technique t, CandidateBoard& board, const Grid* solution = nullptr);

  // The hardest technique of a tier.
  static Technique last_of_tier(Difficulty tier);

  // True when the grade fits the difficulty: its hardest technique is of that tier and the tier's
  // techniques are needed at least as often as the difficulty's rule asks.
  static bool meets(const Grade& grade, Difficulty difficulty);
};

}  // namespace levelgen
