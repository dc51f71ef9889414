// The cost of drawing one full 1080 x 1920 headless frame like the game screen: about 200 rounded
// rectangles and circles and about 100 texts whose line textures are cached. Budget for the full
// gallery frame: under 8 ms. Also the home screen's placeholder picture from its bytes to a texture.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/backend/sprite.h"
#include "engine/core/runtime.h"
#include "engine/platform/display.h"
#include "engine/platform/file_system.h"
#include "engine/render/icons.h"
#include "engine/render/sdl_renderer.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::TextStyle;

struct Scene {
  std::vector<std::string> digits;
  std::vector<std::string> labels;
};

Scene MakeScene() {
  Scene s;
  for (int i = 0; i < 81; ++i) s.digits.push_back(std::to_string(1 + (i * 7) % 9));
  for (const char* t : {"Errors: 1/3", "Score 12 840", "07:42", "Expert", "Undo", "Erase", "Notes", "Hint",
                        "Daily challenge", "Continue", "New game", "Statistics", "Calendar", "Home",
                        "Settings", "Tiếng Việt", "Судоку", "Straße"}) {
    s.labels.push_back(t);
  }
  return s;
}

// ~200 shapes and ~100 texts.
void DrawGameScreen(engine::Renderer& r, const Scene& s, bool shapes, bool texts) {
  const Color bg = Color::FromHex("#F4F6FA"), board = Color::FromHex("#34405E"),
              cell = Color::FromHex("#FFFFFF");
  const Color accent = Color::FromHex("#2F6BEA"), key = Color::FromHex("#E6EBF5"),
              ink = Color::FromHex("#1F2A44");
  r.BeginFrame(bg);
  if (shapes) {
    r.FillRoundedRect({15, 300, 1050, 1050}, 24, board);
    for (int i = 0; i < 81; ++i) {
      float x = 27 + (i % 9) * 114.f + (i % 9) / 3 * 6.f, y = 312 + (i / 9) * 114.f + (i / 9) / 3 * 6.f;
      r.FillRoundedRect({x, y, 108, 108}, 12, i == 40 ? Color::FromHex("#D3E2FF") : cell);
    }
    for (int i = 0; i < 4; ++i) r.FillCircle({135 + i * 270.f, 1480}, 70, 100, key);
    r.FillCircle({945, 1430}, 22, 100, accent);
    for (int i = 0; i < 9; ++i) r.FillRoundedRect({20 + i * 116.f, 1600, 108, 170}, 16, key);
    for (int i = 0; i < 6; ++i) r.FillCircle({70 + i * 188.f, 120}, 54, 100, key);
    for (int i = 0; i < 42; ++i) {
      r.FillCircle({100 + (i % 7) * 140.f, 1820 + (i / 7) * 2.f}, 30, 4, accent);
    }
    for (int i = 0; i < 40; ++i)
      r.StrokeRoundedRect({40 + (i % 10) * 100.f, 220 + (i / 10) * 16.f, 90, 60}, 16, 3, accent);
    for (int i = 0; i < 10; ++i) r.FillRoundedRect({90, 1380 + i * 4.f, 900, 40}, 20, bg.WithAlpha(0.5f));
    r.FillCircle({540, 1880}, 40, 8, accent, 0.6f);
    r.FillRect({0, 0, 1080, 80}, Color::FromHex("#E6EBF5"));
  }
  if (texts) {
    TextStyle digit;
    digit.size = 66;
    digit.face = engine::FontFace::Bold;
    digit.color = ink;
    for (int i = 0; i < 81; ++i) {
      float x = 27 + (i % 9) * 114.f + (i % 9) / 3 * 6.f, y = 312 + (i / 9) * 114.f + (i / 9) / 3 * 6.f;
      r.DrawText(s.digits[static_cast<std::size_t>(i)], {x, y, 108, 108}, digit);
    }
    TextStyle body;
    body.size = 40;
    body.color = ink;
    for (std::size_t i = 0; i < s.labels.size(); ++i) {
      r.DrawText(s.labels[i], {20 + (i % 4) * 260.f, 200 + (i / 4) * 20.f, 250, 60}, body);
    }
    TextStyle icon = body;
    icon.face = engine::FontFace::Icons;
    icon.size = 56;
    for (auto glyph :
         {engine::Icons::Undo, engine::Icons::Eraser, engine::Icons::Pencil, engine::Icons::Hint}) {
      r.DrawText(glyph, {0, 1440, 1080, 80}, icon);
    }
  }
  r.EndFrame();
}

void Run(benchmark::State& state, bool shapes, bool texts) {
  auto renderer = engine::SdlRenderer::CreateHeadless(1080, 1920);
  Scene scene = MakeScene();
  DrawGameScreen(*renderer, scene, shapes, texts);  // fills the caches
  renderer->ResetStats();
  for (auto _ : state) DrawGameScreen(*renderer, scene, shapes, texts);
  const auto& stats = renderer->stats();
  state.counters["draw_calls"] =
      benchmark::Counter(static_cast<double>(stats.drawCalls) / static_cast<double>(state.iterations()));
  state.counters["text_misses"] = static_cast<double>(stats.textCacheMisses);
}

