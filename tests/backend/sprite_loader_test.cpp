// The picture loader over a loopback server: memory, stored files and profile versions, the download
// queue, bad answers, no network, built-in pictures, and file names taken from hostile addresses.
#include "core/backend/sprite_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend_support.h"
#include "core/backend/offline_msg.h"
#include "core/backend/sprite.h"
#include "core/game_core.h"
#include "engine/platform/application.h"
#include "engine/platform/display.h"
#include "engine/platform/file_system.h"
#include "engine/platform/reachability.h"
#include "engine/render/picture_codec.h"
#include "engine/render/sdl_renderer.h"

namespace {

using backend_support::Answer;
using backend_support::LoopbackServer;
using backend_support::Png;
using backend_support::StepUntil;
using backend_support::TestGame;
using backend_support::Text;
using engine::FileSystem;
using engine::LogType;
using Marvolt::Core::GameCore;
using Marvolt::Core::Backend::OfflineMsg;
using Marvolt::Core::Backend::Sprite;
using Marvolt::Core::Backend::SpriteLoader;
using Marvolt::Core::Data::SpriteCache;
using testing_support::LogRecorder;
using testing_support::TestEngine;

// The loader under test sits in a small scene with a game object and talks to a server on this
// machine. Members are destroyed in reverse order, so the delivered sprites go first, then the log
// recorder, then the engine, and the server last: it still runs while the engine shuts down.
class SpriteLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loader is told that there is a network whatever the state of the machine; tests of the
    // offline case override this again.
    engine::Reachability::Override(true);
    auto* root = engine.scene().CreateObject("GameManager");
    game = root->AddComponent<TestGame>();
    loader = root->CreateChild("SpriteLoader")->AddComponent<SpriteLoader>();
    // A short delay and two attempts let a failing address be given up quickly. The expected
    // request counts and the text "Given up after 2 attempts" below depend on the limit of two.
    loader->_retryDelaySecs = 0.05;
    loader->_maxAttempts = 2;
    // The two pictures differ in both width and height, 4 by 3 and 2 by 5, so a test can tell from
    // one side of a delivered sprite which address it came from.
    server.Set("/pics/cup.png", {200, Text(Png(4, 3)), "image/png"});
    server.Set("/other/tall.png", {200, Text(Png(2, 5)), "image/png"});
  }

  SpriteLoader::Callback Record() {
    // The callback holds the fixture's address and appends a copy of each sprite, so the order in
    // delivered is the order in which requests were answered.
    return [this](const Sprite& sprite) { delivered.push_back(sprite); };
  }
  std::string Stored(const std::string& name) const { return GameCore::FilePath_SpriteDir() + name; }
  // Both conditions are needed: without a network the loader stops downloading while requests
  // still wait in the queue.
  bool Idle() const { return !loader->IsDownloading() && loader->QueueCount() == 0; }

  LoopbackServer server;
  TestEngine engine;
  LogRecorder log;
  // Plain pointers to components of the engine's scene; the fixture does not delete them.
  TestGame* game = nullptr;
  SpriteLoader* loader = nullptr;
  std::vector<Sprite> delivered;
};

