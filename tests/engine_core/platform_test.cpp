// Platform services: atomic files, preferences (including a damaged file), resources, addresses,
// pages populated ahead, the process environment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/exception.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/platform/memory_pages.h"
#include "engine/platform/prefs.h"
#include "engine/platform/process_environment.h"
#include "engine/platform/resources.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

TEST(FileSystemTest, WritesWholeFilesAndLeavesNoTemporaries) {
  TestEngine engine;
  std::string path = engine.dataDir() + "/a.json";
  engine::FileSystem::WriteAllText(path, "first");
  engine::FileSystem::WriteAllText(path, "second, longer");
  EXPECT_EQ(engine::FileSystem::ReadAllText(path), "second, longer");
  // Counts regular files only. One file after two writes means that the second replaced the first
  // and nothing was left beside it.
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(engine.dataDir())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
  EXPECT_FALSE(engine::FileSystem::TryReadAllText(engine.dataDir() + "/missing").has_value());
  // Missing parent folders are not created; the write fails with an exception.
  EXPECT_THROW(engine::FileSystem::WriteAllText(engine.dataDir() + "/no/such/folder/x", "x"), engine::IOException);
}

TEST(FileSystemTest, ARewriteGoesThroughTheSpareAndKeepsThePreviousText) {
  TestEngine engine;
  const std::string path = engine.dataDir() + "/p.json", spare = path + ".spare";
  engine::FileSystem::RewriteAllText(path, "first, the longest text");
  // The first call has no earlier text to keep. The second leaves "first, the longest text" in the
  // spare, and the third reuses that spare for the much shorter "third", so leftovers of the long
  // text would show up in the next check.
  EXPECT_FALSE(std::filesystem::exists(spare)) << "nothing to exchange with yet";
  engine::FileSystem::RewriteAllText(path, "second, longer");
  engine::FileSystem::RewriteAllText(path, "third");
  EXPECT_EQ(engine::FileSystem::ReadAllText(path), "third");
  EXPECT_EQ(engine::FileSystem::ReadAllText(spare), "second, longer") << "the old text is cut to its length";

  // A spare another process is writing, or one that leads elsewhere, is left alone.
  const int held = ::open(spare.c_str(), O_RDONLY);
  // An flock belongs to the open file and not to the process, so this handle blocks the lock from
  // within the same process just as another program would.
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  engine::FileSystem::RewriteAllText(path, "fourth");
  ::close(held);
  // A busy spare does not stop the save. The new text still arrives, and only the spare stays
  // behind with an older version.
  EXPECT_EQ(engine::FileSystem::ReadAllText(path), "fourth");
  EXPECT_EQ(engine::FileSystem::ReadAllText(spare), "second, longer");
  const std::string elsewhere = engine.dataDir() + "/elsewhere";
  engine::FileSystem::WriteAllText(elsewhere, "untouched");
  std::filesystem::remove(spare);
  // Writing through this link would overwrite the other file, so the target's contents show
  // whether it was followed.
  std::filesystem::create_symlink(elsewhere, spare);
  engine::FileSystem::RewriteAllText(path, "fifth");
  EXPECT_EQ(engine::FileSystem::ReadAllText(path), "fifth");
  EXPECT_EQ(engine::FileSystem::ReadAllText(elsewhere), "untouched");

  // A folder in the file's place is an error, as for any write, and stays a folder.
  const std::string folder = engine.dataDir() + "/folder";
  std::filesystem::create_directory(folder);
  EXPECT_THROW(engine::FileSystem::RewriteAllText(folder, "x"), engine::IOException);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(FileSystemTest, AFileReadWholeHoldsItsSizeNotTwice) {
  TestEngine engine;
  std::string path = engine.dataDir() + "/big.bin";
  std::vector<uint8_t> bytes(100000);
  // The factor 7 is odd, so the low byte passes through all 256 values before it repeats, zero
  // included. Both read functions therefore have to handle arbitrary bytes.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  engine::FileSystem::WriteAllBytes(path, bytes);
  std::vector<uint8_t> read = engine::FileSystem::ReadAllBytes(path);
  EXPECT_EQ(read, bytes);
  // A buffer grown by doubling could end up with far more room than the file needs. One spare byte
  // is tolerated here, and 16 for the string below, which may round its capacity up.
  EXPECT_LE(read.capacity(), bytes.size() + 1);
  std::string text = engine::FileSystem::ReadAllText(path);
  EXPECT_EQ(text.size(), bytes.size());
  EXPECT_LE(text.capacity(), bytes.size() + 16);
}

TEST(MemoryPagesTest, PopulatingAheadMapsThePagesAndKeepsTheirContents) {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t pages = 64;
  void* mapped = ::mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* bytes = static_cast<unsigned char*>(mapped);
  // Anonymous memory gets its pages on first touch, so this write brings in exactly one.
  bytes[0] = 7;  // the first page is in already, with a value to keep
  // mincore fills one byte for each page, and its lowest bit says whether the page is in memory. A
  // failed call reports 0, which the check for exactly one page then catches.
  auto resident = [&] {
    std::vector<unsigned char> in(pages);
    if (::mincore(mapped, pages * page, in.data()) != 0) return std::size_t{0};
    return static_cast<std::size_t>(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
  };
  ASSERT_EQ(resident(), 1u);
  // Unaligned ends: only the whole pages inside are asked for, the last one is not.
  engine::PopulatePagesInBackground(bytes + 1, pages * page - 2);
  // The work happens in the background, so the result is polled for, at least 10 seconds if it
  // never comes.
  for (int i = 0; i < 2000 && resident() < pages - 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Still one page means that nothing was populated at all. The mapping is released first because
  // GTEST_SKIP leaves the function.
  if (resident() == 1u) {
    ::munmap(mapped, pages * page);
    GTEST_SKIP() << "this kernel cannot populate pages ahead";
  }
  // Of 64 pages, the first was touched above and the 62 lying wholly inside the range were
  // populated, which makes 63. The last stays out because the range stops one byte short of its
  // end.
  EXPECT_EQ(resident(), pages - 1);
  EXPECT_EQ(bytes[0], 7);
  // Read only after the count, because reading a page would bring it in by itself.
  EXPECT_EQ(bytes[page * 10], 0);
  ::munmap(mapped, pages * page);
}

TEST(MemoryPagesTest, ReleasingGivesBackOnlyTheWholePagesInsideTheRange) {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // Filled with a value other than zero, so a released page, which reads as zeros, differs from a
  // kept one in every byte.
  std::vector<unsigned char> buffer(page * 40, 0xAB);
  // A range that starts and ends inside pages: those two partial pages keep their bytes.
  const std::size_t from = page * 3 + 100, length = page * 20;
  engine::ReleasePages(buffer.data() + from, length);
  const auto base = reinterpret_cast<std::uintptr_t>(buffer.data());
  // The start is rounded up and the end down to a page boundary. With 4096-byte pages and an
  // aligned buffer, the range 12388 to 94308 shrinks to 16384 to 94208, which is 19 whole pages.
  // The buffer's own address is included because a vector need not begin on a boundary.
  const std::uintptr_t first = (base + from + page - 1) / page * page, last = (base + from + length) / page * page;
  std::size_t released = 0;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    const std::uintptr_t at = base + i;
    if (at >= first && at < last) {
      // Adds one for each byte that reads as zero, so the total can be compared with the size of
      // the rounded range.
      released += buffer[i] == 0;
    } else {
      ASSERT_EQ(buffer[i], 0xAB) << "byte " << i << " lay outside the whole pages released";
    }
  }
  EXPECT_EQ(released, last - first) << "the whole pages inside read as zeros";
  // Half a page cannot contain a whole one, wherever it begins.
  engine::ReleasePages(buffer.data() + 10, page / 2);  // no whole page: nothing happens
  EXPECT_EQ(buffer[10], 0xAB);
}

TEST(ProcessEnvironmentTest, ASessionBusAddressIsKeptAndOnlyAMissingOneIsDisabled) {
  const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because the setenv calls below may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  struct Case {
    const char* given;  // nullptr: unset
    const char* expected;
  };
  // An empty value counts as set and is kept. Only a variable that does not exist gets
  // "disabled:".
  for (const Case& c : {Case{nullptr, "disabled:"}, Case{"unix:path=/run/user/1000/bus", "unix:path=/run/user/1000/bus"},
                        Case{"", ""}}) {
    if (c.given) setenv("DBUS_SESSION_BUS_ADDRESS", c.given, 1);
    else unsetenv("DBUS_SESSION_BUS_ADDRESS");
    engine::PrepareProcessEnvironment();
    const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_NE(now, nullptr);
    EXPECT_STREQ(now, c.expected) << (c.given ? c.given : "(unset)");
  }
  // Puts back the value found at the start, or its absence, for whatever runs later in this
  // process.
  if (before) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  else unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// Resident bytes of this process.
std::size_t ResidentBytes() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  // The first two numbers are the total and the resident size, both in pages, hence the
  // multiplication by the page size below.
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST(ProcessEnvironmentTest, LargeBlocksGoBackToTheSystemEvenAfterOneOfTheirSizeWasFreed) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator keeps freed blocks in quarantine";
#endif
  // With this variable set, the environment would choose the threshold and the test would measure
  // that choice.
  if (std::getenv("MALLOC_MMAP_THRESHOLD_")) GTEST_SKIP() << "the environment sets the threshold";
  engine::PrepareProcessEnvironment();
  // glibc's own rule would serve the second block from the heap, where its pages stay once freed.
  constexpr std::size_t kBlock = 8u << 20;
  // The second round is the decisive one: by default, glibc raises its threshold when a mapped
  // block is freed, so the first free changes how the next block of this size is served.
  for (int round = 1; round <= 2; ++round) {
    auto* block = static_cast<unsigned char*>(std::malloc(kBlock));
    ASSERT_NE(block, nullptr);
    // Touches every page of the block; without this, memory that was never resident could not be
    // seen going back.
    std::memset(block, round, kBlock);
    const std::size_t with = ResidentBytes();
    std::free(block);
    const std::size_t without = ResidentBytes();
    // The subtraction is limited because the sizes are unsigned and would wrap if the process had
    // grown meanwhile. Of the 8 MiB at least 7 must return, which leaves room for other changes in
    // the process.
    EXPECT_GE(with - std::min(with, without), kBlock * 7 / 8) << "round " << round;
  }
}

TEST(ProcessEnvironmentTest, TheComposeCacheGoesToAPrivateFolderOnlyWhenTheUserHasNone) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folders.
  const fs::path home = fs::temp_directory_path() / ("zorva-compose-" + std::to_string(::getpid()));
  // One starting state of the home folder and the environment, with the value that must follow
  // from it.
  struct Case {
    const char* name;
    bool userFolder;      // ~/.compose-cache exists
    const char* given;    // XCOMPOSECACHE already set
    const char* xdgCache; // XDG_CACHE_HOME below home, or nullptr
    std::string expected; // XCOMPOSECACHE afterwards; empty: unset
  } cases[] = {
      {"the user's folder is used by libX11 itself", true, nullptr, nullptr, ""},
      {"a given folder is kept", false, "/given", nullptr, "/given"},
      {"below the XDG cache", false, nullptr, "xdg", (home / "xdg/sudoku-zorva/compose").string()},
      {"below ~/.cache", false, nullptr, nullptr, (home / ".cache/sudoku-zorva/compose").string()},
  };
  for (const Case& c : cases) {
    // Each case begins with an empty home folder, so a cache folder made by an earlier case cannot
    // affect the next.
    fs::remove_all(home);
    fs::create_directories(home);
    if (c.userFolder) fs::create_directories(home / ".compose-cache");
    ::setenv("HOME", home.c_str(), 1);
    if (c.xdgCache) ::setenv("XDG_CACHE_HOME", (home / c.xdgCache).c_str(), 1);
    else ::unsetenv("XDG_CACHE_HOME");
    if (c.given) ::setenv("XCOMPOSECACHE", c.given, 1);
    else ::unsetenv("XCOMPOSECACHE");
    engine::OfferComposeCache();
    const char* now = std::getenv("XCOMPOSECACHE");
    EXPECT_EQ(now ? std::string(now) : "", c.expected) << c.name;
    // The folder is examined only where the call picked it. For a given path the test expects the
    // variable to be kept and asks nothing about the folder.
    if (!c.given && !c.expected.empty()) {
      struct stat st {};
      ASSERT_EQ(::stat(c.expected.c_str(), &st), 0) << c.name;
      EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.name;
      EXPECT_EQ(st.st_mode & 0777, 0700u) << c.name;  // libX11 ignores a folder others may write
    }
  }
  ::unsetenv("XCOMPOSECACHE");
  ::unsetenv("XDG_CACHE_HOME");
  fs::remove_all(home);
}

TEST(PrefsTest, ValuesPersistByTypeAcrossEngines) {
  std::string dir;
  {
    TestEngine engine;
    dir = engine.dataDir();
    engine::Prefs::SetInt("SelectedTheme", 2);
    engine::Prefs::SetFloat("volume", 0.25f);
    engine::Prefs::SetString("ri", "abc");
    // The key exists but holds an integer, so asking for a string yields the default and not "2".
    EXPECT_EQ(engine::Prefs::GetString("SelectedTheme", "none"), "none") << "another type reads as absent";
    // A second engine over the same folder reads the file back.
    engine::Runtime second;
    // Pointing the second runtime at the same folder makes it load the saved file; reading through
    // the first one would show only that the values are in memory.
    engine::ApplicationSettings settings;
    settings.dataPath = dir;
    engine::Application::Configure(settings);
    EXPECT_EQ(engine::Prefs::GetInt("SelectedTheme"), 2);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(engine::Prefs::GetString("ri"), "abc");
    engine::Prefs::DeleteKey("ri");
    EXPECT_FALSE(engine::Prefs::HasKey("ri"));
  }
}

TEST(PrefsTest, StoringWhatTheFileHoldsWritesNothingButAnotherTypeIsStored) {
  TestEngine engine;
  engine::Prefs::SetInt("SelectedTheme", 1);
  engine::Prefs::SetString("ri", "abc");
  // A save that puts another file in the old one's place changes the inode, which reveals a write
  // even when the contents are equal. A result of 0 means that there is no file.
  auto inode = [] {
    struct stat st {};
    return ::stat(engine::Prefs::FilePath().c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const auto written = inode();
  ASSERT_NE(written, 0u);
  engine::Prefs::SetInt("SelectedTheme", 1);
  engine::Prefs::SetString("ri", "abc");
  EXPECT_EQ(inode(), written) << "the same values replaced the file";

  // The number is equal but the type is not, so this must be stored and not skipped as unchanged.
  engine::Prefs::SetFloat("SelectedTheme", 1.0f);
  // The default of 5 differs from the stored 1, so a missing value cannot pass for a stored one.
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("SelectedTheme", 5.0f), 1.0f);
  EXPECT_EQ(engine::Prefs::GetInt("SelectedTheme", 5), 5) << "now a float, no longer an integer";
  engine::Prefs::SetInt("SelectedTheme", 2);
  // Changing the type and the value leaves one entry for the key, still ahead of "ri".
  EXPECT_EQ(engine::FileSystem::ReadAllText(engine::Prefs::FilePath()), "{\"SelectedTheme\":2,\"ri\":\"abc\"}");
}

TEST(PrefsTest, ADamagedFileLoadsAsEmptyWithALoggedError) {
  // The second and fourth are valid JSON but not objects. An empty file counts as damaged as well,
  // not as a fresh start.
  for (const char* content : {"{not json", "[1,2]", "", "null"}) {
    TestEngine engine;
    testing_support::LogRecorder log;
    engine::FileSystem::WriteAllText(engine::Prefs::FilePath(), content);
    EXPECT_EQ(engine::Prefs::GetInt("SelectedTheme", 7), 7) << content;
    EXPECT_EQ(log.Count(engine::LogType::Error, "Preferences file"), 1) << content;
    // Storing a value replaces the damaged text completely, so the file is valid again from here
    // on.
    engine::Prefs::SetInt("SelectedTheme", 1);
    EXPECT_EQ(engine::FileSystem::ReadAllText(engine::Prefs::FilePath()), "{\"SelectedTheme\":1}");
  }
}

TEST(ResourcesTest, MissingAndUnsafeNamesAreClearErrors) {
  TestEngine engine;
  engine::FileSystem::CreateDirectories(engine.dataDir() + "/assets/resources/Easy");
  engine::FileSystem::WriteAllText(engine.dataDir() + "/assets/resources/Easy/Level_0.json", "{}");
  // Changes a copy of the current settings, so everything apart from the assets folder stays as
  // the test engine set it up.
  auto settings = engine::Application::Settings();
  settings.assetsPath = engine.dataDir() + "/assets";
  engine::Application::Configure(settings);

  EXPECT_EQ(engine::Resources::LoadText("Easy/Level_0"), "{}");
  // Written out instead of EXPECT_THROW because the message matters: it has to name the missing
  // resource.
  try {
    engine::Resources::LoadText("Easy/Level_999");
    FAIL();
  } catch (const engine::IOException& e) {
    EXPECT_NE(std::string(e.what()).find("Easy/Level_999"), std::string::npos);
  }
  // Names are judged by their form and not by where they lead: "Easy//Level_0" would reach an
  // existing file on disk and is refused all the same. Exists answers false for such names and
  // does not throw.
  for (const char* bad : {"../secret", "/etc/passwd", "Easy/../../x", "", "Easy//Level_0"}) {
    EXPECT_THROW(engine::Resources::LoadText(bad), engine::IOException) << bad;
    EXPECT_FALSE(engine::Resources::Exists(bad)) << bad;
  }
}

TEST(ApplicationTest, OnlyWebAddressesAreOpenedAndNeverThroughAShell) {
  TestEngine engine;
  testing_support::LogRecorder log;
  engine::Application::OpenURL("https://example.org/a b");
  engine::Application::OpenURL("file:///etc/passwd");
  engine::Application::OpenURL("https://x; rm -rf ~\nsecond");
  // The address with a space is accepted and recorded unchanged. The other two leave no entry
  // here, only one logged error each.
  EXPECT_EQ(engine::Application::OpenedURLs(), (std::vector<std::string>{"https://example.org/a b"}));
  EXPECT_EQ(log.Count(engine::LogType::Error, "Refusing to open"), 2);
}

TEST(ApplicationTest, SystemLocaleAndDataPathFromTheEnvironment) {
  struct Case {
    const char* lang;
    const char* expected;
  } cases[] = {{"de_DE.UTF-8", "de-DE"}, {"pt_BR", "pt-BR"}, {"C", "en-US"}, {"", "en-US"}};
  // LC_ALL and LC_MESSAGES take precedence over LANG by convention, so they are removed to let
  // LANG decide.
  for (auto& c : cases) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", c.lang, 1);
    // The encoding after the dot is dropped and the underscore becomes a hyphen, so "de_DE.UTF-8"
    // gives "de-DE". "C" and an empty value name no language and fall back to "en-US".
    EXPECT_EQ(engine::Application::DetectSystemLocale(), c.expected) << c.lang;
  }
  ::setenv("XDG_DATA_HOME", "/x/data", 1);
  EXPECT_EQ(engine::Application::DefaultDataPath(), "/x/data/sudoku-zorva");
  ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored as the XDG rules say
  ::setenv("HOME", "/home/p", 1);
  // With the relative path ignored, the result is built from HOME and the usual ".local/share"
  // below it.
  EXPECT_EQ(engine::Application::DefaultDataPath(), "/home/p/.local/share/sudoku-zorva");
}

}  // namespace