void BM_FullFrame(benchmark::State& state) { Run(state, true, true); }
void BM_ShapesOnly(benchmark::State& state) { Run(state, true, false); }
void BM_TextsOnly(benchmark::State& state) { Run(state, false, true); }
void BM_ClearOnly(benchmark::State& state) { Run(state, false, false); }

// A frame of texts never seen before: shaping and rasterising with SDL_ttf.
void BM_UncachedTexts(benchmark::State& state) {
  auto renderer = engine::SdlRenderer::CreateHeadless(1080, 1920);
  TextStyle body;
  body.size = 40;
  long long n = 0;
  for (auto _ : state) {
    renderer->BeginFrame(Color{});
    for (int i = 0; i < 100; ++i)
      renderer->DrawText("Label " + std::to_string(n++), {0, i * 19.f, 1080, 40}, body);
    renderer->EndFrame();
  }
}

// The 768 x 768 placeholder the home screen shows at start, through the path the game takes: decoded
// into a sprite whose texture is made at once on the attached renderer.
void BM_DecodePuzzlePicture(benchmark::State& state) {
  engine::Runtime runtime;
  auto renderer = engine::SdlRenderer::CreateHeadless(1080, 1920);
  engine::Display::Current().Attach(runtime, renderer.get(), 96);
  auto bytes = engine::FileSystem::ReadAllBytes(ZORVA_ASSETS_DIR "/resources/Puzzles/puzzle_unknown.png");
  for (auto _ : state) {
    auto sprite = Marvolt::Core::Backend::Sprite::Decode(bytes);
    benchmark::DoNotOptimize(sprite.texture().Valid());
  }
  engine::Display::Current().Detach(renderer.get());
}

// A frame of a view fading in over a home screen, as the new-game dialog opens: the screen's opaque
// background, cards, texts and a shrunk picture, then a full-screen dim and the dialog's card,
// buttons and texts at the fade's alpha. Budget: under 4 ms of CPU per frame of the fade.
void DrawFadeFrame(engine::Renderer& r, const engine::Texture& picture, const Scene& s, float alpha) {
  const Color bg = Color::FromHex("#F4F6FA"), card = Color::FromHex("#FFFFFF"),
              key = Color::FromHex("#E6EBF5"), accent = Color::FromHex("#2F6BEA"), ink = Color::FromHex("#1F2A44");
  r.BeginFrame(bg);
  r.FillRect({0, 0, 1080, 1920}, bg);
  r.FillRect({0, 150, 1080, 1770}, bg);
  TextStyle body;
  body.size = 40;
  body.color = ink;
  r.FillRoundedRect({90, 480, 900, 420}, 24, card);
  r.DrawTexture(picture, {130, 520, 340, 340});
  for (int i = 0; i < 4; ++i) {
    r.FillRoundedRect({90, 990 + i * 180.f, 900, 160}, 16, i == 2 ? accent : key);
    r.DrawText(s.labels[static_cast<std::size_t>(i)], {90, 990 + i * 180.f, 900, 160}, body);
  }
  r.FillRect({0, 1750, 1080, 170}, card);
  for (int i = 0; i < 6; ++i) r.FillCircle({70 + i * 188.f, 75}, 60, 100, key);
  r.FillRect({0, 0, 1080, 1920}, Color::RGBA8(0, 0, 0, 96).WithAlpha(0.376f * alpha));
  r.FillRoundedRect({90, 250, 900, 1420}, 36, card.WithAlpha(alpha));
  TextStyle label = body;
  label.color = ink.WithAlpha(alpha);
  for (int i = 0; i < 6; ++i) {
    r.FillRoundedRect({138, 440 + i * 200.f, 804, 140}, 16, key.WithAlpha(alpha * (i < 2 ? 1 : 0.5f)));
    r.DrawText(s.labels[static_cast<std::size_t>(4 + i)], {138, 440 + i * 200.f, 804, 140}, label);
  }
  r.EndFrame();
}

void BM_FadeFrame(benchmark::State& state) {
  auto renderer = engine::SdlRenderer::CreateHeadless(1080, 1920);
  std::vector<uint32_t> rgba(768 * 768);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = (i / 96 % 2 ? 0xE8504AFFu : 0x4CB860FFu);
  engine::Texture picture = renderer->CreateTexture(768, 768, rgba);
  Scene scene = MakeScene();
  DrawFadeFrame(*renderer, picture, scene, 0.5f);  // fills the caches
  int frame = 0;
  for (auto _ : state) DrawFadeFrame(*renderer, picture, scene, 0.05f + 0.9f * static_cast<float>(frame++ % 16) / 16);
}

BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UncachedTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePuzzlePicture)->Unit(benchmark::kMillisecond);

}  // namespace
