// Easing curves for tweens and animator states: progress 0..1 in, eased progress out.
#pragma once

#include <cmath>
#include <numbers>

namespace engine {

// Turns progress into eased progress with one stateless formula per curve. Each Out curve is its
// In curve mirrored, 1 - f(1 - t), and the InOut curves join two such halves at 0.5. Input isn't
// clamped, so callers keep t within 0..1.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack
};

inline float Evaluate(Ease ease, float t) {
  constexpr float pi = std::numbers::pi_v<float>;
  constexpr float back = 1.70158f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The halves mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    // Dips below 0 before rising, about -0.09 at t = 0.5.
    case Ease::InBack:
      return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack:
      return 1 + (back + 1) * std::pow(t - 1, 3.f) + back * std::pow(t - 1, 2.f);
  }
  return t;
}

}  // namespace engine