TEST_F(SpriteLoaderTest, ANewPictureIsDownloadedStoredAndThenServedFromMemory) {
  const std::string url = server.Url("/pics/cup.png");
  loader->Get(url, 2, Record());
  EXPECT_TRUE(delivered.empty()) << "a download is never answered inside Get";
  EXPECT_TRUE(loader->IsDownloading());
  // The answer arrives only while frames are stepped, so the test drives the engine until the
  // callback has run.
  ASSERT_TRUE(StepUntil(engine, [&] { return !delivered.empty(); }));

  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].width(), 4);
  EXPECT_EQ(delivered[0].height(), 3);
  EXPECT_EQ(delivered[0].pivot(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(delivered[0].pixelsPerUnit(), 100);
  EXPECT_TRUE(Idle());
  ASSERT_EQ(game->user.SpriteCache.size(), 1u);
  EXPECT_EQ(game->user.SpriteCache[0], (SpriteCache{url, 2}));
  // One download leads to exactly one save, and the next line looks for the new version in the
  // file itself, not just in the profile held in memory.
  EXPECT_EQ(game->saves, 1);
  EXPECT_NE(FileSystem::ReadAllText(GameCore::FilePath_Profile()).find("\"version\":2"), std::string::npos);
  auto stored = engine::PictureCodec::Decode(FileSystem::ReadAllBytes(Stored("cup.png")));
  EXPECT_EQ(stored.width, 4);
  EXPECT_EQ(stored.height, 3);
  // In a picture four pixels wide, index 5 is the second pixel of the second row (5 = 1 * 4 + 1),
  // so this also shows that rows and columns survive storing.
  EXPECT_EQ(stored.argb.at(5), 0xFF3366CCu);
  const std::string text = url + ":2 --> " + Stored("cup.png");
  EXPECT_EQ(log.Count(LogType::Log, "START (SpriteLoader::DownloadAsync) " + text), 1);
  EXPECT_EQ(log.Count(LogType::Log, "DOWNLOADED (SpriteLoader::DownloadAsync) " + text), 1);

  // The same or a lower version again: from memory, inside the call, without a request.
  for (int version : {2, 1}) {
    bool inside = false;
    // The lambda refers to the loop's local flag, which works only because the callback runs
    // before Get returns.
    loader->Get(url, version, [&](const Sprite& sprite) {
      inside = true;
      EXPECT_EQ(sprite, delivered[0]);
    });
    EXPECT_TRUE(inside) << version;
  }
  // Still one request after three calls: neither of the later ones reached the server.
  EXPECT_EQ(server.Hits("/pics/cup.png"), 1);
}

TEST_F(SpriteLoaderTest, AStoredFileOfTheRequestedVersionIsReadOnceAndNeverDownloaded) {
  const std::string url = server.Url("/pics/cup.png");
  // The profile entry and the file are both put in place by hand. The stored picture is 2 by 2 and
  // the server's is 4 by 3, so the width tells which of the two was delivered.
  game->user.SpriteCache.push_back({url, 5});
  FileSystem::CreateDirectories(GameCore::FilePath_SpriteDir());
  FileSystem::WriteAllBytes(Stored("cup.png"), Png(2, 2));

  loader->Get(url, 5, Record());
  ASSERT_EQ(delivered.size(), 1u) << "answered inside Get";
  EXPECT_EQ(delivered[0].width(), 2);
  loader->Get(url, 5, Record());
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[1], delivered[0]) << "decoded once, then from memory";
  // A few frames give a request started by mistake the time to reach the server before the hits
  // are counted.
  engine.StepFrames(3, 1.0 / 60);
  EXPECT_EQ(server.Hits("/pics/cup.png"), 0);
  EXPECT_EQ(game->saves, 0);
}

TEST_F(SpriteLoaderTest, ARaisedVersionDownloadsAgainAndRaisesTheProfileEntry) {
  const std::string url = server.Url("/pics/cup.png");
  // The profile knows version 3 and version 4 is asked for, so the stored file, though readable,
  // is out of date.
  game->user.SpriteCache.push_back({url, 3});
  FileSystem::CreateDirectories(GameCore::FilePath_SpriteDir());
  FileSystem::WriteAllBytes(Stored("cup.png"), Png(2, 2));

  loader->Get(url, 4, Record());
  EXPECT_TRUE(delivered.empty()) << "the old file is not shown";
  ASSERT_TRUE(StepUntil(engine, [&] { return !delivered.empty(); }));
  EXPECT_EQ(delivered[0].width(), 4);
  // The existing entry is raised from 3 to 4 in place; a second entry for the same address would
  // fail this check.
  ASSERT_EQ(game->user.SpriteCache.size(), 1u);
  EXPECT_EQ(game->user.SpriteCache[0].version, 4);
  // The download replaced the old file under the same name: it was 2 pixels wide and is now 4.
  EXPECT_EQ(engine::PictureCodec::Decode(FileSystem::ReadAllBytes(Stored("cup.png"))).width, 4);
  EXPECT_EQ(server.Hits("/pics/cup.png"), 1);
}

