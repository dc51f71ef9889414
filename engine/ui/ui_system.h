// The UI of one engine: the canvases, the dirty flags, the layout pass (after-late-update stage, only
// when something changed), painting through the Display's draw event, hit testing, and the wake source
// that keeps frames coming while a widget animates. A Runtime service; created by the first widget.
#pragma once

#include <cstddef>
#include <set>
#include <unordered_set>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class Renderer;
class Runtime;
class Text;

// Told after every layout pass (scroll views re-clamp their content, scroll bars follow).
class ILayoutListener {
 public:
  virtual ~ILayoutListener() = default;
  virtual void OnLayoutApplied() = 0;
};

class UiSystem {
 public:
  UiSystem() = default;
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The UI of an engine, hooked into its frame on first use. Main thread.
  static UiSystem& Of(Runtime& runtime);
  // The UI of the component's engine; nullptr when the component is not in a scene.
  static UiSystem* Of(const Component* component);
  // The UI of the engine running on this thread (throws InvalidOperationException when none runs).
  static UiSystem& Current();

  Runtime& runtime() const { return *runtime_; }

  // Something that may change rectangles changed: the layout runs in this frame's after-late-update
  // stage, and the whole frame is redrawn when a rectangle moved. Ignored while the layout pass itself
  // writes values.
  void MarkLayoutDirty();
  // Likewise for a change of the object (its rectangle, its content's size, its coming or going):
  // only the part of the tree it can move is laid out, its subtree and the groups and size fitters
  // above that arrange or fit it, unless something asks for all of it.
  void MarkLayoutDirty(const GameObject* object);
  bool IsLayoutDirty() const { return layoutDirty_; }
  // Something changed pixels anywhere: the whole frame is redrawn.
  void RequestRedraw();
  // The graphic's pixels changed: only what it covered and covers now is repainted. Nothing is when
  // it cannot show (under a transparent group, or never painted and inactive): what makes it show
  // repaints it then.
  void InvalidateGraphic(const Graphic& graphic);
  // The alpha over a subtree changed (a canvas group's): where its graphics painted and lie now is
  // repainted.
  void InvalidateSubtree(const GameObject* object);
  // Whether anything under the object can show: no enabled group on it or above it (leaving out
  // `without`) is transparent, unless a group anywhere starts afresh. Ignores whether it is active.
  bool CanShow(const GameObject* object, const CanvasGroup* without = nullptr) const;
  // A subtree enabled under a transparent group (a view about to fade in, before its first paint):
  // its texts are prepared between frames should a tween fade it.
  void NoteHidden(const GameObject* object);
  // The subtree's texts are prepared between frames, hidden or not: a view that is about to show. A
  // few milliseconds' worth after each frame, so that the frames of what animates meanwhile keep time.
  void PrepareAhead(const GameObject* object);

  // Runs the layout now when it is dirty or the drawable changed size; returns whether it ran.
  bool UpdateLayout();
  // Runs the layout now.
  void ForceLayout();
  long long LayoutPasses() const { return layoutPasses_; }
  // The objects the last paint looked at: what it left out (a screen under the one shown, parts of
  // the tree a partial frame cannot reach) is not counted.
  std::size_t ObjectsPainted() const { return objectsPainted_; }

  // The drawable size the canvases fill (the Display's; tests may fix one without a renderer).
  Vector2 ScreenSize() const;
  void SetScreenSizeOverride(Vector2 size);

  // Canvases register while enabled. Root canvases (no canvas above them) are drawn in ascending
  // sortingOrder, equal orders in the order they were enabled.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  std::vector<Canvas*> RootCanvases() const;

  // Paints every root canvas. The Display's draw event calls it.
  void Draw(Renderer& renderer);

  // The graphics that receive the pointer at a drawable-pixel point, topmost first: active, enabled,
  // raycast targets, inside every clipping rectangle above them, under no canvas group that lets the
  // pointer through.
  void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& out) const;
  Graphic* RaycastTop(Vector2 screenPoint) const;

  // Keys of whatever animates outside the tweens (scroll inertia, animators): while any is set the wake
  // source asks for the next frame.
  void SetAnimating(const void* key, bool animating);
  bool IsAnimating() const { return !animating_.empty(); }

  // Enabled canvas groups that ignore their parents register here: while there are none, painting
  // skips whole transparent subtrees.
  void SetResetsGroups(const void* group, bool resets);
  // Whether a tween animates the object's canvas group. Painting asks it of groups too faint to show,
  // whose texts are then prepared between frames (a view about to fade in).
  bool IsFading(const GameObject* object) const;

  void AddLayoutListener(ILayoutListener* listener);
  void RemoveLayoutListener(ILayoutListener* listener);

 private:
  void Hook(Runtime& runtime);
  void RunLayout();
  void PrepareHidden();
  void PrepareAheadTexts(Renderer& renderer);

  Runtime* runtime_ = nullptr;
  int lateStage_ = 0;
  int idleStage_ = 0;
  int wakeSource_ = 0;
  Event<Renderer&>::Token drawToken_ = 0;
  std::vector<Canvas*> canvases_;
  std::set<const void*> animating_;
  std::set<const void*> resettingGroups_;
  std::vector<ILayoutListener*> layoutListeners_;
  bool layoutDirty_ = true;
  // What the next pass lays out: every canvas, or the subtrees of these roots.
  bool layoutWhole_ = true;
  std::vector<Weak<const GameObject>> layoutRoots_;
  bool inLayout_ = false;
  bool hasScreenOverride_ = false;
  Vector2 screenOverride_;
  Vector2 lastScreen_{-1, -1};
  long long layoutPasses_ = 0;
  std::size_t objectsPainted_ = 0;
  long long reachEpoch_ = 1;  // see RectTransform::PaintReach
  // Subtrees the last paint found under a group too faint to show (a view about to fade in): their texts
  // are prepared between frames, once while they stay hidden.
  std::vector<Weak<const GameObject>> hidden_, prepared_;
  std::vector<Weak<const GameObject>> noted_;  // see NoteHidden
  std::vector<Weak<const GameObject>> ahead_;  // see PrepareAhead
  std::vector<Weak<Text>> aheadTexts_;         // their texts still to prepare
  // Texts never painted yet that the last paint found under a cover, and those prepared already.
  std::vector<Weak<Text>> covered_;
  std::unordered_set<const Text*> preparedCovered_;
  bool paintedSinceIdle_ = false;
};

}  // namespace engine
