// Preference and clock helpers: booleans and doubles in the preference store, the local clock in seconds,
// and the time stamps of named actions.
#pragma once

#include <string>

class CUtils {
 public:
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetDouble(const std::string& key, double value);
  static double GetDouble(const std::string& key, double defaultValue);
  static double GetDouble(const std::string& key);
  // Round-trip text of a number, read back exactly by StringToDouble.
  static std::string DoubleToString(double target);
  // Empty text gives 0; text that is not a number throws a FormatException.
  static double StringToDouble(const std::string& target);
  // Seconds from 1 January 1970 00:00:00 to now, both as local wall-clock times.
  static double GetCurrentTime();
  // Named action times in the preference store (key: action + "_time", local seconds as text).
  // Whether at least `time` seconds passed since the action was stamped (also when the clock went
  // back). Never stamped: true when availableFirstTime, otherwise the action is stamped now and false.
  static bool IsActionAvailable(const std::string& action, int time, bool availableFirstTime);
  static void SetActionTime(const std::string& action);
  // 0 when the action was never stamped.
  static double GetActionTime(const std::string& action);
  // Loads a scene; with the fader the screen fades out first.
  static void LoadScene(int sceneIndex, bool useScreenFader);
};
