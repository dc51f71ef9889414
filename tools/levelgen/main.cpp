// levelgen: makes the shipped level set from a seed, grades or solves one puzzle, and checks or reports on
// a level folder. Run without arguments for the usage.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "tools/levelgen/canonical.h"
#include "tools/levelgen/generator.h"
#include "tools/levelgen/grader.h"
#include "tools/levelgen/level_file.h"
#include "tools/levelgen/level_set.h"
#include "tools/levelgen/report.h"
#include "tools/levelgen/solver.h"

namespace {

using namespace levelgen;

// Runs one subcommand per call: argv[1] picks it, and the remaining words are first parsed into a
// single Args that each command reads as it needs. Puzzle text, difficulty names and numbers are
// validated inside the commands, not by the parser. The folder commands pass through LevelSet, and
// both generating and regrading end in the same report entries for Report::render. Results go to
// standard output, while errors and generation progress go to standard error. The exit code is 0
// for success, 1 for a failed operation or a negative verdict, and 2 for bad usage or malformed
// input.
constexpr const char* kUsage =
    "usage:\n"
    "  levelgen generate [--seed N] [--count N] [--out DIR] [--threads N] [--report FILE]\n"
    "      make COUNT levels per difficulty (default 300) from SEED (default 1) into DIR\n"
    "      (default assets/resources) and write the report (default DIR/levels-report.md)\n"
    "  levelgen grade PUZZLE [--steps]   grade an 81-character puzzle ('.' or '0' for empty cells)\n"
    "  levelgen solve PUZZLE             print the solution and whether it is unique\n"
    "  levelgen make DIFFICULTY [--seed N]  print one generated puzzle\n"
    "  levelgen check [--dir DIR]        check every level file: form, content, uniqueness, repeats\n"
    "  levelgen report [--dir DIR] [--report FILE]  regrade the level files and write the report\n"
    "  levelgen export [--dir DIR] [--count N]  print the first N levels of each difficulty (default all) "
    "as\n"
    "      81-character lines (for other solvers)\n";

// Numbers stay as text until a command converts them. An empty count means the option was not
// given, which lets generate fall back to 300 and export to no limit; an empty report likewise
// selects a path inside the level folder.
struct Args {
  std::vector<std::string> positional;
  std::string seed = "1", count = "", out = "assets/resources", dir = "assets/resources", threads = "0",
              report;
  bool steps = false;
};

// Starts at 2 because argv[1] is the command. All commands share one option list, so an option
// that the chosen command does not use is accepted and ignored.
bool parse_args(int argc, char** argv, Args& a) {
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next word whatever it looks like and advances i past it, so the loop does not see
    // it again. It fails when the option is the last word.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "--seed")
      ok = value(a.seed);
    else if (arg == "--count")
      ok = value(a.count);
    else if (arg == "--out")
      ok = value(a.out);
    else if (arg == "--dir")
      ok = value(a.dir);
    else if (arg == "--threads")
      ok = value(a.threads);
    else if (arg == "--report")
      ok = value(a.report);
    else if (arg == "--steps")
      a.steps = true;
    else if (arg.rfind("--", 0) == 0)
      ok = false;
    else
      a.positional.push_back(arg);
    if (!ok) {
      std::cerr << "levelgen: bad option " << arg << "\n" << kUsage;
      return false;
    }
  }
  return true;
}

// strtoull stops at the first character it cannot use, so end must sit on the terminator: "12x" is
// refused, although out already holds 12. The empty string needs its own test because end is on
// the terminator there too.
bool to_number(const std::string& s, uint64_t& out) {
  char* end = nullptr;
  out = std::strtoull(s.c_str(), &end, 10);
  return !s.empty() && *end == '\0';
}

void print_grade(const Grade& g) {
  std::cout << "difficulty: " << (g.solved ? std::string(difficulty_name(g.difficulty())) : "unsolved")
            << "\n";
  std::cout << "hardest: " << technique_name(g.hardest) << "\nscore: " << g.score()
            << "\nsteps: " << g.steps() << "\n";
  for (int t = 0; t < kTechniqueCount; ++t) {
    if (g.counts[static_cast<size_t>(t)] > 0) {
      std::cout << "  " << technique_name(static_cast<Technique>(t)) << ": "
                << g.counts[static_cast<size_t>(t)] << "\n";
    }
  }
}

