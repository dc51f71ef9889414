// The application: reads the command line, sets up one engine with its host (a window, or headless),
// registers the scenes and runs the main loop. main() and the end-to-end tests use it.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "engine/core/runtime.h"
#include "engine/platform/frame_host.h"

namespace engine {
class FrameLog;
}

namespace app {

class App {
 public:
  // The game's scene index for Runtime::LoadScene.
  static constexpr int kGameScene = 0;

  // Parses argv, runs, and returns the process exit code; errors are printed, never thrown.
  static int Main(int argc, char** argv);

  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Opens the host, loads the chosen scene and runs until quit (or, headless, until the script or
  // the --seconds run ends). Returns the exit code.
  int Run();
  engine::Runtime& runtime() { return *runtime_; }

 private:
  void ConfigureApplication();
  void RegisterScenes();
  // The index of the scene named by --scene, or -1.
  int SceneIndex() const;
  int RunHeadless();
  int RunWindow();
  // The --frame-log recorder, hooked after the host; nullptr without the option.
  std::unique_ptr<engine::FrameLog> StartFrameLog();
  // Starts reading what the first frame needs from files and ICU (the phrases, the current language's
  // culture) on threads of their own while the screens are built (not sooner: the window's start-up
  // maps much memory, and the threads' page faults would wait on it).
  void StartPreloads();

  AppOptions options_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::future<void> culturePreload_;
};

}  // namespace app
