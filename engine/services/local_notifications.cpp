// The schedule file of the local notifications.
#include "engine/services/local_notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"

namespace engine {
namespace {

// The JSON file is the only state: nothing is cached between calls. Each change reads the whole
// file into this struct, edits the copy and writes everything back. Queries read the file afresh
// too. Because a damaged file reads as empty, the next write replaces its contents.
struct Contents {
  std::vector<LocalNotifications::Channel> channels;
  std::vector<LocalNotifications::Notification> scheduled;
};

Contents Read() {
  Contents c;
  std::optional<std::string> text;
  try {
    text = FileSystem::TryReadAllText(LocalNotifications::FilePath());
    // No file yet is the normal first run, so nothing is logged.
    if (!text) return c;
    const auto doc = nlohmann::json::parse(*text);
    // at() throws when a key is missing, so one malformed entry makes the whole file count as
    // damaged.
    for (const auto& ch : doc.at("channels")) {
      c.channels.push_back({ch.at("id").get<std::string>(), ch.at("name").get<std::string>(),
                            ch.at("description").get<std::string>(),
                            static_cast<LocalNotifications::Importance>(ch.at("importance").get<int>())});
    }
    for (const auto& n : doc.at("scheduled")) {
      c.scheduled.push_back(
          {n.at("channel").get<std::string>(), n.at("title").get<std::string>(),
           n.at("text").get<std::string>(), n.at("smallIcon").get<std::string>(),
           n.at("largeIcon").get<std::string>(),
           DateTime::SpecifyKind(DateTime::ParseIso(n.at("fireTime").get<std::string>(), Clock::Zone()),
                                 DateTimeKind::Local)});
    }
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[LocalNotifications] The schedule file is damaged and read as empty: ") +
                    e.what());
    // Returns a new empty value and not c, which may already hold some of the entries.
    return {};
  }
  return c;
}

void Write(const Contents& c) {
  nlohmann::ordered_json doc;
  // Both arrays are created even when they stay empty, because Read treats a missing key as
  // damage.
  doc["channels"] = nlohmann::ordered_json::array();
  for (const auto& ch : c.channels) {
    doc["channels"].push_back({{"id", ch.id},
                               {"name", ch.name},
                               {"description", ch.description},
                               {"importance", static_cast<int>(ch.importance)}});
  }
  doc["scheduled"] = nlohmann::ordered_json::array();
  for (const auto& n : c.scheduled) {
    // The kind is cleared before the time is written, and Read marks it Local again after parsing;
    // the two must change together. Importance, above, is likewise stored as its number, such as 4
    // for High.
    doc["scheduled"].push_back(
        {{"channel", n.channel},
         {"title", n.title},
         {"text", n.text},
         {"smallIcon", n.smallIcon},
         {"largeIcon", n.largeIcon},
         {"fireTime",
          DateTime::SpecifyKind(n.fireTime, DateTimeKind::Unspecified).ToIsoString(Clock::Zone())}});
  }
  // A failed write is not caught here, so it reaches the caller of the change.
  FileSystem::WriteAllText(LocalNotifications::FilePath(), doc.dump(2));
}

}  // namespace

LocalNotifications& LocalNotifications::Instance() {
  return Runtime::Require().Service<LocalNotifications>();
}

std::string LocalNotifications::FilePath() {
  return Application::persistentDataPath() + "/notifications.json";
}

void LocalNotifications::RegisterChannel(const Channel& channel) {
  Contents c = Read();
  // Removing the old entry first keeps ids unique; a replaced channel moves to the end of the
  // list.
  std::erase_if(c.channels, [&](const Channel& ch) { return ch.id == channel.id; });
  c.channels.push_back(channel);
  Write(c);
}

void LocalNotifications::Schedule(const Notification& notification) {
  Contents c = Read();
  const bool known = std::any_of(c.channels.begin(), c.channels.end(),
                                 [&](const Channel& ch) { return ch.id == notification.channel; });
  // Thrown before anything is written, so the file stays as it was.
  if (!known) throw ArgumentException("Unknown notification channel: " + notification.channel);
  c.scheduled.push_back(notification);
  Write(c);
}

void LocalNotifications::CancelAllScheduled() {
  Contents c = Read();
  // Skips a pointless rewrite. When the file is missing, the code goes on and creates it with two
  // empty lists.
  if (c.scheduled.empty() && FileSystem::Exists(FilePath())) return;
  c.scheduled.clear();
  Write(c);
}

void LocalNotifications::CancelAllDisplayed() {
  Debug::Log("[LocalNotifications] Nothing is displayed on the desktop");
}

std::vector<LocalNotifications::Channel> LocalNotifications::Channels() const { return Read().channels; }
// The result is a copy, so editing it doesn't change the schedule.
std::vector<LocalNotifications::Notification> LocalNotifications::Scheduled() const {
  return Read().scheduled;
}

}  // namespace engine
