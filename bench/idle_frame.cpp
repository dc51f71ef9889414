// Cost of a frame in which nothing changes, with a scene of a realistic size (a board's worth of
// objects and components), and of asking the engine how long it may sleep.
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace {

struct Idle : engine::Component {};

void BuildScene(engine::Runtime& runtime) {
  auto& scene = runtime.scene();
  auto* canvas = scene.CreateObject("Canvas");
  for (int box = 0; box < 9; ++box) {
    auto* b = canvas->CreateChild("Box_" + std::to_string(box));
    for (int cell = 0; cell < 9; ++cell) {
      auto* c = b->CreateChild(std::to_string(box * 9 + cell));
      for (int part = 0; part < 10; ++part) c->CreateChild("part")->AddComponent<Idle>();
    }
  }
}

void BM_IdleFrame(benchmark::State& state) {
  engine::Runtime runtime;
  BuildScene(runtime);
  runtime.Step(1.0 / 60);  // the first frame starts everything
  for (auto _ : state) runtime.Step(1.0 / 60);
  state.counters["components"] = 810;
}
BENCHMARK(BM_IdleFrame);

void BM_SecondsUntilDue(benchmark::State& state) {
  engine::Runtime runtime;
  BuildScene(runtime);
  runtime.Step(1.0 / 60);
  for (auto _ : state) benchmark::DoNotOptimize(runtime.SecondsUntilDue());
}
BENCHMARK(BM_SecondsUntilDue);

}  // namespace
