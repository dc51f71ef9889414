// The single door for leaderboard requests that report back: record publications and player-rating
// fetches are queued and sent one at a time, with a short pause after each completion. The service's
// completions name no request, so each is matched to the request in flight of its kind. A request whose
// completion never comes is dropped after c_queryTimeout seconds (logged as a warning), so that the
// queue goes on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

class LeaderboardQueryManager : public engine::Component {
 public:
  enum class QueryType { PublishRecord = 0, FetchPlayerRating = 1, FetchPlayerRatingTagVariant = 2 };

  struct PublishRecordData {
    std::function<void()> onSuccess;
    std::string idOrTag;
    std::string variant;
    std::string key1, key2, key3;
    bool Override = false;
    int record_value1 = 0, record_value2 = 0, record_value3 = 0;
  };
  struct FetchPlayerRatingData {
    std::function<void(const std::string& id, int position)> onSuccess;
    std::string idOrTag;
    std::string variant;
    std::string includeFields;
  };
  struct FetchPlayerRatingTagVariantData {
    std::function<void(const std::string& id, const std::string& variant, int position)> onSuccess;
    std::string idOrTag;
    std::string variant;
    std::string includeFields;
  };

  static LeaderboardQueryManager* instance;

  // Seconds of game time after each completion before the next request is sent.
  static constexpr double _queryDelay = 0.05;
  // Seconds of game time a sent request may wait for its completion.
  static constexpr double c_queryTimeout = 10;

  std::vector<QueryType> _queryTypes;
  std::vector<PublishRecordData> _queryPublish;
  std::vector<FetchPlayerRatingData> _queryFetchPlayer;
  std::vector<FetchPlayerRatingTagVariantData> _queryFetchPlayerVariant;
  // A request was sent and its completion (and the pause after it) is not over yet.
  bool _isProcessing = false;

  LeaderboardQueryManager();
  ~LeaderboardQueryManager() override;

  void PublishRecord(PublishRecordData data);
  void FetchPlayerRating(FetchPlayerRatingData data);
  void FetchPlayerRatingTagVariant(FetchPlayerRatingTagVariantData data);
  // Sends the head request when none is in flight.
  void Execute();

  void PublishCallback();
  void FetchPlayerCallback(const std::string& id, int position);
  void FetchPlayerVariantCallback(const std::string& id, const std::string& variant, int position);

  void Awake() override;
  void OnDestroy() override;

 private:
  // True when a request of this kind is in flight; a completion of another kind is logged and ignored.
  bool Completes(QueryType type);
  // Removes the head request and, after the pause, sends the next one.
  void Advance();
  engine::Routine Cooldown();
  engine::Routine Timeout();

  // The kind of the request in flight, until its completion arrives.
  std::optional<QueryType> awaited_;
  engine::RoutineId timeout_;
  bool subscribed_ = false;
};
