// The launch address is outside input: only the game's own scheme and the product site's pages are
// kept when the game starts; anything else is dropped with a warning.
#include "engine/platform/launch_address.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "app/app_options.h"
#include "engine/platform/application.h"
#include "support/test_engine.h"

namespace {

// The scheme and the whole host must match, whatever their case; a plain prefix test would let
// through a host that only begins with the site's name, or the name placed before an "@", where it
// is user information and not the host. Spaces, line breaks and overlong text are refused even
// under the game's own scheme: the long case has 13 characters more than kMaxLength.
TEST(LaunchAddressTest, OnlyTheGamesSchemeAndTheProductSiteAreExpected) {
  const std::string site = "https://sudoku-zorva.example";
  struct Case {
    std::string url;
    bool expected;
  } cases[] = {
      {"sudoku-zorva://open/puzzle", true},
      {"SUDOKU-ZORVA:puzzle", true},
      {"https://sudoku-zorva.example", true},
      {"https://sudoku-zorva.example/puzzle", true},
      {"HTTPS://Sudoku-Zorva.Example/?from=mail#puzzle", true},
      {"http://sudoku-zorva.example/puzzle", false},
      {"https://sudoku-zorva.example.evil.test/puzzle", false},
      {"https://sudoku-zorva.example@evil.test/puzzle", false},
      {"https://evil.test/https://sudoku-zorva.example/puzzle", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"sudoku-zorva:puzzle\n--offline", false},
      {"sudoku-zorva:puzzle with space", false},
      {"sudoku-zorva:" + std::string(engine::LaunchAddress::kMaxLength, 'x'), false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::LaunchAddress::IsExpected(c.url, site), c.expected) << c.url;
  // A slash at the end of the configured site makes no difference to the match.
  EXPECT_TRUE(engine::LaunchAddress::IsExpected("https://sudoku-zorva.example/puzzle", site + "/"));
  // With no site configured no web page is expected; an empty site must not act as a prefix that
  // fits everything.
  EXPECT_FALSE(engine::LaunchAddress::IsExpected("https://anything/puzzle", ""));
}

TEST(LaunchAddressTest, TheGameKeepsAnExpectedAddressAndDropsAnyOther) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("zorva-launch-" + std::to_string(::getpid()));
  for (const auto& [url, kept] : {std::pair<std::string, bool>{"sudoku-zorva:puzzle", true},
                                  {"https://evil.test/puzzle", false}}) {
    // Declared before the App, so it is already recording when the constructor examines the
    // address.
    testing_support::LogRecorder log;
    app::AppOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.launchUrl = url;
    app::App app(options);
    // The kept address runs first, so the second pass also shows that it does not linger once a
    // later start drops its own.
    EXPECT_EQ(engine::Application::absoluteURL(), kept ? url : "") << url;
    EXPECT_EQ(log.Count(engine::LogType::Warning, "launch address"), kept ? 0 : 1) << url;
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace
