// The picture loader: memory map, picture folder, profile versions and the one-at-a-time download run.
#include "core/backend/sprite_loader.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "core/data/user.h"
#include "core/game_core.h"
#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/guard.h"
#include "engine/platform/file_system.h"
#include "engine/platform/http.h"
#include "engine/platform/media_type.h"
#include "engine/platform/reachability.h"
#include "engine/platform/resources.h"
#include "engine/render/picture_codec.h"
#include "engine/text/composite_format.h"

namespace Marvolt::Core::Backend {
namespace {

// Answers picture requests from memory, the picture folder or the assets, and downloads the others
// one at a time. Get compares the requested version with the profile's entry, then either delivers
// a local picture before it returns or queues the task. DownloadAsync works the queue from its
// front, keeps usable answers in Sprites and, where the address gives a file name, on disk with a
// profile entry. A run ends when the queue is empty or the network is missing; in the second case
// the tasks stay queued for the next run. Get needs the game controller and a profile to exist.
bool StartsWithHttp(const std::string& url) { return url.rfind("http", 0) == 0; }

// Changes ASCII letters only, whatever the locale: "HTTPS" becomes "https" and other bytes stay as
// they are.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The plain last segment of an http(s) address's path, without query or fragment; nullopt with the
// reason when the address gives no name that is safe to use as a file name in the picture folder.
std::optional<std::string> PlainFileName(const std::string& url, std::string& problem) {
  std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) {
    problem = "it is not an absolute address";
    return std::nullopt;
  }
  std::string scheme = Lower(std::string_view(url).substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") {
    problem = "it is not an http or https address";
    return std::nullopt;
  }
  std::size_t hostBegin = schemeEnd + 3;
  std::size_t pathBegin = url.find_first_of("/?#", hostBegin);
  if (pathBegin == hostBegin || hostBegin >= url.size()) {
    problem = "it has no host";
    return std::nullopt;
  }
  std::string_view path;
  if (pathBegin != std::string::npos && url[pathBegin] == '/') {
    std::size_t pathEnd = url.find_first_of("?#", pathBegin);
    path = std::string_view(url).substr(
        pathBegin, pathEnd == std::string::npos ? std::string::npos : pathEnd - pathBegin);
  }
  // The path is also empty when the host is followed directly by a query or fragment, or by
  // nothing.
  if (path.empty() || path.back() == '/') {
    problem = "its path does not end in a file name";
    return std::nullopt;
  }
  std::string_view name;
  // Walks all segments rather than cutting at the last slash, so that a ".." in the middle is
  // refused too. For "/x/y.png" the segments are "x" and "y.png", and the last one stays in name.
  // Percent escapes are not decoded.
  for (std::size_t start = 1; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") {
      problem = "its path has a '.' or '..' segment";
      return std::nullopt;
    }
    name = segment;
    start = end + 1;
  }
  // The cast matters where char is signed: bytes from 0x80 up would be negative there and count as
  // control characters, which would refuse UTF-8 names.
  bool unsafe = name.size() > 255 || std::any_of(name.begin(), name.end(), [](char c) {
                  auto u = static_cast<unsigned char>(c);
                  return c == '\\' || u < 0x20 || u == 0x7F;
                });
  if (unsafe) {
    problem = "its last path segment is not a plain file name";
    return std::nullopt;
  }
  return std::string(name);
}

std::string ErrorText(const engine::HttpResponse& response) {
  if (!response.error.empty()) return response.error;
  return "HTTP " + std::to_string(response.status);
}

// Clears the flag on each way out of the routine, including the destruction of its suspended
// frame. Sharing the flag keeps that write valid even if the loader is already gone.
struct ClearOnExit {
  std::shared_ptr<bool> flag;
  ~ClearOnExit() { *flag = false; }
};

}  // namespace

// --- DownloadTask ---------------------------------------------------------------------------------

SpriteLoader::DownloadTask::DownloadTask(std::string url, int version, OfflineMsg* offline,
                                         Callback onDownload)
    : url(std::move(url)),
      dirPath(GameCore::FilePath_SpriteDir()),
      version(version),
      onDownload(std::move(onDownload)),
      offline(offline) {}

bool SpriteLoader::DownloadTask::IsAsset() const { return !StartsWithHttp(url); }

// True without a profile entry or with an older one: with version 2 stored, a request for 3
// reloads, while requests for 2 or 1 are served locally.
bool SpriteLoader::DownloadTask::IsToReload() const { return !spriteCache || spriteCache->version < version; }

std::string SpriteLoader::DownloadTask::Dir() const {
  if (!subdir || subdir->empty()) return dirPath;
  return (std::filesystem::path(dirPath) / *subdir).string();
}

