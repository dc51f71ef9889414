// The level file form: one compact JSON DataGame per level ("Easy/Level_0.json", ...),
// written whole through a temporary file and a rename, and read back with every content rule checked.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/levelgen/difficulty.h"
#include "tools/levelgen/grid.h"

namespace levelgen {

struct LevelRecord {
  Difficulty mode = Difficulty::Easy;
  int level = 0;
  Grid givens{};    // num of the given cells (canEdit false), 0 elsewhere
  Grid solution{};  // andNum of every cell
};

class LevelFile {
 public:
  // Level files larger than this are refused unread (a real one is about 8 KB).
  static constexpr std::uintmax_t kMaxBytes = 64 * 1024;

  // The exact file text: {"Mode":..,"Level":..,"errors":0,"errorsMax":3,"pts":0,"isCompleted":false,
  // "blocks":[81 x {"num":..,"canEdit":..,"andNum":..,"hintNum":[9 x false]}]} with no spaces and no "time".
  static std::string serialize(Difficulty mode, int level, const Grid& givens, const Grid& solution);

  // "<root>/Easy/Level_12.json".
  static std::filesystem::path path(const std::filesystem::path& root, Difficulty mode, int level);

  // Writes `text` to `path` atomically: a temporary file in the same folder, flushed to disk, renamed over
  // the old file. Returns false (and leaves any old file untouched) on failure, with the reason in `error`.
  static bool write_atomic(const std::filesystem::path& path, std::string_view text,
                           std::string* error = nullptr);

  // Parses a level file text and checks the form and the content rules: exactly the keys in
  // order, 81 blocks of nine notes, given cells canEdit false with num == andNum, open cells canEdit true
  // with num 0, andNum a complete valid solution, errors 0, errorsMax 3, pts 0, isCompleted false, no notes
  // set. When `expected_mode`/`expected_level` are given, Mode and Level must equal them. Returns nothing and
  // the first problem in `error` when any rule is broken.
  static std::optional<LevelRecord> parse(std::string_view text, std::string* error = nullptr,
                                          std::optional<Difficulty> expected_mode = std::nullopt,
                                          std::optional<int> expected_level = std::nullopt);

  // Reads and parses a file (refusing files over kMaxBytes).
  static std::optional<LevelRecord> read(const std::filesystem::path& path, std::string* error = nullptr,
                                         std::optional<Difficulty> expected_mode = std::nullopt,
                                         std::optional<int> expected_level = std::nullopt);
};

}  // namespace levelgen
