// The real binary opened through an address ending in "puzzle": the puzzle screen opens by itself once,
// and a later visit of the home tab leaves it closed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/game_process.h"

namespace {

using testing_support::RunGame;

TEST(PuzzleLaunchTest, AnAddressEndingInPuzzleOpensThePuzzleScreenOnce) {
  const std::string dir = testing_support::TempDir("puzzle-launch").string();
  const std::string script = dir + "/launch.script";
  FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(
      "wait 0.5\n"
      "expect PuzzleView alpha 1\n"
      "expect PuzzleView/Card/Layout/Cells/Cell_0 active true\n"
      "click PuzzleView/Card/Close\n"
      "wait 0.2\n"
      "expect PuzzleView alpha 0\n"
      "click CalendarTabButton\n"
      "wait 0.2\n"
      "click HomeTabButton\n"
      "wait 0.2\n"
      "expect HomeTab/Column/Puzzle active true\n"
      "expect PuzzleView alpha 0\n",
      f);
  std::fclose(f);
  auto outcome =
      RunGame("--headless --size 1080x1920 --offline --launch-url sudoku-zorva://open/puzzle --script " +
              script + " --data-dir " + dir + "/data");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;

  // Any other address leaves the home screen as it is.
  f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("wait 0.5\nexpect PuzzleView alpha 0\nexpect HomeTab/Column/Puzzle active true\n", f);
  std::fclose(f);
  outcome = RunGame("--headless --size 1080x1920 --offline --launch-url sudoku-zorva://open/daily --script " +
                    script + " --data-dir " + dir + "/data2");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

}  // namespace
