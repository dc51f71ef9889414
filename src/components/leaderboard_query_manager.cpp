// The leaderboard request queue.
#include "components/leaderboard_query_manager.h"

#include "engine/core/debug.h"
#include "engine/services/leaderboards.h"

// Sends queued leaderboard requests in order of arrival, one at a time. _queryTypes holds the
// order and each kind has its own data queue, so a kind occurs in _queryTypes as often as its
// queue has entries. Execute sends the head; a completion, a timeout or a failed send leads to
// Advance, which removes the head and starts Cooldown, and Cooldown calls Execute again.
LeaderboardQueryManager* LeaderboardQueryManager::instance = nullptr;

namespace {

const char* Name(LeaderboardQueryManager::QueryType type) {
  switch (type) {
    case LeaderboardQueryManager::QueryType::PublishRecord: return "PublishRecord";
    case LeaderboardQueryManager::QueryType::FetchPlayerRating: return "FetchPlayerRating";
    case LeaderboardQueryManager::QueryType::FetchPlayerRatingTagVariant: return "FetchPlayerRatingTagVariant";
  }
  return "?";
}

template <class F>
void RunCallback(const char* what, F&& call) {
  // An exception from a caller's callback must not get past this point: Advance would be skipped,
  // _isProcessing would stay true and the queue would stop.
  try {
    call();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("(LeaderboardQueryManager) ") + what + ": " + e.what());
  }
}

}  // namespace

LeaderboardQueryManager::LeaderboardQueryManager() { instance = this; }

LeaderboardQueryManager::~LeaderboardQueryManager() {
  if (instance == this) instance = nullptr;
}

void LeaderboardQueryManager::PublishRecord(PublishRecordData data) {
  // The data goes in before Execute runs, since Execute may read it from the front of this queue
  // at once.
  _queryPublish.push_back(std::move(data));
  _queryTypes.push_back(QueryType::PublishRecord);
  Execute();
}

void LeaderboardQueryManager::FetchPlayerRating(FetchPlayerRatingData data) {
  _queryFetchPlayer.push_back(std::move(data));
  _queryTypes.push_back(QueryType::FetchPlayerRating);
  Execute();
}

void LeaderboardQueryManager::FetchPlayerRatingTagVariant(FetchPlayerRatingTagVariantData data) {
  _queryFetchPlayerVariant.push_back(std::move(data));
  _queryTypes.push_back(QueryType::FetchPlayerRatingTagVariant);
  Execute();
}

void LeaderboardQueryManager::Execute() {
  // A request added during a flight or the pause just waits here; Cooldown picks it up later.
  if (_queryTypes.empty() || _isProcessing) return;
  const QueryType type = _queryTypes.front();
  _isProcessing = true;
  // Narrower than _isProcessing: this is cleared when the answer arrives, while _isProcessing
  // stays true through the pause as well.
  awaited_ = type;
  try {
    auto& service = engine::Leaderboards::Instance();
    switch (type) {
      case QueryType::PublishRecord: {
        const PublishRecordData& d = _queryPublish.front();
        service.PublishRecord(d.idOrTag, d.variant, d.Override, d.key1, d.record_value1, d.key2, d.record_value2,
                              d.key3, d.record_value3);
        break;
      }
      case QueryType::FetchPlayerRating: {
        const FetchPlayerRatingData& d = _queryFetchPlayer.front();
        service.FetchPlayerRating(d.idOrTag, d.variant, d.includeFields);
        break;
      }
      case QueryType::FetchPlayerRatingTagVariant: {
        const FetchPlayerRatingTagVariantData& d = _queryFetchPlayerVariant.front();
        // The same service call as for the plain fetch; the two kinds differ in the completion
        // they wait for, which awaited_ records.
        service.FetchPlayerRating(d.idOrTag, d.variant, d.includeFields);
        break;
      }
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("(LeaderboardQueryManager) ") + Name(type) + " not sent: " + e.what());
    // No answer is awaited after a failed send, so the request is dropped without its onSuccess,
    // and the return below skips the timeout.
    awaited_.reset();
    Advance();
    return;
  }
  timeout_ = StartCoroutine(Timeout());
}

