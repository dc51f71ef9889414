// Where the daily configuration comes from.
#include "sudoku/backend/tasks_config_downloader.h"

#include "core/game_core.h"

namespace Marvolt::Sudoku::Backend {

// Supplies the ConfigDownloader base with the address, local path, built-in resource name and
// class name of the daily configuration; no parser of its own is given here.
std::string TasksConfigDownloader::Url() const { return Core::GameCore::ParamGet_String("DailyConfigURL"); }
std::string TasksConfigDownloader::FilePath() const { return Core::GameCore::FilePath_DailyConfig(); }
std::string TasksConfigDownloader::AssetName() const { return "dailyConfig"; }
std::string TasksConfigDownloader::ClassName() const { return "TasksConfigDownloader"; }

}  // namespace Marvolt::Sudoku::Backend
