// Where the picture-puzzle configuration comes from.
#include "sudoku/backend/puzzle_config_downloader.h"

#include "core/game_core.h"
#include "engine/core/clock.h"

namespace Marvolt::Sudoku::Backend {

// Answers what the ConfigDownloader base asks about the picture-puzzle list: where to fetch it,
// where to keep it and how to parse it.
std::string PuzzleConfigDownloader::Url() const {
  return Core::GameCore::ParamGet_String("PuzzlesConfigURL");
}
std::string PuzzleConfigDownloader::FilePath() const { return Core::GameCore::FilePath_PuzzleConfig(); }
std::string PuzzleConfigDownloader::AssetName() const { return "puzzleConfig"; }
std::string PuzzleConfigDownloader::ClassName() const { return "PuzzleConfigDownloader"; }

PuzzleConfigDownloader::TextParser PuzzleConfigDownloader::Parser() const {
  // The zone is captured by value when Parser is called, so the returned function needs nothing
  // from this object later.
  return [zone = engine::Clock::Zone()](std::string_view text) { return Puzzle::PuzzleListConfig::FromJson(text, zone); };
}

}  // namespace Marvolt::Sudoku::Backend
