// cmake --install of this build into a fresh prefix: the binary, the ICU culture module, its assets, the desktop entries with
// the sudoku-zorva: address scheme, and the icons; the installed game runs on its installed assets and
// the desktop hands it an opened address as --launch-url.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/file_system.h"
#include "engine/render/picture_codec.h"
#include "engine/text/culture_module.h"
#include "support/child_process.h"
#include "support/content_server_process.h"

namespace {

namespace fs = std::filesystem;
using engine::FileSystem;
using testing_support::ChildProcess;

// The value of key in a desktop entry, or empty.
std::string EntryValue(const std::string& entry, const std::string& key) {
  std::istringstream lines(FileSystem::ReadAllText(entry));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "";
}

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (fs::temp_directory_path() / ("zorva-install-" + std::to_string(::getpid()))).string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    prefix_ = dir_ + "/prefix";
    int code = ChildProcess::Run("/usr/bin/env", {"cmake", "--install", ZORVA_BUILD_DIR, "--prefix", prefix_},
                                 dir_ + "/install.log");
    ASSERT_EQ(code, 0) << FileSystem::ReadAllText(dir_ + "/install.log");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  // A run of a program with a clean desktop environment rooted in the test folder.
  int RunTool(const std::vector<std::string>& command, std::string* output) {
    std::vector<std::string> args = {"XDG_DATA_DIRS=" + prefix_ + "/share",
                                     "XDG_DATA_HOME=" + dir_ + "/home/share",
                                     "XDG_CONFIG_HOME=" + dir_ + "/home/config", "HOME=" + dir_ + "/home"};
    args.insert(args.end(), command.begin(), command.end());
    int code = ChildProcess::Run("/usr/bin/env", args, dir_ + "/tool.log");
    *output = FileSystem::ReadAllText(dir_ + "/tool.log");
    return code;
  }

  std::string dir_, prefix_;
};

TEST_F(InstallTest, PutsTheGameItsAssetsTheDesktopEntriesAndTheIcons) {
  EXPECT_TRUE(fs::is_regular_file(prefix_ + "/bin/sudoku-zorva"));
  for (const char* asset : {"settings.json", "resources/Easy/Level_0.json", "resources/dailyConfig.json",
                            "phrases/en-US.json", "sounds/win.wav", "themes/themes.json"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix_ + "/share/sudoku-zorva/" + asset)) << asset;
  }
  for (int size : {48, 128, 256, 512}) {
    std::string icon = prefix_ + "/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                       "/apps/sudoku-zorva.png";
    auto picture = engine::PictureCodec::Decode(FileSystem::ReadAllBytes(icon));
    EXPECT_EQ(picture.width, size);
    EXPECT_EQ(picture.height, size);
  }

  const std::string menu = prefix_ + "/share/applications/sudoku-zorva.desktop";
  const std::string handler = prefix_ + "/share/applications/sudoku-zorva-url.desktop";
  std::string output;
  EXPECT_EQ(RunTool({"desktop-file-validate", menu, handler}, &output), 0) << output;
  EXPECT_EQ(EntryValue(menu, "Exec"), prefix_ + "/bin/sudoku-zorva");
  EXPECT_EQ(EntryValue(menu, "Icon"), "sudoku-zorva");
  EXPECT_EQ(EntryValue(handler, "Exec"), prefix_ + "/bin/sudoku-zorva --launch-url %u");
  EXPECT_EQ(EntryValue(handler, "MimeType"), "x-scheme-handler/sudoku-zorva;");
  EXPECT_EQ(EntryValue(handler, "NoDisplay"), "true") << "the handler is no second menu entry";

  // The scheme is registered: the desktop finds the handler for a sudoku-zorva: address.
  ASSERT_EQ(RunTool({"xdg-mime", "query", "default", "x-scheme-handler/sudoku-zorva"}, &output), 0) << output;
  EXPECT_EQ(output, "sudoku-zorva-url.desktop\n");
}

