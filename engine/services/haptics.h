// The platform's haptics player, as the desktop stands in for it: impacts of a given strength are
// logged and recorded (there is no motor to drive), with a switch for diagnostic logging. Impacts
// are never replaced by a plain vibration or a game-controller rumble. One record per engine.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

enum class HapticImpact { Light, Medium, Heavy };

class Haptics {
 public:
  struct Record {
    HapticImpact impact;
    double time;  // the engine's unscaled time when the impact was played
  };

  // Plays one impact now: recorded, and logged (at Log level while diagnostic logging is on,
  // otherwise verbose). The player knows nothing of the game's settings; callers decide whether
  // to play. Main thread.
  static void PlayImpact(HapticImpact impact);

  // Diagnostic logging of the player, off in a new engine. Main thread.
  static void SetDebugLogging(bool on);
  static bool DebugLogging();

  // The recent impacts (at least the last thousand) since the engine started or ClearPlayed, in
  // order. Main thread.
  static const std::vector<Record>& Played();
  static int PlayCount(HapticImpact impact);
  static void ClearPlayed();

  // "light", "medium", "heavy".
  static std::string_view ImpactName(HapticImpact impact);
};

}  // namespace engine
