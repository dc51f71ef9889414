// Input's frame semantics, the headless host (never blocks, fixed steps, idle ends the run), the
// Display's draw stage, Screen, and the SDL window host under SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/platform/display.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/input.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_window_host.h"
#include "engine/render/icons.h"
#include "render_support.h"
#include "support/test_engine.h"

namespace {

using engine::Input;
using engine::Key;
using engine::PointerEvent;
using testing_support::TestEngine;

// Builds an event for injection; pointer 0 is the default, so a test names an id only when it
// needs a second pointer.
PointerEvent Pointer(PointerEvent::Type type, float x, float y, int id = 0) {
  PointerEvent e;
  e.type = type;
  e.position = {x, y};
  e.pointerId = id;
  return e;
}

// --- input ---------------------------------------------------------------------------------------

TEST(InputTest, AKeyIsDownOnlyInTheFrameAfterItWasPressed) {
  // Injected input is queued and becomes visible at the next Step. Down and up are edges that last
  // one frame, while GetKey reports the state in between.
  TestEngine engine;
  Input::InjectKey(Key::A, true);
  EXPECT_FALSE(Input::GetKeyDown(Key::A)) << "injected between frames: not yet";
  engine.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::A));
  EXPECT_TRUE(Input::GetKey(Key::A));
  EXPECT_FALSE(Input::GetKeyDown(Key::B));
  engine.Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::A)) << "down in exactly one frame";
  EXPECT_TRUE(Input::GetKey(Key::A)) << "still held";
  Input::InjectKey(Key::A, false);
  engine.Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::A));
  EXPECT_FALSE(Input::GetKey(Key::A));
  engine.Step();
  EXPECT_FALSE(Input::GetKeyUp(Key::A));

  // Pressed and released between two frames: both edges show in the one frame.
  Input::InjectKey(Key::Escape, true);
  Input::InjectKey(Key::Escape, false);
  engine.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  // The held state follows the last event, so a quick tap is seen only through its two edges.
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  // A second press while held is no new "down".
  Input::InjectKey(Key::Return, true);
  engine.Step();
  Input::InjectKey(Key::Return, true);
  engine.Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Return));
}

// Notes what a component sees in Update, one entry for each frame, so that index 2 of a list is
// the third frame.
class InputReader : public engine::Component {
 public:
  void Update() override {
    downs.push_back(Input::GetKeyDown(Key::Digit5));
    pointers.push_back(Input::PointerEvents().size());
    texts.push_back(Input::TypedText());
    // Comes after the recording above and clears its own flag, so the injection happens once and
    // cannot show in the entry of the same frame.
    if (injectNow) {
      injectNow = false;
      Input::InjectKey(Key::Digit5, true);  // during a frame: belongs to the next one
      Input::InjectText("x");
    }
  }
  bool injectNow = false;
  std::vector<bool> downs;
  std::vector<std::size_t> pointers;
  std::vector<std::string> texts;
};

