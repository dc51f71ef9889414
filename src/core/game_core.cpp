// Profile saving, remote parameters and delayed actions of the application controller.
#include "core/game_core.h"

#include <cmath>
#include <limits>

#include "core/audio_core.h"
#include "core/data/user.h"
#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/routine.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/services/remote_config.h"

namespace Marvolt::Core {

// Gives the rest of the game one reachable controller, with the paths of its data files, profile
// saving, typed reads of remote parameters and delayed actions. A save turns what User() returns
// into text and rewrites the profile file, and madeFolder_ carries over from one save to the next
// whether the data folder still has to be created. The parameter readers are static and keep
// nothing, so each call asks RemoteConfig again.
GameCore* GameCore::curr = nullptr;

GameCore::GameCore() { curr = this; }

GameCore::~GameCore() {
  // If a second controller was built before this one goes, curr already points to the newer one
  // and must survive this destructor.
  if (curr == this) curr = nullptr;
}

std::string GameCore::FilePath_Profile() { return engine::Application::persistentDataPath() + "/profile.json"; }
std::string GameCore::FilePath_DailyConfig() {
  return engine::Application::persistentDataPath() + "/dailyConfig.json";
}
std::string GameCore::FilePath_PuzzleConfig() {
  return engine::Application::persistentDataPath() + "/puzzleConfig.json";
}
std::string GameCore::FilePath_SpriteDir() { return engine::Application::persistentDataPath() + "/sprite/"; }

AudioCore* GameCore::Audio() const { return AudioCore::instance; }

Data::User* GameCore::User() { throw engine::NotImplementedException("GameCore.User is not implemented"); }

void GameCore::UserSave(bool /*isImportant*/) {
  try {
    Data::User* user = User();
    if (!user) throw engine::InvalidOperationException("There is no profile to save");
    // The text is finished before the disk is touched, so an exception in ToJson() leaves the
    // stored profile as it was.
    std::string text = user->ToJson();
    // The folder is made once, not looked up at every save; should it go meanwhile, the failed write
    // makes it again and writes once more.
    const std::string folder = engine::Application::persistentDataPath();
    const bool known = folder == madeFolder_;
    // Forgotten until a write succeeds: after a failure the next save finds known false and
    // creates the folder again.
    madeFolder_.clear();
    if (!known) engine::FileSystem::CreateDirectories(folder);
    try {
      engine::FileSystem::RewriteAllText(FilePath_Profile(), text);
    } catch (const engine::IOException&) {
      // The folder was created a moment ago in this call, so creating it again would not help; the
      // outer handler logs the error.
      if (!known) throw;
      engine::FileSystem::CreateDirectories(folder);
      engine::FileSystem::RewriteAllText(FilePath_Profile(), text);
    }
    madeFolder_ = folder;
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

std::string GameCore::ParamGet_String(const std::string& paramName) {
  return engine::RemoteConfig::Instance().GetValue(paramName).StringValue();
}

bool GameCore::ParamGet_Bool(const std::string& paramName) {
  return engine::RemoteConfig::Instance().GetValue(paramName).BooleanValue();
}

int GameCore::ParamGet_Int(const std::string& paramName) {
  double value = std::trunc(engine::RemoteConfig::Instance().GetValue(paramName).DoubleValue());
  // Out-of-range values saturate instead of overflowing.
  if (std::isnan(value)) return 0;
  // Compared as double before the cast, because casting a double outside int's range is undefined
  // behaviour: 3e9 returns 2147483647.
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

namespace {
// Takes action by value so that the coroutine frame owns it during the wait; a reference would
// dangle once DoAsync() has returned.
engine::Routine DelayedAction(std::function<void()> action, float pauseSecs) {
  co_await engine::WaitForSeconds(pauseSecs);
  if (action) action();
}
}  // namespace

void GameCore::DoAsync(std::function<void()> action, float pauseSecs) {
  StartCoroutine(DelayedAction(std::move(action), pauseSecs));
}

}  // namespace Marvolt::Core
