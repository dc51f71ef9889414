// The downloader of the picture-puzzle configuration: remote parameter "PuzzlesConfigURL", local copy
// "/puzzleConfig.json", built-in text resource "puzzleConfig".
#pragma once

#include <string>

#include "core/backend/config_downloader.h"
#include "sudoku/puzzle/puzzle_list_config.h"

namespace Marvolt::Sudoku::Backend {

class PuzzleConfigDownloader : public Core::Backend::ConfigDownloader<Puzzle::PuzzleListConfig> {
 public:
  std::string Url() const override;
  std::string FilePath() const override;
  std::string AssetName() const override;
  std::string ClassName() const override;
  // The event dates are read in the player's zone.
  TextParser Parser() const override;
};

}  // namespace Marvolt::Sudoku::Backend