// Grades the records in parallel. The job list and the result vectors are complete before a thread
// starts, so workers share only the atomic counter, and each writes to the slot of its own job.
// Results therefore keep the level order whatever the timing.
std::array<std::vector<ReportEntry>, kDifficultyCount> regrade(const LevelSetRecords& records, int threads) {
  std::array<std::vector<ReportEntry>, kDifficultyCount> out;
  std::vector<std::pair<int, size_t>> jobs;
  for (int d = 0; d < kDifficultyCount; ++d) {
    out[static_cast<size_t>(d)].resize(records[static_cast<size_t>(d)].size());
    for (size_t i = 0; i < records[static_cast<size_t>(d)].size(); ++i) jobs.push_back({d, i});
  }
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t j; (j = next++) < jobs.size();) {
      const auto [d, i] = jobs[j];
      const LevelRecord& r = records[static_cast<size_t>(d)][i];
      Grader::Options o;
      // Points into records, which outlives the grading call, so the solution is not copied here.
      o.solution = &r.solution;
      out[static_cast<size_t>(d)][i] = {r.givens, Grader::grade(r.givens, o)};
    }
  };
  std::vector<std::thread> pool;
  // The maximum keeps one worker when the caller passes a hardware_concurrency of 0; without it
  // the entries would stay ungraded.
  for (int t = 0; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  return out;
}

int cmd_generate(const Args& a) {
  uint64_t seed = 0, count = 0, threads = 0;
  const std::string count_text = a.count.empty() ? "300" : a.count;
  if (!to_number(a.seed, seed) || !to_number(count_text, count) || count == 0 ||
      !to_number(a.threads, threads)) {
    std::cerr << kUsage;
    return 2;
  }
  LevelSetOptions o;
  o.seed = seed;
  o.per_difficulty = static_cast<int>(count);
  o.threads = static_cast<int>(threads);
  // Needs no lock of its own: generate holds its mutex around calls from the workers, and the
  // later calls come after they have joined.
  o.log = [](const std::string& line) { std::cerr << line << std::endl; };
  const LevelSetPuzzles set = LevelSet::generate(o);
  std::string error;
  if (!LevelSet::write(a.out, set, &error)) {
    std::cerr << "levelgen: " << error << "\n";
    return 1;
  }
  std::array<std::vector<ReportEntry>, kDifficultyCount> entries;
  for (int d = 0; d < kDifficultyCount; ++d) {
    // The grades made during generation are reused, so nothing is graded twice. The set is already
    // sorted, so the entries follow the level numbers.
    for (const auto& p : set[static_cast<size_t>(d)])
      entries[static_cast<size_t>(d)].push_back({p.givens, p.grade});
  }
  const std::string report_path = a.report.empty() ? a.out + "/levels-report.md" : a.report;
  // Uses count_text rather than a.count, so a default run records "--count 300". The thread count
  // is left out because it does not affect the levels.
  const std::string origin = "levelgen generate --seed " + a.seed + " --count " + count_text;
  if (!LevelFile::write_atomic(report_path, Report::render(entries, origin), &error)) {
    std::cerr << "levelgen: " << error << "\n";
    return 1;
  }
  std::cerr << "wrote " << count * kDifficultyCount << " levels under " << a.out << " and " << report_path
            << "\n";
  return 0;
}

int cmd_grade(const Args& a) {
  // The comma operator prints the message and then yields 2 as the return value; the same form is
  // used for early exits in the commands below.
  if (a.positional.size() != 1) return std::cerr << kUsage, 2;
  const auto g = parse_grid(a.positional[0]);
  if (!g) return std::cerr << "levelgen: a puzzle is 81 characters of 1-9, 0 or .\n", 2;
  // A limit of 2 is enough to tell none, one and several apart, and it ends the search at the
  // second solution.
  const int n = Solver::count_solutions(*g, 2);
  std::cout << "solutions: " << (n == 0 ? "none" : n == 1 ? "one" : "more than one") << "\n";
  if (n == 0) return 1;
  Grader::Options o;
  if (a.steps) {
    o.on_step = [](Technique t, const CandidateBoard& b) {
      std::cout << "  " << technique_name(t) << " -> " << format_grid(b.values()) << "\n";
    };
  }
  print_grade(Grader::grade(*g, o));
  // A puzzle with several solutions is still graded and printed, but the exit code reports it as a
  // failure.
  return n == 1 ? 0 : 1;
}

int cmd_solve(const Args& a) {
  if (a.positional.size() != 1) return std::cerr << kUsage, 2;
  const auto g = parse_grid(a.positional[0]);
  if (!g) return std::cerr << "levelgen: a puzzle is 81 characters of 1-9, 0 or .\n", 2;
  Grid s{};
  // The solver stores only the first solution it finds, so for an ambiguous puzzle the printed
  // grid is one of several.
  const int n = Solver::count_solutions(*g, 2, &s);
  if (n == 0) return std::cout << "no solution\n", 1;
  std::cout << format_grid(s) << "\n" << (n == 1 ? "unique" : "not unique") << "\n";
  return n == 1 ? 0 : 1;
}

