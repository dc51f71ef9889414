// Input state per engine. Injected events wait in a pending list; at the start of each frame (the
// engine's Input stage, or the first read in a frame, whichever comes first) they become that
// frame's input, so a key is "down" in exactly one frame whatever order the readers run in.
#include "engine/platform/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/core/runtime.h"

namespace engine {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F11) + 1;

struct KeyEvent {
  Key key;
  bool down;
};

struct InputState {
  InputState() : runtime(Runtime::Current()) {
    // Created between frames or inside one: what is injected from now on belongs to the next frame.
    if (runtime) rolledFrame = runtime->time().frameCount;
    if (runtime) stage = runtime->AddStage(Runtime::Stage::Input, [this] { Roll(); });
  }
  ~InputState() {
    if (runtime && stage) runtime->RemoveStage(stage);
  }
  InputState(const InputState&) = delete;
  InputState& operator=(const InputState&) = delete;

  // Makes the pending input this frame's, once per frame.
  void Roll() {
    long long frame = runtime ? runtime->time().frameCount : 0;
    if (frame == rolledFrame) return;
    rolledFrame = frame;
    downs.fill(false);
    ups.fill(false);
    for (const auto& e : pendingKeys) {
      auto i = static_cast<std::size_t>(e.key);
      if (i >= kKeyCount || e.key == Key::Unknown) continue;
      if (e.down && !held[i]) downs[i] = true;
      if (!e.down && held[i]) ups[i] = true;
      held[i] = e.down;
    }
    pendingKeys.clear();
    pointers.swap(pendingPointers);
    pendingPointers.clear();
    for (const auto& p : pointers) position = p.position;
    text.swap(pendingText);
    pendingText.clear();
  }

  Runtime* runtime;
  int stage = 0;
  long long rolledFrame = -1;
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> downs{};
  std::array<bool, kKeyCount> ups{};
  std::vector<KeyEvent> pendingKeys;
  std::vector<PointerEvent> pointers, pendingPointers;
  std::string text, pendingText;
  Vector2 position;
};

InputState& State() { return Runtime::Require().Service<InputState>(); }

// The state for reading: rolled over when this frame's rollover has not happened yet.
InputState& Frame() {
  auto& s = State();
  s.Roll();
  return s;
}

std::size_t Index(Key key) { return std::min(static_cast<std::size_t>(key), kKeyCount - 1); }

}  // namespace

bool Input::GetKeyDown(Key key) { return key != Key::Unknown && Frame().downs[Index(key)]; }
bool Input::GetKeyUp(Key key) { return key != Key::Unknown && Frame().ups[Index(key)]; }
bool Input::GetKey(Key key) { return key != Key::Unknown && Frame().held[Index(key)]; }
const std::vector<PointerEvent>& Input::PointerEvents() { return Frame().pointers; }
Vector2 Input::PointerPosition() { return Frame().position; }
const std::string& Input::TypedText() { return Frame().text; }

void Input::InjectKey(Key key, bool down) {
  if (key == Key::Unknown) return;
  State().pendingKeys.push_back({key, down});
}

void Input::InjectPointer(const PointerEvent& event) {
  auto& pending = State().pendingPointers;
  // Consecutive moves of one pointer collapse into the last one.
  if (event.type == PointerEvent::Type::Move && !pending.empty() &&
      pending.back().type == PointerEvent::Type::Move && pending.back().pointerId == event.pointerId) {
    pending.back() = event;
    return;
  }
  pending.push_back(event);
}

void Input::InjectText(std::string_view utf8) { State().pendingText.append(utf8); }

void Input::BeginFrame() { State().Roll(); }

Key Input::KeyFromName(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n.size() == 1) {
    char c = n[0];
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    if (c == ' ') return Key::Space;
    return Key::Unknown;
  }
  static const std::pair<const char*, Key> kNames[] = {
      {"escape", Key::Escape}, {"esc", Key::Escape},   {"back", Key::Escape},
      {"return", Key::Return}, {"enter", Key::Return}, {"backspace", Key::Backspace},
      {"delete", Key::Delete}, {"del", Key::Delete},   {"tab", Key::Tab},
      {"space", Key::Space},   {"left", Key::Left},    {"right", Key::Right},
      {"up", Key::Up},         {"down", Key::Down},    {"f1", Key::F1},
      {"f11", Key::F11},
  };
  for (auto& [text, key] : kNames) {
    if (n == text) return key;
  }
  if (n.size() == 6 && n.rfind("digit", 0) == 0 && n[5] >= '0' && n[5] <= '9') {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (n[5] - '0'));
  }
  return Key::Unknown;
}

}  // namespace engine
