// A game that is killed while it saves never loses its profile: a child process saves after every
// "move" and is killed with SIGKILL at a random moment, again and again; each time the file on disk
// reads and holds either the last state the child confirmed or the one it was writing. A write that
// fails (full disk, a data folder that cannot be written) is logged and the game goes on in memory.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/platform/file_system.h"
#include "engine/text/time_zone.h"
#include "sudoku/game_manager.h"
#include "sudoku/profile/player.h"
#include "support/test_engine.h"

namespace {

using Marvolt::Sudoku::GameManager;
using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::Profile::Player;
using testing_support::LogRecorder;
using testing_support::TestEngine;

// Everything a save of step n writes, so that a file mixing two steps is caught.
void ApplyStep(Player& player, int n) {
  player.Hints = n;
  player.GameLastTime = engine::TimeSpan::FromSeconds(n);
  player.ModeGet(GameModes::Easy).Wins = n;
  player.TasksDone.clear();
  for (int day = 0; day < n % 60; ++day) player.TasksDone.push_back(engine::DateTime(2026, 1, 1).AddDays(day));
}

// The step a profile holds; -1 when its fields disagree.
int StepOf(const Player& player) {
  int n = player.Hints;
  Player expected;
  ApplyStep(expected, n);
  bool same = player.GameLastTime == expected.GameLastTime && player.TasksDone == expected.TasksDone &&
              !player.Modes.empty() && player.Modes.front()->Wins == n;
  return same ? n : -1;
}

// The child: the game's own controller and save path, saving after every step and confirming each
// finished save on the pipe. It never returns.
[[noreturn]] void SaveForever(const std::string& dataDir, int confirmations) {
  {
    engine::Runtime runtime;
    engine::ApplicationSettings settings;
    settings.dataPath = dataDir;
    settings.assetsPath = ZORVA_ASSETS_DIR;
    settings.openUrlsInDesktop = false;
    engine::Application::Configure(settings);
    runtime.scene().CreateObject("GameManager")->AddComponent<GameManager>();
    Player& player = GameManager::Player();
    for (int n = StepOf(player) + 1;; ++n) {
      ApplyStep(player, n);
      GameManager::instance->UserSave(true);
      if (::write(confirmations, &n, sizeof n) != sizeof n) break;
    }
  }
  ::_exit(1);
}

int Iterations() {
  const char* value = std::getenv("ZORVA_CRASH_ITERATIONS");
  return value ? std::atoi(value) : 200;
}

TEST(CrashSafetyTest, SigkillWhileSavingLeavesThePreviousOrTheNextProfile) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("zorva-crash-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  const std::string profile = (dataDir / "profile.json").string();
  std::mt19937 random(std::random_device{}());
  const int iterations = Iterations();
  int lastOnDisk = -1, killedMidWrite = 0;
  for (int i = 0; i < iterations; ++i) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(dataDir.string(), pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    // The first confirmation shows the child is saving; then it dies at a random moment.
    int confirmed = -1;
    ASSERT_EQ(::read(pipeEnds[0], &confirmed, sizeof confirmed), static_cast<ssize_t>(sizeof confirmed));
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (int n; ::read(pipeEnds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) confirmed = n;
    ::close(pipeEnds[0]);

    auto text = engine::FileSystem::TryReadAllText(profile);
    ASSERT_TRUE(text) << "iteration " << i << ": the profile is gone";
    std::unique_ptr<Player> player;
    try {
      player = Player::FromJson(*text, engine::TimeZone::Utc());
    } catch (const std::exception& e) {
      FAIL() << "iteration " << i << ": the profile does not read: " << e.what();
    }
    ASSERT_NE(player, nullptr) << "iteration " << i;
    int onDisk = StepOf(*player);
    ASSERT_TRUE(onDisk == confirmed || onDisk == confirmed + 1)
        << "iteration " << i << ": the file holds step " << onDisk << ", the child confirmed " << confirmed;
    ASSERT_GT(onDisk, lastOnDisk) << "iteration " << i << ": a later run lost progress";
    killedMidWrite += onDisk == confirmed + 1;
    lastOnDisk = onDisk;
  }
  std::cout << iterations << " kills, " << lastOnDisk << " saves in all, " << killedMidWrite
            << " kills after the rename and before the confirmation\n";
  std::filesystem::remove_all(dataDir);
}

class WriteFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scene().CreateObject("GameManager")->AddComponent<GameManager>();
    ApplyStep(GameManager::Player(), 1);
    GameManager::instance->UserSave(true);
    saved = engine::FileSystem::ReadAllText(GameManager::FilePath_Profile());
  }
  std::vector<std::string> FolderEntries() {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(engine.dataDir())) names.push_back(entry.path().filename());
    return names;
  }

  TestEngine engine;
  std::string saved;
};

TEST_F(WriteFailureTest, AFullDiskKeepsTheOldFileAndTheGameGoesOnInMemory) {
  // A file-size limit fails the write the way a full disk does, halfway through the new file.
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = previous;
  tight.rlim_cur = saved.size() / 2;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  LogRecorder log;
  ApplyStep(GameManager::Player(), 59);
  GameManager::instance->UserSave(true);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(log.Count(engine::LogType::Exception, "Cannot write"), 1);
  EXPECT_EQ(engine::FileSystem::ReadAllText(GameManager::FilePath_Profile()), saved);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"profile.json"}) << "no half-written file is left";
  EXPECT_EQ(StepOf(GameManager::Player()), 59) << "the profile in memory is untouched";

  GameManager::instance->UserSave(true);
  auto reread = Player::FromJson(engine::FileSystem::ReadAllText(GameManager::FilePath_Profile()),
                                 engine::TimeZone::Utc());
  EXPECT_EQ(StepOf(*reread), 59) << "once there is room again the next save writes it";
}

TEST_F(WriteFailureTest, AnUnwritableDataFolderIsLoggedAndTheGameGoesOn) {
  // A folder below a plain file can be neither made nor written, even by root.
  auto settings = engine::Application::Settings();
  settings.dataPath = engine.dataDir() + "/profile.json/data";
  engine::Application::Configure(settings);
  LogRecorder log;
  ApplyStep(GameManager::Player(), 7);
  EXPECT_NO_THROW(GameManager::instance->UserSave(true));
  EXPECT_NO_THROW(GameManager::instance->UserSave(false));
  EXPECT_EQ(log.Count(engine::LogType::Exception, "Cannot create folder"), 2);
  EXPECT_EQ(StepOf(GameManager::Player()), 7);
  EXPECT_EQ(engine::FileSystem::ReadAllText(engine.dataDir() + "/profile.json"), saved);
}

TEST(DamagedProfileTest, AProfileThatDoesNotReadIsKeptBesideTheNewOne) {
  TestEngine engine;
  // One value beyond an Int32 is enough to refuse the whole file.
  const std::string damaged = R"({"Hints":2147483648,"Rank":5,"Modes":[{"Type":0,"Wins":120}]})";
  const std::string path = engine.dataDir() + "/profile.json";
  engine::FileSystem::WriteAllText(path, damaged);
  LogRecorder log;
  engine.scene().CreateObject("GameManager")->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::Player().Hints, 3) << "a new profile";
  EXPECT_EQ(log.Count(engine::LogType::Exception, "Hints"), 1);
  GameManager::instance->UserSave(true);
  EXPECT_NE(engine::FileSystem::ReadAllText(path), damaged);
  EXPECT_EQ(engine::FileSystem::ReadAllText(Player::DamagedCopyPath(path)), damaged);
}

}  // namespace
