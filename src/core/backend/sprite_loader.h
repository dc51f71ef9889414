// Delivers pictures named by address to requesters: from memory when decoded in this run, from the
// picture folder when the stored version is current, otherwise downloaded one at a time in request
// order and stored for later runs (the versions live in the profile). Addresses that do not begin with
// "http" name built-in picture resources. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/backend/offline_msg.h"
#include "core/backend/sprite.h"
#include "core/data/sprite_cache.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Marvolt::Core {
class GameCore;
namespace Data {
class User;
}
}  // namespace Marvolt::Core

namespace Marvolt::Core::Backend {

class SpriteLoader : public engine::Component {
 public:
  using Callback = std::function<void(const Sprite&)>;

  // One request.
  class DownloadTask {
   public:
    // dirPath is the picture folder (GameCore::FilePath_SpriteDir).
    DownloadTask(std::string url, int version, OfflineMsg* offline, Callback onDownload);

    std::string url;  // the picture's address, or a built-in resource name
    std::string dirPath;
    std::optional<std::string> subdir;
    int version = 0;
    Callback onDownload;
    engine::Weak<OfflineMsg> offline;
    Sprite sprite;  // the picture once found
    // A copy of the profile's entry for url, taken when the request arrives.
    std::optional<Data::SpriteCache> spriteCache;

    // url does not begin with "http".
    bool IsAsset() const;
    // No profile entry, or its version is lower than the requested one.
    bool IsToReload() const;
    // dirPath, joined with subdir when one is set.
    std::string Dir() const;
    // Computed on first use and kept. For an address: Dir joined with the plain last segment of the
    // address's path; empty (with a logged exception) when the address gives no safe file name, and
    // such a picture is then served from memory without being stored. For a resource name: the name.
    const std::string& FilePath() const;
    // "{0}:{1} --> {2}" of url, version and FilePath, after "SPRITE " when the picture is set.
    std::string ToString() const;

   private:
    friend class SpriteLoader;
    mutable std::optional<std::string> _filePath;
    int attempts_ = 0;
  };

  // Pictures decoded or downloaded in this run, by address; never emptied during the run.
  std::map<std::string, Sprite> Sprites;

  // Limits of one picture download.
  double _connectTimeoutSecs = 10;
  double _timeoutSecs = 60;
  std::size_t _maxBytes = 8u << 20;
  // A download that fails is requested again after _retryDelaySecs x the attempts so far (game time),
  // at most _maxAttempts times in a run; then the request is dropped with a logged error.
  double _retryDelaySecs = 3;
  int _maxAttempts = 3;

  // Makes a task without an offline panel and serves it.
  void Get(const std::string& url, int version, Callback onDownload);
  // Serves the request: the callback runs inside the call when the picture is available locally, later
  // (after a download) otherwise, and never for a missing built-in resource.
  void Get(std::shared_ptr<DownloadTask> task);
  // The picture from memory, the built-in resources or the stored file; empty when there is none.
  Sprite GetLocal(DownloadTask& task);

  static GameCore* Game();
  static Data::User* User();

  bool IsDownloading() const { return *_isDownloading; }
  std::size_t QueueCount() const { return _queue.size(); }

 private:
  void StartRun();
  engine::Routine DownloadAsync();
  void Deliver(DownloadTask& task, const Sprite& sprite);

  std::deque<std::shared_ptr<DownloadTask>> _queue;
  // Shared with the running routine, whose frame may outlive this component.
  std::shared_ptr<bool> _isDownloading = std::make_shared<bool>(false);
};

}  // namespace Marvolt::Core::Backend
