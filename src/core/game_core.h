// The base of the one application controller: where the game keeps its files, how the profile is
// written, how remote parameters are read and how an action runs after a delay.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace Marvolt::Core::Data {
class User;
}

namespace Marvolt::Core {

class AudioCore;

class GameCore : public engine::Component {
 public:
  // The controller of this run; set at construction.
  static GameCore* curr;

  GameCore();
  ~GameCore() override;

  // The data folder followed directly by the suffix.
  static std::string FilePath_Profile();
  static std::string FilePath_DailyConfig();
  static std::string FilePath_PuzzleConfig();
  static std::string FilePath_SpriteDir();

  // The sound player of the scene (nullptr before it exists).
  AudioCore* Audio() const;

  // The profile; the base has none.
  virtual Data::User* User();
  // Writes the profile now, whole and atomically; failures are logged, never raised. isImportant
  // only documents the caller's intent.
  virtual void UserSave(bool isImportant);

  // The current remote parameter; a key never registered is an error of the caller.
  static std::string ParamGet_String(const std::string& paramName);
  static bool ParamGet_Bool(const std::string& paramName);
  // Read as a number and truncated toward zero.
  static int ParamGet_Int(const std::string& paramName);

  // Runs action once, pauseSecs of game time later, on the main thread; dropped with this object.
  void DoAsync(std::function<void()> action, float pauseSecs);

 private:
  std::string madeFolder_;  // the data folder as last made or written to
};

}  // namespace Marvolt::Core
