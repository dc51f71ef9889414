// The command line of the game binary.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;
  int width = 1080;
  int height = 1920;
  bool sizeGiven = false;
  std::string script;         // scripted driver file (headless)
  std::string screenshotDir;  // where script screenshots go
  std::string dataDir;        // persistent data folder; default under $XDG_DATA_HOME
  std::string assetsDir;      // assets folder; default: the build's source assets
  std::string scene = "game";
  std::string launchUrl;
  bool offline = false;
  std::vector<std::pair<std::string, std::string>> settings;  // --set key=value
  double seconds = 1.0;  // how long a headless run without a script plays
  std::string frameLog;  // where the drawn frames' times are written at exit (bench/ scripts)
  bool help = false;
};

// Parses argv (without the program name). Returns nullopt and sets error for bad input.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error);
std::string AppUsage();

}  // namespace app
