// The report request: a small capped GET whose failures are dropped silently (they are expected
// offline and must not reach the error reports).
#include "components/g_til.h"

#include <nlohmann/json.hpp>

#include "engine/platform/http.h"
#include "engine/platform/prefs.h"
#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"

namespace {
// Fetches one small JSON answer and stores its report identifier in the preferences. Init builds
// the address, checks owner, address and network, and starts PushInfo as a coroutine on the owner.
// The size limit is 64 * 1024 = 65536 bytes.
constexpr std::size_t kMaxAnswerBytes = 64u << 10;
}  // namespace

std::string GTil::ReportAddress() {
  std::string host = engine::Settings::Get("templateReportHost");
  // Returned before the path is added, so that Init can recognise a missing host by an empty
  // address.
  if (host.empty()) return host;
  while (!host.empty() && host.back() == '/') host.pop_back();
  // The path brings its own leading slash, hence the trimming above.
  host.append(c_reportPath);
  return host;
}

void GTil::Init(engine::Component* owner) {
  std::string url = ReportAddress();
  if (!owner || url.empty() || !engine::Reachability::IsReachable()) return;
  owner->StartCoroutine(PushInfo(std::move(url)));
}

// The address is taken by value because the coroutine outlives the local string in Init.
engine::Routine GTil::PushInfo(std::string url) {
  engine::HttpRequest request;
  request.url = std::move(url);
  request.connectTimeoutSeconds = 10;
  request.totalTimeoutSeconds = 20;
  request.maxResponseBytes = kMaxAnswerBytes;
  auto operation = engine::Http::Send(std::move(request));
  const engine::HttpResponse& response = co_await operation;
  if (!response.IsSuccess() || response.body.empty()) co_return;
  // With false as the last argument, malformed text gives a discarded value instead of an
  // exception, and the object check rejects it.
  auto json = nlohmann::json::parse(response.body, nullptr, false);
  if (!json.is_object()) co_return;
  auto id = json.find("reportId");
  if (id == json.end() || !id->is_string()) co_return;
  engine::Prefs::SetString("ri", id->get<std::string>());
}