TEST_F(SpriteLoaderTest, ABadAnswerIsAnErrorAndTheRequestsBehindItAreServed) {
  // Noise does not compress: a picture of some hundred kilobytes.
  std::vector<uint32_t> noise(200 * 200);
  uint32_t seed = 1;
  // Each step multiplies and adds with unsigned wrap-around, and the shift keeps 24 varying bits
  // as colour under a full alpha. With 200 * 200 pixels of three such bytes there are about 120000
  // bytes that hardly shrink, well above the cap of 50000 set below.
  for (auto& pixel : noise) pixel = 0xFF000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
  const std::string big = Text(engine::PictureCodec::EncodePng(200, 200, noise));
  ASSERT_GT(big.size(), 100000u);
  const std::string png = Text(Png(4, 3));

  struct Case {
    const char* name;
    Answer answer;
    // Bytes that arrive but are no usable picture are not asked for again, since the count is 1.
    // An answer over the size cap or an HTTP error is tried up to the limit of two.
    int requests;        // how often the bad address is asked for
    const char* reason;  // part of the error logged for each request
  };
  const Case cases[] = {
      {"text instead of a picture", {200, "<html>hello</html>", "image/png"}, 1, "not a usable picture"},
      {"a truncated PNG", {200, png.substr(0, 40), "image/png"}, 1, "not a usable picture"},
      {"a picture wider than the cap",
       {200, Text(Png(engine::PictureCodec::kMaxSide + 1, 1)), "image/png"},
       1,
       "not a usable picture"},
      {"an answer over the size cap", {200, big, "image/png"}, 2, "larger than 50000"},
      {"not found", {404, "", "text/plain"}, 2, "HTTP 404"},
  };
  // The cap lies below the noise picture and above the other answers. The picture that is too wide
  // must stay under it in bytes, so that it is refused for its side and not for its size.
  loader->_maxBytes = 50000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The distance from the start of the array is the index of the case, which holds only because
    // c is a reference to the element and not a copy. Each case gets an address of its own, such
    // as "/bad/2.png" for the third, so hits and remembered pictures do not mix.
    std::string path = "/bad/" + std::to_string(&c - cases) + ".png";
    server.Set(path, c.answer);
    delivered.clear();
    log.Clear();
    loader->Get(server.Url(path), 1, Record());
    loader->Get(server.Url("/other/tall.png"), 1, Record());
    // The wait is for an idle loader, not for the good picture, so that retries of the bad address
    // are over before requests and errors are counted.
    ASSERT_TRUE(StepUntil(engine, [&] { return Idle(); }));

    EXPECT_EQ(server.Hits(path), c.requests);
    EXPECT_EQ(log.Count(LogType::Error, ""), c.requests);
    // The total and the count for this reason are equal, so each logged error names the expected
    // cause. For the 404 case there are two errors with "HTTP 404", and one of them also says that
    // the loader gave up.
    EXPECT_EQ(log.Count(LogType::Error, c.reason), c.requests);
    EXPECT_EQ(log.Count(LogType::Error, "Given up after 2 attempts"), c.requests > 1 ? 1 : 0);
    EXPECT_EQ(log.Count(LogType::Exception, ""), 0);
    ASSERT_EQ(delivered.size(), 1u) << "only the good picture arrives";
    EXPECT_EQ(delivered[0].height(), 5);
    // A refused answer leaves no trace: no file under its name and nothing in memory, so a later
    // request for the address starts afresh.
    EXPECT_FALSE(FileSystem::Exists(Stored(std::to_string(&c - cases) + ".png")));
    EXPECT_FALSE(loader->Sprites.contains(server.Url(path)));
  }
  // The good address was requested once per case at the same version, yet it is listed once.
  ASSERT_EQ(game->user.SpriteCache.size(), 1u) << "only the good picture has a profile entry";
}

