// Animator states, transitions and track playback.
#include "engine/ui/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Plays named states whose tracks ease UI properties from a start to an end value, and moves
// between states on triggers, bools or a state's end. OnEnable registers Step with the runtime and
// enters the first state; each Step takes due transitions, advances the clock, writes the tracks
// and tells UiSystem whether more frames are needed. Enter switches states and captures the start
// values, which ApplyTracks pairs with the tracks by index. Read and Write pack each property into
// the same four floats, so the blending need not know which one it handles.
Animator::Value Read(const Animator::Track& track) {
  Animator::Value v;
  Object* target = track.target.Get();
  switch (track.property) {
    case Animator::Property::Alpha:
      if (auto* g = dynamic_cast<CanvasGroup*>(target)) v.v[0] = g->alpha();
      break;
    case Animator::Property::Scale:
      if (auto* r = dynamic_cast<RectTransform*>(target))
        v = {{r->localScale().x, r->localScale().y, r->localScale().z, 0}};
      break;
    case Animator::Property::AnchoredPosition:
      if (auto* r = dynamic_cast<RectTransform*>(target))
        v = {{r->anchoredPosition().x, r->anchoredPosition().y, 0, 0}};
      break;
    case Animator::Property::Color:
      if (auto* g = dynamic_cast<Graphic*>(target))
        v = {{g->color().r, g->color().g, g->color().b, g->color().a}};
      break;
  }
  return v;
}

// The slots must match those filled by Read. A null target or one of another type fails the cast,
// so its track does nothing while the others go on.
void Write(const Animator::Track& track, const Animator::Value& v) {
  Object* target = track.target.Get();
  switch (track.property) {
    case Animator::Property::Alpha:
      if (auto* g = dynamic_cast<CanvasGroup*>(target)) g->SetAlpha(v.v[0]);
      break;
    case Animator::Property::Scale:
      if (auto* r = dynamic_cast<RectTransform*>(target)) r->SetLocalScale({v.v[0], v.v[1], v.v[2]});
      break;
    case Animator::Property::AnchoredPosition:
      if (auto* r = dynamic_cast<RectTransform*>(target)) r->SetAnchoredPosition({v.v[0], v.v[1]});
      break;
    case Animator::Property::Color:
      if (auto* g = dynamic_cast<Graphic*>(target)) g->SetColor({v.v[0], v.v[1], v.v[2], v.v[3]});
      break;
  }
}

}  // namespace

// Without a from value, the start is read from the target when the state is entered, so a fade
// that interrupts another carries on from the alpha it finds.
Animator::Track Animator::Track::Alpha(CanvasGroup* group, std::optional<float> from, float to, Ease ease) {
  Track t;
  t.property = Property::Alpha;
  t.target = group;
  if (from) t.from = Value{{*from, 0, 0, 0}};
  t.to = {{to, 0, 0, 0}};
  t.ease = ease;
  return t;
}

Animator::Track Animator::Track::Scale(RectTransform* rect, std::optional<Vector3> from, Vector3 to,
                                       Ease ease) {
  Track t;
  t.property = Property::Scale;
  t.target = rect;
  if (from) t.from = Value{{from->x, from->y, from->z, 0}};
  t.to = {{to.x, to.y, to.z, 0}};
  t.ease = ease;
  return t;
}

Animator::Track Animator::Track::Position(RectTransform* rect, std::optional<Vector2> from, Vector2 to,
                                          Ease ease) {
  Track t;
  t.property = Property::AnchoredPosition;
  t.target = rect;
  if (from) t.from = Value{{from->x, from->y, 0, 0}};
  t.to = {{to.x, to.y, 0, 0}};
  t.ease = ease;
  return t;
}

Animator::Track Animator::Track::Tint(Graphic* graphic, std::optional<Color> from, Color to, Ease ease) {
  Track t;
  t.property = Property::Color;
  t.target = graphic;
  if (from) t.from = Value{{from->r, from->g, from->b, from->a}};
  t.to = {{to.r, to.g, to.b, to.a}};
  t.ease = ease;
  return t;
}

// The first state of a name wins, since transitions and Play refer to states by name alone.
void Animator::AddState(State state) {
  if (Find(state.name)) {
    Debug::LogWarning("Animator '" + name() + "': state '" + state.name + "' added twice");
    return;
  }
  states_.push_back(std::move(state));
}

// Order matters: within each pass of TakeTransition, the first match added is taken. The target is
// looked up only then, so its state may be added later.
void Animator::AddTransition(Transition transition) { transitions_.push_back(std::move(transition)); }

// A trigger stays set until a transition that names it is taken, and setting it twice before that
// counts once.
void Animator::SetTrigger(const std::string& name) {
  triggers_.insert(name);
  // Asks for a frame so that the trigger is looked at even when nothing else runs.
  if (auto* ui = UiSystem::Of(this)) ui->SetAnimating(this, true);
}

void Animator::SetBool(const std::string& name, bool value) {
  bools_[name] = value;
  if (auto* ui = UiSystem::Of(this)) ui->SetAnimating(this, true);
}

// A bool never set reads as false, so a transition that asks for false can match without any
// SetBool.
bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

