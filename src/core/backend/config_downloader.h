// The generic downloader of a server-side JSON configuration: reads the best local copy (the file in
// the data folder, else the built-in text resource) and, once per run, replaces the local copy with the
// server's document and announces the new content.
#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/event.h"
#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/http.h"
#include "engine/platform/media_type.h"
#include "engine/platform/reachability.h"
#include "engine/platform/resources.h"
#include "engine/text/utf8.h"

namespace Marvolt::Core::Backend {

// T is the document's root record and provides
//   static std::shared_ptr<T> FromJson(std::string_view text);  // nullptr for a null document, throws
//                                                               // engine::FormatException for bad text
//   void Validate() const;  // throws engine::FormatException when the content breaks the document's rules
// Main thread only.
template <class T>
class ConfigDownloader : public engine::Component {
 public:
  // Scene reference (optional): shown when a download cannot start for lack of network, hidden after
  // a successful transfer.
  engine::Weak<engine::GameObject> _noInternet;

  // Limits of one download; a configuration is some hundred kilobytes at most.
  double _connectTimeoutSecs = 10;
  double _timeoutSecs = 30;
  std::size_t _maxBytes = 4u << 20;

  // Raised when a download cannot start for lack of network.
  engine::Event<> OnNoInternet;
  // Raised with the new document after a successful download.
  engine::Event<std::shared_ptr<T>> OnLoad;

  // The server document's address, read when a download starts.
  virtual std::string Url() const = 0;
  // The local copy's path.
  virtual std::string FilePath() const = 0;
  // The built-in text resource read while no usable local copy exists.
  virtual std::string AssetName() const = 0;
  // The concrete downloader's class name, for the log.
  virtual std::string ClassName() const = 0;

  using TextParser = std::function<std::shared_ptr<T>(std::string_view)>;
  // Reads a document's text. A read ahead calls it on a worker thread, so what it needs of the engine
  // (the clock's zone, say) it takes here, on the main thread.
  virtual TextParser Parser() const {
    return [](std::string_view text) { return T::FromJson(text); };
  }

  // The document last handed to or produced by the downloader; may be null.
  const std::shared_ptr<T>& Config() const { return _config; }
  void SetConfig(std::shared_ptr<T> config) { _config = std::move(config); }
  // A download routine of this downloader is running.
  bool IsDownloading() const { return *_isDownloading; }
  // A download succeeded in this run.
  bool IsLoaded() const { return _isLoaded; }

  // A fresh parse of the best local text: the local copy when it exists and reads as a valid document,
  // otherwise the built-in resource (a damaged local copy is logged as an error). Null when the resource
  // is missing or holds a null document; the resource's parse errors are thrown. Does not change Config.
  // The first call after ReadFileAhead takes what the worker read.
  std::shared_ptr<T> FromFile() const {
    Reading reading =
        _ahead.valid() ? _ahead.get() : Read(Parser(), FilePath(), ResourcePath(), AssetName(), ClassName());
    _ahead = {};
    for (const auto& error : reading.errors) engine::Debug::LogError(error);
    if (reading.failure) std::rethrow_exception(reading.failure);
    return reading.config;
  }

  // Starts the next FromFile's reading and parsing on a worker thread, for a document the first frame
  // needs: the frame then waits at most for what is left of it.
  void ReadFileAhead() {
    if (_ahead.valid()) return;
    _ahead = std::async(std::launch::async, &ConfigDownloader::Read, Parser(), FilePath(), ResourcePath(),
                        AssetName(), ClassName());
  }

  // Keeps config as Config and starts the download routine unless a download succeeded in this run.
  // After a failed or offline attempt a later Load tries again.
  void Load(std::shared_ptr<T> config) {
    _config = std::move(config);
    if (!_isLoaded) StartCoroutine(Download_Async());
  }

  // The download routine; normally started only by Load.
  engine::Routine Download_Async();

 private:
  // What FromFile found: the document, the errors to log, or the failure to throw. Built off the main
  // thread, so nothing in it logs.
  struct Reading {
    std::shared_ptr<T> config;
    std::vector<std::string> errors;
    std::exception_ptr failure;
  };

