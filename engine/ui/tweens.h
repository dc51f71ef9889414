// Creating tweens, as DOTween's shortcuts: a float through a getter and setter, a canvas group's or
// graphic's alpha, a colour, an anchored position, a scale, an image's fill, a position shake, and
// delayed calls. The component tweens target their component, so Kill(component) stops them. Main thread.
#pragma once

#include <functional>

#include "engine/render/geometry.h"
#include "engine/ui/tween.h"
#include "engine/ui/vector3.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class Tweens {
 public:
  // From getter() (read when the tween starts) to endValue.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                  double duration);
  // From one value to another, handed to onUpdate (DOVirtual.Float).
  static Tween Float(float from, float to, double duration, std::function<void(float)> onUpdate);
  // Runs callback after seconds (a tween with nothing to animate).
  static Tween DelayedCall(double seconds, std::function<void()> callback, bool unscaledTime = false);

  static Tween Fade(CanvasGroup* group, float endAlpha, double duration);
  static Tween Fade(Graphic* graphic, float endAlpha, double duration);
  static Tween ColorTo(Graphic* graphic, Color endColor, double duration);
  static Tween AnchorPos(RectTransform* rect, Vector2 endPosition, double duration, bool snapping = false);
  static Tween Scale(RectTransform* rect, Vector3 endScale, double duration);
  static Tween Scale(RectTransform* rect, float endScale, double duration) {
    return Scale(rect, Vector3{endScale, endScale, endScale}, duration);
  }
  static Tween FillAmount(Image* image, float endAmount, double duration);
  // Shakes the anchored position around where it starts and ends there: `vibrato` moves per second,
  // each new direction within `randomness` degrees of the reverse of the last, strength in units
  // fading towards the end when fadeOut, positions rounded when snapping.
  static Tween ShakeAnchorPos(RectTransform* rect, double duration, Vector2 strength, int vibrato = 10,
                              float randomness = 90, bool snapping = false, bool fadeOut = true);
  // The same with the strength in drawable pixels (Unity's world units on an overlay canvas).
  static Tween ShakePosition(RectTransform* rect, double duration, float strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);

  // Kills the tweens of a target (complete: jump to their end and run their callbacks first).
  static int Kill(const void* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const void* target);
};

}  // namespace engine