// Without this rule a component's view of the input would depend on whether it updates before or
// after the one that injects. Here the second frame injects, the third sees the key and text, and
// the fourth sees neither.
TEST(InputTest, WhatIsInjectedDuringAFrameBelongsToTheNext) {
  TestEngine engine;
  auto* reader = engine.scene().CreateObject("Reader")->AddComponent<InputReader>();
  engine.Step();
  reader->injectNow = true;
  engine.Step();
  engine.Step();
  engine.Step();
  EXPECT_EQ(reader->downs, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(reader->texts, (std::vector<std::string>{"", "", "x", ""}));
}

// Six events go in and five come out: the move to 1, 1 is replaced by the one to 2, 2. The move to
// 4, 4 stays, since a Down lies between and merging across it would change where the press
// happened.
TEST(InputTest, PointerEventsKeepTheirOrderAndMovesCollapse) {
  TestEngine engine;
  Input::InjectPointer(Pointer(PointerEvent::Type::Move, 1, 1));
  Input::InjectPointer(Pointer(PointerEvent::Type::Move, 2, 2));
  Input::InjectPointer(Pointer(PointerEvent::Type::Down, 3, 3));
  Input::InjectPointer(Pointer(PointerEvent::Type::Move, 4, 4));
  Input::InjectPointer(Pointer(PointerEvent::Type::Move, 5, 5, 1));  // another pointer: kept
  Input::InjectPointer(Pointer(PointerEvent::Type::Up, 6, 6));
  Input::InjectText("Жук ");
  Input::InjectText("Việt");
  engine.Step();
  const auto& events = Input::PointerEvents();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].position, (engine::Vector2{2, 2}));
  EXPECT_EQ(events[1].type, PointerEvent::Type::Down);
  EXPECT_EQ(events[3].pointerId, 1);
  EXPECT_EQ(events[4].type, PointerEvent::Type::Up);
  // The last event's position, here that of the Up.
  EXPECT_EQ(Input::PointerPosition(), (engine::Vector2{6, 6}));
  EXPECT_EQ(Input::TypedText(), "Жук Việt");
  engine.Step();
  EXPECT_TRUE(Input::PointerEvents().empty());
  EXPECT_EQ(Input::PointerPosition(), (engine::Vector2{6, 6})) << "the position stays";
  EXPECT_EQ(Input::TypedText(), "");
}

// Input is reached through static calls, yet its state belongs to an engine. The inner engine
// takes over while it lives, and when its scope ends the first one answers again, with its key
// still held.
TEST(InputTest, EnginesHaveTheirOwnInput) {
  TestEngine first;
  Input::InjectKey(Key::A, true);
  first.Step();
  {
    TestEngine second;
    second.Step();
    EXPECT_FALSE(Input::GetKey(Key::A));
  }
  EXPECT_TRUE(Input::GetKey(Key::A));
}

// Letter case does not matter and several names may mean one key. Names that are not known give
// Key::Unknown and no exception; "10" is among them, as digit names have a single digit.
TEST(InputTest, KeyNames) {
  struct Case {
    const char* name;
    Key key;
  } cases[] = {{"escape", Key::Escape}, {"Esc", Key::Escape},   {"back", Key::Escape},
               {"return", Key::Return}, {"ENTER", Key::Return}, {"backspace", Key::Backspace},
               {"delete", Key::Delete}, {"tab", Key::Tab},      {"space", Key::Space},
               {"left", Key::Left},     {"right", Key::Right},  {"up", Key::Up},
               {"down", Key::Down},     {"0", Key::Digit0},     {"9", Key::Digit9},
               {"digit5", Key::Digit5}, {"a", Key::A},          {"Z", Key::Z},
               {"f1", Key::F1},         {"F11", Key::F11},      {"", Key::Unknown},
               {"f2", Key::Unknown},    {"ctrl", Key::Unknown}, {"10", Key::Unknown}};
  for (const auto& c : cases) EXPECT_EQ(Input::KeyFromName(c.name), c.key) << c.name;
}

// --- headless host -------------------------------------------------------------------------------

TEST(HeadlessHostTest, NeverBlocksAndStepsASimulatedClock) {
  // The timeouts are either an hour or endless, yet each call moves the clock by one frame: 1000 *
  // 0.25 = 250 seconds. A quarter is exact in binary, so no rounding error adds up.
  TestEngine engine;
  engine::HeadlessHost host(engine.runtime(), {.width = 108, .height = 192, .frameSeconds = 0.25});
  // A feeder that returns true keeps the host going; without one an endless wait would count as
  // idle and end the run.
  host.SetFeeder([] { return true; });
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(host.WaitAndDispatch(i % 2 ? 3600.0 : std::numeric_limits<double>::infinity()));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "a wait never sleeps";
  EXPECT_DOUBLE_EQ(host.Now(), 250.0);
  host.Advance(1.5);
  EXPECT_DOUBLE_EQ(host.Now(), 251.5);
  EXPECT_THROW(host.SetFrameSeconds(0), engine::ArgumentException);
  // A closed host returns false although its feeder would still go on.
  host.Close();
  EXPECT_FALSE(host.WaitAndDispatch(0));
}

