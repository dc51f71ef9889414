// Where the picture-puzzle configuration comes from.
#include "sudoku/backend/puzzle_config_downloader.h"

#include "core/game_core.h"

namespace Marvolt::Sudoku::Backend {

std::string PuzzleConfigDownloader::Url() const {
  return Core::GameCore::ParamGet_String("PuzzlesConfigURL");
}
std::string PuzzleConfigDownloader::FilePath() const { return Core::GameCore::FilePath_PuzzleConfig(); }
std::string PuzzleConfigDownloader::AssetName() const { return "puzzleConfig"; }
std::string PuzzleConfigDownloader::ClassName() const { return "PuzzleConfigDownloader"; }

}  // namespace Marvolt::Sudoku::Backend
