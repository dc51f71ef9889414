// One worker thread per engine drives every transfer through a curl multi handle; results are handed
// to the main thread through the engine's queue. libcurl is opened by the worker when the first request
// comes (engine/platform/curl_library.h), so that the main thread never pays for it; requests made while
// the game starts wait for its first frame and a little more, since loading libcurl and its TLS stack
// (some 8 MB and dozens of mappings) beside the first frame slowed it and raised the start's peak memory.
#include "engine/platform/http.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/platform/curl_library.h"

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

// How long after the first frame requests made at start wait: the frames right after it still settle
// the screens (pictures shrunk, texts prepared).
constexpr std::chrono::milliseconds kAfterFirstFrame{250};

bool AllowedUrl(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

class HttpClient {
 public:
  HttpClient() : runtime_(&Runtime::Require()), queue_(&runtime_->queue()) {
    if (runtime_->FramesDrawn() > 0) {
      loadAfter_ = std::chrono::steady_clock::now();
      return;
    }
    firstFrameStage_ = runtime_->AddStage(Runtime::Stage::Draw, [this] {
      runtime_->RemoveStage(std::exchange(firstFrameStage_, 0));
      {
        std::lock_guard lock(mutex_);
        loadAfter_ = std::chrono::steady_clock::now() + kAfterFirstFrame;
      }
      wake_.notify_all();
    });
  }
  ~HttpClient() {
    if (firstFrameStage_) runtime_->RemoveStage(firstFrameStage_);
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      if (multi_) curl_->multiWakeup(multi_);
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

  AsyncOperation<HttpResponse> Send(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    auto operation = transfer->operation;
    ++*pending_;
    if (!AllowedUrl(transfer->request.url)) {
      transfer->response.error = "only http and https addresses are fetched: '" + transfer->request.url + "'";
      Finish(std::move(transfer));
      return operation;
    }
    if (!worker_.joinable())
      worker_ = std::thread([this, name = CurlLibrary::ClientLibraryName()] {
        pthread_setname_np(pthread_self(), "zorva-http");
        Work(name);
      });
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(transfer));
      // Before the worker has its multi handle it has not yet looked at the incoming transfers.
      if (multi_) curl_->multiWakeup(multi_);
    }
    wake_.notify_all();
    return operation;
  }

  std::size_t Pending() const { return pending_->load(); }

 private:
  // A request counts as pending until its operation has completed on the main thread, so that whoever
  // waits for Pending() to reach zero (a script's settle) never sees quiet between the end of the
  // transfer and the completion, nor between a completion and the request it starts.
  void Finish(std::unique_ptr<Transfer> t) {
    auto operation = t->operation;
    auto response = std::make_shared<HttpResponse>(std::move(t->response));
    queue_->Enqueue([operation, response, pending = pending_]() mutable {
      struct Done {
        std::atomic<std::size_t>& count;
        ~Done() { --count; }
      } done{*pending};
      operation.Complete(std::move(*response));
    });
  }

  void Start(std::unique_ptr<Transfer> t) {
    const CurlLibrary& c = *curl_;
    CURL* easy = c.easyInit();
    if (!easy) {
      t->response.error = "libcurl cannot start a transfer";
      Finish(std::move(t));
      return;
    }
    const auto& r = t->request;
    c.easySetopt(easy, CURLOPT_URL, r.url.c_str());
    c.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request never follows a redirect to a plain address.
    const bool secure = r.url.rfind("https://", 0) == 0;
    c.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // libcurl's defaults, stated so that no later change can turn certificate checks off unnoticed.
    c.easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    c.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    c.easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
    c.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    c.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutSeconds * 1000));
    c.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.totalTimeoutSeconds * 1000));
    c.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes));
    c.easySetopt(easy, CURLOPT_WRITEFUNCTION, OnData);
    c.easySetopt(easy, CURLOPT_WRITEDATA, t.get());
    c.easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    c.easySetopt(easy, CURLOPT_USERAGENT, "SudokuZorva/1.0");
    for (auto& [name, value] : r.headers)
      t->headers = c.slistAppend(t->headers, (name + ": " + value).c_str());
    if (t->headers) c.easySetopt(easy, CURLOPT_HTTPHEADER, t->headers);
    if (r.method == "POST") {
      c.easySetopt(easy, CURLOPT_POST, 1L);
      c.easySetopt(easy, CURLOPT_POSTFIELDS, r.body.data());
      c.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    c.easySetopt(easy, CURLOPT_PRIVATE, t.get());
    c.multiAddHandle(multi_, easy);
    active_[easy] = std::move(t);
  }

  void Complete(CURL* easy, CURLcode code) {
    const CurlLibrary& c = *curl_;
    auto it = active_.find(easy);
    std::unique_ptr<Transfer> t = std::move(it->second);
    active_.erase(it);
    c.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &t->response.status);
    char* type = nullptr;
    if (c.easyGetinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) t->response.contentType = type;
    if (code == CURLE_OK) {
      t->response.transportOk = true;
    } else {
      t->response.error =
          t->tooLarge || code == CURLE_FILESIZE_EXCEEDED
              ? "the answer is larger than " + std::to_string(t->request.maxResponseBytes) + " bytes"
              : c.easyStrerror(code);
      t->response.body.clear();
    }
    c.multiRemoveHandle(multi_, easy);
    c.easyCleanup(easy);
    c.slistFreeAll(t->headers);
    t->headers = nullptr;
    Finish(std::move(t));
  }

  // Without libcurl every request fails with the reason, as it comes.
  void FailAll(const std::string& error) {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !incoming_.empty(); });
      if (stopping_) return;
      std::deque<std::unique_ptr<Transfer>> incoming;
      incoming.swap(incoming_);
      lock.unlock();
      for (auto& t : incoming) {
        t->response.error = error;
        Finish(std::move(t));
      }
      lock.lock();
    }
  }

  // Until the first frame has been up for kAfterFirstFrame; false when the client stops first.
  bool WaitForStartToSettle() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (stopping_) return false;
      if (!loadAfter_) {
        wake_.wait(lock);
      } else if (std::chrono::steady_clock::now() < *loadAfter_) {
        wake_.wait_until(lock, *loadAfter_);
      } else {
        return true;
      }
    }
  }

  void Work(const std::string& libraryName) {
    if (!WaitForStartToSettle()) return;
    const CurlLibrary& c = CurlLibrary::Load(libraryName);
    CURLM* multi = c.IsLoaded() ? c.multiInit() : nullptr;
    if (!multi) {
      FailAll(c.IsLoaded() ? "libcurl cannot start a transfer" : c.Error());
      return;
    }
    {
      std::lock_guard lock(mutex_);
      curl_ = &c;
      multi_ = multi;
    }
    for (;;) {
      std::deque<std::unique_ptr<Transfer>> incoming;
      {
        std::lock_guard lock(mutex_);
        if (stopping_) break;
        incoming.swap(incoming_);
      }
      for (auto& t : incoming) Start(std::move(t));
      int running = 0;
      c.multiPerform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = c.multiInfoRead(multi, &left)) {
        if (msg->msg == CURLMSG_DONE) Complete(msg->easy_handle, msg->data.result);
      }
      if (active_.empty()) {
        // Nothing in flight: sleep until a request or the end comes, not a wake-up a second.
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !incoming_.empty(); });
        continue;
      }
      c.multiPoll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: transfers in flight are dropped with the engine.
    for (auto& [easy, t] : active_) {
      c.multiRemoveHandle(multi, easy);
      c.easyCleanup(easy);
      c.slistFreeAll(t->headers);
    }
    active_.clear();
    {
      std::lock_guard lock(mutex_);  // no other thread wakes the handle from here on
      multi_ = nullptr;
    }
    c.multiCleanup(multi);
  }

  Runtime* runtime_;
  MainThreadQueue* queue_;
  int firstFrameStage_ = 0;  // main thread
  std::mutex mutex_;
  std::optional<std::chrono::steady_clock::time_point> loadAfter_;  // under mutex_; unset until a frame
  std::condition_variable wake_;
  bool stopping_ = false;
  std::deque<std::unique_ptr<Transfer>> incoming_;
  // Shared with the completions queued on the main thread, which may run after the client is gone.
  std::shared_ptr<std::atomic<std::size_t>> pending_ = std::make_shared<std::atomic<std::size_t>>(0);
  std::thread worker_;
  // Set by the worker, under mutex_, while it drives transfers; the other threads only wake the handle,
  // under mutex_ too, so that it is never woken once freed.
  const CurlLibrary* curl_ = nullptr;
  CURLM* multi_ = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> active_;  // worker only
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