// Records the simulated time at which a two-second wait ends; -1 means that it has not ended.
class Waiter : public engine::Component {
 public:
  void Start() override { StartCoroutine(Run()); }
  engine::Routine Run() {
    co_await engine::WaitForSeconds(2.0f);
    doneAt = engine::Time::time();
  }
  double doneAt = -1;
};

// With no feeder the loop runs as long as something is waiting and returns 0 once nothing is. Two
// simulated seconds take about 120 updates and must pass in less real time than that.
TEST(HeadlessHostTest, TheMainLoopRunsUntilIdleOnTheSimulatedClock) {
  TestEngine engine;
  engine::HeadlessHost host(engine.runtime(), {.width = 100, .height = 100});
  auto* waiter = engine.scene().CreateObject("Waiter")->AddComponent<Waiter>();
  engine::MainLoop loop(engine.runtime(), host);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(loop.Run(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // Allows two frames of 1/60 second, as a wait can only end on a frame.
  EXPECT_NEAR(waiter->doneAt, 2.0, 1.0 / 30) << "the routine's wait passed on simulated time";
  EXPECT_NEAR(loop.Frames(), 120, 3);
  // Updating and drawing are separate: some 120 frames ran, but only the first was painted.
  EXPECT_EQ(engine::Display::Current().FramesDrawn(), 1) << "nothing asked for a second drawing";
}

// A host on a clock of its own that records how long the loop asks it to wait and when each picture is
// to be shown; a frame takes no time, and a held picture moves the clock to its time as a window's does.
class RecordingHost final : public engine::FrameHost {
 public:
  // Takes the timeout as slept in full by moving its own clock. An endless wait leaves the clock
  // alone, and the sixth call returns false, which ends the loop after at most five frames.
  bool WaitAndDispatch(double timeoutSeconds) override {
    waits.push_back(timeoutSeconds);
    if (!std::isinf(timeoutSeconds)) now += std::max(timeoutSeconds, 0.0);
    return waits.size() < 6;
  }
  void Wake() override {}
  double Now() override { return now; }
  // The clock never goes back: a time already past means that the picture is shown now.
  void HoldPresentUntil(double seconds) override {
    shown.push_back(seconds);
    now = std::max(now, seconds);
  }
  std::vector<double> waits, shown;
  double now = 0;
};

// Checks the pacing from the host's side: the loop wakes a little before each slot, steps time by
// exactly one interval and holds the picture until the slot. Once the animation is over it waits
// without limit.
TEST(MainLoopTest, AnimationPicturesComeOnAFrameIntervalGridAndAnIdleLoopWaitsForInput) {
  TestEngine engine;
  RecordingHost host;
  int animatedFrames = 3;
  // Stands for an animation: the first three times it is asked it wants a frame at once, and from
  // then on it has nothing due.
  engine.runtime().AddWakeSource([&] {
    return animatedFrames-- > 0 ? 0.0 : std::numeric_limits<double>::infinity();
  });
  std::vector<double> steps;
  engine.runtime().AddStage(engine::Runtime::Stage::AfterUpdate, [&] { steps.push_back(engine::Time::deltaTime()); });
  engine::MainLoop(engine.runtime(), host).Run();
  // These two stop the test before the indexing below could run past the lists.
  ASSERT_GE(host.waits.size(), 5u);
  ASSERT_GE(host.shown.size(), 4u);
  EXPECT_EQ(host.waits[0], 0) << "the first frame comes at once";
  EXPECT_EQ(host.shown[0], 0) << "and is shown at once";
  const double T = engine::MainLoop::kFrameInterval;
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_NEAR(host.shown[i] - host.shown[i - 1], T, 1e-12) << "picture " << i;
    // Ahead of its slot by the lead, whatever these frames cost.
    EXPECT_LE(host.waits[i], T - engine::FramePacer::kMinLead + 1e-12) << "frame " << i;
    EXPECT_GE(host.waits[i], T - engine::FramePacer::kMaxLead - 1e-12) << "frame " << i;
    // Time steps by the distance between pictures, not between wake-ups, so motion stays even when
    // the lead changes.
    EXPECT_NEAR(steps.at(i), T, 1e-12) << "frame " << i << "'s time steps from one picture to the next";
  }
  EXPECT_TRUE(std::isinf(host.waits[4]));
}

// Each case shows one picture at 10, starts the next frame some time later and checks when that is
// shown. A start close to the slot is held for it; input between slots, or a start after the slot,
// is shown at once.
TEST(FramePacerTest, PicturesKeepTheirSlotUnlessInputOrAPauseComesBetween) {
  const double T = engine::FramePacer::kFrameInterval;
  struct Case {
    const char* what;
    double startAfterShown;  // when the next frame starts, after the previous picture
    bool hostHolds;
    double shownAfterShown;  // expected: when its picture is shown
  };
  const Case cases[] = {
      {"woken for its slot", T - 0.003, true, T},
      {"woken a little early by a rounded wait", T - 0.0035, true, T},
      {"woken a little late", T + 0.002, true, T + 0.002},
      {"input between slots", 0.004, true, 0.004},
      {"the first frame after a pause", 3.0, true, 3.0},
      {"a host that cannot hold a picture", T - 0.003, false, T - 0.003},
  };
  for (const Case& c : cases) {
    // A new pacer for each case, as it remembers the last picture and what recent frames cost.
    engine::FramePacer pacer;
    const double first = 10;
    ASSERT_EQ(pacer.Begin(first), first) << "nothing shown before: at once";
    pacer.End(0.001);
    // Begin returns the time at which the picture will be shown, so subtracting the first gives
    // the distance between the two.
    EXPECT_NEAR(pacer.Begin(first + c.startAfterShown, c.hostHolds) - first, c.shownAfterShown, 1e-12) << c.what;
    pacer.End(0.001);
    // The grid is not fixed: after a picture shown 2 ms late, the next slot is 2 ms later too, and
    // a pause leaves no missed slots to catch up on.
    double next = first + c.shownAfterShown + T;
    EXPECT_NEAR(pacer.WaitSeconds(first + c.shownAfterShown, 0), T - pacer.Lead(), 1e-12)
        << c.what << ": the next slot counts from this picture";
    EXPECT_NEAR(pacer.Begin(next - pacer.Lead(), true), next, 1e-12) << c.what;
  }
}

// The lead is how long before its slot a frame starts. Too short and the picture misses the slot,
// too long and its input is older than it need be, so it follows the measured cost between two
// limits.
TEST(FramePacerTest, TheLeadFollowsWhatRecentFramesCostAndADueTimeLaterThanTheSlotWins) {
  engine::FramePacer pacer;
  EXPECT_EQ(pacer.Lead(), engine::FramePacer::kMinLead);
  // 4.5 ms of cost and a margin of 2 ms give the 6.5 ms expected below.
  pacer.End(0.0045);
  EXPECT_NEAR(pacer.Lead(), 0.0065, 1e-12) << "the frame's cost and a margin";
  pacer.End(0.020);
  EXPECT_EQ(pacer.Lead(), engine::FramePacer::kMaxLead) << "never more than half a frame";
  // Enough cheap frames for the 20 ms one to lose its influence.
  for (int i = 0; i < 100; ++i) pacer.End(0.0002);
  EXPECT_EQ(pacer.Lead(), engine::FramePacer::kMinLead) << "a slow frame is forgotten";

  // Sets the last picture to 5 seconds, from which the waits below are counted.
  pacer.Begin(5);
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(std::isinf(pacer.WaitSeconds(5, inf))) << "nothing due: sleep until input";
  // The second argument is the time left until something is due, not a point on the clock; half a
  // second lies beyond the next slot, so it decides.
  EXPECT_NEAR(pacer.WaitSeconds(5, 0.5), 0.5, 1e-12);
  // One millisecond has passed since the picture, so the wait is shorter by that much.
  EXPECT_NEAR(pacer.WaitSeconds(5.001, 0), engine::FramePacer::kFrameInterval - pacer.Lead() - 0.001, 1e-12);
  EXPECT_EQ(pacer.WaitSeconds(6, 0), 0) << "overdue: at once";
}

// The feeder is asked before each frame and its answer decides whether that frame runs. Ten
// answers of true and then one of false give 10 frames of 0.1 seconds, so time ends at 1.0.
TEST(HeadlessHostTest, AFeederDrivesTheLoopAndEndsIt) {
  TestEngine engine;
  engine::HeadlessHost host(engine.runtime(), {.width = 100, .height = 100, .frameSeconds = 0.1});
  int fed = 0;
  host.SetFeeder([&] {
    // Injected ahead of the third frame, so the key's down edge belongs to that frame.
    if (++fed == 3) Input::InjectKey(Key::Space, true);
    return fed <= 10;
  });
  bool sawSpace = false;
  // The edge lasts one frame, so it is gathered with |= to be checked after the loop.
  engine.runtime().AddStage(engine::Runtime::Stage::AfterUpdate,
                            [&] { sawSpace |= Input::GetKeyDown(Key::Space); });
  engine::MainLoop loop(engine.runtime(), host);
  loop.Run();
  EXPECT_EQ(loop.Frames(), 10);
  EXPECT_TRUE(sawSpace);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-9);
}