// Worked out on the first call and then kept, so subdir must be set before that; a later change
// has no effect. A refused address is kept as an empty path, which callers test for, and is
// therefore reported only once per task. For an asset the result is the resource name itself.
const std::string& SpriteLoader::DownloadTask::FilePath() const {
  if (_filePath) return *_filePath;
  if (IsAsset()) {
    _filePath = url;
    return *_filePath;
  }
  std::string problem;
  if (auto name = PlainFileName(url, problem)) {
    _filePath = (std::filesystem::path(Dir()) / *name).string();
  } else {
    _filePath = std::string();
    engine::Debug::Log("(SpriteLoader::FilePath) dirPath: '" + dirPath + "', subdir: '" +
                       subdir.value_or("") + "', url: '" + url + "'");
    engine::Debug::LogException(
        engine::ArgumentException("The picture address '" + url + "' gives no file name: " + problem));
  }
  return *_filePath;
}

// Calls FilePath(), so making this text may itself fix the path and log a refused address.
std::string SpriteLoader::DownloadTask::ToString() const {
  std::string text = engine::Format("{0}:{1} --> {2}", url, version, FilePath());
  return sprite ? "SPRITE " + text : text;
}

// --- SpriteLoader ---------------------------------------------------------------------------------

GameCore* SpriteLoader::Game() {
  if (!GameCore::curr) throw engine::InvalidOperationException("The sprite loader needs the game controller");
  return GameCore::curr;
}

Data::User* SpriteLoader::User() {
  Data::User* user = Game()->User();
  if (!user) throw engine::InvalidOperationException("The sprite loader needs the profile");
  return user;
}

void SpriteLoader::Get(const std::string& url, int version, Callback onDownload) {
  // Without an offline panel, a missing network only ends the run with a warning; the task waits
  // until a later request starts another.
  Get(std::make_shared<DownloadTask>(url, version, nullptr, std::move(onDownload)));
}

void SpriteLoader::Get(std::shared_ptr<DownloadTask> task) {
  if (!task) throw engine::ArgumentException("SpriteLoader::Get needs a task");
  // The same task may be passed in again, so the entry found by an earlier call is dropped first.
  task->spriteCache.reset();
  for (const auto& entry : User()->SpriteCache) {
    if (entry.uri == task->url) {
      task->spriteCache = entry;
      break;
    }
  }
  if (task->IsAsset() || !task->IsToReload()) {
    task->sprite = GetLocal(*task);
    if (task->sprite) {
      // This callback runs inside Get, before it returns and outside Guard, so an exception from
      // it reaches the caller.
      if (task->onDownload) task->onDownload(task->sprite);
      return;
    }
    // An asset has nowhere to be downloaded from: the failure is logged and the callback is not
    // called. A web picture whose file is missing or unreadable goes on to the queue instead.
    if (task->IsAsset()) return;
  }
  _queue.push_back(std::move(task));
  // A run in progress needs no start, since its loop tests the queue again after each task and
  // finds the new one.
  if (!IsDownloading()) StartRun();
}

Sprite SpriteLoader::GetLocal(DownloadTask& task) {
  if (task.url.empty()) return {};
  // Memory comes before the disk, so a picture already loaded is neither read nor decoded again.
  if (auto it = Sprites.find(task.url); it != Sprites.end()) return it->second;
  if (task.IsAsset()) {
    try {
      // Decoded anew on each request that gets here, as this branch does not add the picture to
      // Sprites.
      return Sprite::Decode(engine::Resources::LoadPictureBytes(task.url));
    } catch (const std::exception&) {
      engine::Debug::LogError("Can't load '" + task.url + "'");
      return {};
    }
  }
  const std::string& path = task.FilePath();
  if (path.empty() || !engine::FileSystem::Exists(path)) return {};
  try {
    Sprite sprite = Sprite::Decode(engine::FileSystem::ReadAllBytes(path));
    Sprites[task.url] = sprite;
    return sprite;
  } catch (const std::exception&) {
    engine::Debug::LogError("(SpriteLoader::GetLocal) " + path + ": loading ERROR");
    return {};
  }
}

void SpriteLoader::StartRun() { StartCoroutine(DownloadAsync()); }

void SpriteLoader::Deliver(DownloadTask& task, const Sprite& sprite) {
  if (task.onDownload) engine::Guard([&] { task.onDownload(sprite); });
}