TEST_F(SpriteLoaderTest, ARequesterThatFailsDoesNotStopTheQueue) {
  // An exception from the callback is caught by the loader and logged. If it escaped, the run
  // would end there and the second request would never be answered.
  loader->Get(server.Url("/pics/cup.png"), 1, [](const Sprite&) { throw std::runtime_error("screen gone"); });
  loader->Get(server.Url("/other/tall.png"), 1, Record());
  ASSERT_TRUE(StepUntil(engine, [&] { return Idle(); }));
  EXPECT_EQ(log.Count(LogType::Exception, "screen gone"), 1);
  EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(SpriteLoaderTest, WithoutNetworkTheQueueWaitsAndTryAgainResumesItInOrder) {
  auto* panel = engine.scene().CreateObject("NoInternet")->AddComponent<OfflineMsg>();
  // The panel is hidden first, so finding it active after Get shows that the loader opened it.
  panel->Hide();
  engine::Reachability::Override(false);
  const std::string cup = server.Url("/pics/cup.png");
  // This form of Get takes a finished task, which can carry the panel to show when there is no
  // network.
  loader->Get(std::make_shared<SpriteLoader::DownloadTask>(cup, 1, panel, Record()));
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(log.Count(LogType::Warning, "(SpriteLoader::DownloadAsync) " + cup + ":1 --> " +
                                            Stored("cup.png") + " NO Internet"),
            1);
  // The request stays in the queue although the run has stopped; it is neither dropped nor
  // answered with an empty sprite.
  EXPECT_EQ(loader->QueueCount(), 1u);
  EXPECT_FALSE(loader->IsDownloading());

  // A later request restarts the run from the head, which stops again.
  loader->Get(server.Url("/other/tall.png"), 1, Record());
  // The second request has no panel, but the run begins with the cup again and stops there. That
  // gives a second warning and leaves both requests waiting.
  EXPECT_EQ(log.Count(LogType::Warning, "NO Internet"), 2);
  EXPECT_EQ(loader->QueueCount(), 2u);
  engine.StepFrames(3, 1.0 / 60);
  EXPECT_EQ(server.Hits("/pics/cup.png") + server.Hits("/other/tall.png"), 0);
  EXPECT_EQ(log.Count(LogType::Error, ""), 0) << "a missing network is expected, not reported";

  // The network has to be back before OnTry, because the restarted run looks at it at once and
  // would otherwise stop at the head again.
  engine::Reachability::Override(true);
  panel->OnTry();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  ASSERT_TRUE(StepUntil(engine, [&] { return delivered.size() == 2; }));
  EXPECT_EQ(delivered[0].height(), 3) << "the head of the queue first";
  EXPECT_EQ(delivered[1].height(), 5);
}

TEST_F(SpriteLoaderTest, NamesThatAreNotAddressesAreBuiltInPicturesAndNeverQueued) {
  std::string assets = engine.dataDir() + "/assets";
  FileSystem::CreateDirectories(assets + "/resources/Pics");
  FileSystem::WriteAllBytes(assets + "/resources/Pics/star.png", Png(3, 3));
  // The current settings are copied and only the assets path is changed, so the built-in pictures
  // come from the folder made above and the rest stays as the test engine set it.
  auto settings = engine::Application::Settings();
  settings.assetsPath = assets;
  engine::Application::Configure(settings);

  // The name has no extension; the lookup finds star.png below the resources folder.
  loader->Get("Pics/star", 1, Record());
  ASSERT_EQ(delivered.size(), 1u) << "answered inside Get";
  EXPECT_EQ(delivered[0].width(), 3);
  EXPECT_FALSE(loader->Sprites.contains("Pics/star"));

  // A missing picture, a path that climbs out of the folder and an address of another scheme all
  // end the same way: each is taken as a built-in name, fails to load and is logged with that
  // name.
  for (const char* missing : {"Pics/missing", "../secret", "ftp://127.0.0.1/a.png"}) {
    SCOPED_TRACE(missing);
    log.Clear();
    loader->Get(missing, 1, Record());
    EXPECT_EQ(log.Count(LogType::Error, std::string("Can't load '") + missing + "'"), 1);
  }
  log.Clear();
  // An empty name is ignored quietly. The count of one delivered sprite below also shows that none
  // of the failed names called its requester.
  loader->Get("", 1, Record());
  EXPECT_EQ(log.Count(LogType::Error, ""), 0);
  EXPECT_EQ(delivered.size(), 1u);
  EXPECT_EQ(loader->QueueCount(), 0u);
  EXPECT_FALSE(loader->IsDownloading());
}

TEST_F(SpriteLoaderTest, TheStoredFileNameIsOnlyThePlainLastSegmentOfThePath) {
  const std::string dir = GameCore::FilePath_SpriteDir();
  struct Case {
    const char* url;
    const char* name;  // nullptr: refused
  };
  const Case cases[] = {
      {"http://x/a/b/cup_2024_01.png", "cup_2024_01.png"},
      {"https://x/a.png?x=/y", "a.png"},
      {"http://x/a.png#part/two", "a.png"},
      {"https://x:8080/deep/path/p.jpg", "p.jpg"},
      {"http://x/a%2F..%2Fb.png", "a%2F..%2Fb.png"},  // never decoded, so it stays one name
      {"http://x/a/../../etc/passwd", nullptr},
      {"http://x/./a.png", nullptr},
      {"http://x/..", nullptr},
      {"http://x/dir/", nullptr},
      {"http://x", nullptr},
      {"http://x?y=/z.png", nullptr},
      {"http:///a.png", nullptr},
      {"http://x/a\\..\\b.png", nullptr},
      {"http://x/a\tb.png", nullptr},
      {"httpx://x/a.png", nullptr},
      {"http:x/a.png", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    log.Clear();
    SpriteLoader::DownloadTask task(c.url, 1, nullptr, nullptr);
    EXPECT_FALSE(task.IsAsset());
    if (c.name) {
      EXPECT_EQ(task.FilePath(), dir + c.name);
      // The file must lie directly in the picture folder. A name that still contained a separator
      // would have a deeper parent and fail here, even if the text compared above were built the
      // same way.
      EXPECT_EQ(std::filesystem::path(task.FilePath()).parent_path(),
                std::filesystem::path(dir).parent_path());
      EXPECT_EQ(log.Count(LogType::Exception, ""), 0);
    } else {
      EXPECT_EQ(task.FilePath(), "");
      // The second call must reuse the empty result. The counts of one below would become two if a
      // refused address were worked out and logged again on each call.
      EXPECT_EQ(task.FilePath(), "") << "computed once";
      EXPECT_EQ(log.Count(LogType::Log, std::string("(SpriteLoader::FilePath) dirPath: '") + dir +
                                            "', subdir: '', url: '" + c.url + "'"),
                1);
      EXPECT_EQ(log.Count(LogType::Exception, "gives no file name"), 1);
    }
  }

  SpriteLoader::DownloadTask nested("http://x/a.png", 1, nullptr, nullptr);
  // The subfolder is set before the first call of FilePath, because the path is computed once and
  // a later change would not show in it.
  nested.subdir = "cups";
  EXPECT_EQ(nested.FilePath(), dir + "cups/a.png");

  // An address without a usable name is served from memory: fetched once in the run, never stored, no
  // profile entry; the requests behind it are served as usual.
  log.Clear();
  server.Set("/pics/", {200, Text(Png(4, 3)), "image/png"});
  // The client resolves the dot segment and asks for "/".
  server.Set("/", {200, Text(Png(6, 2)), "image/png"});
  // The number of saves is remembered so that the check below counts only those caused by the four
  // requests that follow.
  const int savesBefore = game->saves;
  // Four requests are queued before any is answered. The first and the last share an address
  // without a last segment, the second ends in a dot segment, and the third is an ordinary picture
  // that can be stored.
  loader->Get(server.Url("/pics/"), 1, Record());
  loader->Get(server.Url("/pics/.."), 1, Record());
  loader->Get(server.Url("/other/tall.png"), 1, Record());
  loader->Get(server.Url("/pics/"), 1, Record());
  ASSERT_TRUE(StepUntil(engine, [&] { return Idle(); }));
  EXPECT_EQ(server.Hits("/pics/"), 1) << "the second request is answered from memory";
  // Three of the four requests have no usable file name, which gives three reports. Only two of
  // those were downloaded, as the last is answered from memory, which gives two warnings below.
  EXPECT_EQ(log.Count(LogType::Exception, "gives no file name"), 3) << "reported once per request";
  EXPECT_EQ(log.Count(LogType::Warning, "kept in memory only"), 2);
  EXPECT_EQ(log.Count(LogType::Error, ""), 0);
  ASSERT_EQ(delivered.size(), 4u);
  EXPECT_EQ(delivered[0].width(), 4);
  // The last request gets the very sprite that the first one brought in, and the order of requests
  // is kept even though one needed no download.
  EXPECT_EQ(delivered[3], delivered[0]);
  EXPECT_EQ(delivered[2].height(), 5);
  EXPECT_EQ(game->saves, savesBefore + 1) << "only the stored picture wrote the profile";
  for (const auto& entry : game->user.SpriteCache) {
    EXPECT_EQ(entry.uri.find("/pics/"), std::string::npos) << entry.uri;
  }
  // Nothing was written outside the picture folder, nor in it under another name.
  std::vector<std::string> stored;
  for (const auto& file : std::filesystem::directory_iterator(dir)) stored.push_back(file.path().filename().string());
  // The whole folder is listed and compared, so a stray file under any other name would fail, not
  // just one that the test thought of.
  EXPECT_EQ(stored, std::vector<std::string>{"tall.png"});
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir).parent_path() / "pics"));
}