// --- display and screen --------------------------------------------------------------------------

TEST(DisplayTest, PaintsThroughOnDrawOnlyWhenARedrawWasAsked) {
  // Painters run inside the display's own frame, after it has cleared to clearColor. Only the left
  // half is filled, so the pixel at x = 50 must still show the blue.
  TestEngine engine;
  engine::HeadlessHost host(engine.runtime(), {.width = 64, .height = 32});
  auto& display = engine::Display::Current();
  display.clearColor = engine::Color::RGBA8(0, 0, 255);
  int paints = 0;
  display.OnDraw.Add([&](engine::Renderer& r) {
    ++paints;
    r.FillRect({0, 0, 32, 32}, engine::Color::RGBA8(255, 0, 0));
  });
  // The first step paints without being asked; the second has no request and leaves the picture as
  // it is.
  engine.Step();
  engine.Step();
  EXPECT_EQ(paints, 1);
  engine.runtime().RequestRedraw();
  engine.Step();
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(display.FramesDrawn(), 2);
  render_support::Pixels px(host.renderer());
  EXPECT_EQ(px.At(10, 10), 0xFF0000u);
  EXPECT_EQ(px.At(50, 10), 0x0000FFu);

  // A failing painter is logged; the frame still ends and later painters run next time.
  testing_support::LogRecorder log;
  // Throws with its clip still pushed, so the frame has to end despite an unbalanced clip as well
  // as the exception.
  display.OnDraw.Add([&](engine::Renderer& r) {
    r.PushClip({0, 0, 1, 1});
    throw engine::InvalidOperationException("painter broke");
  });
  engine.runtime().RequestRedraw();
  engine.Step();
  EXPECT_EQ(log.Count(engine::LogType::Exception, "painter broke"), 1);
  // The frame with the failed painter counts as drawn.
  EXPECT_EQ(display.FramesDrawn(), 3);
}

