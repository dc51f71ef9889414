// The shipped level set: a number of graded puzzles per difficulty made in parallel but deterministically
// from one seed (each level index has its own derived seed), no two alike, ordered by score within each
// difficulty so the level numbers climb gently; written as level files and read back.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/levelgen/generator.h"
#include "tools/levelgen/level_file.h"

namespace levelgen {

struct LevelSetOptions {
  uint64_t seed = 1;
  int per_difficulty = 300;
  int threads = 0;  // 0: one per core
  // Progress lines ("Hard 120/300 ..."), called from the generating threads one at a time.
  std::function<void(const std::string&)> log;
};

using LevelSetPuzzles = std::array<std::vector<GeneratedPuzzle>, kDifficultyCount>;
using LevelSetRecords = std::array<std::vector<LevelRecord>, kDifficultyCount>;

class LevelSet {
 public:
  // Generates the whole set. The result depends on the seed and the count only, not on the threads.
  static LevelSetPuzzles generate(const LevelSetOptions& options);

  // Writes every level file under `root` (root/Easy/Level_0.json ...) and removes level files numbered past
  // the new count. Returns false with the reason in `error` when a file cannot be written.
  static bool write(const std::filesystem::path& root, const LevelSetPuzzles& set,
                    std::string* error = nullptr);

  // Reads Level_0, Level_1, ... of every difficulty until the first missing number, checking each file's
  // form and content (LevelFile::read). Returns false with the first problem in `error`.
  static bool read(const std::filesystem::path& root, LevelSetRecords& out, std::string* error = nullptr);
};

}  // namespace levelgen
