// The cost of the widget gallery at 1080 x 1920 headless: painting one full frame through the UI (the
// budget is under 8 ms), a layout pass of the whole tree, a hit test, and a frame in which nothing
// changed (no layout, no paint).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/display.h"
#include "engine/platform/headless_host.h"
#include "engine/ui/ui_system.h"
#include "scene/gallery_scene.h"

namespace {

// An engine with the gallery loaded and drawn once (fonts open, glyph and shape caches warm).
struct Gallery {
  Gallery() {
    engine::ApplicationSettings settings;
    settings.dataPath = (std::filesystem::temp_directory_path() / "zorva-bench-gallery").string();
    settings.assetsPath = ZORVA_ASSETS_DIR;
    settings.openUrlsInDesktop = false;
    engine::Application::Configure(settings);
    host = std::make_unique<engine::HeadlessHost>(runtime, engine::HeadlessOptions{});
    runtime.scene().Build([&] { scene::BuildGalleryScene(runtime.scene()); });
    for (int i = 0; i < 3; ++i) runtime.Step(1.0 / 60);
  }
  ~Gallery() {
    runtime.scene().Clear(false);
    host.reset();
  }
  engine::Display& display() { return runtime.Service<engine::Display>(); }
  engine::UiSystem& ui() { return engine::UiSystem::Of(runtime); }

  engine::Runtime runtime;
  std::unique_ptr<engine::HeadlessHost> host;
};

void BM_GalleryFullFrame(benchmark::State& state) {
  Gallery g;
  for (auto _ : state) g.display().DrawFrame();
  state.counters["frames"] = static_cast<double>(g.display().FramesDrawn());
}
BENCHMARK(BM_GalleryFullFrame)->Unit(benchmark::kMillisecond);

void BM_GalleryLayoutPass(benchmark::State& state) {
  Gallery g;
  for (auto _ : state) g.ui().ForceLayout();
}
BENCHMARK(BM_GalleryLayoutPass)->Unit(benchmark::kMicrosecond);

void BM_GalleryHitTest(benchmark::State& state) {
  Gallery g;
  for (auto _ : state) benchmark::DoNotOptimize(g.ui().RaycastTop({700, 1000}));
}
BENCHMARK(BM_GalleryHitTest)->Unit(benchmark::kMicrosecond);

void BM_GalleryIdleFrame(benchmark::State& state) {
  Gallery g;
  long long drawn = g.display().FramesDrawn();
  for (auto _ : state) g.runtime.Step(1.0 / 60);
  // Nothing changed: the frames must not have painted.
  if (g.display().FramesDrawn() != drawn) state.SkipWithError("an idle frame painted");
}
BENCHMARK(BM_GalleryIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
