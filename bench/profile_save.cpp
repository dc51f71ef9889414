// Cost of writing the profile (serialising it and replacing the file whole) for a new profile and for a
// heavy one: five years of solved daily challenges, 60 saved daily games and 100 saved puzzle cells.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/file_system.h"
#include "engine/text/time_zone.h"
#include "sudoku/profile/player.h"

namespace {

using Marvolt::Sudoku::Data::DataBlock;
using Marvolt::Sudoku::Data::DataGame;
using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::Profile::Player;

// The function-local static looks the zone up on the first call and hands out the same object
// afterwards, so later iterations measure the profile work and not the lookup.
const engine::TimeZone& Zone() {
  static const engine::TimeZone zone = engine::TimeZone::FromId("Europe/Berlin");
  return zone;
}

// A game in progress on a full board: givens, entries and notes.
std::unique_ptr<DataGame> BusyGame(int seed) {
  // One solved grid, row by row: character i is the answer for cell i, so every game built here
  // has the same solution and differs only in which cells are open or filled.
  static constexpr const char* kSolution =
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
  auto game = std::make_unique<DataGame>();
  game->Mode = static_cast<GameModes>(seed % 5);
  game->Level = seed;
  game->time = engine::TimeSpan(0, seed % 60, seed % 60);
  game->errors = seed % 3;
  game->pts = 10 * seed;
  game->blocks.resize(81);
  for (int i = 0; i < 81; ++i) {
    DataBlock& b = game->blocks[i];
    b.andNum = kSolution[i] - '0';
    // About two thirds of the cells are open. With seed 1, cell 2 gives 15 % 3 = 0 and is a given,
    // while cell 0 gives 1 and can be edited.
    b.canEdit = (i * 7 + seed) % 3 != 0;
    // A given shows its answer; an open cell holds it only where (i + seed) % 4 is 0. With seed 1,
    // cell 3 is open and filled with 6, while cell 0 stays empty at 0.
    b.num = b.canEdit ? ((i + seed) % 4 == 0 ? b.andNum : 0) : b.andNum;
    // Only empty open cells carry notes. Cell 0 with seed 1 sets indexes 1 and 2; when seed is a
    // multiple of 9 both indexes coincide and one note is set.
    if (b.canEdit && b.num == 0) b.hintNum[(i + seed) % 9] = b.hintNum[(i + 2 * seed) % 9] = true;
  }
  return game;
}

std::unique_ptr<Player> HeavyProfile() {
  auto p = std::make_unique<Player>();
  p->OutTime = engine::DateTime(2026, 12, 22, 23, 5, 9, 500, engine::DateTimeKind::Local);
  for (int m = 0; m < 5; ++m) {
    auto& mode = p->ModeGet(static_cast<GameModes>(m));
    mode.Wins = 100 + m;
    mode.PtsTotal = 50000 + m;
    mode.TimeTotal = engine::TimeSpan(3, 4, 5, 6);
  }
  p->GameRegular = BusyGame(1);
  engine::DateTime day(2021, 1, 1);
  // 1,826 days cover 2021 to 2025 including the leap day of 2024, so the last one is 31 December
  // 2025.
  for (int d = 0; d < 5 * 365 + 1; ++d, day = day.AddDays(1)) {
    p->TasksDone.push_back(day);
    // A day whose successor is the first of a month is that month's last day, which gives one cup
    // per month, 60 in all.
    if (day.AddDays(1).Day() == 1) p->TaskMonthCups.push_back(day);
  }
  engine::DateTime recent(2026, 1, 1);
  for (int g = 0; g < 60; ++g) p->GamesDaily[recent.AddDays(g)] = BusyGame(g);
  for (int c = 0; c < 100; ++c) {
    // Splitting c into c / 25 and c % 25 keeps the 100 keys distinct: c = 99 gives
    // "2026event3_24".
    std::string key = "2026event" + std::to_string(c / 25) + "_" + std::to_string(c % 25);
    p->GamesPuzzleCell[key] = BusyGame(c);
    p->GamesPuzzleCellDone.push_back(key);
  }
  for (int s = 0; s < 20; ++s)
    p->SpriteCache.push_back({"https://example.org/puzzles/p" + std::to_string(s) + ".png", s});
  return p;
}

class ProfileFolder {
 public:
  // The process id in the folder name keeps benchmark runs going on at the same time from writing
  // to, or deleting, each other's file.
  ProfileFolder()
      : dir_((std::filesystem::temp_directory_path() / ("zorva-bench-profile-" + std::to_string(::getpid())))
                 .string()) {
    std::filesystem::create_directories(dir_);
  }
  ~ProfileFolder() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Path() const { return dir_ + "/profile.json"; }

 private:
  std::string dir_;
};

void Save(benchmark::State& state, const Player& player) {
  ProfileFolder folder;
  const std::string path = folder.Path();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = player.ToJson(Zone());
    engine::FileSystem::WriteAllText(path, text);
    bytes = text.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  // The last text's size stands for every iteration, since the player is const and stays the same
  // throughout the loop.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The temporary player lives until Save returns, and it is built before the timed loop starts.
void BM_ProfileSave_Fresh(benchmark::State& state) { Save(state, Player()); }
void BM_ProfileSave_Heavy(benchmark::State& state) { Save(state, *HeavyProfile()); }

// The serialising part alone, to tell it from the disk's share.
void BM_ProfileToJson_Heavy(benchmark::State& state) {
  auto player = HeavyProfile();
  for (auto _ : state) benchmark::DoNotOptimize(player->ToJson(Zone()));
}

// Reading the heavy profile back, as the first start of a run does.
void BM_ProfileRead_Heavy(benchmark::State& state) {
  std::string text = HeavyProfile()->ToJson(Zone());
  for (auto _ : state) benchmark::DoNotOptimize(Player::FromJson(text, Zone()));
}

BENCHMARK(BM_ProfileSave_Fresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileSave_Heavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileToJson_Heavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileRead_Heavy)->Unit(benchmark::kMillisecond);

}  // namespace
