// The solving techniques of the grader, from the easiest to the hardest, with the difficulty tier each one
// belongs to. The grader always uses the easiest technique that makes progress.
#pragma once

#include <array>
#include <string_view>

#include "tools/levelgen/difficulty.h"

namespace levelgen {

enum class Technique : int {
  HiddenSingle,
  NakedSingle,
  LockedCandidates,
  NakedPair,
  HiddenPair,
  XWing,
  NakedTriple,
  HiddenTriple,
  NakedQuad,
  HiddenQuad,
  XYWing,
  XYZWing,
  Swordfish,
  Jellyfish,
  SimpleColouring,
  XChain,
  XYChain,
  AlternatingChain,
  ForcingChain,
  Trial,
};

inline constexpr int kTechniqueCount = 20;

// "Hidden single", "X-Wing", ...
std::string_view technique_name(Technique t);
// The lowest difficulty whose puzzles may need this technique.
Difficulty technique_tier(Technique t);
// Points one use of the technique adds to a puzzle's score (orders levels within a difficulty).
int technique_weight(Technique t);

}  // namespace levelgen
