// The review flow's two steps, answered through the main-thread queue.
#include "engine/services/in_app_review.h"

#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/platform/settings.h"

namespace engine {

// Both steps build their result at once but deliver it through the engine's queue, so a caller
// holds the operation before it completes. A request yields a token, and a launch needs a
// non-empty one. The launch then waits for the presenter to report the stars.
InAppReview& InAppReview::Instance() { return Runtime::Require().Service<InAppReview>(); }

AsyncOperation<InAppReview::RequestResult> InAppReview::RequestReviewFlow() {
  AsyncOperation<RequestResult> operation;
  RequestResult result;
  if (Settings::Get("reviewFlow") == "request_error") {
    result.error = ErrorCode::ErrorRequestingFlow;
  } else {
    // Only a successful request uses up a number, so the first token is "review-1".
    result.info.token = "review-" + std::to_string(++requests_);
  }
  Runtime::Require().queue().Enqueue([operation, result]() mutable { operation.Complete(result); });
  return operation;
}

AsyncOperation<InAppReview::LaunchResult> InAppReview::LaunchReviewFlow(const ReviewInfo& info) {
  AsyncOperation<LaunchResult> operation;
  auto& queue = Runtime::Require().queue();
  if (info.token.empty() || Settings::Get("reviewFlow") == "launch_error") {
    LaunchResult failed;
    failed.error = ErrorCode::ErrorLaunchingFlow;
    queue.Enqueue([operation, failed]() mutable { operation.Complete(failed); });
    return operation;
  }
  // The presenter may call this at once or much later; the operation stays open until it does.
  auto finish = [operation, &queue](int stars) mutable {
    LaunchResult result;
    // A dismissed sheet gives successful = false with NoError, so callers must check both fields.
    // Four stars give successful = true and stars = 4.
    result.successful = stars > 0;
    result.stars = stars;
    if (stars > 0) Debug::Log("[InAppReview] Rated " + std::to_string(stars) + " stars");
    queue.Enqueue([operation, result]() mutable { operation.Complete(result); });
  };
  if (presenter_) {
    presenter_(std::move(finish));
  } else {
    finish(0);
  }
  return operation;
}

std::string_view InAppReview::ErrorName(ErrorCode code) {
  switch (code) {
    case ErrorCode::NoError:
      return "NoError";
    case ErrorCode::PlayStoreNotFound:
      return "PlayStoreNotFound";
    case ErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
  }
  return "Unknown";
}

}  // namespace engine