// Screen takes its answers from the host through the Display, so its width is 0 until a host
// exists. Until a safe area is set it is the whole drawable.
TEST(ScreenTest, SizeSafeAreaSleepAndResize) {
  TestEngine engine;
  EXPECT_EQ(engine::Screen::width(), 0) << "no host, no drawable";
  engine::HeadlessHost host(engine.runtime(), {.width = 1080, .height = 1920, .dpi = 320});
  EXPECT_EQ(engine::Screen::width(), 1080);
  EXPECT_EQ(engine::Screen::height(), 1920);
  EXPECT_FLOAT_EQ(engine::Screen::dpi(), 320);
  EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 1080, 1920}));
  engine::Display::Current().SetSafeArea(engine::Rect{0, 80, 1080, 1800});
  EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 80, 1080, 1800}));

  std::vector<std::pair<int, int>> sizes;
  engine::Screen::OnResize().Add([&](int w, int h) { sizes.emplace_back(w, h); });
  // Draws once and so uses up the first redraw request; the one found after the resize can then
  // only come from the resize.
  engine.Step();
  host.SetSize(1920, 1080);
  host.SetSize(1920, 1080);  // the same size again raises nothing
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{1920, 1080}}));
  EXPECT_EQ(engine::Screen::width(), 1920);
  // The area set was 80 to 1880 from top to bottom. A drawable 1080 high leaves 1080 - 80 = 1000
  // of it, while the width of 1080 still fits.
  EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 80, 1080, 1000})) << "clipped to the drawable";
  EXPECT_TRUE(engine.runtime().RedrawRequested());

  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SleepTimeout::SystemSetting);
  engine::Screen::SetSleepTimeout(engine::Screen::SleepTimeout::NeverSleep);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SleepTimeout::NeverSleep);
}

