// Why an advertisement failed to load or show, with the names the reports carry.
#pragma once

#include <string_view>

namespace engine {

enum class AdError { NoFill, NetworkError, InternalError, NotReady, NotInitialized };

constexpr std::string_view AdErrorName(AdError error) {
  switch (error) {
    case AdError::NoFill:
      return "NoFill";
    case AdError::NetworkError:
      return "NetworkError";
    case AdError::InternalError:
      return "InternalError";
    case AdError::NotReady:
      return "NotReady";
    case AdError::NotInitialized:
      return "NotInitialized";
  }
  return "InternalError";
}

}  // namespace engine
