// Start-up of the engine, its host and the scenes.
#include "app/app.h"

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "app/assets_location.h"
#include "engine/audio/audio.h"
#include "engine/core/debug.h"
#include "engine/core/guard.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/platform/frame_log.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/launch_address.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/reachability.h"
#include "engine/platform/sdl_window_host.h"
#include "engine/platform/settings.h"
#include "engine/services/localization_package.h"
#include "engine/text/culture.h"
#include "engine/ui/script.h"
#include "engine/ui/script_runner.h"
#include "scene/board_scene.h"
#include "scene/dialog_demo_scene.h"
#include "scene/education_scene.h"
#include "scene/gallery_scene.h"
#include "scene/game_scene.h"
#include "scene/services_scene.h"
#include "sudoku/game_manager.h"
#include "scene/theme_chooser_scene.h"

namespace app {
namespace {

struct SceneEntry {
  const char* name;
  void (*build)(engine::Scene&);
};

// Index = position: the game first (index App::kGameScene), then the scenes for checking looks and play.
constexpr SceneEntry kScenes[] = {
    {"game", scene::BuildGameScene},
    {"gallery", scene::BuildGalleryScene},
    {"themes", scene::BuildThemeDemoScene},
    {"board", scene::BuildBoardDemoScene},
    {"education", scene::BuildEducationDemoScene},
    {"dialogs", scene::BuildDialogDemoScene},
    {"rate", scene::BuildRateDemoScene},
};

}  // namespace

int App::Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseAppOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "sudoku-zorva: %s\n%s", error.c_str(), AppUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(AppUsage().c_str(), stdout);
    return 0;
  }
  try {
    App app(*options);
    return app.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sudoku-zorva: %s\n", e.what());
    return 1;
  }
}

App::App(AppOptions options) : options_(std::move(options)), runtime_(std::make_unique<engine::Runtime>()) {
  ConfigureApplication();
  RegisterScenes();
}

App::~App() {
  // Objects go first, while the host-independent services they use still exist.
  runtime_->scene().Clear(false);
}

void App::ConfigureApplication() {
  engine::ApplicationSettings settings;
  settings.dataPath = options_.dataDir.empty() ? engine::Application::DefaultDataPath() : options_.dataDir;
  settings.assetsPath = options_.assetsDir.empty() ? AssetsLocation::Default() : options_.assetsDir;
  settings.launchUrl = options_.launchUrl;
  settings.systemLocale = engine::Application::DetectSystemLocale();
  settings.openUrlsInDesktop = !options_.headless;
  // A path given on the command line is made absolute once, so later changes of directory don't matter.
  settings.dataPath = std::filesystem::absolute(settings.dataPath).string();
  settings.assetsPath = std::filesystem::absolute(settings.assetsPath).string();
  engine::Application::Configure(settings);
  engine::Guard([&] { engine::FileSystem::CreateDirectories(settings.dataPath); });
  if (options_.offline) engine::Reachability::Override(false);
  for (auto& [key, value] : options_.settings) engine::Settings::Override(key, value);
  if (!settings.launchUrl.empty() &&
      !engine::LaunchAddress::IsExpected(settings.launchUrl, engine::Settings::Get("productSite"))) {
    engine::Debug::LogWarning("The launch address is not one of the game's and is ignored: '" +
                              settings.launchUrl.substr(0, 200) + "'");
    settings.launchUrl.clear();
    engine::Application::Configure(settings);
  }
}

void App::StartPreloads() {
  engine::Guard([] { engine::LocalizationPackage::Instance().PreloadPhrases(); });
  // Gathering a culture from ICU costs milliseconds and megabytes, so the formatting cultures ship as
  // a table (tools/culturegen); a culture missing from it is still read from ICU, here and not on the
  // first frame, which formats the home screen's date. The culture cache keeps what the thread finds.
  std::string code;
  engine::Guard([&] {
    code = engine::LocalizationPackage::FormattingCulture(engine::LocalizationPackage::Instance().CurrentCultures());
  });
  const std::string table = engine::Application::assetsPath() + "/" + engine::LocalizationPackage::c_cultureTableFile;
  culturePreload_ = std::async(std::launch::async, [code, table] {
    engine::Guard([&] {
      if (auto text = engine::FileSystem::TryReadAllText(table)) engine::Culture::AddTable(*text);
    });
    if (!code.empty()) engine::Guard([&] { (void)engine::Culture::TryFromName(code); });
  });
}

void App::RegisterScenes() {
  for (int i = 0; i < static_cast<int>(std::size(kScenes)); ++i) runtime_->RegisterScene(i, kScenes[i].build);
}

int App::SceneIndex() const {
  for (int i = 0; i < static_cast<int>(std::size(kScenes)); ++i) {
    if (options_.scene == kScenes[i].name) return i;
  }
  return -1;
}

int App::Run() {
  if (SceneIndex() < 0) {
    std::fprintf(stderr, "sudoku-zorva: unknown scene '%s'\n", options_.scene.c_str());
    return 2;
  }
  // The profile is read on a worker while the window opens and the screens are built.
  if (options_.scene == "game") engine::Guard([] { Marvolt::Sudoku::GameManager::ReadPlayerAhead(); });
  return options_.headless ? RunHeadless() : RunWindow();
}

int App::RunHeadless() {
  engine::HeadlessOptions hostOptions;
  hostOptions.width = options_.width;
  hostOptions.height = options_.height;
  engine::HeadlessHost host(*runtime_, hostOptions);
  StartPreloads();
  auto frameLog = StartFrameLog();
  engine::Audio::Open(engine::AudioBackend::Silent);
  runtime_->LoadSceneNow(SceneIndex());
  int result = 0;
  if (!options_.script.empty()) {
    engine::Script script = engine::Script::Load(options_.script);
    engine::ScriptOptions scriptOptions;
    scriptOptions.screenshotDir = options_.screenshotDir.empty() ? "." : options_.screenshotDir;
    scriptOptions.frameSeconds = host.FrameSeconds();
    result = engine::ScriptRunner(*runtime_, scriptOptions).Run(script);
    runtime_->NotifyQuit();
  } else {
    double end = options_.seconds;
    host.SetFeeder([&host, end] { return host.Now() < end; });
    result = engine::MainLoop(*runtime_, host).Run();
  }
  if (frameLog) frameLog->Save();
  return result;
}

int App::RunWindow() {
  engine::WindowOptions windowOptions;
  if (options_.sizeGiven) {
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
  }
  engine::SdlWindowHost host(*runtime_, windowOptions);
  StartPreloads();
  auto frameLog = StartFrameLog();
  runtime_->LoadSceneNow(SceneIndex());
  // Opening the audio device can take a few hundred milliseconds (a sound server that does not
  // answer): the first frame goes up first, and sounds start once it is open. Nothing plays before
  // the player has seen anything.
  int openAudio = 0;
  openAudio = runtime_->AddStage(engine::Runtime::Stage::Draw, [this, &openAudio] {
    runtime_->RemoveStage(openAudio);
    runtime_->queue().Enqueue([] { engine::Audio::Open(engine::AudioBackend::Auto); });
  });
  int result = engine::MainLoop(*runtime_, host).Run();
  if (frameLog) frameLog->Save();
  return result;
}

std::unique_ptr<engine::FrameLog> App::StartFrameLog() {
  if (options_.frameLog.empty()) return nullptr;
  return std::make_unique<engine::FrameLog>(*runtime_, options_.frameLog);
}

}  // namespace app
