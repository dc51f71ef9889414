// Runs the real game binary to its end, for end-to-end tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace testing_support {

struct GameOutcome {
  int exitCode;        // -1 when the process did not exit normally in time
  std::string output;  // stdout and stderr together
};

// `arguments` are split at spaces (no shell is involved, so they hold no spaces themselves).
inline GameOutcome RunGame(const std::string& arguments, double seconds = 120) {
  std::vector<std::string> args;
  std::istringstream words(arguments);
  for (std::string word; words >> word;) args.push_back(word);
  static int runs = 0;
  const std::string log =
      (std::filesystem::temp_directory_path() /
       ("zorva-game-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".log"))
          .string();
  ChildProcess game(ZORVA_BINARY, args, log);
  GameOutcome outcome{game.Wait(seconds), game.Output()};
  std::filesystem::remove(log);
  return outcome;
}

// An empty folder of its own for this process and name.
inline std::filesystem::path TempDir(const std::string& name) {
  auto dir =
      std::filesystem::temp_directory_path() / ("zorva-e2e-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace testing_support
