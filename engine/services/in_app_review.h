// The store's in-app review flow as the desktop stands in for it: a request for review information,
// then a launch that shows a small rating sheet through the registered presenter. Each step completes
// on the main thread in a later frame with an error code (NoError = 0). The "reviewFlow" setting
// forces a failing step: "request_error" or "launch_error".
#pragma once

#include <functional>
#include <string>

#include "engine/core/routine.h"

namespace engine {

class InAppReview {
 public:
  enum class ErrorCode {
    NoError = 0,
    PlayStoreNotFound = 1,
    ErrorRequestingFlow = 2,
    ErrorLaunchingFlow = 3
  };

  // What a request hands to the launch.
  struct ReviewInfo {
    std::string token;
  };
  struct RequestResult {
    ErrorCode error = ErrorCode::NoError;
    ReviewInfo info;
  };
  struct LaunchResult {
    ErrorCode error = ErrorCode::NoError;
    // The player submitted a rating on the sheet.
    bool successful = false;
    int stars = 0;
  };

  // Draws the sheet and calls done(stars) once it closes; stars 0 means dismissed. Main thread.
  using Presenter = std::function<void(std::function<void(int)> done)>;

  // The current engine's review flow. Main thread.
  static InAppReview& Instance();

  AsyncOperation<RequestResult> RequestReviewFlow();
  // Without a presenter the launch completes as dismissed.
  AsyncOperation<LaunchResult> LaunchReviewFlow(const ReviewInfo& info);

  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

  static std::string_view ErrorName(ErrorCode code);

 private:
  Presenter presenter_;
  int requests_ = 0;
};

}  // namespace engine
