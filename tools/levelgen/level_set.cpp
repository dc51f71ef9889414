// Parallel, deterministic generation of the level set.
#include "tools/levelgen/level_set.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "tools/levelgen/canonical.h"

namespace levelgen {

// Builds the puzzles of the whole set on a pool of threads, writes them as numbered files and
// loads such files back. Generation has three passes: workers claim job numbers from a shared
// atomic counter and fill one preallocated slot per job, then a single thread replaces repeats,
// then each difficulty is sorted. A puzzle's seed comes from the master seed, difficulty, index
// and salt, so thread timing cannot change the result. The position after sorting becomes the
// level number on writing, and reading counts up from 0 until a number is missing.
LevelSetPuzzles LevelSet::generate(const LevelSetOptions& options) {
  const int n = options.per_difficulty;
  const int total = n * kDifficultyCount;
  LevelSetPuzzles set;
  for (auto& v : set) v.resize(static_cast<size_t>(n));
  auto seed_of = [&](int d, int i, uint64_t salt) {
    // The index takes the low 32 bits and the salt the high ones, so they cannot overlap: index 5
    // with salt 2 gives 0x200000005.
    return Random::derive(options.seed, static_cast<uint64_t>(d), static_cast<uint64_t>(i) | (salt << 32));
  };
  // Each salt is a fresh stream; a stream that found nothing within its attempts moves on to the next.
  auto make = [&](int d, int i, uint64_t salt) {
    // The first pass tries salts 0, 1000, 2000 and so on, while a remake starting at 1 tries 1,
    // 1001, 2001, so the step of 1000 keeps a retry off the streams of the next few remakes.
    for (;; salt += 1000) {
      if (auto p = Generator::generate(static_cast<Difficulty>(d), seed_of(d, i, salt))) return *p;
    }
  };

  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::mutex log_mutex;
  std::array<std::atomic<int>, kDifficultyCount> done_per{};
  const auto start = std::chrono::steady_clock::now();
  auto worker = [&] {
    for (int job; (job = next++) < total;) {
      // Interleave the difficulties so the slow ones spread over all threads.
      const int d = job % kDifficultyCount;
      const int i = job / kDifficultyCount;
      // This needs no lock: the slot belongs to this job alone, and the vectors got their full
      // size before the threads started, so they never reallocate here.
      set[static_cast<size_t>(d)][static_cast<size_t>(i)] = make(d, i, 0);
      const int k = ++done_per[static_cast<size_t>(d)];
      const int all = ++done;
      if (options.log && (k % 50 == 0 || k == n)) {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        char line[160];
        std::snprintf(line, sizeof line, "%s %d/%d (all %d/%d, %.1f s)",
                      std::string(difficulty_name(static_cast<Difficulty>(d))).c_str(), k, n, all, total, s);
        std::lock_guard lock(log_mutex);
        options.log(line);
      }
    }
  };
  int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 and total may be 0; the outer max still leaves one worker,
  // which then simply finds no job.
  threads = std::max(1, std::min(threads, total));
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();

  // No two alike across the whole set; a repeat is remade from the next salt of its own seed, in index
  // order, so the result stays deterministic.
  std::unordered_set<std::string> seen;
  for (int d = 0; d < kDifficultyCount; ++d) {
    for (int i = 0; i < n; ++i) {
      auto& p = set[static_cast<size_t>(d)][static_cast<size_t>(i)];
      // A failed insert means the key is taken. The condition runs again after each remake, so a
      // replacement that repeats another puzzle is replaced too.
      for (uint64_t salt = 1; !seen.insert(canonical_key(p.givens)).second; ++salt) {
        if (options.log) options.log("remaking a repeated puzzle");
        p = make(d, i, salt);
      }
    }
  }
  for (auto& v : set) {
    std::vector<std::pair<std::pair<int, std::string>, size_t>> order;
    // Pairs compare by score, then by canonical key. Keys are distinct after the pass above, so
    // the index never decides the order and only leads back to the puzzle.
    for (size_t i = 0; i < v.size(); ++i)
      order.push_back({{v[i].grade.score(), canonical_key(v[i].givens)}, i});
    std::sort(order.begin(), order.end());
    std::vector<GeneratedPuzzle> sorted;
    for (const auto& o : order) sorted.push_back(v[o.second]);
    v = std::move(sorted);
  }
  return set;
}

bool LevelSet::write(const std::filesystem::path& root, const LevelSetPuzzles& set, std::string* error) {
  for (int d = 0; d < kDifficultyCount; ++d) {
    const auto mode = static_cast<Difficulty>(d);
    std::error_code ec;
    std::filesystem::create_directories(root / std::string(difficulty_name(mode)), ec);
    if (ec) {
      if (error)
        *error = "cannot create the folder of " + std::string(difficulty_name(mode)) + ": " + ec.message();
      return false;
    }
    const auto& v = set[static_cast<size_t>(d)];
    for (size_t i = 0; i < v.size(); ++i) {
      const int level = static_cast<int>(i);
      if (!LevelFile::write_atomic(LevelFile::path(root, mode, level),
                                   LevelFile::serialize(mode, level, v[i].givens, v[i].solution), error)) {
        return false;
      }
    }
    // read stops at the first missing number, so files left from a larger set would count as
    // levels. Going from 300 levels to 200 removes 200 to 299.
    for (int level = static_cast<int>(v.size());; ++level) {
      const auto stale = LevelFile::path(root, mode, level);
      if (!std::filesystem::exists(stale)) break;
      std::filesystem::remove(stale, ec);
    }
  }
  return true;
}

// A missing folder reads as zero levels and still succeeds. On failure, out keeps what was read so
// far, and later difficulties are not cleared.
bool LevelSet::read(const std::filesystem::path& root, LevelSetRecords& out, std::string* error) {
  for (int d = 0; d < kDifficultyCount; ++d) {
    const auto mode = static_cast<Difficulty>(d);
    auto& v = out[static_cast<size_t>(d)];
    v.clear();
    for (int level = 0;; ++level) {
      const auto path = LevelFile::path(root, mode, level);
      if (!std::filesystem::exists(path)) break;
      auto r = LevelFile::read(path, error, mode, level);
      if (!r) return false;
      v.push_back(*r);
    }
  }
  return true;
}

}  // namespace levelgen