TEST_F(SpriteLoaderTest, AnUndecodableStoredFileIsAnErrorAndIsDownloadedAgain) {
  const std::string url = server.Url("/pics/cup.png");
  // The entry has the requested version, so the loader trusts the stored file and tries to read it
  // before it thinks of a download.
  game->user.SpriteCache.push_back({url, 1});
  FileSystem::CreateDirectories(GameCore::FilePath_SpriteDir());
  FileSystem::WriteAllText(Stored("cup.png"), "not a picture");

  loader->Get(url, 1, Record());
  EXPECT_EQ(log.Count(LogType::Error, "(SpriteLoader::GetLocal) " + Stored("cup.png") + ": loading ERROR"),
            1);
  // The failed read does not call the requester; it turns into a download, and the callback runs
  // once with the good picture.
  EXPECT_TRUE(delivered.empty());
  ASSERT_TRUE(StepUntil(engine, [&] { return !delivered.empty(); }));
  EXPECT_EQ(delivered[0].width(), 4);
  EXPECT_EQ(engine::PictureCodec::Decode(FileSystem::ReadAllBytes(Stored("cup.png"))).width, 4);
  // The download is for a version the profile already lists, so the entry is kept and not doubled.
  EXPECT_EQ(game->user.SpriteCache.size(), 1u);
}

