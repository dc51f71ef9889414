// The tween shortcuts.
#include "engine/ui/tweens.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween_runner.h"

namespace engine {
namespace {

// Turns each shortcut into a TweenState made of closures and hands it to the current runner, which
// does all the timing. Where a start value has to be read, onStart stores it when the delay is
// over, and apply blends from it to the end value on each step. Component tweens hold their
// component through a Weak that the closures test before use, and also set it as the kill target.
// Durations that are negative or not finite become zero, which puts the tween at its end on the
// first step after its delay.
std::shared_ptr<detail::TweenState> NewState(double duration) {
  auto s = std::make_shared<detail::TweenState>();
  s->duration = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
  return s;
}

// A tween of a value read at start and written each step; lerp(a, b, t) blends two values.
template <class T, class Get, class SetF, class Lerp>
Tween ValueTween(const Object* target, double duration, Get get, SetF set, T end, Lerp lerp) {
  auto s = NewState(duration);
  // The start value is shared because onStart writes it and apply reads it from separately stored
  // closures; a plain captured copy would never see what onStart read.
  auto start = std::make_shared<T>();
  s->onStart = [start, get] { *start = get(); };
  s->apply = [start, set, end, lerp](float t) { set(lerp(*start, end, t)); };
  Tween tween = TweenRunner::Current().Add(s);
  tween.SetTarget(target);
  return tween;
}

float LerpF(float a, float b, float t) { return a + (b - a) * t; }
Vector2 LerpV2(Vector2 a, Vector2 b, float t) { return {LerpF(a.x, b.x, t), LerpF(a.y, b.y, t)}; }

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 double duration) {
  auto s = NewState(duration);
  auto start = std::make_shared<float>();
  s->onStart = [start, getter] { *start = getter ? getter() : 0.f; };
  s->apply = [start, setter, endValue](float t) {
    if (setter) setter(LerpF(*start, endValue, t));
  };
  return TweenRunner::Current().Add(s);
}

Tween Tweens::Float(float from, float to, double duration, std::function<void(float)> onUpdate) {
  auto s = NewState(duration);
  s->apply = [from, to, onUpdate](float t) {
    if (onUpdate) onUpdate(LerpF(from, to, t));
  };
  return TweenRunner::Current().Add(s);
}

Tween Tweens::DelayedCall(double seconds, std::function<void()> callback, bool unscaledTime) {
  // With no duration, the first step at which the clock reaches the delay finishes the tween and
  // runs the callback. As the callback sits in onComplete, a plain Kill drops it, Kill(true) runs
  // it early, and a later OnComplete replaces it.
  auto s = NewState(0);
  s->delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
  s->unscaled = unscaledTime;
  s->onComplete = std::move(callback);
  return TweenRunner::Current().Add(s);
}

Tween Tweens::Fade(CanvasGroup* group, float endAlpha, double duration) {
  Weak<CanvasGroup> g(group);
  return ValueTween<float>(
      group, duration, [g] { return g ? g->alpha() : 0.f; },
      [g](float a) {
        if (g) g->SetAlpha(a);
      },
      endAlpha, LerpF);
}

Tween Tweens::Fade(Graphic* graphic, float endAlpha, double duration) {
  Weak<Graphic> g(graphic);
  return ValueTween<float>(
      graphic, duration, [g] { return g ? g->color().a : 0.f; },
      [g](float a) {
        // The colour is read afresh on each step and only its alpha replaced, so red, green and
        // blue set by others during the fade are kept.
        if (g) g->SetColor(g->color().WithAlpha(a));
      },
      endAlpha, LerpF);
}

Tween Tweens::ColorTo(Graphic* graphic, Color endColor, double duration) {
  Weak<Graphic> g(graphic);
  return ValueTween<Color>(
      graphic, duration, [g] { return g ? g->color() : Color{}; },
      [g](Color c) {
        if (g) g->SetColor(c);
      },
      endColor, [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
}

Tween Tweens::AnchorPos(RectTransform* rect, Vector2 endPosition, double duration, bool snapping) {
  Weak<RectTransform> r(rect);
  return ValueTween<Vector2>(
      rect, duration, [r] { return r ? r->anchoredPosition() : Vector2{}; },
      [r, snapping](Vector2 p) {
        // Only the written value is rounded; the blend keeps working from the exact start, so
        // rounding errors do not add up.
        if (snapping) p = {std::round(p.x), std::round(p.y)};
        if (r) r->SetAnchoredPosition(p);
      },
      endPosition, LerpV2);
}

Tween Tweens::Scale(RectTransform* rect, Vector3 endScale, double duration) {
  Weak<RectTransform> r(rect);
  return ValueTween<Vector3>(
      rect, duration, [r] { return r ? r->localScale() : Vector3::one(); },
      [r](Vector3 v) {
        if (r) r->SetLocalScale(v);
      },
      endScale, [](Vector3 a, Vector3 b, float t) { return a + (b - a) * t; });
}

Tween Tweens::FillAmount(Image* image, float endAmount, double duration) {
  Weak<Image> i(image);
  return ValueTween<float>(
      image, duration, [i] { return i ? i->fillAmount() : 0.f; },
      [i](float v) {
        if (i) i->SetFillAmount(v);
      },
      endAmount, LerpF);
}

Tween Tweens::ShakeAnchorPos(RectTransform* rect, double duration, Vector2 strength, int vibrato,
                             float randomness, bool snapping, bool fadeOut) {
  auto s = NewState(duration);
  // The leg lengths already set the pace of the shake, so the default OutQuad would distort it.
  s->ease = Ease::Linear;
  // The path as DOTween builds it: later legs last longer, the last leg returns to the start.
  int legs = std::max(2, static_cast<int>(vibrato * s->duration));
  // Holds the progress at which each leg ends, with leg i weighted by i + 1. Vibrato 8 over 0.5
  // seconds gives 4 legs weighted 0.25, 0.5, 0.75 and 1, a sum of 2.5, and so ends at 0.1, 0.3,
  // 0.6 and 1.
  std::vector<float> ends(static_cast<std::size_t>(legs));
  float sum = 0;
  for (int i = 0; i < legs; ++i) sum += static_cast<float>(i + 1) / static_cast<float>(legs);
  float acc = 0;
  for (int i = 0; i < legs; ++i) {
    acc += static_cast<float>(i + 1) / static_cast<float>(legs) / sum;
    ends[static_cast<std::size_t>(i)] = acc;
  }
  // The whole path is drawn here, at creation, not while the tween runs, so a looping shake
  // repeats the same path.
  auto& random = TweenRunner::Current().random();
  std::uniform_real_distribution<float> angle0(0, 360), jitter(-randomness, randomness);
  std::vector<Vector2> points(static_cast<std::size_t>(legs));
  float ang = angle0(random);
  Vector2 current = strength;
  // One leg's share of the fade: strength 20 over 4 legs reaches out by 20, 15 and 10, and the
  // last leg goes back to zero offset.
  Vector2 decay{strength.x / static_cast<float>(legs), strength.y / static_cast<float>(legs)};
  for (int i = 0; i < legs - 1; ++i) {
    // Turning by 180 degrees sends each move back across the centre, and the jitter keeps it off a
    // straight line. The angle may leave 0 to 360, which cosine and sine accept.
    if (i > 0) ang = ang - 180 + jitter(random);
    float rad = ang * std::numbers::pi_v<float> / 180;
    points[static_cast<std::size_t>(i)] = {std::cos(rad) * current.x, std::sin(rad) * current.y};
    if (fadeOut) current = current - decay;
  }
  points.back() = {};

  Weak<RectTransform> r(rect);
  auto origin = std::make_shared<Vector2>();
  s->onStart = [r, origin] {
    if (r) *origin = r->anchoredPosition();
  };
  s->apply = [r, origin, points, ends, snapping](float t) {
    if (!r) return;
    // Finds the leg that t falls in, stopping at the last one even if rounding left its end just
    // below 1. With ends 0.1, 0.3, 0.6 and 1, a t of 0.2 is leg 1, halfway through, so the offset
    // lies midway between points 0 and 1.
    std::size_t leg = 0;
    while (leg + 1 < ends.size() && t > ends[leg]) ++leg;
    float legStart = leg == 0 ? 0 : ends[leg - 1];
    float legLength = ends[leg] - legStart;
    float u = legLength > 0 ? std::clamp((t - legStart) / legLength, 0.f, 1.f) : 1.f;
    Vector2 from = leg == 0 ? Vector2{} : points[leg - 1];
    Vector2 offset = LerpV2(from, points[leg], u);
    Vector2 p = *origin + offset;
    if (snapping) p = {std::round(p.x), std::round(p.y)};
    r->SetAnchoredPosition(p);
  };
  Tween tween = TweenRunner::Current().Add(s);
  tween.SetTarget(static_cast<const Object*>(rect));
  return tween;
}

Tween Tweens::ShakePosition(RectTransform* rect, double duration, float strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
  Vector2 unitsPerPixel{1, 1};
  if (RectTransform* parent = rect ? rect->parent() : nullptr) {
    Vector2 s = parent->LossyScale();
    // Divides out the parent's scale, read once at creation: under a scale of 2, a strength of 10
    // pixels becomes 5 units. A scale that is zero or negative on either axis leaves the strength
    // as given.
    if (s.x > 0 && s.y > 0) unitsPerPixel = {1 / s.x, 1 / s.y};
  }
  return ShakeAnchorPos(rect, duration, {strength * unitsPerPixel.x, strength * unitsPerPixel.y}, vibrato,
                        randomness, snapping, fadeOut);
}

int Tweens::Kill(const void* target, bool complete) { return TweenRunner::Current().Kill(target, complete); }
int Tweens::KillAll(bool complete) { return TweenRunner::Current().KillAll(complete); }
bool Tweens::IsTweening(const void* target) { return TweenRunner::Current().IsTweening(target); }

}  // namespace engine