bool LeaderboardQueryManager::Completes(QueryType type) {
  // An empty awaited_ equals no kind, so an answer arriving during the pause is refused too.
  if (awaited_ == type) {
    awaited_.reset();
    // A timer left running could hit a later request: sent at 0 s and answered at 2 s, the old
    // timer would still fire at 10 s and drop whatever was then in flight.
    if (timeout_) StopCoroutine(timeout_);
    timeout_ = {};
    return true;
  }
  engine::Debug::LogWarning(std::string("(LeaderboardQueryManager) a ") + Name(type) +
                            " completion without a request of its kind in flight is ignored");
  return false;
}

void LeaderboardQueryManager::PublishCallback() {
  if (!Completes(QueryType::PublishRecord)) return;
  // The callback is copied out first, because it may queue another publication, and growing the
  // vector would destroy the function while it runs. Such a nested request is not sent yet, as
  // _isProcessing is still true.
  if (auto onSuccess = _queryPublish.front().onSuccess) RunCallback("PublishRecord", [&] { onSuccess(); });
  Advance();
}

void LeaderboardQueryManager::FetchPlayerCallback(const std::string& id, int position) {
  if (!Completes(QueryType::FetchPlayerRating)) return;
  if (auto onSuccess = _queryFetchPlayer.front().onSuccess)
    RunCallback("FetchPlayerRating", [&] { onSuccess(id, position); });
  Advance();
}

void LeaderboardQueryManager::FetchPlayerVariantCallback(const std::string& id, const std::string& variant,
                                                         int position) {
  if (!Completes(QueryType::FetchPlayerRatingTagVariant)) return;
  if (auto onSuccess = _queryFetchPlayerVariant.front().onSuccess)
    RunCallback("FetchPlayerRatingTagVariant", [&] { onSuccess(id, variant, position); });
  Advance();
}

void LeaderboardQueryManager::Advance() {
  if (!_queryTypes.empty()) {
    // The head's kind tells which data queue to shorten; its front entry belongs to that same
    // request.
    switch (_queryTypes.front()) {
      case QueryType::PublishRecord: _queryPublish.erase(_queryPublish.begin()); break;
      case QueryType::FetchPlayerRating: _queryFetchPlayer.erase(_queryFetchPlayer.begin()); break;
      case QueryType::FetchPlayerRatingTagVariant:
        _queryFetchPlayerVariant.erase(_queryFetchPlayerVariant.begin());
        break;
    }
    _queryTypes.erase(_queryTypes.begin());
  }
  StartCoroutine(Cooldown());
}

engine::Routine LeaderboardQueryManager::Cooldown() {
  co_await engine::WaitForSeconds(_queryDelay);
  // Must be cleared before Execute, which otherwise returns at once.
  _isProcessing = false;
  Execute();
}

engine::Routine LeaderboardQueryManager::Timeout() {
  co_await engine::WaitForSeconds(c_queryTimeout);
  // This routine is ending by itself, so its handle is dropped before Advance leads to the next
  // request.
  timeout_ = {};
  if (!awaited_) co_return;
  engine::Debug::LogWarning(std::string("(LeaderboardQueryManager) ") + Name(*awaited_) + " had no answer in " +
                            std::to_string(static_cast<int>(c_queryTimeout)) + " s and is dropped");
  // The dropped request's onSuccess is never called; the caller gets no other signal than the log.
  awaited_.reset();
  Advance();
}

void LeaderboardQueryManager::Awake() {
  auto& service = engine::Leaderboards::Instance();
  service.OnPublishRecord.Add(this, &LeaderboardQueryManager::PublishCallback);
  service.OnFetchPlayerRating.Add(this, &LeaderboardQueryManager::FetchPlayerCallback);
  service.OnFetchPlayerRatingTagVariant.Add(this, &LeaderboardQueryManager::FetchPlayerVariantCallback);
  subscribed_ = true;
}

void LeaderboardQueryManager::OnDestroy() {
  // Without a completed Awake there are no listeners to remove.
  if (!subscribed_) return;
  auto& service = engine::Leaderboards::Instance();
  service.OnPublishRecord.Remove(this, &LeaderboardQueryManager::PublishCallback);
  service.OnFetchPlayerRating.Remove(this, &LeaderboardQueryManager::FetchPlayerCallback);
  service.OnFetchPlayerRatingTagVariant.Remove(this, &LeaderboardQueryManager::FetchPlayerVariantCallback);
}