// --- the window host, on SDL's dummy video driver -------------------------------------------------

class WindowHostTest : public ::testing::Test {
 protected:
  // Builds the host here rather than in the fixture's constructor, as an ASSERT can stop a test
  // from SetUp.
  void SetUp() override {
    ASSERT_TRUE(render_support::kDummyDrivers);
    host = std::make_unique<engine::SdlWindowHost>(
        engine.runtime(), engine::WindowOptions{.width = 360, .height = 640, .hidden = true});
  }
  // The host was given the engine's runtime, so it goes first, while the engine still lives.
  void TearDown() override { host.reset(); }

  // A left-button event from an ordinary mouse; the tests change the button or the source to get
  // the others. The rest of the event is zeroed, as SDL_PushEvent takes the struct as it is.
  static SDL_Event Mouse(uint32_t type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = 0;
    return e;
  }

  // Declared before host, so it is built first and destroyed last.
  TestEngine engine;
  std::unique_ptr<engine::SdlWindowHost> host;
};

TEST_F(WindowHostTest, OpensAWindowWithARendererOnTheDisplay) {
  EXPECT_EQ(engine::Screen::width(), 360);
  EXPECT_EQ(engine::Screen::height(), 640);
  EXPECT_EQ(engine::Display::Current().renderer(), &host->renderer());
  EXPECT_FALSE(host->renderer().IsHeadless());
  engine.Step();
  EXPECT_EQ(engine::Display::Current().FramesDrawn(), 1);
}

// The same drawing through both backends (window: SDL textures tinted by SDL; headless: masks
// written straight into the surface) gives the same picture within rounding.
void PaintGallery(engine::Renderer& r) {
  using engine::Color;
  // The frame is opened and closed in here, so a caller can read the pixels as soon as the
  // function returns.
  r.BeginFrame(Color::FromHex("#F4F6FA"));
  r.FillRoundedRect({10, 10, 200, 120}, 24, Color::FromHex("#2F6BEA"));
  r.StrokeRoundedRect({220, 10, 120, 120}, 16, 5, Color::FromHex("#B8261F"));
  r.FillCircle({60, 200}, 45, 100, Color::FromHex("#3F7A4C"));
  r.FillCircle({170, 200}, 45, 8, Color::FromHex("#1F2A44"));
  r.FillCircle({280, 200}, 45, 100, Color::FromHex("#5B9BFF"), 0.3f);
  r.FillRect({0, 260, 360, 60}, Color{0, 0, 0, 0.5f});
  engine::TextStyle style;
  style.size = 36;
  style.color = Color::FromHex("#1F2A44");
  // Holds both texts within one clip, which is popped before the frame ends to keep pushes and
  // pops paired.
  r.PushClip({0, 330, 360, 200});
  r.DrawText("Sudoku Судоку Việt 123", {10, 330, 340, 200}, style);
  style.face = engine::FontFace::Icons;
  r.DrawText(std::string(engine::Icons::Trophy), {10, 480, 340, 120}, style);
  r.PopClip();
  r.EndFrame();
}