const Animator::State* Animator::Find(const std::string& name) const {
  for (auto& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// Goes straight to the state whatever the transitions say, and restarts it if it is already
// playing. An unknown name leaves the current state running.
void Animator::Play(const std::string& state) {
  const State* s = Find(state);
  if (!s) {
    Debug::LogWarning("Animator '" + name() + "': no state '" + state + "'");
    return;
  }
  Enter(*s);
}

// A looping state goes past 1, as its clock is not wrapped: 2.5 is halfway through the third
// round. An instant state gives 1, and no state gives 0.
double Animator::NormalizedTime() const {
  const State* s = Find(current_);
  if (!s) return 0;
  if (s->duration <= 0) return 1;
  return time_ / s->duration;
}

void Animator::Enter(const State& state) {
  current_ = state.name;
  time_ = 0;
  starts_.clear();
  // Start values are read before ApplyTracks writes anything, so that one track's output cannot
  // become another's start.
  for (const Track& t : state.tracks) starts_.push_back(t.from ? *t.from : Read(t));
  // Step does not apply the tracks of a state without duration, so its end values must be written
  // here.
  ApplyTracks(state.duration > 0 ? 0 : 1);
  UpdateAnimating();
  // Copied because a handler may call Play, which changes current_ during the call.
  std::string entered = current_;
  Guard([&] { OnStateEntered.Invoke(entered); });
}

void Animator::ApplyTracks(double normalized) {
  const State* s = Find(current_);
  if (!s) return;
  // Clamped so that a frame that overshoots still lands on the end: 1.3 becomes 1.
  float t = static_cast<float>(std::clamp(normalized, 0.0, 1.0));
  for (std::size_t i = 0; i < s->tracks.size() && i < starts_.size(); ++i) {
    const Track& track = s->tracks[i];
    float e = Evaluate(track.ease, t);
    Value v;
    // From 0.2 to 1 with e at 0.5 gives 0.6.
    for (int k = 0; k < 4; ++k) v.v[k] = starts_[i].v[k] + (track.to.v[k] - starts_[i].v[k]) * e;
    Write(track, v);
  }
}

bool Animator::TakeTransition() {
  const State* s = Find(current_);
  // A looping state never ends, while one without duration has ended as soon as it is entered.
  bool ended = !s || (!s->loop && time_ >= s->duration);
  // Transitions from any state come first, as Unity's Any State.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Transition& t : transitions_) {
      bool fromAny = t.from.empty();
      if (fromAny != (pass == 0)) continue;
      if (!fromAny && t.from != current_) continue;
      if (!t.trigger.empty() && !triggers_.count(t.trigger)) continue;
      if (t.onStateEnd && !ended) continue;
      bool match =
          std::all_of(t.bools.begin(), t.bools.end(), [&](auto& b) { return GetBool(b.first) == b.second; });
      if (!match) continue;
      // A transition without any condition would fire every frame: it needs at least one.
      if (t.trigger.empty() && t.bools.empty() && !t.onStateEnd) continue;
      // Bool-only transitions into the state already playing would restart it every frame.
      if (t.trigger.empty() && !t.onStateEnd && t.to == current_) continue;
      // Looked up before the trigger is used up, so a transition to an unknown state leaves the
      // trigger for others.
      const State* next = Find(t.to);
      if (!next) continue;
      if (!t.trigger.empty()) triggers_.erase(t.trigger);
      // Enter runs handlers that may change the animator, so the search stops here instead of
      // going on through the list.
      Enter(*next);
      return true;
    }
  }
  return false;
}

void Animator::Step(double seconds) {
  // Before a first state is entered no transitions are tried, not even those from any state; the
  // request for frames is only withdrawn.
  if (current_.empty()) {
    UpdateAnimating();
    return;
  }
  // At most a few transitions per frame, so that a cycle of instant states cannot hang the frame.
  for (int i = 0; i < 4 && TakeTransition(); ++i) {
  }
  // Looked up again, as the transitions may have changed the state; a state just entered gets this
  // frame's time at once.
  const State* s = Find(current_);
  if (s && s->duration > 0) {
    time_ += seconds * speed_;
    double n = time_ / s->duration;
    // Looping keeps only the fraction, so 2.25 plays at 0.25. A finished state that does not loop
    // still writes its end values at each Step, overriding changes made elsewhere.
    ApplyTracks(s->loop ? n - std::floor(n) : n);
  }
  UpdateAnimating();
}

void Animator::UpdateAnimating() {
  const State* s = Find(current_);
  bool playing = s && s->duration > 0 && !s->tracks.empty() && (s->loop || time_ < s->duration);
  bool pendingEnd = false;
  // A timed state without tracks shows nothing, but its clock must keep running if a transition
  // waits for its end.
  if (s && !s->loop && time_ < s->duration) {
    for (const Transition& t : transitions_)
      pendingEnd = pendingEnd || (t.onStateEnd && (t.from.empty() || t.from == current_));
  }
  if (auto* ui = UiSystem::Of(this)) ui->SetAnimating(this, playing || pendingEnd);
}

void Animator::OnEnable() {
  if (Scene* s = scene(); s && s->runtime()) {
    Runtime* runtime = s->runtime();
    // The callback holds this, so OnDisable has to remove the stage. The choice of clock is read
    // at each call and can change while playing.
    stage_ = runtime->AddStage(Runtime::Stage::AfterUpdate, [this, runtime] {
      Step(unscaled_ ? runtime->time().unscaledDeltaTime : runtime->time().deltaTime);
    });
  }
  // The first state added is the fallback, so states have to be added before enabling for one to
  // start here. Enabling again restarts it from the beginning.
  std::string start =
      !defaultState_.empty() ? defaultState_ : (states_.empty() ? std::string() : states_.front().name);
  if (const State* state = Find(start)) Enter(*state);
}

void Animator::OnDisable() {
  if (Scene* s = scene(); s && s->runtime() && stage_) s->runtime()->RemoveStage(stage_);
  // Zero means no stage is registered, so a second call removes nothing.
  stage_ = 0;
  if (auto* ui = UiSystem::Of(this)) ui->SetAnimating(this, false);
}

}  // namespace engine