// The game links no ICU; the module it opens for cultures outside its table lies where the installed
// binary looks for it, and serves them.
TEST_F(InstallTest, TheGameLinksNoIcuAndFindsItsCultureModule) {
  std::string output;
  ASSERT_EQ(RunTool({"readelf", "-d", prefix_ + "/bin/sudoku-zorva"}, &output), 0) << output;
  EXPECT_NE(output.find("(NEEDED)"), std::string::npos) << output;
  EXPECT_EQ(output.find("libicu"), std::string::npos) << output;

  const std::string module = prefix_ + "/lib/sudoku-zorva/libzorva-icu-culture.so";
  ASSERT_TRUE(fs::is_regular_file(module));
  const auto candidates = engine::culture_detail::IcuModule::Candidates(prefix_ + "/bin/sudoku-zorva");
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), module), candidates.end());
  const engine::culture_detail::IcuModule installed(module);
  ASSERT_TRUE(installed.IsLoaded()) << installed.Error();
  const auto de = installed.Lookup("de-AT");
  ASSERT_TRUE(de);
  EXPECT_EQ(nlohmann::json::parse(*de).at("name"), "de-AT");
}

TEST_F(InstallTest, TheInstalledGameRunsOnItsInstalledAssetsAndTakesAnOpenedAddress) {
  // Installed settings that name a server prove which assets the game read: the source tree's name none.
  fs::create_directories(dir_ + "/content");
  testing_support::ContentServerProcess server(dir_ + "/content", dir_ + "/reports", dir_);
  const std::string settingsFile = prefix_ + "/share/sudoku-zorva/settings.json";
  auto settings = nlohmann::ordered_json::parse(FileSystem::ReadAllText(settingsFile));
  settings["remoteConfigUrl"] = server.Url("/installed-marker.json");
  FileSystem::WriteAllText(settingsFile, settings.dump());
  FileSystem::WriteAllText(dir_ + "/settle.script", "settle 20\n");

  // The handler's command line as the desktop expands it for an opened address.
  std::istringstream exec(EntryValue(prefix_ + "/share/applications/sudoku-zorva-url.desktop", "Exec"));
  std::vector<std::string> command;
  for (std::string word; exec >> word;) command.push_back(word == "%u" ? "sudoku-zorva://open/puzzle" : word);
  ASSERT_EQ(command.size(), 3u);
  std::vector<std::string> args(command.begin() + 1, command.end());
  for (const char* extra : {"--headless", "--size", "540x960", "--script"}) args.push_back(extra);
  args.push_back(dir_ + "/settle.script");
  args.push_back("--data-dir");
  args.push_back(dir_ + "/data");
  int code = ChildProcess::Run(command[0], args, dir_ + "/game.log");
  EXPECT_EQ(code, 0) << FileSystem::ReadAllText(dir_ + "/game.log");
  EXPECT_NE(server.Log().find("GET /installed-marker.json 404"), std::string::npos) << server.Log();
}

// A package is staged as the Debian packager does it: DESTDIR plus the prefix /usr. The entries then
// name /usr/bin/sudoku-zorva, and the scheme is left to the desktop-file-utils trigger.
TEST(PackageStagingTest, EntriesNameTheBinaryWhereThePackageInstallsIt) {
  const std::string stage =
      (fs::temp_directory_path() / ("zorva-stage-" + std::to_string(::getpid()))).string();
  fs::remove_all(stage);
  fs::create_directories(stage);
  int code = ChildProcess::Run(
      "/usr/bin/env", {"DESTDIR=" + stage, "cmake", "--install", ZORVA_BUILD_DIR, "--prefix", "/usr"},
      stage + ".log");
  ASSERT_EQ(code, 0) << FileSystem::ReadAllText(stage + ".log");
  EXPECT_TRUE(fs::is_regular_file(stage + "/usr/bin/sudoku-zorva"));
  EXPECT_TRUE(fs::is_regular_file(stage + "/usr/share/sudoku-zorva/settings.json"));
  EXPECT_EQ(EntryValue(stage + "/usr/share/applications/sudoku-zorva.desktop", "Exec"),
            "/usr/bin/sudoku-zorva");
  EXPECT_EQ(EntryValue(stage + "/usr/share/applications/sudoku-zorva-url.desktop", "Exec"),
            "/usr/bin/sudoku-zorva --launch-url %u");
  EXPECT_FALSE(fs::exists(stage + "/usr/share/applications/mimeinfo.cache"));
  fs::remove_all(stage);
  fs::remove(stage + ".log");
}

}  // namespace