TEST_F(SpriteLoaderTest, TwoRequestsForANewAddressDownloadTwiceButStoreOnce) {
  const std::string url = server.Url("/pics/cup.png");
  loader->Get(url, 1, Record());
  loader->Get(url, 1, Record());
  // The count is two although the first download has begun: a request stays in the queue while it
  // is being served.
  EXPECT_EQ(loader->QueueCount(), 2u);
  ASSERT_TRUE(StepUntil(engine, [&] { return delivered.size() == 2; }));
  EXPECT_TRUE(delivered[0] && delivered[1]);
  // The second request was queued while memory was still empty, and for an address with a usable
  // file name it is downloaded again when its turn comes. An address without one is answered from
  // memory instead, as tested above.
  EXPECT_EQ(server.Hits("/pics/cup.png"), 2);
  EXPECT_EQ(game->user.SpriteCache.size(), 1u);
  EXPECT_EQ(game->saves, 1);
  // The second download finds its address already listed, logs that and leaves the profile alone,
  // which is why there is one entry and one save.
  EXPECT_EQ(log.Count(LogType::Log, " uri in cache"), 1);
  EXPECT_EQ(loader->Sprites.at(url), delivered[0]) << "the first download stays in memory";
}

TEST_F(SpriteLoaderTest, TaskTextAndReloadRule) {
  const std::string url = "http://x/a/cup.png";
  SpriteLoader::DownloadTask task(url, 3, nullptr, nullptr);
  EXPECT_EQ(task.ToString(), url + ":3 --> " + GameCore::FilePath_SpriteDir() + "cup.png");
  // Once a task holds a sprite its text begins with "SPRITE ", which tells answered tasks from
  // waiting ones in the log.
  task.sprite = Sprite::FromPixels({1, 1, {0xFFFFFFFFu}});
  EXPECT_EQ(task.ToString(), "SPRITE " + url + ":3 --> " + GameCore::FilePath_SpriteDir() + "cup.png");

  EXPECT_TRUE(task.IsToReload()) << "no profile entry";
  // The task asks for version 3. Stored version 2 is too old and is loaded again, while 3 and the
  // newer 4 are good enough: only a lower stored version counts as out of date.
  for (auto [stored, reload] : {std::pair{2, true}, {3, false}, {4, false}}) {
    task.spriteCache = SpriteCache{url, stored};
    EXPECT_EQ(task.IsToReload(), reload) << stored;
  }
}