TEST_F(WindowHostTest, TheWindowAndHeadlessBackendsDrawTheSamePicture) {
  PaintGallery(host->renderer());
  auto window = render_support::Pixels(host->renderer());
  auto headless = engine::SdlRenderer::CreateHeadless(360, 640);
  PaintGallery(*headless);
  auto offscreen = render_support::Pixels(*headless);
  // Both pictures must be 360 x 640 for the loops below to compare the same places.
  ASSERT_EQ(window.argb.size(), offscreen.argb.size());
  int differing = 0, inked = 0;
  for (int y = 0; y < 640; ++y) {
    for (int x = 0; x < 360; ++x) {
      // The largest difference in any one channel, so an error in blue alone is not averaged away.
      int d = std::max({std::abs(window.Red(x, y) - offscreen.Red(x, y)),
                        std::abs(window.Green(x, y) - offscreen.Green(x, y)),
                        std::abs(window.Blue(x, y) - offscreen.Blue(x, y))});
      differing += d > 6;
      // Counts the pixels that are not the background, as a measure of how much was drawn.
      inked += offscreen.At(x, y) != 0xF4F6FAu;
    }
  }
  // Two blank pictures would agree perfectly; this makes sure that something was drawn.
  EXPECT_GT(inked, 30000);
  EXPECT_LT(differing, inked / 100) << "more than 1 % of the drawn pixels differ between the backends";
}

// Pushes real SDL events and follows them through the host into Input. Of the four button events
// only the left press and its release may arrive.
TEST_F(WindowHostTest, MouseKeysAndTextBecomeInput) {
  SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, 110, 210);
  SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
  right.button.button = SDL_BUTTON_RIGHT;
  SDL_Event touchMouse = Mouse(SDL_MOUSEBUTTONDOWN, 7, 7);
  // SDL also makes mouse events out of touches and marks them with this id. The finger events
  // already report the same touch, so taking both would press twice.
  touchMouse.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_KP_7;
  SDL_Event repeat = key;
  // A held key repeats its down event, and SDL marks the copies with this field.
  repeat.key.repeat = 1;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "ё");
  for (SDL_Event* e : {&down, &right, &touchMouse, &up, &key, &repeat, &text}) ASSERT_EQ(SDL_PushEvent(e), 1);
  // One call with no timeout takes in the whole queue; the Step after it makes the input visible
  // to the frame.
  ASSERT_TRUE(host->WaitAndDispatch(0));
  engine.Step();
  const auto& events = Input::PointerEvents();
  ASSERT_EQ(events.size(), 2u) << "left button only; touch-made mouse events are not doubled";
  // Mouse positions are in window units and Input's in pixels, which differ on a high-density
  // display.
  float scale = host->PixelScale();
  EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
  EXPECT_EQ(events[0].position, (engine::Vector2{100 * scale, 200 * scale}));
  EXPECT_EQ(events[1].type, PointerEvent::Type::Up);
  EXPECT_TRUE(Input::GetKeyDown(Key::Digit7)) << "keypad digits are digits";
  EXPECT_EQ(Input::TypedText(), "ё");
}

// SDL's finger ids can be any number, so each finger that goes down gets a small id, counted from
// 1, and keeps it until it is lifted.
TEST_F(WindowHostTest, FingersGetTheirOwnPointerIds) {
  auto finger = [](uint32_t type, int64_t id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // Finger positions are fractions of the window: 0.25, 0.75 in 360 x 640 is pixel 90, 480.
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  SDL_Event events[] = {finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 99, 0.25f, 0.75f),
                        finger(SDL_FINGERUP, 77, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 12345, 0, 0)};
  for (auto& e : events) SDL_PushEvent(&e);
  host->WaitAndDispatch(0);
  engine.Step();
  const auto& p = Input::PointerEvents();
  ASSERT_EQ(p.size(), 3u) << "a finger never seen going down is ignored";
  EXPECT_EQ(p[0].pointerId, 1);
  EXPECT_EQ(p[1].pointerId, 2);
  EXPECT_EQ(p[2].pointerId, 1);
  EXPECT_EQ(p[0].position, (engine::Vector2{180, 320}));
  EXPECT_EQ(p[1].position, (engine::Vector2{90, 480}));
}

