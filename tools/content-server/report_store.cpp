// Report validation and one-file-per-report storage.
#include "tools/content-server/report_store.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/platform/file_system.h"

namespace content_server {

// Checks report bodies and keeps each accepted one as its own file. Validate() uses no state and
// Store() does not call it, so the caller validates first. Store() names and writes the file under
// one lock.
ReportStore::ReportStore(std::filesystem::path folder) : folder_(std::move(folder)) {
  engine::FileSystem::CreateDirectories(folder_.string());
}

std::string ReportStore::Validate(const std::string& body) {
  // With exceptions turned off, bad JSON gives a discarded value instead of a throw.
  auto json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded()) return "the body is not JSON";
  if (!json.is_object()) return "the body is not a JSON object";
  for (const char* key : {"Subject", "Message"}) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_string())
      return std::string("\"") + key + "\" is missing or not a string";
  }
  return "";
}

std::string ReportStore::Store(const std::string& body) {
  std::lock_guard lock(mutex_);
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  // Uses the caller's buffer, and UTC keeps the names in time order across clock changes.
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  // The sequence orders reports of one second; a name left by an earlier run is never reused.
  std::string name;
  do {
    char file[64];
    // The third name tried in a run, at 14:07:09 on 5 March 2026, is
    // "report-20260305T140709Z-000003.json".
    std::snprintf(file, sizeof file, "report-%s-%06llu.json", stamp,
                  static_cast<unsigned long long>(++sequence_));
    name = file;
  } while (engine::FileSystem::Exists((folder_ / name).string()));
  engine::FileSystem::WriteAllText((folder_ / name).string(), body);
  return name;
}

}  // namespace content_server