TEST(SpriteTest, TheTextureIsMadeOnceARendererIsAttached) {
  TestEngine engine;
  Sprite sprite = Sprite::FromPixels({2, 1, {0xFFFF0000u, 0x8000FF00u}});
  EXPECT_FALSE(sprite.texture().Valid()) << "no renderer yet";
  auto renderer = engine::SdlRenderer::CreateHeadless(8, 8);
  // The sprite was made before any renderer existed, so it keeps its pixels and its texture can be
  // made now, on the next call of texture().
  engine::Display::Current().Attach(engine.runtime(), renderer.get(), 96);
  ASSERT_TRUE(sprite.texture().Valid());
  EXPECT_EQ(sprite.texture().Width(), 2);
  EXPECT_EQ(sprite.texture().Height(), 1);
  Sprite copy = sprite;
  EXPECT_EQ(copy.texture().data(), sprite.texture().data()) << "copies share one picture";
  renderer->BeginFrame(engine::Color::RGBA8(0, 0, 0));
  // The picture of two pixels is stretched over the 8 by 8 target. In the first row, index 0 lies
  // in its left pixel and index 7 in its right one.
  renderer->DrawTexture(sprite.texture(), {0, 0, 8, 8});
  renderer->EndFrame();
  auto drawn = renderer->ReadPixels();
  EXPECT_EQ(drawn[0] & 0xFFFFFFu, 0xFF0000u) << "the left pixel is red";
  // The right pixel has alpha 0x80, that is 128 of 255, so full green over black comes out near
  // 128; one step either way is left for rounding.
  EXPECT_NEAR((drawn[7] >> 8) & 0xFF, 128, 1) << "the right one half green over black";
  EXPECT_EQ(drawn[7] & 0xFF00FFu, 0u);

  Sprite decoded = Sprite::Decode(Png(3, 2));
  EXPECT_TRUE(decoded.texture().Valid()) << "made at once with a renderer";
  // Bytes that are no picture are refused with an exception here, while a default sprite below is
  // just empty and gives an empty texture.
  EXPECT_THROW(Sprite::Decode({'G', 'I', 'F', '8'}), engine::ArgumentException);
  EXPECT_FALSE(Sprite().Valid());
  EXPECT_FALSE(Sprite().texture().Valid());
  // The renderer is declared after the engine and is destroyed before it, so it must be detached
  // first or the display would be left with a pointer to a dead renderer.
  engine::Display::Current().Detach(renderer.get());
}

