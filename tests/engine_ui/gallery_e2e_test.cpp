// End to end: the game binary runs the widget gallery headless with a script, in portrait and in
// landscape, writes screenshots that show the gallery, and exits non-zero on a failed expectation.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/picture_codec.h"

// Starts the game binary as a child process in a temporary directory of its own and judges it from
// outside, by exit code, stderr text and the pixels of the screenshot it writes. A test first
// calls Run, which writes the script and waits for the child to finish, and only then Shot, which
// reads from the screenshot directory named in that run's arguments. The child inherits the
// environment of the test process through environ.
extern char** environ;

namespace {

namespace fs = std::filesystem;

class GalleryEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart; clearing the directory
    // first removes what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("zorva-gallery-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The overload with an error code does not throw on a file system error, so a failed cleanup
    // does not fail the test.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Runs the binary on the gallery with this script; returns its exit code, stderr in *log.
  int Run(const std::string& size, const std::string& script, std::string* log) {
    fs::path scriptPath = dir_ / "script.txt", logPath = dir_ / "stderr.txt";
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // child starts.
    std::ofstream(scriptPath) << script;
    std::vector<std::string> args = {ZORVA_BINARY,       "--headless",
                                     "--size",           size,
                                     "--scene",          "gallery",
                                     "--script",         scriptPath.string(),
                                     "--screenshot-dir", (dir_ / "shots").string(),
                                     "--data-dir",       (dir_ / "data").string()};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive and unchanged until the spawn;
    // the list ends with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly; here *log is left as it was.
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::stringstream text;
    text << std::ifstream(logPath).rdbuf();
    *log = text.str();
    // A child ended by a signal gives -1, which no normal exit code (0 to 255) can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  engine::DecodedPicture Shot(const std::string& name) {
    std::ifstream in(dir_ / "shots" / name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::PictureCodec::Decode(bytes);
  }

  fs::path dir_;
};

// A real gallery frame has many colours, the accent among them, and text-dark pixels.
void ExpectAGalleryPicture(const engine::DecodedPicture& picture, int width, int height) {
  EXPECT_EQ(picture.width, width);
  EXPECT_EQ(picture.height, height);
  std::set<uint32_t> colours;
  bool accent = false, ink = false;
  for (uint32_t p : picture.argb) {
    // The cap keeps the set small on large pictures; the check below needs only 100 colours.
    if (colours.size() < 1000) colours.insert(p);
    accent = accent || (p & 0xFFFFFFu) == 0x2A63DAu;  // Paper's activeButtonColor
    ink = ink || (p & 0xFFFFFFu) == 0x1F2A44u;
  }
  EXPECT_GE(colours.size(), 100u) << "a nearly blank picture";
  EXPECT_TRUE(accent) << "no accent-coloured pixel";
  EXPECT_TRUE(ink) << "no text-coloured pixel";
}

TEST_F(GalleryEndToEnd, ScriptedRunsInBothOrientationsWriteScreenshotsOfTheGallery) {
  const std::string script =
      "# press a button and a segment, then look\n"
      "click NewGame\n"
      "expect Status text Tapped New game\n"
      "click Hard\n"
      "expect Hard isOn true\n"
      "expect Medium isOn false\n"
      "screenshot gallery.png\n";
  struct Case {
    const char* size;
    int w, h;
  };
  for (Case c : {Case{"1080x1920", 1080, 1920}, Case{"1920x1080", 1920, 1080}}) {
    SCOPED_TRACE(c.size);
    std::string log;
    // A failed run ends the test here, before a screenshot that may not exist is decoded.
    ASSERT_EQ(Run(c.size, script, &log), 0) << log;
    ExpectAGalleryPicture(Shot("gallery.png"), c.w, c.h);
  }
}

TEST_F(GalleryEndToEnd, AFailedExpectationEndsTheRunNonZeroWithTheActualValue) {
  std::string log;
  EXPECT_EQ(Run("1080x1920", "expect Status text Tapped Undo\n", &log), 1);
  EXPECT_NE(log.find("line 1: expect Status text: expected 'Tapped Undo', actual 'Tap a widget'"),
            std::string::npos)
      << log;
  // A script that can't be parsed exits with 2, apart from the 1 of an expectation that does not
  // hold.
  EXPECT_EQ(Run("1080x1920", "clik NewGame\n", &log), 2);
  EXPECT_NE(log.find(":1: unknown command 'clik'"), std::string::npos) << log;
}

}  // namespace
