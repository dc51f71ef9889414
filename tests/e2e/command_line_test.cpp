// The real binary: its command line, bad input, and a headless run that ends by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/game_process.h"

namespace {

using testing_support::RunGame;

// Each test runs the game through RunGame and judges it by its exit code and captured output, and
// in one case by the folder it leaves behind. A refused command line must give exactly 2, while a
// failing script need only give a non-zero code.
std::string TempDir(const char* name) { return testing_support::TempDir(name).string(); }

TEST(CommandLineTest, BadArgumentsAreClearErrors) {
  struct Case {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--bogus", "unknown argument '--bogus'"},
      {"--size 10x10", "bad --size '10x10'"},
      {"--size wide", "bad --size 'wide'"},
      {"--script", "missing value after --script"},
      {"--set novalue", "bad --set 'novalue'"},
      {"--seconds -1", "bad --seconds '-1'"},
      {"--headless --scene nowhere", "unknown scene 'nowhere'"},
  };
  for (auto& c : cases) {
    auto outcome = RunGame(c.arguments);
    // Streaming the arguments names the failing row, and EXPECT lets the remaining rows still run.
    EXPECT_EQ(outcome.exitCode, 2) << c.arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.arguments << "\n" << outcome.output;
  }
  EXPECT_EQ(RunGame("--help").exitCode, 0);
}

TEST(CommandLineTest, AHeadlessRunEndsByItselfAndScriptErrorsFailTheRun) {
  std::string dir = TempDir("run");
  auto outcome = RunGame("--headless --size 540x960 --seconds 0.3 --data-dir " + dir + "/data");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  // The test itself never creates "data", so the game has to.
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/data"));

  std::string script = dir + "/bad.script";
  FILE* f = std::fopen(script.c_str(), "w");
  std::fputs("wait 0.1\nfrobnicate now\n", f);
  std::fclose(f);
  outcome = RunGame("--headless --script " + script + " --data-dir " + dir + "/data");
  EXPECT_NE(outcome.exitCode, 0) << outcome.output;
  // The script's first line is valid, so ":2:" shows that lines count from 1.
  EXPECT_NE(outcome.output.find(":2: unknown command 'frobnicate'"), std::string::npos) << outcome.output;
}

}  // namespace
