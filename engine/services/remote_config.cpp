// The remote-parameter table and its text conversions.
#include "engine/services/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/exception.h"
#include "engine/core/runtime.h"
#include "engine/platform/http.h"
#include "engine/platform/json_depth.h"
#include "engine/platform/media_type.h"
#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"

namespace engine {

// Keeps named text parameters in two layers, defaults and activated values, and serves lookups
// from a merged table that is rebuilt after each change to a layer. A fetch downloads and parses a
// JSON object but holds the result apart; lookups see it once ActivateAsync hands it to Activate.
// So the order for fresh values is fetch, wait for its completion, activate, then look up.
// Conversions to a number or a truth value run on the stored text at each call.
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
  // The whole trimmed text has to be a number: " 12.5 " gives 12.5, while "12px" stops early and
  // gives 0, as does a value out of range.
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

RemoteConfig& RemoteConfig::Instance() { return Runtime::Require().Service<RemoteConfig>(); }

void RemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
  for (auto& [key, value] : defaults) defaults_[key] = ConfigValue(value);
  Rebuild();
}

// Merges into the earlier activated values instead of replacing them: a key missing from this
// fetch keeps its last activated value, not its default.
void RemoteConfig::Activate(const std::map<std::string, std::string>& fetched) {
  for (auto& [key, value] : fetched) activated_[key] = ConfigValue(value);
  Rebuild();
}

void RemoteConfig::Rebuild() {
  // Defaults first, then activated values on top, so a key in both ends up with the activated one.
  // References returned by GetValue must not be kept across this.
  values_ = defaults_;
  for (auto& [key, value] : activated_) values_[key] = value;
}

const ConfigValue& RemoteConfig::GetValue(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) throw ArgumentException("Remote parameter '" + key + "' is not registered");
  return it->second;
}

}  // namespace engine

namespace engine {

AsyncOperation<bool> RemoteConfig::CompleteNextFrame(bool value) {
  AsyncOperation<bool> operation;
  Runtime::Require().queue().Enqueue([operation, value]() mutable { operation.Complete(value); });
  return operation;
}

AsyncOperation<bool> RemoteConfig::SetDefaultsAsync(const std::map<std::string, std::string>& defaults) {
  SetDefaults(defaults);
  return CompleteNextFrame(true);
}

AsyncOperation<bool> RemoteConfig::FetchAsync(TimeSpan cacheExpiration) {
  // With a limit of 12 hours, a success 3 hours old answers true without a request. A failure
  // since then turns this shortcut off, though fetched_ still holds the older values.
  if (hasFetched_ && info_.LastFetchStatus == FetchStatus::Success &&
      Clock::UtcNow() - info_.FetchTime < cacheExpiration) {
    return CompleteNextFrame(true);
  }
  info_.LastFetchStatus = FetchStatus::Pending;
  auto fail = [this](std::string reason) {
    info_.LastFetchStatus = FetchStatus::Failure;
    info_.FailureReason = std::move(reason);
  };
  std::string url = Settings::Get("remoteConfigUrl");
  if (url.empty() || !Reachability::IsReachable()) {
    fail(url.empty() ? "no remote configuration address is set" : "the network is not reachable");
    return CompleteNextFrame(false);
  }
  AsyncOperation<bool> result;
  HttpRequest request;
  request.url = url;
  request.connectTimeoutSeconds = connectTimeoutSeconds;
  request.totalTimeoutSeconds = totalTimeoutSeconds;
  request.maxResponseBytes = maxResponseBytes;
  Http::Send(std::move(request)).Then([this, result, fail](const HttpResponse& response) mutable {
    try {
      if (!response.IsSuccess()) {
        throw Exception(response.transportOk ? "status " + std::to_string(response.status) : response.error);
      }
      if (!MediaType::IsJsonDocument(response.contentType)) {
        throw Exception("the answer is " + response.contentType + ", not a JSON document");
      }
      // ParseValues throws before the assignment, so a bad answer leaves the earlier fetched_ in
      // place for ActivateAsync.
      fetched_ = ParseValues(response.body);
      hasFetched_ = true;
      info_.LastFetchStatus = FetchStatus::Success;
      info_.FetchTime = Clock::UtcNow();
      info_.FailureReason.clear();
      result.Complete(true);
    } catch (const std::exception& e) {
      fail(e.what());
      result.Complete(false);
    }
  });
  return result;
}

std::map<std::string, std::string> RemoteConfig::ParseValues(std::string_view body) {
  JsonDepth::Check(body);
  auto json = nlohmann::json::parse(body);
  if (!json.is_object()) throw Exception("the answer is not a JSON object");
  std::map<std::string, std::string> values;
  // {"a":"x","b":5} gives the texts x and 5; dumping the string too would keep its quotation
  // marks.
  for (auto& [key, value] : json.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return values;
}

AsyncOperation<bool> RemoteConfig::ActivateAsync() {
  // An empty JSON object is a successful fetch but leaves nothing to activate, so the result is
  // false. fetched_ is not cleared, so a second call activates it again and gives true.
  bool any = hasFetched_ && !fetched_.empty();
  if (any) Activate(fetched_);
  return CompleteNextFrame(any);
}

}  // namespace engine
