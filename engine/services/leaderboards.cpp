// The local boards, their file and the request notifications.
#include "engine/services/leaderboards.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/services/leaderboard_overlay.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Two sets of records live in memory and in one JSON file: the boards, which publishing changes,
// and the players' list, which is filled from the file and feeds the overlay. The file is read on
// the first Instance call and rewritten whole after each accepted publication. Each request is
// noted first, then may be refused, and only then takes effect. Publishing and fetching finish
// with an event raised through the engine's queue.
std::string FilePath() { return Application::persistentDataPath() + Leaderboards::c_fileName; }

Json RecordsToJson(const std::vector<Leaderboards::Record>& records) {
  Json list = Json::array();
  // The keys must match those RecordsFromJson looks for.
  for (const auto& r : records) list.push_back({{"id", r.playerId}, {"name", r.name}, {"fields", r.fields}});
  return list;
}

// Entries that are not well-formed records are skipped one by one.
std::vector<Leaderboards::Record> RecordsFromJson(const Json& list) {
  std::vector<Leaderboards::Record> records;
  if (!list.is_array()) return records;
  for (const Json& item : list) {
    // Only the id is required; a missing or non-text name leaves the name blank.
    if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) continue;
    Leaderboards::Record r;
    r.playerId = item["id"].get<std::string>();
    if (item.contains("name") && item["name"].is_string()) r.name = item["name"].get<std::string>();
    if (item.contains("fields") && item["fields"].is_object()) {
      for (const auto& [field, value] : item["fields"].items()) {
        // A value such as 1.5 or "12" is dropped while the rest of the record is kept.
        if (value.is_number_integer()) r.fields[field] = value.get<int>();
      }
    }
    records.push_back(std::move(r));
  }
  return records;
}

// " score , coins" is cut at the comma to " score " and trimmed to "score". Text without a comma
// is taken whole. Blank text is erased completely, and the result is then "score".
std::string FirstField(const std::string& includeFields) {
  std::string field = includeFields.substr(0, includeFields.find(','));
  field.erase(0, field.find_first_not_of(' '));
  field.erase(field.find_last_not_of(' ') + 1);
  return field.empty() ? "score" : field;
}

// Players holding the field, best first; ties keep their stored order.
std::vector<Leaderboards::Record> RankBy(const std::vector<Leaderboards::Record>& records,
                                         const std::string& field, bool descending) {
  std::vector<Leaderboards::Record> ranked;
  for (const auto& r : records) {
    // This filter also lets the comparison below use at() without it throwing.
    if (r.fields.count(field)) ranked.push_back(r);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
    const int x = a.fields.at(field), y = b.fields.at(field);
    // Equal values must compare false both ways, which the sort requires and which keeps ties in
    // stored order.
    return descending ? x > y : x < y;
  });
  return ranked;
}

}  // namespace

Leaderboards& Leaderboards::Instance() {
  Leaderboards& service = Runtime::Require().Service<Leaderboards>();
  if (!service.loaded_) service.Load();
  return service;
}

// An empty variant still adds the slash, so "weekly" without a variant is stored under "weekly/".
std::string Leaderboards::Key(const std::string& idOrTag, const std::string& variant) {
  return idOrTag + "/" + variant;
}

void Leaderboards::Load() {
  // Set before reading, so a damaged file is reported once and not again at every Instance call.
  loaded_ = true;
  try {
    if (auto text = FileSystem::TryReadAllText(FilePath())) {
      const Json root = Json::parse(*text);
      // Thrown so that a wrong root takes the same path as a parse error.
      if (!root.is_object()) throw std::runtime_error("not a JSON object");
      if (root.contains("players")) players_ = RecordsFromJson(root["players"]);
      if (root.contains("boards") && root["boards"].is_object()) {
        for (const auto& [key, list] : root["boards"].items()) boards_[key] = RecordsFromJson(list);
      }
    }
  } catch (const std::exception& e) {
    // The failure may come after some records were read; clearing both avoids working with half a
    // file.
    players_.clear();
    boards_.clear();
    Debug::LogError(std::string("Leaderboards: ") + Leaderboards::c_fileName + " is skipped: " + e.what());
  }
}

void Leaderboards::Save() const {
  Json boards = Json::object();
  for (const auto& [key, records] : boards_) boards[key] = RecordsToJson(records);
  const Json root = {{"players", RecordsToJson(players_)}, {"boards", boards}};
  try {
    // dump() throws on text that is not valid UTF-8, so it sits inside the try as well. After a
    // failure the change stays in memory and goes out with the next successful save.
    FileSystem::WriteAllText(FilePath(), root.dump());
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Leaderboards: the boards are not saved: ") + e.what());
  }
}

