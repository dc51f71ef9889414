// The leaderboard service's stand-in: scoped boards of records (by id or tag and variant) and the
// players' own fields, kept in the data folder as "/leaderboards.json"; publishing a record, fetching the
// player's position, and an overlay drawn over the game that lists the players by one of their fields.
// Completions arrive in a later frame on the main thread through notifications that name no request,
// as the real service reports them. Main thread, like every member.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {

class LeaderboardOverlay;

class Leaderboards {
 public:
  static constexpr const char* c_fileName = "/leaderboards.json";
  // The local player's id on the service.
  static constexpr const char* c_playerId = "local";

  // One row of a board: a player's values by field name.
  struct Record {
    std::string playerId;
    std::string name;
    std::map<std::string, int> fields;
  };

  struct OverlayOptions {
    std::string orderBy = "score";
    // "DESC" (highest first) or "ASC".
    std::string order = "DESC";
    int limit = 10;
    // Adds the player's own row under the list when the player is not among the shown ones.
    bool withMe = false;
    std::vector<std::string> includeFields;
    std::vector<std::string> displayFields;
  };

  // What was handed to the service, in order (for tests and the driver).
  struct Call {
    enum class Kind { PublishRecord, FetchPlayerRating, OpenOverlay } kind;
    std::string idOrTag;
    std::string variant;
    double time = 0;  // the engine's game time when the call was made
  };

  // The current engine's service; the file is read on first use (a damaged file is logged and skipped).
  static Leaderboards& Instance();

  // Publishes the player's record on the board of idOrTag and variant. With `override` the given fields
  // replace the stored ones; otherwise a field keeps the larger value. Fields with an empty key are
  // ignored. OnPublishRecord follows in a later frame.
  void PublishRecord(const std::string& idOrTag, const std::string& variant, bool override,
                     const std::string& key1, int value1, const std::string& key2, int value2,
                     const std::string& key3, int value3);
  // The player's position (1 = first, 0 = not on the board) on the board of idOrTag and variant, ranked
  // by the first of the comma-separated includeFields (or "score"), highest first. A request without a
  // variant reports through OnFetchPlayerRating, one with a variant through OnFetchPlayerRatingTagVariant.
  void FetchPlayerRating(const std::string& idOrTag, const std::string& variant, const std::string& includeFields);
  // Draws the players' board over the game until the player closes it; an open one gives way.
  void OpenOverlay(const OverlayOptions& options);

  // Raised in a later frame when a publication has completed.
  Event<> OnPublishRecord;
  // (player id, position) and (player id, variant, position).
  Event<std::string, int> OnFetchPlayerRating;
  Event<std::string, std::string, int> OnFetchPlayerRatingTagVariant;

  // While set, every request fails: a warning is logged and no notification ever comes (as a dropped
  // connection behaves).
  void SetFailing(bool failing) { failing_ = failing; }

  // The players' list ranked by a field as the overlay shows it (players without the field are left out).
  std::vector<Record> Ranked(const std::string& field, bool descending, int limit) const;
  const std::vector<Record>& Players() const { return players_; }
  // The board of idOrTag and variant; empty when nothing was published there.
  const std::vector<Record>& Board(const std::string& idOrTag, const std::string& variant) const;
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  void Load();
  void Save() const;
  void Note(Call::Kind kind, const std::string& idOrTag, const std::string& variant);
  bool Refused(const char* what);
  Record& Own(std::vector<Record>& records);
  static std::string Key(const std::string& idOrTag, const std::string& variant);

  bool loaded_ = false;
  bool failing_ = false;
  std::vector<Record> players_;
  std::map<std::string, std::vector<Record>> boards_;
  std::vector<Call> calls_;
  Weak<LeaderboardOverlay> overlay_;
};

}  // namespace engine
