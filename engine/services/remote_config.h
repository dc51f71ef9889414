// Remote parameters: named values with registered defaults, replaced by fetched values once they are
// activated. Values are kept as text and converted on lookup, as remote-configuration services do.
#pragma once

#include <map>
#include <string>

namespace engine {

class ConfigValue {
 public:
  ConfigValue() = default;
  explicit ConfigValue(std::string text) : text_(std::move(text)) {}

  const std::string& StringValue() const { return text_; }
  // "1", "true", "t", "yes", "y", "on" (any case) are true; everything else is false.
  bool BooleanValue() const;
  // The text as a number; 0 when it is not one.
  double DoubleValue() const;

 private:
  std::string text_;
};

class RemoteConfig {
 public:
  // The current engine's instance. Main thread.
  static RemoteConfig& Instance();

  // Registers defaults; keys already fetched and activated keep their fetched values.
  void SetDefaults(const std::map<std::string, std::string>& defaults);
  // Makes these values current (what a successful fetch hands over at activation).
  void Activate(const std::map<std::string, std::string>& fetched);
  // Every current value by key: activated values over defaults.
  const std::map<std::string, ConfigValue>& AllValues() const { return values_; }
  // Throws ArgumentException naming the key when it was never registered or fetched.
  const ConfigValue& GetValue(const std::string& key) const;

 private:
  std::map<std::string, ConfigValue> defaults_;
  std::map<std::string, ConfigValue> activated_;
  std::map<std::string, ConfigValue> values_;
  void Rebuild();
};

}  // namespace engine