// Called before the Refused check, so Calls() also lists requests that failed.
void Leaderboards::Note(Call::Kind kind, const std::string& idOrTag, const std::string& variant) {
  calls_.push_back({kind, idOrTag, variant, Time::time()});
}

bool Leaderboards::Refused(const char* what) {
  if (!failing_) return false;
  Debug::LogWarning(std::string("Leaderboards: ") + what + " failed: the service cannot be reached");
  return true;
}

// Finds the local player's record or appends one with a blank name. The reference holds only until
// the list grows again.
Leaderboards::Record& Leaderboards::Own(std::vector<Record>& records) {
  for (auto& r : records) {
    if (r.playerId == c_playerId) return r;
  }
  records.push_back({c_playerId, "", {}});
  return records.back();
}

void Leaderboards::PublishRecord(const std::string& idOrTag, const std::string& variant, bool override,
                                 const std::string& key1, int value1, const std::string& key2, int value2,
                                 const std::string& key3, int value3) {
  Note(Call::Kind::PublishRecord, idOrTag, variant);
  if (Refused("publishing a record")) return;
  Record& own = Own(boards_[Key(idOrTag, variant)]);
  for (const auto& [key, value] : {std::pair{&key1, value1}, std::pair{&key2, value2}, std::pair{&key3, value3}}) {
    if (key->empty()) continue;
    auto it = own.fields.find(*key);
    // With 50 stored, publishing 30 leaves 50, or 30 with override. A field not stored yet takes
    // the value as given, even a negative one.
    if (override || it == own.fields.end()) {
      own.fields[*key] = value;
    } else {
      it->second = std::max(it->second, value);
    }
  }
  Save();
  Runtime::Require().queue().Enqueue([this] { OnPublishRecord.Invoke(); });
}

void Leaderboards::FetchPlayerRating(const std::string& idOrTag, const std::string& variant,
                                     const std::string& includeFields) {
  Note(Call::Kind::FetchPlayerRating, idOrTag, variant);
  if (Refused("fetching the player's rating")) return;
  int position = 0;
  const auto ranked = RankBy(Board(idOrTag, variant), FirstField(includeFields), true);
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    // The list counts from 0 and positions from 1; position stays 0 when the player isn't ranked.
    if (ranked[i].playerId == c_playerId) position = static_cast<int>(i) + 1;
  }
  // The variant and position are copied because the caller's arguments may be gone when the queue
  // runs this.
  Runtime::Require().queue().Enqueue([this, variant, position] {
    if (variant.empty()) {
      OnFetchPlayerRating.Invoke(c_playerId, position);
    } else {
      OnFetchPlayerRatingTagVariant.Invoke(c_playerId, variant, position);
    }
  });
}

void Leaderboards::OpenOverlay(const OverlayOptions& options) {
  Note(Call::Kind::OpenOverlay, options.orderBy, "");
  if (Refused("opening the leaderboard")) return;
  // Anything but exactly "ASC" sorts highest first.
  const bool descending = options.order != "ASC";
  std::vector<Record> shown = Ranked(options.orderBy, descending, options.limit);
  std::optional<std::pair<int, Record>> me;
  if (options.withMe) {
    // Ranked again without the limit, so a player left out of the top 10 still gets the true
    // position, such as 37.
    const auto all = RankBy(players_, options.orderBy, descending);
    const bool listed = std::any_of(shown.begin(), shown.end(), [](const Record& r) { return r.playerId == c_playerId; });
    for (std::size_t i = 0; i < all.size() && !listed; ++i) {
      if (all[i].playerId == c_playerId) me = std::pair{static_cast<int>(i) + 1, all[i]};
    }
  }
  // The weak reference gives nothing once the player has closed the overlay, so only one still
  // present is closed.
  if (auto* open = overlay_.Get()) open->Close();
  overlay_ = LeaderboardOverlay::Open(Runtime::Require().scene(), options.orderBy, shown, me);
}

std::vector<Leaderboards::Record> Leaderboards::Ranked(const std::string& field, bool descending, int limit) const {
  auto ranked = RankBy(players_, field, descending);
  // A negative limit means no limit, and 0 gives an empty list.
  if (limit >= 0 && ranked.size() > static_cast<std::size_t>(limit)) ranked.resize(static_cast<std::size_t>(limit));
  return ranked;
}

const std::vector<Leaderboards::Record>& Leaderboards::Board(const std::string& idOrTag,
                                                             const std::string& variant) const {
  // Gives callers a lasting object to refer to when the board is absent; using find keeps a lookup
  // from creating a board.
  static const std::vector<Record> kEmpty;
  auto it = boards_.find(Key(idOrTag, variant));
  return it == boards_.end() ? kEmpty : it->second;
}

}  // namespace engine
