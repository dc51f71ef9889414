// The level-set report (assets/resources/levels-report.md): per difficulty the number of levels, the
// clue-count range, the score range, the hardest techniques and the share of each technique.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/difficulty.h"
#include "tools/levelgen/grader.h"
#include "tools/levelgen/grid.h"

namespace levelgen {

struct ReportEntry {
  Grid givens{};
  Grade grade;
};

class Report {
 public:
  // Markdown text. `origin` says how the set was made (e.g. "levelgen generate --seed 1 --count 300").
  static std::string render(const std::array<std::vector<ReportEntry>, kDifficultyCount>& set,
                            const std::string& origin);
};

}  // namespace levelgen
