// HTTP(S) requests made on a worker thread and completed on the main thread. Only http and https
// addresses; TLS verification on; connect and total time limits; answers larger than the cap fail.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

struct HttpRequest {
  std::string method = "GET";  // GET or POST
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;
  std::size_t maxResponseBytes = 16u << 20;
};

struct HttpResponse {
  bool transportOk = false;  // a complete answer arrived
  long status = 0;
  std::string body;
  std::string contentType;
  std::string error;  // why it failed, for the log
  bool IsSuccess() const { return transportOk && status >= 200 && status < 300; }
};

class Http {
 public:
  // Main thread. The operation completes on the main thread, in a later frame, never inline.
  static AsyncOperation<HttpResponse> Send(HttpRequest request);
  static AsyncOperation<HttpResponse> Get(const std::string& url);
  static AsyncOperation<HttpResponse> Post(const std::string& url, std::string body,
                                           std::vector<std::pair<std::string, std::string>> headers);
  // Requests started and not yet completed.
  static std::size_t Pending();
};

}  // namespace engine