  // The built-in resource's file, found on the main thread (the assets' place is the engine's).
  std::optional<std::string> ResourcePath() const { return engine::Resources::TextPath(AssetName()); }

  static Reading Read(const TextParser& parse, const std::string& path,
                      const std::optional<std::string>& resourcePath, const std::string& assetName,
                      const std::string& className) {
    Reading reading;
    try {
      if (engine::FileSystem::Exists(path)) {
        try {
          reading.config = Checked(parse(engine::FileSystem::ReadAllText(path)));
          if (reading.config) return reading;
          throw engine::FormatException("the document is empty");
        } catch (const std::exception& e) {
          reading.errors.push_back("(" + className + "::FromFile) the local copy " + path +
                                   " is damaged, the built-in '" + assetName + "' is read instead: " + e.what());
        }
      }
      if (resourcePath) reading.config = Checked(parse(engine::FileSystem::ReadAllText(*resourcePath)));
    } catch (...) {
      reading.failure = std::current_exception();
    }
    return reading;
  }

  static std::shared_ptr<T> Checked(std::shared_ptr<T> config) {
    if (config) config->Validate();
    return config;
  }

  static std::string ErrorText(const engine::HttpResponse& response) {
    if (!response.error.empty()) return response.error;
    return "HTTP " + std::to_string(response.status);
  }

  std::shared_ptr<T> _config;
  // The read ahead of the next FromFile, if one is pending.
  mutable std::future<Reading> _ahead;
  bool _isLoaded = false;
  // Shared with the running routine, whose frame may outlive this component.
  std::shared_ptr<bool> _isDownloading = std::make_shared<bool>(false);
};

template <class T>
engine::Routine ConfigDownloader<T>::Download_Async() {
  if (*_isDownloading) co_return;
  struct ClearOnExit {
    std::shared_ptr<bool> flag;
    ~ClearOnExit() { *flag = false; }
  } downloading{_isDownloading};
  *downloading.flag = true;

  const std::string text = "(" + ClassName() + "::Download_Async)";
  engine::Debug::Log(text);
  if (!engine::Reachability::IsReachable()) {
    if (auto* panel = _noInternet.Get()) panel->SetActive(true);
    engine::Debug::LogWarning(text + " NO Internet");
    OnNoInternet.Invoke();
    co_return;
  }

  engine::HttpRequest request;
  request.url = Url();
  request.connectTimeoutSeconds = _connectTimeoutSecs;
  request.totalTimeoutSeconds = _timeoutSecs;
  request.maxResponseBytes = _maxBytes;
  engine::HttpResponse response = co_await engine::Http::Send(std::move(request));
  if (!response.IsSuccess()) {
    engine::Debug::LogError(text + "\n" + ErrorText(response));
    co_return;
  }
  if (auto* panel = _noInternet.Get()) panel->SetActive(false);

  // The answer replaces the local copy only once it reads as a valid document, so a bad answer never
  // hides the last good copy.
  try {
    if (!engine::MediaType::IsJsonDocument(response.contentType)) {
      throw engine::FormatException("the answer is " + response.contentType + ", not a JSON document");
    }
    // The copy is read back as UTF-8 later; broken bytes would turn into replacement characters there.
    if (!engine::Utf8::IsValid(response.body)) throw engine::FormatException("the answer is not valid UTF-8");
    if (!Checked(Parser()(response.body))) throw engine::FormatException("the answer is an empty document");
    const std::string path = FilePath();
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) engine::FileSystem::CreateDirectories(folder.string());
    _ahead = {};  // read from the copy about to be replaced
    engine::FileSystem::WriteAllText(path, response.body);
  } catch (const std::exception& e) {
    engine::Debug::LogError(text + "\nThe answer was not stored, the local copy stays: " + e.what());
    co_return;
  }
  *downloading.flag = false;
  _isLoaded = true;
  _config = FromFile();
  OnLoad.Invoke(_config);
}

}  // namespace Marvolt::Core::Backend
