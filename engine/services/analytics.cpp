// In-memory event record with an optional collector.
#include "engine/services/analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/platform/http.h"
#include "engine/platform/settings.h"

namespace engine {
namespace {

// Records named events, logs them and optionally posts them as JSON. Both public logging calls end
// in Deliver, though attribution events must first pass the key check. The record belongs to the
// current runtime's services, so the calls here that touch it need a runtime.
struct AnalyticsState {
  std::vector<Analytics::Record> recorded;
};

// The record is for tests and diagnostics; it keeps the recent events only, so long play stays flat.
constexpr std::size_t kKeptRecords = 1000;

const char* ServiceName(Analytics::Service s) {
  switch (s) {
    case Analytics::Service::AppAnalytics:
      return "app-analytics";
    case Analytics::Service::SecondAnalytics:
      return "analytics";
    case Analytics::Service::Attribution:
      return "attribution";
  }
  return "?";
}

void Deliver(Analytics::Service service, const std::string& name) {
  auto& recorded = Runtime::Require().Service<AnalyticsState>().recorded;
  // Trimming waits for twice the kept size, so the cost of shifting the vector is spread over many
  // events. At 2000 records the oldest 1000 go, and the new one makes 1001.
  if (recorded.size() >= 2 * kKeptRecords) recorded.erase(recorded.begin(), recorded.end() - kKeptRecords);
  recorded.push_back({service, name});
  Debug::LogVerbose(std::string("[") + ServiceName(service) + "] event '" + name + "'");
  std::string collector = Settings::Get("analyticsCollectorUrl");
  // Recording and logging have already happened, so without a collector only the post is skipped.
  if (collector.empty()) return;
  nlohmann::json body = {{"service", ServiceName(service)}, {"event", name}};
  Http::Post(collector, body.dump(), {{"Content-Type", "application/json; charset=utf-8"}});
}

}  // namespace

void Analytics::LogEvent(Service service, const std::string& name) { Deliver(service, name); }

void Analytics::TrackAttribution(const std::string& name) {
  // The key is read on each call, so a changed setting takes effect at once. An event refused here
  // is not recorded or logged either.
  if (!IsValidAttributionKey(Settings::Get("attributionKey"))) return;
  Deliver(Service::Attribution, name);
}

const std::vector<Analytics::Record>& Analytics::Recorded() {
  // This is the live vector, not a copy: later events and ClearRecorded change it and can
  // invalidate iterators and element references.
  return Runtime::Require().Service<AnalyticsState>().recorded;
}

void Analytics::ClearRecorded() { Runtime::Require().Service<AnalyticsState>().recorded.clear(); }

bool Analytics::IsValidAttributionKey(const std::string& key) {
  if (key.size() != 32) return false;
  for (char c : key) {
    // Explicit ranges keep the test independent of the locale; one lower-case letter or dash
    // rejects the whole key.
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace engine
