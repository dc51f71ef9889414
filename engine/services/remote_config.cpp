// The remote-parameter table and its text conversions.
#include "engine/services/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/core/exception.h"
#include "engine/core/runtime.h"

namespace engine {

bool ConfigValue::BooleanValue() const {
  std::string lower = text_;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

double ConfigValue::DoubleValue() const {
  std::string_view text = text_;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

RemoteConfig& RemoteConfig::Instance() { return Runtime::Require().Service<RemoteConfig>(); }

void RemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
  for (auto& [key, value] : defaults) defaults_[key] = ConfigValue(value);
  Rebuild();
}

void RemoteConfig::Activate(const std::map<std::string, std::string>& fetched) {
  for (auto& [key, value] : fetched) activated_[key] = ConfigValue(value);
  Rebuild();
}

void RemoteConfig::Rebuild() {
  values_ = defaults_;
  for (auto& [key, value] : activated_) values_[key] = value;
}

const ConfigValue& RemoteConfig::GetValue(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) throw ArgumentException("Remote parameter '" + key + "' is not registered");
  return it->second;
}

}  // namespace engine
