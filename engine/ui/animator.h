// A small state machine for UI animation: named states that play tracks (a canvas group's alpha, a
// scale, an anchored position, a graphic's colour) over a duration, transitions taken on a trigger, on
// bool parameters and / or when the state's time ends, from one state or from any state. Stepped in
// the frame's after-update stage while enabled; enters its default state when enabled. Main thread.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "engine/ui/ease.h"
#include "engine/ui/vector3.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

class Animator final : public Component {
 public:
  enum class Property { Alpha, Scale, AnchoredPosition, Color };

  // Up to four numbers: alpha uses one, a position two, a scale three, a colour four.
  struct Value {
    float v[4] = {0, 0, 0, 0};
  };

  struct Track {
    Property property = Property::Alpha;
    Weak<Object> target;
    std::optional<Value> from;  // absent: the value when the state is entered
    Value to;
    Ease ease = Ease::Linear;

    static Track Alpha(CanvasGroup* group, std::optional<float> from, float to, Ease ease = Ease::Linear);
    static Track Scale(RectTransform* rect, std::optional<Vector3> from, Vector3 to,
                       Ease ease = Ease::Linear);
    static Track Position(RectTransform* rect, std::optional<Vector2> from, Vector2 to,
                          Ease ease = Ease::Linear);
    static Track Tint(Graphic* graphic, std::optional<Color> from, Color to, Ease ease = Ease::Linear);
  };

  struct State {
    std::string name;
    double duration = 0;  // seconds; 0 applies the tracks' end values at once
    bool loop = false;
    std::vector<Track> tracks;
  };

  struct Transition {
    std::string from;  // a state name, or empty for any state
    std::string to;
    std::string trigger;                              // empty: no trigger needed
    std::vector<std::pair<std::string, bool>> bools;  // every one must match
    bool onStateEnd = false;                          // also needs the current state's time to be over
  };

  // Raised with the state's name as it is entered (after its start values are applied).
  Event<const std::string&> OnStateEntered;

  void AddState(State state);
  void AddTransition(Transition transition);
  // Entered on enable; the first state added when unset.
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

  // A trigger stays set until a transition uses it.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Enters a state now; unknown names log a warning.
  void Play(const std::string& state);

  bool IsInState(const std::string& name) const { return current_ == name; }
  const std::string& CurrentState() const { return current_; }
  // Time in the state over its duration: 0..1 while it plays, above 1 after (looping states count loops).
  double NormalizedTime() const;
  double speed() const { return speed_; }
  void SetSpeed(double speed) { speed_ = speed; }
  // Unscaled time keeps animating while the game's time scale is 0.
  void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

  // One step (the stage calls it with this frame's duration).
  void Step(double seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  const State* Find(const std::string& name) const;
  void Enter(const State& state);
  void ApplyTracks(double normalized);
  bool TakeTransition();
  void UpdateAnimating();

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::string defaultState_;
  std::set<std::string> triggers_;
  std::map<std::string, bool> bools_;
  std::string current_;
  double time_ = 0;
  double speed_ = 1;
  bool unscaled_ = false;
  std::vector<Value> starts_;
  int stage_ = 0;
};

}  // namespace engine
