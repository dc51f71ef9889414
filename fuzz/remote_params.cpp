// The remote parameters: a fetched answer is parsed, activated over the game's defaults and read back
// through the game's typed lookups, which never throw for a registered key.
#include <map>

#include "core/game_core.h"
#include "engine/services/remote_config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Marvolt::Core::GameCore;
  std::map<std::string, std::string> fetched;
  try {
    fetched = engine::RemoteConfig::ParseValues(fuzzing::Text(data, size));
  } catch (const std::exception&) {
    return 0;
  }
  fuzzing::FuzzEngine engine;
  auto& config = engine::RemoteConfig::Instance();
  const std::map<std::string, std::string> defaults = {
      {"IsAdsOnLevelStart", "true"},   {"InterstitialPeriod_Secs", "30"},
      {"rateDialogLaunchGames", "2"},  {"DailyConfigURL", "https://example.invalid/daily.json"},
      {"IsAllGameModesEnabled", "false"}};
  config.SetDefaults(defaults);
  config.Activate(fetched);
  for (const auto& [key, value] : config.AllValues()) {
    fuzzing::Require(GameCore::ParamGet_String(key) == value.StringValue());
    (void)GameCore::ParamGet_Bool(key);
    (void)GameCore::ParamGet_Int(key);
  }
  return 0;
}
