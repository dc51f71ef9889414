// Preference and clock helpers over the engine's store and clock.
#include "components/c_utils.h"

#include "components/screen_fader.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/platform/prefs.h"
#include "engine/text/composite_format.h"

void CUtils::SetBool(const std::string& key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }

bool CUtils::GetBool(const std::string& key, bool defaultValue) {
  return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void CUtils::SetDouble(const std::string& key, double value) {
  engine::Prefs::SetString(key, DoubleToString(value));
}

double CUtils::GetDouble(const std::string& key, double defaultValue) {
  return StringToDouble(engine::Prefs::GetString(key, DoubleToString(defaultValue)));
}

double CUtils::GetDouble(const std::string& key) { return GetDouble(key, 0); }

std::string CUtils::DoubleToString(double target) { return engine::DoubleToRoundTrip(target); }

double CUtils::StringToDouble(const std::string& target) {
  if (target.empty()) return 0;
  return engine::ParseDouble(target);
}

double CUtils::GetCurrentTime() {
  engine::DateTime now = engine::Clock::Now();
  engine::DateTime epoch(1970, 1, 1);
  return (now - epoch).TotalSeconds();
}

void CUtils::LoadScene(int sceneIndex, bool useScreenFader) {
  // A scene without the template layer has no fader: it loads at once.
  if (useScreenFader && ScreenFader::instance) {
    ScreenFader::instance->GotoScene(sceneIndex);
    return;
  }
  engine::Runtime::Require().LoadScene(sceneIndex);
}
