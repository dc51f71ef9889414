// The downloader of the daily configuration: remote parameter "DailyConfigURL", local copy
// "/dailyConfig.json", built-in text resource "dailyConfig".
#pragma once

#include <string>

#include "core/backend/config_downloader.h"
#include "sudoku/tasks/tasks_config.h"

namespace Marvolt::Sudoku::Backend {

class TasksConfigDownloader : public Core::Backend::ConfigDownloader<Tasks::TasksConfig> {
 public:
  std::string Url() const override;
  std::string FilePath() const override;
  std::string AssetName() const override;
  std::string ClassName() const override;
};

}  // namespace Marvolt::Sudoku::Backend