engine::Routine SpriteLoader::DownloadAsync() {
  // The flag is tested and set with no suspension in between, so a second routine started
  // meanwhile ends here and the queue has one worker.
  if (*_isDownloading) co_return;
  ClearOnExit downloading{_isDownloading};
  *downloading.flag = true;

  auto remove = [this](const std::shared_ptr<DownloadTask>& task) {
    // Looks the task up instead of popping the front, and does nothing if it is no longer queued.
    auto it = std::find(_queue.begin(), _queue.end(), task);
    if (it != _queue.end()) _queue.erase(it);
  };

  while (!_queue.empty()) {
    // A copy of the pointer, because the task is still used after its queue entry is erased.
    std::shared_ptr<DownloadTask> task = _queue.front();
    const std::string text =
        engine::Format("({0}::{1}) {2}", "SpriteLoader", "DownloadAsync", task->ToString());
    // Happens when one task object was queued twice: the first pass filled its sprite, and the
    // second only delivers it.
    if (task->sprite) {
      // Removal comes before delivery throughout this loop, so a callback that calls Get finds the
      // finished task already out of the queue.
      remove(task);
      Deliver(*task, task->sprite);
      continue;
    }
    // An address that gives no safe file name (reported when its name was refused) is served from
    // memory only: downloaded once per run, never stored, no profile entry.
    const bool storable = !task->FilePath().empty();
    if (!storable) {
      // Such an address gets no profile entry, so Get sees it as due for reload and queues it each
      // time; this lookup is what spares the second download.
      if (auto it = Sprites.find(task->url); it != Sprites.end()) {
        task->sprite = it->second;
        remove(task);
        Deliver(*task, task->sprite);
        continue;
      }
    }
    if (!engine::Reachability::IsReachable()) {
      if (auto* panel = task->offline.Get()) {
        // The panel may outlive the loader, hence the weak reference. By the time of the tap
        // another request may have started a run, hence the IsDownloading test.
        engine::Weak<SpriteLoader> self(this);
        panel->Show([self] {
          if (auto* loader = self.Get(); loader && !loader->IsDownloading()) loader->StartRun();
        });
      }
      engine::Debug::LogWarning(text + " NO Internet");
      // The task is still at the front of the queue and its attempts are not counted up, so the
      // next run begins with it.
      co_return;
    }

    engine::Debug::Log("START " + text);
    engine::HttpRequest request;
    request.url = task->url;
    request.connectTimeoutSeconds = _connectTimeoutSecs;
    request.totalTimeoutSeconds = _timeoutSecs;
    request.maxResponseBytes = _maxBytes;
    // The routine is suspended here while other code runs, and Get may add tasks to the queue
    // meanwhile.
    engine::HttpResponse response = co_await engine::Http::Send(std::move(request));

    if (!response.IsSuccess()) {
      std::string message = text + "\n" + ErrorText(response);
      // The count is raised before the comparison: with a limit of 3, the first two failures wait
      // and try again and the third drops the task. Its callback is then not called.
      bool givenUp = ++task->attempts_ >= _maxAttempts;
      if (givenUp)
        message +=
            "\nGiven up after " + std::to_string(task->attempts_) + " attempts; the request is dropped";
      engine::Debug::LogError(message);
      if (givenUp) {
        remove(task);
      } else {
        // The wait grows with the count: a delay of 2 seconds gives 2, then 4. The task keeps its
        // place at the front, so those behind it wait too.
        co_await engine::WaitForSeconds(_retryDelaySecs * task->attempts_);
      }
      continue;
    }

    // Decoded and re-encoded before anything is kept: the stored file is always a PNG we could read.
    engine::DecodedPicture pixels;
    // Shared so that the sprite and the file written below use the same bytes without a copy.
    auto png = std::make_shared<std::vector<uint8_t>>();
    try {
      if (!engine::MediaType::IsPicture(response.contentType)) {
        throw engine::FormatException("the answer is " + response.contentType + ", not a picture");
      }
      pixels = engine::PictureCodec::Decode(std::vector<uint8_t>(response.body.begin(), response.body.end()));
      *png = engine::PictureCodec::EncodePng(pixels.width, pixels.height, pixels.argb);
    } catch (const std::exception& e) {
      engine::Debug::LogError(text +
                              "\nThe answer is not a usable picture, the request is dropped: " + e.what());
      // Dropped at once, unlike a failed transfer: no further attempt, no callback, and the
      // profile and the folder stay as they were.
      remove(task);
      continue;
    }
    task->sprite = Sprite::FromPixels(std::move(pixels), png);

    if (Sprites.contains(task->url)) {
      engine::Debug::Log(text + " uri in cache");
      remove(task);
      Deliver(*task, task->sprite);
      continue;
    }
    Sprites[task->url] = task->sprite;
    if (!storable) {
      engine::Debug::LogWarning(text + "\nThe address gives no file name: the picture is kept in memory only");
      remove(task);
      Deliver(*task, task->sprite);
      continue;
    }
    // The profile goes first: should the app stop before the file is written, the next request finds
    // no file and downloads again.
    engine::Guard([&] {
      auto& cache = User()->SpriteCache;
      auto entry = std::find_if(cache.begin(), cache.end(),
                                [&](const Data::SpriteCache& e) { return e.uri == task->url; });
      // The 0 is only a placeholder; the next line sets the requested version for new and existing
      // entries alike.
      if (entry == cache.end()) entry = cache.insert(cache.end(), Data::SpriteCache{task->url, 0});
      entry->version = task->version;
      Game()->UserSave(false);
    });
    engine::Guard([&] {
      engine::FileSystem::CreateDirectories(task->Dir());
      // The name still comes from the address, so "y.jpg" may hold PNG data. That does not disturb
      // GetLocal, which passes only the bytes to the decoder.
      engine::FileSystem::WriteAllBytes(task->FilePath(), *png);
    });
    engine::Debug::Log("DOWNLOADED " + text);
    remove(task);
    // Last, so that a callback asking for the same address and version again finds the picture in
    // Sprites.
    Deliver(*task, task->sprite);
  }
}

}  // namespace Marvolt::Core::Backend