TEST_F(WindowHostTest, WakeEndsAnEndlessWaitFromAnotherThread) {
  // Takes in what opening the window left in the queue; a leftover event would end the endless
  // wait before Wake does.
  while (host->WaitAndDispatch(0) && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
  }
  // The pause gives the main thread time to enter its wait, so that Wake has to interrupt it.
  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    host->Wake();
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(host->WaitAndDispatch(std::numeric_limits<double>::infinity()));
  // A generous bound for a wake after 50 ms, so that a busy machine does not fail the test.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The thread uses host by reference, so it must have finished before the test goes on to its
  // end.
  waker.join();

  start = std::chrono::steady_clock::now();
  // Follows the wake on purpose: a wake still pending would end this wait early. The 25 ms asked
  // for leave room for the timer's rounding.
  EXPECT_TRUE(host->WaitAndDispatch(0.03));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25)) << "a timed wait waits";
}

// The picture is made once and drawn after each resize, so its pixels must outlive the surface it
// was first made for. The reference to the renderer is also kept across both sizes.
TEST_F(WindowHostTest, PicturesSurviveTheNewSurfaceOfAResizedWindow) {
  auto& r = host->renderer();
  // Two pixels, green on the left and magenta on the right.
  auto picture = r.CreatePicture({2, 1, {0xFF00FF00u, 0xFFFF00FFu}});
  for (auto [w, h] : {std::pair{720, 480}, {500, 600}}) {
    SDL_SetWindowSize(host->window(), w, h);
    // The new size reaches the host as an SDL event, so the queue has to be handled before
    // drawing.
    host->WaitAndDispatch(0);
    r.BeginFrame(engine::Color::RGBA8(0, 0, 0));
    // The source rectangle takes one pixel of the two, so each square has a single colour. The
    // checks look at the squares' centres, away from any smoothing at the edges.
    r.DrawTexture(picture, {0, 0, 40, 40}, {}, engine::Rect{0, 0, 1, 1});
    r.DrawTexture(picture, {40, 0, 40, 40}, {}, engine::Rect{1, 0, 1, 1});
    r.EndFrame();
    render_support::Pixels px(r);
    ASSERT_EQ(px.width, static_cast<int>(w * host->PixelScale()));
    EXPECT_EQ(px.At(20, 20), 0x00FF00u) << w << "x" << h;
    EXPECT_EQ(px.At(60, 20), 0xFF00FFu) << w << "x" << h;
  }
}

TEST_F(WindowHostTest, ResizeRaisesScreenResizeAndQuitEndsTheLoop) {
  std::vector<std::pair<int, int>> sizes;
  engine::Screen::OnResize().Add([&](int w, int h) { sizes.emplace_back(w, h); });
  // Uses up the first redraw request, so that the one checked below comes from the resize.
  engine.Step();
  SDL_SetWindowSize(host->window(), 720, 480);
  host->WaitAndDispatch(0);
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{720, 480}}));
  EXPECT_TRUE(engine.runtime().RedrawRequested());
  // The drawing surface is checked after a frame has run at the new size.
  engine.Step();
  EXPECT_EQ(host->renderer().OutputSize(), (engine::Vector2{720, 480}));
  EXPECT_EQ(render_support::Pixels(host->renderer()).width, 720) << "the canvas followed the window";
  // Smaller than the window's minimum, so the size reported is 320 x 400 and not the one asked
  // for.
  SDL_SetWindowSize(host->window(), 100, 100);
  host->WaitAndDispatch(0);
  EXPECT_EQ(sizes.back(), (std::pair<int, int>{320, 400})) << "never below the minimum size";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Queued before the loop starts, so Run meets it in its first waits and returns 0, the normal
  // exit code.
  SDL_PushEvent(&quit);
  engine::MainLoop loop(engine.runtime(), *host);
  EXPECT_EQ(loop.Run(), 0);
}

}  // namespace
