// The level generator's hot paths: solving a fixed set of 1,000 shipped puzzles (the first 200 levels of
// each difficulty) and generating graded puzzles per difficulty, all in puzzles per second on one thread.
// bench/levelgen-vs-qqwing runs this next to Debian's qqwing on the same puzzles.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/levelgen/generator.h"
#include "tools/levelgen/grader.h"
#include "tools/levelgen/level_set.h"
#include "tools/levelgen/solver.h"

namespace {

using namespace levelgen;

const std::vector<Grid>& shipped_sample() {
  static const std::vector<Grid> puzzles = [] {
    LevelSetRecords records;
    std::string error;
    if (!LevelSet::read(std::string(ZORVA_ASSETS_DIR) + "/resources", records, &error)) {
      std::fprintf(stderr, "cannot read the shipped levels: %s\n", error.c_str());
      std::exit(1);
    }
    std::vector<Grid> v;
    for (const auto& d : records) {
      for (size_t i = 0; i < d.size() && i < 200; ++i) v.push_back(d[i].givens);
    }
    if (v.size() != 1000) {
      std::fprintf(stderr, "expected 1000 shipped puzzles, found %zu\n", v.size());
      std::exit(1);
    }
    return v;
  }();
  return puzzles;
}

void BM_SolveShipped(benchmark::State& state) {
  const auto& puzzles = shipped_sample();
  Grid s{};
  for (auto _ : state) {
    for (const Grid& p : puzzles) benchmark::DoNotOptimize(Solver::solve(p, s));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(puzzles.size()));
}
BENCHMARK(BM_SolveShipped)->Unit(benchmark::kMillisecond);

// Solving and proving uniqueness (search until a second solution is ruled out).
void BM_CountSolutionsShipped(benchmark::State& state) {
  const auto& puzzles = shipped_sample();
  for (auto _ : state) {
    for (const Grid& p : puzzles) benchmark::DoNotOptimize(Solver::count_solutions(p, 2));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(puzzles.size()));
}
BENCHMARK(BM_CountSolutionsShipped)->Unit(benchmark::kMillisecond);

void BM_GradeShipped(benchmark::State& state) {
  const auto& puzzles = shipped_sample();
  for (auto _ : state) {
    for (const Grid& p : puzzles) benchmark::DoNotOptimize(Grader::grade(p));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(puzzles.size()));
}
BENCHMARK(BM_GradeShipped)->Unit(benchmark::kMillisecond);

// One graded puzzle per iteration, each from its own seed; the argument is the difficulty (0 Easy .. 4
// Zorva).
void BM_Generate(benchmark::State& state) {
  const auto d = static_cast<Difficulty>(state.range(0));
  uint64_t n = 0;
  for (auto _ : state) {
    auto p = Generator::generate(d, Random::derive(2024, static_cast<uint64_t>(state.range(0)), ++n));
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(difficulty_name(d)));
}
BENCHMARK(BM_Generate)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
