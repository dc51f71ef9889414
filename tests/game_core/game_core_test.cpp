// The application controller base: file locations, profile saving, remote parameters, delayed actions.
#include "core/game_core.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/data/user.h"
#include "engine/platform/file_system.h"
#include "engine/services/remote_config.h"
#include "support/test_engine.h"

namespace {

using Marvolt::Core::GameCore;
using testing_support::TestEngine;

// Checks the controller base on a fresh engine in each test, with files written under that
// engine's data folder. The base has no profile and throws when asked for one, so this subclass
// supplies a user for the saving tests. UserSave turns that user into JSON and writes it to the
// profile path, logging a failure instead of raising it. The remaining tests read typed values
// from the remote configuration and step game time to run delayed actions.
class SavingCore : public GameCore {
 public:
  Marvolt::Core::Data::User* User() override { return &user; }
  Marvolt::Core::Data::User user;
};

// The paths are static and are read here without any controller in the scene.
TEST(GameCoreTest, FileLocationsAreTheDataFolderFollowedByTheSuffix) {
  TestEngine engine;
  EXPECT_EQ(GameCore::FilePath_Profile(), engine.dataDir() + "/profile.json");
  EXPECT_EQ(GameCore::FilePath_DailyConfig(), engine.dataDir() + "/dailyConfig.json");
  EXPECT_EQ(GameCore::FilePath_PuzzleConfig(), engine.dataDir() + "/puzzleConfig.json");
  EXPECT_EQ(GameCore::FilePath_SpriteDir(), engine.dataDir() + "/sprite/");
}

TEST(GameCoreTest, CurrIsTheLatestControllerAndTheBaseHasNoProfile) {
  TestEngine engine;
  testing_support::LogRecorder log;
  auto* core = engine.scene().CreateObject("GameManager")->AddComponent<GameCore>();
  // Already set when AddComponent returns; no frame has run yet.
  EXPECT_EQ(GameCore::curr, core);
  EXPECT_THROW(core->User(), engine::NotImplementedException);
  core->UserSave(true);  // logged, never raised
  EXPECT_EQ(log.Count(engine::LogType::Exception, "NotImplementedException"), 1);
  EXPECT_FALSE(engine::FileSystem::Exists(GameCore::FilePath_Profile()));
}

TEST(GameCoreTest, UserSaveWritesTheWholeProfileEitherWay) {
  TestEngine engine;
  auto* core = engine.scene().CreateObject("GameManager")->AddComponent<SavingCore>();
  core->UserSave(false);
  std::string first = engine::FileSystem::ReadAllText(GameCore::FilePath_Profile());
  EXPECT_EQ(first, core->user.ToJson());
  // Changing a field makes the two texts differ, so the second save cannot pass on the file left
  // by the first.
  core->user.IsSound = false;
  core->UserSave(true);
  EXPECT_EQ(engine::FileSystem::ReadAllText(GameCore::FilePath_Profile()), core->user.ToJson());
  EXPECT_NE(first, core->user.ToJson());

  // A data folder removed while the game runs is made again by the next save.
  std::filesystem::remove_all(engine::Application::persistentDataPath());
  core->user.IsSound = true;
  core->UserSave(false);
  EXPECT_EQ(engine::FileSystem::ReadAllText(GameCore::FilePath_Profile()), core->user.ToJson());
}

TEST(GameCoreTest, UserSaveToAnUnwritableFolderIsLoggedAndTheProfileStays) {
  TestEngine engine;
  testing_support::LogRecorder log;
  auto* core = engine.scene().CreateObject("GameManager")->AddComponent<SavingCore>();
  // The data folder is a file: nothing can be written under it.
  auto settings = engine::Application::Settings();
  // The profile path now lies below a regular file, so neither its folder nor the profile can be
  // created.
  settings.dataPath = engine.dataDir() + "/blocker";
  engine::FileSystem::WriteAllText(settings.dataPath, "x");
  engine::Application::Configure(settings);
  core->user.IsHaptics = false;
  core->UserSave(true);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "IOException"), 1);
  // The failed write does not roll back the change in memory.
  EXPECT_FALSE(core->user.IsHaptics);
}

TEST(GameCoreTest, RemoteParametersReadAsTextBooleanAndTruncatedInteger) {
  TestEngine engine;
  // Fractions are cut toward zero, so -2.5 reads as -2 and not -3. 1e12 exceeds an int and is
  // clamped to its maximum, and 12abc reads as 0, not as its leading 12.
  engine::RemoteConfig::Instance().SetDefaults(
      {{"up", "29.9"}, {"down", "-2.5"}, {"flag", "true"}, {"off", "0"}, {"url", "http://127.0.0.1/a"},
       {"huge", "1e12"}, {"junk", "12abc"}});
  EXPECT_EQ(GameCore::ParamGet_Int("up"), 29);
  EXPECT_EQ(GameCore::ParamGet_Int("down"), -2);
  EXPECT_EQ(GameCore::ParamGet_Int("huge"), std::numeric_limits<int>::max());
  EXPECT_EQ(GameCore::ParamGet_Int("junk"), 0);
  EXPECT_TRUE(GameCore::ParamGet_Bool("flag"));
  EXPECT_FALSE(GameCore::ParamGet_Bool("off"));
  EXPECT_EQ(GameCore::ParamGet_String("url"), "http://127.0.0.1/a");
  // A key that is not registered throws, unlike a registered one with unreadable text.
  EXPECT_THROW(GameCore::ParamGet_String("never registered"), engine::ArgumentException);

  engine::RemoteConfig::Instance().Activate({{"up", "7"}});
  // Set after the activation on purpose: the served 7 must win whatever the order of the calls.
  engine::RemoteConfig::Instance().SetDefaults({{"up", "1"}});
  EXPECT_EQ(GameCore::ParamGet_Int("up"), 7) << "an activated value outranks defaults";
}

TEST(GameCoreTest, DoAsyncRunsAfterGameTimeAndIsDroppedWithItsObject) {
  TestEngine engine;
  auto* object = engine.scene().CreateObject("GameManager");
  auto* core = object->AddComponent<GameCore>();
  int runs = 0;
  core->DoAsync([&] { ++runs; }, 1.0f);
  core->DoAsync(nullptr, 0.5f);  // waits, then does nothing
  // Two frames reach 0.8 s, short of the 1 s delay; the third reaches 1.2 s and runs the action
  // once.
  engine.StepFrames(2, 0.4);
  EXPECT_EQ(runs, 0);
  engine.Step(0.4);
  EXPECT_EQ(runs, 1);
  core->DoAsync([&] { ++runs; }, 1.0f);
  engine.scene().Destroy(object);
  // These 2.5 s are well past the delay, so a surviving action would have raised the count to 2.
  engine.StepFrames(5, 0.5);
  EXPECT_EQ(runs, 1);
}

}  // namespace