// A sprite made from bytes lets the renderer drop its full-size pixels while it shows shrunk, and
// decode it again from them: the pixels at another size are those of a picture kept whole.
TEST(SpriteTest, ASpriteFromBytesIsDecodedAgainWhenAnotherSizeIsDrawn) {
  engine::DecodedPicture noise{48, 40, {}};
  uint32_t x = 7;
  // Neighbouring pixels have nothing in common, so a picture scaled from other source pixels would
  // not come out equal by chance, as it might with a flat colour.
  for (int i = 0; i < 48 * 40; ++i) noise.argb.push_back(0xFF000000u | ((x = x * 1103515245u + 12345u) >> 8));
  const std::vector<uint8_t> png = engine::PictureCodec::EncodePng(noise.width, noise.height, noise.argb);
  struct Case {
    const char* what;
    std::function<Sprite()> make;
  } cases[] = {
      {"Decode", [&] { return Sprite::Decode(png); }},
      {"DecodeLater", [&] { return Sprite::DecodeLater(png, Sprite::Decoding::InBackground); }},
      {"FromPixels with its bytes",
       [&] { return Sprite::FromPixels(noise, std::make_shared<const std::vector<uint8_t>>(png)); }},
  };
  auto frame = [](engine::SdlRenderer& r, const engine::Texture& t, const engine::Rect& place) {
    r.BeginFrame(engine::Color::RGBA8(0, 0, 0));
    r.DrawTexture(t, place);
    r.EndFrame();
    return r.ReadPixels();
  };
  // The reference renderer draws a texture made straight from the pixels, without encoded bytes to
  // fall back on, so its full picture is kept and shows what each case must reproduce.
  auto reference = engine::SdlRenderer::CreateHeadless(64, 64);
  engine::Texture kept = reference->CreatePicture(noise);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets an engine and a renderer of its own, so no picture or display state carries
    // over from the case before.
    TestEngine engine;
    auto renderer = engine::SdlRenderer::CreateHeadless(64, 64);
    engine::Display::Current().Attach(engine.runtime(), renderer.get(), 96);
    Sprite sprite = c.make();
    const engine::Texture& texture = sprite.texture();
    // The picture of 48 by 40 is drawn at half its size, twice in the same place. After these two
    // frames the full pixels must be gone.
    frame(*renderer, texture, {4, 4, 24, 20});
    frame(*renderer, texture, {4, 4, 24, 20});
    EXPECT_FALSE(engine::SdlRenderer::HoldsFullPicture(texture)) << "only the shrunk copy is kept";
    // A size of 40 by 33 can't be taken from the copy of 24 by 20, so this draw asks for the full
    // picture again. FinishPictures then completes the pending work, and only the frame drawn
    // after it is compared with the reference.
    frame(*renderer, texture, {2, 2, 40, 33});
    renderer->FinishPictures();
    EXPECT_TRUE(engine::SdlRenderer::HoldsFullPicture(texture));
    EXPECT_EQ(frame(*renderer, texture, {2, 2, 40, 33}), frame(*reference, kept, {2, 2, 40, 33}));
    engine::Display::Current().Detach(renderer.get());
  }
  // Without bytes there is nothing to decode again from: the pixels stay.
  TestEngine engine;
  auto renderer = engine::SdlRenderer::CreateHeadless(64, 64);
  engine::Display::Current().Attach(engine.runtime(), renderer.get(), 96);
  Sprite plain = Sprite::FromPixels(noise);
  // The same two shrunk frames as above, so the missing bytes are the only difference that can
  // explain why the full picture is still held.
  frame(*renderer, plain.texture(), {4, 4, 24, 20});
  frame(*renderer, plain.texture(), {4, 4, 24, 20});
  EXPECT_TRUE(engine::SdlRenderer::HoldsFullPicture(plain.texture()));
  engine::Display::Current().Detach(renderer.get());
}

TEST(SpriteTest, ALaterDecodeKnowsItsSizeAtOnceAndGivesThePictureAtItsFirstUse) {
  TestEngine engine;
  auto renderer = engine::SdlRenderer::CreateHeadless(8, 8);
  engine::Display::Current().Attach(engine.runtime(), renderer.get(), 96);
  // Both ways of decoding must look the same from outside; they differ only in when the work is
  // done.
  for (auto when : {Sprite::Decoding::InBackground, Sprite::Decoding::OnFirstUse}) {
    SCOPED_TRACE(when == Sprite::Decoding::InBackground ? "in the background" : "on first use");
    Sprite later = Sprite::DecodeLater(Png(3, 2), when);
    // Width and height are known before the pixels are decoded, so a layout can use them without
    // waiting.
    EXPECT_EQ(later.width(), 3);
    EXPECT_EQ(later.height(), 2);
    ASSERT_TRUE(later.texture().Valid());
    EXPECT_EQ(later.texture().Width(), 3);

    EXPECT_THROW(Sprite::DecodeLater({'G', 'I', 'F', '8'}, when), engine::ArgumentException)
        << "what is not a picture is refused at once";
    std::vector<uint8_t> broken = Png(3, 2);
    broken.resize(broken.size() / 2);  // the header is whole, the pixels are not
    Sprite damaged = Sprite::DecodeLater(broken, when);
    // A damaged picture still counts as valid, because its header could be read. The damage shows
    // only when the texture is asked for, so callers have to check the texture as well.
    EXPECT_TRUE(damaged.Valid());
    // The recorder is made before the first use of the texture, as that call logs the error.
    LogRecorder log;
    EXPECT_FALSE(damaged.texture().Valid()) << "a picture that does not decode has no texture";
    EXPECT_EQ(log.Count(LogType::Error, "A picture could not be decoded"), 1);
    // The failure is remembered: the second call again gives an empty texture, and the number of
    // errors stays at one.
    EXPECT_FALSE(damaged.texture().Valid()) << "and is not decoded again";
    EXPECT_EQ(log.Count(LogType::Error, ""), 1);
  }
  engine::Display::Current().Detach(renderer.get());
}

}  // namespace
