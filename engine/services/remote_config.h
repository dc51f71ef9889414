// Remote parameters: named values with registered defaults, replaced by fetched values once they are
// activated. Values are kept as text and converted on lookup, as remote-configuration services do.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/text/date_time.h"
#include "engine/text/time_span.h"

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

enum class FetchStatus { Success, Failure, Pending };

struct ConfigInfo {
  FetchStatus LastFetchStatus = FetchStatus::Pending;
  // UTC time of the last successful fetch; MinValue before the first.
  DateTime FetchTime = DateTime::MinValue();
  std::string FailureReason;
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

  // The asynchronous service calls. Each completes on the main thread in a later frame.
  // Registers defaults; the result is always true.
  AsyncOperation<bool> SetDefaultsAsync(const std::map<std::string, std::string>& defaults);
  // Fetches the JSON object of key to value from the "remoteConfigUrl" setting, older than
  // cacheExpiration (zero: always from the server). No address, no network, a status other than 2xx
  // or a body that is not a JSON object: false, LastFetchStatus Failure, and the values stay.
  AsyncOperation<bool> FetchAsync(TimeSpan cacheExpiration);
  // Makes the last fetched values current; true when there was something to activate.
  AsyncOperation<bool> ActivateAsync();
  const ConfigInfo& Info() const { return info_; }

  // Limits of one fetch; the parameters are a few hundred bytes.
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;
  std::size_t maxResponseBytes = 256u << 10;

  // The values of a fetched answer: a JSON object of key to value, non-text values kept as their JSON
  // text. Throws for anything else (not JSON, not an object, nested deeper than JsonDepth allows).
  static std::map<std::string, std::string> ParseValues(std::string_view body);

 private:
  std::map<std::string, ConfigValue> defaults_;
  std::map<std::string, ConfigValue> activated_;
  std::map<std::string, ConfigValue> values_;
  std::map<std::string, std::string> fetched_;
  bool hasFetched_ = false;
  ConfigInfo info_;
  void Rebuild();
  AsyncOperation<bool> CompleteNextFrame(bool value);
};

}  // namespace engine
