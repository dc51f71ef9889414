// The game binary end to end: a script taps New game, enters a digit, pauses and resumes by a tap
// below the board (the overlay's background).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string RunCommand(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    *status = -1;
    return out;
  }
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  *status = pclose(pipe);
  return out;
}

TEST(GameScript, NewGameDigitPauseResume) {
  const auto dir = std::filesystem::temp_directory_path() / ("zorva-game-script-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The first open cell of Easy level 0 is row 0, column 1; the script's tap lands on it.
  const std::string script = R"(wait 0.5
expect Header/Rank/Label text Beginner
click HomeTab/Column/NewGame
wait 1.5
click Education/Card/Skip
wait 0.3
expect Header/Mode text Easy
expect Game/Info/Errors text Errors: 0/3
tap 190 330
key 1
wait 0.2
expect Game/Info/Errors text Errors: 1/3
click Header/Pause
wait 0.5
expect Game/PauseView/Card/Title text Paused
tap 540 1880
wait 1.2
expect Game/Info/Errors text Errors: 1/3
)";
  std::ofstream(dir / "play.script") << script;
  int status = 0;
  const std::string out = RunCommand(std::string(ZORVA_BINARY) + " --headless --size 1080x1920 --data-dir " +
                                  (dir / "data").string() + " --script " + (dir / "play.script").string() +
                                  " --screenshot-dir " + dir.string(),
                              &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out.find("expect "), std::string::npos) << out;
  EXPECT_EQ(out.find("click "), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

}  // namespace
