// Markdown rendering of the level-set statistics.
#include "tools/levelgen/report.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace levelgen {
namespace {

// Turns graded levels into one Markdown text: an introduction, a summary table with a row per
// difficulty, then a section per difficulty with its givens and technique statistics. Both loops
// skip empty difficulties, so the divisions and the first and last scores always have data behind
// them. The small helpers format numbers to one decimal and spell out the rule column. Percentages
// are computed in floating point, so 1 of 3 gives 33.3%, and a whole of 0 gives 0.0%.
std::string percent(int part, int whole) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
  return buf;
}

std::string fixed1(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Builds the text from the rule and technique tables, so the report follows a change to either
// without an edit here.
std::string rule_text(Difficulty d) {
  const DifficultyRule& r = difficulty_rule(d);
  std::string tier;
  for (int t = 0; t < kTechniqueCount; ++t) {
    if (technique_tier(static_cast<Technique>(t)) != d) continue;
    if (!tier.empty()) tier += ", ";
    tier += technique_name(static_cast<Technique>(t));
  }
  std::ostringstream s;
  s << "hardest step one of: " << tier;
  // A minimum of 1 is left unsaid, because having the hardest step in this tier already implies
  // one such step.
  if (r.min_tier_steps > 1) s << "; at least " << r.min_tier_steps << " such steps";
  s << "; " << r.min_clues << "-" << r.max_clues << " givens";
  if (r.minimal) s << "; minimal (no symmetric pair of givens can be removed)";
  return s.str();
}

}  // namespace

std::string Report::render(const std::array<std::vector<ReportEntry>, kDifficultyCount>& set,
                           const std::string& origin) {
  std::ostringstream out;
  out << "# Level set report\n\n"
      << "Made by `" << origin
      << "` (tools/levelgen). Every level has exactly one solution and givens symmetric under 180-degree "
         "rotation; no two levels are alike (compared after relabelling digits and turning or mirroring the "
         "board). The grader solves like a person, always with the easiest technique that makes progress; a "
         "level's difficulty is the tier of the hardest technique it needs, and each tier must be needed "
         "often "
         "enough (the rule column). Within a difficulty the levels are ordered by score (the sum of the "
         "technique weights of all steps).\n\n"
      << "| Difficulty | Levels | Givens (min-max, mean) | Score (min-max, median) | Rule |\n"
      << "|---|---|---|---|---|\n";
  for (int d = 0; d < kDifficultyCount; ++d) {
    const auto& v = set[static_cast<size_t>(d)];
    if (v.empty()) continue;
    // The starting values are the opposite extremes of a grid's 81 cells, so the first level
    // replaces them.
    int lo = 81, hi = 0, sum = 0;
    std::vector<int> scores;
    for (const auto& e : v) {
      const int n = count_givens(e.givens);
      lo = std::min(lo, n);
      hi = std::max(hi, n);
      sum += n;
      scores.push_back(e.grade.score());
    }
    // Sorting puts the minimum first, the maximum last and the median in the middle. An even
    // number of scores takes the upper middle one: 10, 20, 30, 40 gives index 2, which is 30.
    std::sort(scores.begin(), scores.end());
    out << "| " << difficulty_name(static_cast<Difficulty>(d)) << " | " << v.size() << " | " << lo << "-"
        << hi << ", " << fixed1(static_cast<double>(sum) / static_cast<double>(v.size())) << " | "
        << scores.front() << "-" << scores.back() << ", " << scores[scores.size() / 2] << " | "
        << rule_text(static_cast<Difficulty>(d)) << " |\n";
  }
  for (int d = 0; d < kDifficultyCount; ++d) {
    const auto& v = set[static_cast<size_t>(d)];
    if (v.empty()) continue;
    const int n = static_cast<int>(v.size());
    std::array<int, kTechniqueCount> puzzles{};
    std::array<int, kTechniqueCount> steps{};
    std::array<int, kTechniqueCount> hardest{};
    // There are 82 counters because the number of givens, 0 to 81 inclusive, is the index.
    std::array<int, 82> clues{};
    int all_steps = 0;
    for (const auto& e : v) {
      ++hardest[static_cast<size_t>(e.grade.hardest)];
      ++clues[static_cast<size_t>(count_givens(e.givens))];
      for (int t = 0; t < kTechniqueCount; ++t) {
        const int c = e.grade.counts[static_cast<size_t>(t)];
        // A level counts once per technique here, while every use counts in steps: a technique
        // used three times in one level adds 1 to puzzles and 3 to steps.
        if (c > 0) ++puzzles[static_cast<size_t>(t)];
        steps[static_cast<size_t>(t)] += c;
        all_steps += c;
      }
    }
    out << "\n## " << difficulty_name(static_cast<Difficulty>(d)) << "\n\nGivens (levels):";
    for (int c = 0; c <= 81; ++c) {
      if (clues[static_cast<size_t>(c)] > 0) out << " " << c << " (" << clues[static_cast<size_t>(c)] << ")";
    }
    out << "\n\n| Technique | Tier | Levels needing it | Share of levels | Steps | Share of steps | Hardest "
           "step of |\n"
        << "|---|---|---|---|---|---|---|\n";
    for (int t = 0; t < kTechniqueCount; ++t) {
      const auto i = static_cast<size_t>(t);
      // Past this test at least one step was counted, so all_steps is above 0 in the share below.
      if (puzzles[i] == 0) continue;
      const auto tech = static_cast<Technique>(t);
      // Shares of levels can add up to more than 100%, since one level may need several
      // techniques; shares of steps divide a single total.
      out << "| " << technique_name(tech) << " | " << difficulty_name(technique_tier(tech)) << " | "
          << puzzles[i] << " | " << percent(puzzles[i], n) << " | " << steps[i] << " | "
          << percent(steps[i], all_steps) << " | " << hardest[i] << " |\n";
    }
  }
  return out.str();
}

}  // namespace levelgen
