// The application's place in the system: data folder, assets, web-build flag, launch address,
// opening an address in the desktop's handler, and quitting.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ApplicationSettings {
  std::string dataPath;    // persistent data folder, without a trailing separator
  std::string assetsPath;  // the folder holding resources/, settings.json, sounds
  bool webBuild = false;
  std::string launchUrl;   // the address the application was opened with, or empty
  std::string systemLocale = "en-US";  // culture code of the desktop's language
  bool openUrlsInDesktop = true;  // false in headless runs and tests: addresses are only recorded
};

class Application {
 public:
  // Main thread; settings of the current engine.
  static void Configure(ApplicationSettings settings);
  static const ApplicationSettings& Settings();

  static const std::string& persistentDataPath();
  static const std::string& assetsPath();
  static bool isWebBuild();
  static const std::string& absoluteURL();
  static const std::string& systemLocale();

  // $XDG_DATA_HOME/sudoku-zorva, or ~/.local/share/sudoku-zorva.
  static std::string DefaultDataPath();
  // The desktop's culture code from LC_ALL / LC_MESSAGES / LANG ("de_DE.UTF-8" -> "de-DE"), "en-US" otherwise.
  static std::string DetectSystemLocale();

  // Opens an http, https or mailto address with xdg-open, passed as one argument (never through a
  // shell). Other addresses are refused with a logged error. Every address is recorded.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedURLs();

  static void Quit();
};

}  // namespace engine
