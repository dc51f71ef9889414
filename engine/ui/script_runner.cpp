// Executing script commands against the scene.
#include "engine/ui/script_runner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/display.h"
#include "engine/platform/http.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Pointer 1 is a finger: it hovers nothing after lifting, so screenshots show no hover tint.
constexpr int kScriptPointer = 1;

// Matches compares these lower-case words with the lowered expected value, so their spelling must
// stay.
std::string Bool(bool b) { return b ? "true" : "false"; }

// Keeps four significant digits, 0.123456 becoming "0.1235"; the tolerance in Matches allows for
// the lost ones.
std::string Number(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4g", v);
  return buffer;
}

std::string Hex(Color c) {
  // Clamped first, since a channel outside 0 to 1 would print more than two digits. 0.5 gives
  // 127.5, rounded to 128, or 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buffer;
}

// The whole string must be a number; otherwise the result is empty and Matches compares the texts
// instead.
std::optional<double> ParseNumber(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char can hold for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsHexColor(const std::string& s) {
  // Accepts #RRGGBB and #RRGGBBAA. The size test comes first, so s[0] exists.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  return std::all_of(s.begin() + 1, s.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

float VisibleAlpha(const GameObject* object) {
  if (!object->activeInHierarchy()) return 0;
  float alpha = CanvasGroup::EffectiveAlpha(object);
  // An object that is a graphic shows only while that graphic is enabled.
  if (auto* g = object->GetComponent<Graphic>()) alpha *= g->enabled() ? g->color().a * g->tint().a : 0.f;
  return alpha;
}

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime, ScriptOptions options)
    : runtime_(runtime), options_(std::move(options)) {
  // Written as a negation so that NaN is replaced too. A zero step would keep StepFor from ending
  // and divide by zero in Drag.
  if (!(options_.frameSeconds > 0)) options_.frameSeconds = 1.0 / 60;
}

void ScriptRunner::Report(const std::string& message) const {
  if (options_.report) {
    options_.report(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

// As the main loop does: the idle stage after each frame.
void ScriptRunner::StepFrame() {
  runtime_.Step(options_.frameSeconds);
  runtime_.RunIdle();
}

// Steps game time, at least one frame even for 0 seconds. The small margin absorbs the rounding of
// the sum: 0.1 s at 1/60 s should take 6 frames, not a seventh because the sum fell just short.
void ScriptRunner::StepFor(double seconds) {
  double done = 0;
  do {
    StepFrame();
    done += options_.frameSeconds;
  } while (done < seconds - 1e-9);
}

// Returns 0 when every command passed, 1 when one failed, and 2 when the script has parse errors,
// in which case no command runs.
int ScriptRunner::Run(const Script& script) {
  failures_.clear();
  if (!script.ok()) {
    for (auto& e : script.errors()) {
      failures_.push_back(e);
      Report(e);
    }
    return 2;
  }
  // Start and the first layout run before anything is looked at.
  StepFrame();
  int result = 0;
  for (const ScriptCommand& c : script.commands()) {
    std::string error;
    if (Execute(c, &error)) {
      // One more frame lets the scene react to the command before the next one looks at it.
      StepFrame();
      continue;
    }
    std::string message = "line " + std::to_string(c.line) + ": " + error;
    failures_.push_back(message);
    Report(message);
    result = 1;
    // A failed expectation changes nothing in the scene, so the run goes on and collects further
    // ones. After any other failure the following commands would act on a state the script did not
    // plan for.
    if (c.kind != ScriptCommand::Kind::Expect) break;
  }
  return result;
}

bool ScriptRunner::Execute(const ScriptCommand& c, std::string* error) {
  switch (c.kind) {
    case ScriptCommand::Kind::Click:
      return Click(c, error);
    case ScriptCommand::Kind::Tap:
      Tap({c.x1, c.y1});
      return true;
    case ScriptCommand::Kind::Drag:
      Drag({c.x1, c.y1}, {c.x2, c.y2}, c.seconds);
      return true;
    case ScriptCommand::Kind::Key: {
      Key key = Input::KeyFromName(c.value);
      if (key == Key::Unknown) {
        *error = "unknown key '" + c.value + "'";
        return false;
      }
      // Press and release are injected in separate frames, so that a frame runs with the key held.
      Input::InjectKey(key, true);
      StepFrame();
      Input::InjectKey(key, false);
      StepFrame();
      return true;
    }
    case ScriptCommand::Kind::Type:
      Input::InjectText(c.value);
      StepFrame();
      return true;
    case ScriptCommand::Kind::Wait:
      if (c.seconds > 0) StepFor(c.seconds);
      return true;
    case ScriptCommand::Kind::Settle:
      return Settle(c.seconds, error);
    case ScriptCommand::Kind::Screenshot:
      return Screenshot(c.value, error);
    case ScriptCommand::Kind::Expect: {
      std::string lookup;
      GameObject* object = runtime_.scene().FindByPathSuffix(c.path, &lookup);
      std::string actual;
      // Answered before the check for a missing object, so that `exists false` can pass.
      if (c.property == "exists") {
        actual = Bool(object != nullptr);
      } else if (!object) {
        *error = "expect " + c.path + " " + c.property + ": " + lookup;
        return false;
      } else if (!ReadProperty(object, c.property, &actual, &lookup)) {
        *error = "expect " + c.path + " " + c.property + ": " + lookup;
        return false;
      }
      // The error text is written only on a mismatch and carries both values.
      if (Matches(c.property, actual, c.value)) return true;
      *error =
          "expect " + c.path + " " + c.property + ": expected '" + c.value + "', actual '" + actual + "'";
      return false;
    }
  }
  *error = "unknown command";
  return false;
}

// The limit counts real time, because transfers run on the wall clock, while each pass of the loop
// also advances the game by a frame. At 1/60 s a frame the quiet run is half a second of game
// time.
bool ScriptRunner::Settle(double realSeconds, std::string* error) {
  // A completion reaches the game a frame or two after the transfer ends and may start the next
  // request, so quiet is only trusted after a run of frames without one in flight.
  constexpr int kQuietFrames = 30;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  int quiet = 0;
  while (quiet < kQuietFrames) {
    if (std::chrono::steady_clock::now() > deadline) {
      *error = "settle: " + std::to_string(Http::Pending()) + " request(s) still in flight after " +
               Number(realSeconds) + " s";
      return false;
    }
    if (Http::Pending() > 0) {
      // One request in flight starts the count again, so the quiet frames must be consecutive.
      quiet = 0;
      // Gives the transfer time to progress; without it the loop would spin and rush game time
      // ahead.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
      ++quiet;
    }
    StepFrame();
  }
  return true;
}

// Acts only where a pointer could press the object, and each test that fails gives its own reason.
// The actual press is a Tap at the centre of the rectangle.
bool ScriptRunner::Click(const ScriptCommand& c, std::string* error) {
  std::string lookup;
  GameObject* object = runtime_.scene().FindByPathSuffix(c.path, &lookup);
  if (!object) {
    *error = "click " + c.path + ": " + lookup;
    return false;
  }
  if (!object->activeInHierarchy()) {
    *error = "click " + c.path + ": " + object->Path() + " is inactive";
    return false;
  }
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect) {
    *error = "click " + c.path + ": " + object->Path() + " has no RectTransform";
    return false;
  }
  auto& ui = UiSystem::Of(runtime_);
  // Earlier commands may have left the layout dirty; the rectangle and the raycast below need the
  // current one.
  ui.UpdateLayout();
  if (CanvasGroup::EffectiveAlpha(object) <= 0) {
    *error = "click " + c.path + ": " + object->Path() + " is hidden (alpha 0)";
    return false;
  }
  Rect r = rect->ScreenRect();
  Vector2 size = ui.ScreenSize();
  Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
  // The centre has to be on the screen, the far edges excluded: at a width of 800, x = 799 passes
  // and 800 does not. An object partly outside can still be clicked.
  if (r.w <= 0 || r.h <= 0 || centre.x < 0 || centre.y < 0 || centre.x >= size.x || centre.y >= size.y) {
    *error = "click " + c.path + ": " + object->Path() + " is not on the screen (" + Number(r.x) + ", " +
             Number(r.y) + ", " + Number(r.w) + " x " + Number(r.h) + ")";
    return false;
  }
  // A player cannot press what something else covers: the hit must be the object, inside it or around it.
  Graphic* top = ui.RaycastTop(centre);
  GameObject* hit = top ? top->gameObject() : nullptr;
  // Both directions count: a click on a button may hit the label inside it, and a click on a label
  // may hit the button around it.
  if (!hit || !(hit == object || hit->IsChildOf(object) || object->IsChildOf(hit))) {
    *error = "click " + c.path + ": the point (" + Number(centre.x) + ", " + Number(centre.y) +
             ") is covered by " + (hit ? hit->Path() : std::string("nothing that receives the pointer"));
    return false;
  }
  Tap(centre);
  return true;
}

// Down and up each get a frame of their own, so that the press is handled before the release
// arrives.
void ScriptRunner::Tap(Vector2 at) {
  PointerEvent e;
  e.pointerId = kScriptPointer;
  e.position = at;
  e.type = PointerEvent::Type::Down;
  Input::InjectPointer(e);
  StepFrame();
  e.type = PointerEvent::Type::Up;
  Input::InjectPointer(e);
  StepFrame();
}

void ScriptRunner::Drag(Vector2 from, Vector2 to, double seconds) {
  PointerEvent e;
  e.pointerId = kScriptPointer;
  e.position = from;
  e.type = PointerEvent::Type::Down;
  Input::InjectPointer(e);
  StepFrame();
  // One move per frame over the duration, 0.5 s at 1/60 s giving 30. At least two are sent, even
  // for 0 seconds.
  int steps = std::max(2, static_cast<int>(std::ceil(seconds / options_.frameSeconds)));
  // Starts at 1 because the down event already covered the start point; t is 1 on the last step.
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    e.type = PointerEvent::Type::Move;
    e.position = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    Input::InjectPointer(e);
    StepFrame();
  }
  e.type = PointerEvent::Type::Up;
  // Set again because the interpolated last position can differ from the target by rounding.
  e.position = to;
  Input::InjectPointer(e);
  StepFrame();
}

bool ScriptRunner::Screenshot(const std::string& file, std::string* error) {
  auto& display = runtime_.Service<Display>();
  Renderer* renderer = display.renderer();
  if (!renderer) {
    *error = "screenshot " + file + ": no renderer is attached";
    return false;
  }
  std::filesystem::path path = std::filesystem::path(options_.screenshotDir) / file;
  std::error_code ec;
  // With an error code the call reports failure through ec instead of throwing; a folder that
  // already exists is no error.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    *error = "screenshot " + file + ": cannot create " + path.parent_path().string() + ": " + ec.message();
    return false;
  }
  // A picture still being decoded again would show as its shrunk stand-in.
  renderer->FinishPictures();
  // Brings in changes made since the last frame before the picture is drawn and saved.
  UiSystem::Of(runtime_).UpdateLayout();
  display.DrawFrame();
  if (!renderer->SaveScreenshot(path.string())) {
    *error = "screenshot " + file + ": writing " + path.string() + " failed";
    return false;
  }
  Report("screenshot " + path.string());
  return true;
}

// Reads a property as text for Matches. Where several components could answer, the order of the
// tests decides; when none can, the error names what is missing.
bool ScriptRunner::ReadProperty(GameObject* object, const std::string& property, std::string* value,
                                std::string* error) {
  auto missing = [&](const char* what) {
    *error = object->Path() + " has no " + what;
    return false;
  };
  if (property == "exists") {
    *value = "true";
  } else if (property == "active") {
    *value = Bool(object->activeSelf());
  } else if (property == "visible") {
    *value = Bool(VisibleAlpha(object) > 0);
  } else if (property == "text") {
    // Tried before Text, so that an input field reports its content and not a label found among
    // its children.
    if (auto* field = object->GetComponent<InputField>()) {
      *value = field->text();
    } else if (auto* text = object->GetComponent<Text>()) {
      *value = text->text();
    } else if (auto* child = object->GetComponentInChildren<Text>(true)) {
      *value = child->text();
    } else {
      return missing("Text");
    }
  } else if (property == "interactable") {
    // On an object with both, the selectable's answer wins over the group's.
    if (auto* s = object->GetComponent<Selectable>()) {
      *value = Bool(s->IsInteractable());
    } else if (object->GetComponent<CanvasGroup>()) {
      *value = Bool(CanvasGroup::AllowsInteraction(object));
    } else {
      return missing("Selectable or CanvasGroup");
    }
  } else if (property == "isOn") {
    auto* toggle = object->GetComponent<Toggle>();
    if (!toggle) return missing("Toggle");
    *value = Bool(toggle->isOn());
  } else if (property == "alpha") {
    // The object's own alpha, without its ancestors' groups; `visible` is the property that takes
    // those into account.
    if (auto* group = object->GetComponent<CanvasGroup>()) {
      *value = Number(group->alpha());
    } else if (auto* g = object->GetComponent<Graphic>()) {
      *value = Number(g->color().a);
    } else {
      return missing("CanvasGroup or Graphic");
    }
  } else if (property == "color") {
    auto* g = object->GetComponent<Graphic>();
    if (!g) return missing("Graphic");
    *value = Hex(g->color());
  } else if (property == "center") {
    auto* rect = RectTransform::Of(object);
    if (!rect || !rect->HasLayout()) return missing("laid-out RectTransform");
    // The centre in whole drawable pixels, as two numbers with a space between: x 10 and width 25
    // give 22.5, written 23. Matches compares it as text, so the expected value must be written
    // the same way.
    Rect r = rect->ScreenRect();
    *value = Number(std::round(r.x + r.w / 2));
    *value += ' ';
    *value += Number(std::round(r.y + r.h / 2));
  } else if (property == "value") {
    // A scroll view that scrolls vertically reports that axis, even when it scrolls both ways.
    if (auto* slider = object->GetComponent<Slider>()) {
      *value = Number(slider->value());
    } else if (auto* bar = object->GetComponent<Scrollbar>()) {
      *value = Number(bar->value());
    } else if (auto* scroll = object->GetComponent<ScrollRect>()) {
      *value = Number(scroll->vertical() ? scroll->verticalNormalizedPosition()
                                         : scroll->horizontalNormalizedPosition());
    } else if (auto* field = object->GetComponent<InputField>()) {
      *value = field->text();
    } else {
      return missing("Slider, Scrollbar, ScrollRect or InputField");
    }
  } else {
    *error = "unknown property '" + property + "'";
    return false;
  }
  return true;
}

bool ScriptRunner::Matches(const std::string& property, const std::string& actual,
                           const std::string& expected) {
  if (property == "active" || property == "visible" || property == "interactable" || property == "isOn" ||
      property == "exists") {
    // Any letter case and 1 or 0 are accepted for the expected value; the actual one comes from
    // Bool.
    std::string e = Lower(expected);
    if (e == "1") e = "true";
    if (e == "0") e = "false";
    return e == actual;
  }
  if (property == "color") {
    if (!IsHexColor(expected)) return false;
    Color a = Color::FromHex(actual), e = Color::FromHex(expected);
    // Allows a difference of one step out of 255 but not two, so #808080 matches #818080 and not
    // #828080. Alpha is compared only when the expected colour has eight digits.
    auto near = [](float x, float y) { return std::abs(x - y) <= 1.5f / 255; };
    return near(a.r, e.r) && near(a.g, e.g) && near(a.b, e.b) && (expected.size() == 7 || near(a.a, e.a));
  }
  if (property == "alpha" || property == "value") {
    auto a = ParseNumber(actual), e = ParseNumber(expected);
    // The margin is 0.001 up to a size of 1 and a thousandth of the expected value above it: 0.333
    // matches 0.3333, and 250 allows 0.25. If either side is not a number, as with an input
    // field's text, the exact comparison below decides.
    if (a && e) return std::abs(*a - *e) <= 1e-3 * std::max(1.0, std::abs(*e));
  }
  return actual == expected;
}

}  // namespace engine
