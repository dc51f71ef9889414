// One worker thread per engine drives every transfer through a curl multi handle; results are handed
// to the main thread through the engine's queue.
#include "engine/platform/http.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/runtime.h"

namespace engine {
namespace {

struct Transfer {
  HttpRequest request;
  HttpResponse response;
  AsyncOperation<HttpResponse> operation;
  curl_slist* headers = nullptr;
  bool tooLarge = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  if (t->response.body.size() + bytes > t->request.maxResponseBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->response.body.append(data, bytes);
  return bytes;
}

bool AllowedUrl(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

class HttpClient {
 public:
  HttpClient() : queue_(&Runtime::Require().queue()) {}
  ~HttpClient() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    if (multi_) curl_multi_wakeup(multi_);
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(multi_);
  }

  AsyncOperation<HttpResponse> Send(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    auto operation = transfer->operation;
    if (!AllowedUrl(transfer->request.url)) {
      transfer->response.error = "only http and https addresses are fetched: '" + transfer->request.url + "'";
      Finish(std::move(transfer));
      return operation;
    }
    EnsureWorker();
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(transfer));
      ++pending_;
    }
    curl_multi_wakeup(multi_);
    return operation;
  }

  std::size_t Pending() const { return pending_.load(); }

 private:
  void EnsureWorker() {
    if (worker_.joinable()) return;
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Work(); });
  }

  void Finish(std::unique_ptr<Transfer> t) {
    auto operation = t->operation;
    auto response = std::make_shared<HttpResponse>(std::move(t->response));
    queue_->Enqueue([operation, response]() mutable { operation.Complete(std::move(*response)); });
  }

  void Start(std::unique_ptr<Transfer> t) {
    CURL* easy = curl_easy_init();
    const auto& r = t->request;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request never follows a redirect to a plain address.
    const bool secure = r.url.rfind("https://", 0) == 0;
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // libcurl's defaults, stated so that no later change can turn certificate checks off unnoticed.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.totalTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "SudokuZorva/1.0");
    for (auto& [name, value] : r.headers) t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    if (r.method == "POST") {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(multi_, easy);
    active_[easy] = std::move(t);
  }

  void Complete(CURL* easy, CURLcode code) {
    auto it = active_.find(easy);
    std::unique_ptr<Transfer> t = std::move(it->second);
    active_.erase(it);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t->response.status);
    char* type = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) t->response.contentType = type;
    if (code == CURLE_OK) {
      t->response.transportOk = true;
    } else {
      t->response.error = t->tooLarge || code == CURLE_FILESIZE_EXCEEDED
                              ? "the answer is larger than " + std::to_string(t->request.maxResponseBytes) + " bytes"
                              : curl_easy_strerror(code);
      t->response.body.clear();
    }
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(t->headers);
    t->headers = nullptr;
    --pending_;
    Finish(std::move(t));
  }

  void Work() {
    for (;;) {
      std::deque<std::unique_ptr<Transfer>> incoming;
      {
        std::lock_guard lock(mutex_);
        if (stopping_) break;
        incoming.swap(incoming_);
      }
      for (auto& t : incoming) Start(std::move(t));
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg == CURLMSG_DONE) Complete(msg->easy_handle, msg->data.result);
      }
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: transfers in flight are dropped with the engine.
    for (auto& [easy, t] : active_) {
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
      curl_slist_free_all(t->headers);
    }
    active_.clear();
  }

  MainThreadQueue* queue_;
  std::mutex mutex_;
  bool stopping_ = false;
  std::deque<std::unique_ptr<Transfer>> incoming_;
  std::map<CURL*, std::unique_ptr<Transfer>> active_;
  std::atomic<std::size_t> pending_{0};
  CURLM* multi_ = nullptr;
  std::thread worker_;
};

HttpClient& Client() { return Runtime::Require().Service<HttpClient>(); }

}  // namespace

AsyncOperation<HttpResponse> Http::Send(HttpRequest request) { return Client().Send(std::move(request)); }

AsyncOperation<HttpResponse> Http::Get(const std::string& url) {
  HttpRequest request;
  request.url = url;
  return Send(std::move(request));
}

AsyncOperation<HttpResponse> Http::Post(const std::string& url, std::string body,
                                        std::vector<std::pair<std::string, std::string>> headers) {
  HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.body = std::move(body);
  request.headers = std::move(headers);
  return Send(std::move(request));
}

std::size_t Http::Pending() { return Client().Pending(); }

}  // namespace engine