int cmd_make(const Args& a) {
  uint64_t seed = 0;
  const auto d = a.positional.size() == 1 ? parse_difficulty(a.positional[0]) : std::nullopt;
  if (!d || !to_number(a.seed, seed)) return std::cerr << kUsage, 2;
  // The seed goes in as it is, not mixed with difficulty and index as in LevelSet::generate, so
  // seed 1 here is not a way to reprint a level of a set made from seed 1. There is also no retry
  // with another salt, so the result can be empty.
  const auto p = Generator::generate(*d, seed);
  if (!p) return std::cerr << "levelgen: nothing found\n", 1;
  std::cout << format_grid(p->givens) << "\n"
            << format_grid(p->solution) << "\nattempts: " << p->attempts << "\n";
  print_grade(p->grade);
  return 0;
}

int cmd_check(const Args& a) {
  LevelSetRecords records;
  std::string error;
  if (!LevelSet::read(a.dir, records, &error)) return std::cerr << "levelgen: " << error << "\n", 1;
  std::unordered_map<std::string, std::string> seen;
  int problems = 0;
  for (int d = 0; d < kDifficultyCount; ++d) {
    const auto mode = static_cast<Difficulty>(d);
    for (const LevelRecord& r : records[static_cast<size_t>(d)]) {
      const std::string name = std::string(difficulty_name(mode)) + "/Level_" + std::to_string(r.level);
      Grid s{};
      // The left side runs first and fills s, so the comparison sees the solver's own solution. It
      // is reached only when that solution is the sole one.
      if (Solver::count_solutions(r.givens, 2, &s) != 1 || s != r.solution) {
        std::cerr << name << ": not exactly one solution equal to andNum\n";
        ++problems;
      }
      if (!is_rotation_symmetric(r.givens)) {
        std::cerr << name << ": givens not symmetric\n";
        ++problems;
      }
      // emplace keeps the existing entry when the key is present, so of three alike levels the
      // second and third are both reported against the first.
      const auto [it, fresh] = seen.emplace(canonical_key(r.givens), name);
      if (!fresh) {
        std::cerr << name << ": same puzzle as " << it->second << "\n";
        ++problems;
      }
    }
    std::cout << difficulty_name(mode) << ": " << records[static_cast<size_t>(d)].size() << " levels\n";
  }
  std::cout << (problems == 0 ? "all levels pass\n" : std::to_string(problems) + " problems\n");
  // Counts failed tests, not levels: one level can add up to three.
  return problems == 0 ? 0 : 1;
}

int cmd_report(const Args& a) {
  LevelSetRecords records;
  std::string error;
  if (!LevelSet::read(a.dir, records, &error)) return std::cerr << "levelgen: " << error << "\n", 1;
  const auto entries = regrade(records, static_cast<int>(std::thread::hardware_concurrency()));
  const std::string out = a.report.empty() ? a.dir + "/levels-report.md" : a.report;
  if (!LevelFile::write_atomic(out, Report::render(entries, "levelgen report --dir " + a.dir), &error)) {
    return std::cerr << "levelgen: " << error << "\n", 1;
  }
  std::cout << "wrote " << out << "\n";
  return 0;
}

int cmd_export(const Args& a) {
  LevelSetRecords records;
  std::string error;
  // With the largest value as the default, i < count holds for each index and all levels are
  // printed. An explicit 0 prints none.
  uint64_t count = UINT64_MAX;
  if (!a.count.empty() && !to_number(a.count, count)) return std::cerr << kUsage, 2;
  if (!LevelSet::read(a.dir, records, &error)) return std::cerr << "levelgen: " << error << "\n", 1;
  for (const auto& v : records) {
    for (size_t i = 0; i < v.size() && i < count; ++i) std::cout << format_grid(v[i].givens) << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return std::cerr << kUsage, 2;
  Args a;
  // Options are parsed before the command is looked up, so a bad option is reported even when the
  // command is unknown too.
  if (!parse_args(argc, argv, a)) return 2;
  const std::string cmd = argv[1];
  if (cmd == "generate") return cmd_generate(a);
  if (cmd == "grade") return cmd_grade(a);
  if (cmd == "solve") return cmd_solve(a);
  if (cmd == "make") return cmd_make(a);
  if (cmd == "check") return cmd_check(a);
  if (cmd == "report") return cmd_report(a);
  if (cmd == "export") return cmd_export(a);
  std::cerr << kUsage;
  return 2;
}
