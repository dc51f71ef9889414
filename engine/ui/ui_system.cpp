// Frame hooks of the UI: layout when dirty, painting in hierarchy order with clipping, hit testing.
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/guard.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_runner.h"

namespace engine {
namespace {

// The UI-relevant components of one object, found in one scan.
struct NodeParts {
  RectTransform* rect = nullptr;
  bool mask = false;
  bool hasGroup = false;
  float groupAlpha = 1;
  bool groupBlocks = true;
  bool resetsGroups = false;
  Graphic* graphics[4] = {};
  int graphicCount = 0;

  const GameObject* object;

  explicit NodeParts(const GameObject* o) : object(o) {
    rect = o->GetComponent<RectTransform>();
    for (auto& entry : o->Lookup<Graphic>()) {
      auto* g = GameObject::As<Graphic>(entry);
      if (g->enabled() && graphicCount < 4) graphics[graphicCount++] = g;
    }
    for (auto& entry : o->Lookup<CanvasGroup>()) {
      auto* group = GameObject::As<CanvasGroup>(entry);
      if (!group->enabled()) continue;
      if (group->ignoreParentGroups()) {
        resetsGroups = true;
        groupAlpha = group->alpha();
        groupBlocks = group->blocksRaycasts();
      } else {
        groupAlpha *= group->alpha();
        groupBlocks = groupBlocks && group->blocksRaycasts();
      }
      hasGroup = true;
    }
    for (auto& entry : o->Lookup<RectMask2D>()) mask = mask || GameObject::As<RectMask2D>(entry)->enabled();
  }
};

bool Skipped(const GameObject* o) { return !o->activeSelf() || o->IsDestroying(); }

// Hidden subtrees whose texts are prepared after one frame, at most.
constexpr std::size_t kMaxHiddenPrepared = 8;
// Texts under a cover (a screen under the one shown) prepared after one frame, at most.
constexpr std::size_t kMaxCoveredPrepared = 256;
// What one idle stage spends on the texts of a view prepared ahead.
constexpr std::chrono::microseconds kAheadBudget{3000};
// Below this alpha every colour rounds to a transparent byte.
constexpr float kUnseenAlpha = 0.5f / 255;

void PrepareText(Text* text, Renderer& renderer) {
  RectTransform* rt = text->rectTransform();
  if (text->enabled() && rt && rt->HasLayout()) {
    Guard([&] { text->Prepare(renderer, {rt->ScreenRect(), rt->LossyScale(), 1}); });
  }
}

void CollectTexts(const GameObject* o, std::vector<Weak<Text>>& out) {
  if (Skipped(o)) return;
  if (Text* text = o->GetComponent<Text>()) out.emplace_back(text);
  for (std::size_t i = 0; i < o->ChildCount(); ++i) CollectTexts(o->Child(i), out);
}

void PrepareTexts(const GameObject* o, Renderer& renderer) {
  if (Skipped(o)) return;
  if (Text* text = o->GetComponent<Text>()) PrepareText(text, renderer);
  for (std::size_t i = 0; i < o->ChildCount(); ++i) PrepareTexts(o->Child(i), renderer);
}

// A graphic that hides whatever was painted before it under its rectangle.
struct Occluder {
  int ordinal;
  Rect rect;
};

// What one paint of the tree needs besides the node. The tree is walked twice: first to find the
// opaque rectangles (a screen's background over the screens below it, the covers of cells), then to
// paint what of every graphic no later one of them hides.
struct PaintPass {
  Renderer& renderer;
  UiSystem& ui;
  std::optional<Rect> region;  // a partial frame: the region repainted
  Rect frame;                  // what this frame repaints: the region, or the whole drawable
  Vector2 drawable;
  bool groupsReset;
  bool finding = true;  // the first walk
  int clipDepth = 0;
  int ordinal = 0;      // of the graphic reached, in painting order
  std::vector<Occluder> occluders{};
  std::vector<Occluder> large{};  // those over a quarter of the frame or more (a screen's background)
  // The first walk's scans of the objects in the order it reached them; the second reads them back
  // (the component casts are most of a walk's cost), scanning again should the tree differ.
  std::vector<NodeParts> scanned{};
  std::size_t nextScan = 0;
  std::vector<Rect> pieces{};  // scratch of PaintGraphic
  std::vector<const GameObject*> hidden{};  // subtrees skipped under a transparent group
  std::vector<Text*> covered{};  // texts never painted that an opaque cover hid
  // Subtrees left out as the last frame found them buried (a screen under the one shown, whose walk
  // costs most of a frame's in the dialog's fade): where each reaches, and the ordinal its first
  // graphic would have had. Both walks leave them out, unless the occluders found disprove one.
  struct Burial {
    int ordinal;
    Rect reach;
  };
  std::vector<Burial> burials{};
  bool skipsBuried = true;
  long long reachEpoch = 0;  // the epoch of the subtrees' reach that holds in this frame
  // Translucent plain fills the renderer can fold into the draws under them instead of blending them
  // over their pixels afterwards (ordinal -1: none): the topmost dim over the whole drawable (a black),
  // and the largest opaque colours of views a tween fades (a dialog's card, the buttons on it) above
  // it. Folding rounds edges apart from blending, so a frame that repaints a part must fold as the
  // frames before it did: a dim covers every part, and a fading view's area is repainted whole in each
  // frame of the fade.
  struct Fold {
    int ordinal = -1;
    Rect rect;
    Color colour;  // alpha as painted, the groups' included
  } shade{};
  bool shading = false;  // the second walk has not reached the folded dim yet
  // The first walk's candidates, then those folded in painting order; the second walk has reached
  // those before nextCover.
  std::vector<Fold> covers{};
  std::size_t nextCover = 0;

  void NoteFold(int at, const Graphic& g, const PaintContext& context, bool fading) {
    Rect area;
    Color c;
    if (clipDepth > 0 || !g.PlainFill(context, area, c)) return;
    c.a *= context.alpha;
    if (c.a <= 0 || c.a >= 1) return;
    // Snapped to whole pixels, a rectangle reaches each edge it lies within half a pixel of.
    auto reaches = [this](const Rect& r) {
      return r.x < 0.5f && r.y < 0.5f && r.x + r.w >= drawable.x - 0.5f && r.y + r.h >= drawable.y - 0.5f;
    };
    if (c.r == 0 && c.g == 0 && c.b == 0 && reaches(area) && area == context.rect) {
      shade = {at, area, c};
    } else if (fading && context.alpha < 1 && area.w * area.h * kCoverShare >= drawable.x * drawable.y &&
               covers.size() < kMaxCoverCandidates) {
      covers.push_back({at, area, c});
    }
  }

  // The largest of the candidates above the dim (one under it would take its colour after the dim's:
  // the renderer folds them the other way), in painting order.
  void ChooseCovers() {
    std::erase_if(covers, [&](const Fold& f) { return f.ordinal < shade.ordinal; });
    std::stable_sort(covers.begin(), covers.end(),
                     [](const Fold& a, const Fold& b) { return a.rect.w * a.rect.h > b.rect.w * b.rect.h; });
    if (covers.size() > kMaxCovers) covers.resize(kMaxCovers);
    std::sort(covers.begin(), covers.end(),
              [](const Fold& a, const Fold& b) { return a.ordinal < b.ordinal; });
  }

  NodeParts Scan(const GameObject* o) {
    if (finding) return scanned.emplace_back(o);
    if (nextScan < scanned.size() && scanned[nextScan].object == o) return scanned[nextScan++];
    nextScan = scanned.size();
    return NodeParts(o);
  }

  static constexpr std::size_t kMaxOccluders = 256;
  static constexpr std::size_t kMaxPieces = 32;
  // A fill folded as a cover spares blending its pixels but splits every draw under it: one is worth
  // it from 1/kCoverShare of the drawable (a button on a dialog's card).
  static constexpr float kCoverShare = 128;
  static constexpr std::size_t kMaxCoverCandidates = 64, kMaxCovers = 8;

  // What shows of the graphic: the parts of what it reaches inside the frame that no later occluder
  // hides (a screen's background between the cards over it, a cell under the cover that hides it).
  // Returns false when it should be painted whole: never painted (how far it reaches is not known)
  // and not plainly hidden, or showing in more than kMaxPieces parts. Empty pieces: nothing shows,
  // hidden or out of the frame (a partial frame's painting it would only learn bounds it cannot
  // repaint, and ask for a whole frame).
  bool Shown(int at, const Graphic& g, const Rect& rect, std::vector<Rect>& pieces) const {
    const bool guessed = g.paintedBounds().Empty();
    const Rect painted = Reach(g, rect);
    // A text's first reach is only a guess: for hiding it whole, not for cutting it up.
    if (guessed && g.PaintOverrun() < 0) {
      pieces.clear();
      return HiddenByLarge(at, painted) ||
             std::any_of(OccludersAfter(at), occluders.end(),
                         [&](const Occluder& o) { return o.rect.Contains(painted); });
    }
    Rect seen = painted.Union(rect).Intersect(frame);
    pieces.clear();
    if (seen.Empty()) return true;
    if (HiddenByLarge(at, seen)) return true;
    pieces.assign(1, seen);
    std::vector<Rect> rest;
    for (auto o = OccludersAfter(at); o != occluders.end() && !pieces.empty(); ++o) {
      if (!o->rect.Overlaps(seen)) continue;
      rest.clear();
      for (const Rect& p : pieces) Subtract(p, o->rect, rest);
      pieces.swap(rest);
      if (pieces.size() > kMaxPieces) return false;
    }
    // Nothing over a first paint: whole, as the renderer's own clips have it.
    return !(guessed && pieces.size() == 1 && pieces[0] == seen);
  }

  // Whether an occluder over a quarter of the frame painted after ordinal `at` hides r. Most of what
  // lies under a screen is hidden by its background alone, looked up first: the screens under the one
  // shown hold hundreds of graphics and as many occluders.
  bool HiddenByLarge(int at, const Rect& r) const {
    return std::any_of(large.begin(), large.end(),
                       [&](const Occluder& o) { return o.ordinal > at && o.rect.Contains(r); });
  }

  // Whether a subtree that reaches `reach` and whose last graphic has ordinal `at` lies wholly under
  // a large occluder painted after it (what reaches past the drawable never shows).
  bool Buries(int at, const Rect& reach) const {
    const Rect shown = reach.Intersect({0, 0, drawable.x, drawable.y});
    return !shown.Empty() && HiddenByLarge(at, shown);
  }

  // Whether the subtrees the first walk left out as buried still are: the occluders it found since.
  bool BurialsHold() const {
    return std::all_of(burials.begin(), burials.end(),
                       [&](const Burial& b) { return Buries(b.ordinal - 1, b.reach); });
  }

  // Where the graphic paints: where it last painted, or before its first paint (a screen under the
  // one shown at the first frame) where it may: its rectangle snapped out to whole pixels and grown by
  // its overrun, or by its own size for a text that may run over.
  static Rect Reach(const Graphic& g, const Rect& rect) {
    if (!g.paintedBounds().Empty()) return g.paintedBounds();
    const float overrun = g.PaintOverrun();
    const float dx = overrun >= 0 ? overrun : rect.w, dy = overrun >= 0 ? overrun : rect.h;
    const float x0 = std::floor(rect.x - dx), y0 = std::floor(rect.y - dy);
    return {x0, y0, std::ceil(rect.x + rect.w + dx) - x0, std::ceil(rect.y + rect.h + dy) - y0};
  }

  // The occluders painted after the graphic of that ordinal.
  std::vector<Occluder>::const_iterator OccludersAfter(int at) const {
    return std::upper_bound(occluders.begin(), occluders.end(), at,
                            [](int ordinal, const Occluder& o) { return ordinal < o.ordinal; });
  }

  // p without c, as up to four rectangles: the bands above and below c, and beside it.
  static void Subtract(const Rect& p, const Rect& c, std::vector<Rect>& out) {
    Rect overlap = p.Intersect(c);
    if (overlap.Empty()) {
      out.push_back(p);
      return;
    }
    float top = overlap.y, bottom = overlap.y + overlap.h;
    if (top > p.y) out.push_back({p.x, p.y, p.w, top - p.y});
    if (bottom < p.y + p.h) out.push_back({p.x, bottom, p.w, p.y + p.h - bottom});
    if (overlap.x > p.x) out.push_back({p.x, top, overlap.x - p.x, overlap.h});
    if (overlap.x + overlap.w < p.x + p.w) out.push_back({overlap.x + overlap.w, top, p.x + p.w - overlap.x - overlap.w, overlap.h});
  }

  // An opaque plain fill hides what was painted under the area it holds (a card's band between its
  // rounded corners, a screen's background).
  void Note(int at, const Graphic& g, const PaintContext& context) {
    Rect area;
    Color c;
    if (context.alpha < 1 || clipDepth > 0 || occluders.size() >= kMaxOccluders ||
        !g.PlainFill(context, area, c) || c.a < 1)
      return;
    Rect seen = area.Intersect(frame);
    if (seen.w * seen.h * 1024 < frame.w * frame.h) return;
    occluders.push_back({at, area});
    if (seen.w * seen.h * 4 >= frame.w * frame.h) large.push_back({at, area});
  }
};

// Records where the graphic's draws since the last record went, and returns that.
Rect NotePainted(Graphic* g, const PaintContext& context, PaintPass& pass) {
  Rect bounds = pass.renderer.TakeDrawnBounds().value_or(context.rect);
  // Content that grew past what the partial frame repaints is cut off: repaint everything next.
  if (pass.region && bounds != g->paintedBounds() && !pass.region->Contains(bounds)) pass.ui.RequestRedraw();
  g->NotePainted(bounds);
  return bounds;
}

// leaveOut: a rectangle not to paint in (a folded cover's, whose colour the draws under it took).
void PaintGraphic(Graphic* g, const PaintContext& context, PaintPass& pass, int ordinal,
                  const Rect* leaveOut = nullptr) {
  // Only what later opaque rectangles leave showing is painted, each part under its own clip (a
  // whole-screen background under cards costs a pass over every pixel otherwise).
  std::vector<Rect>& pieces = pass.pieces;
  bool trimmed = pass.Shown(ordinal, *g, context.rect, pieces);
  if (trimmed && pieces.empty()) {  // hidden: its bounds stay as they were
    if (g->paintedBounds().Empty() && pass.covered.size() < kMaxCoveredPrepared) {
      if (auto* text = dynamic_cast<Text*>(g)) pass.covered.push_back(text);
    }
    return;
  }
  Rect reach = PaintPass::Reach(*g, context.rect).Union(context.rect);
  if (leaveOut) {
    if (!trimmed) pieces.assign(1, reach);
    std::vector<Rect> rest;
    for (const Rect& piece : pieces) PaintPass::Subtract(piece, *leaveOut, rest);
    pieces.swap(rest);
    trimmed = true;
  } else if (trimmed && pieces.size() == 1 && pieces[0] == reach) {
    trimmed = false;
  }
  if (trimmed) {
    for (const Rect& piece : pieces) {
      pass.renderer.PushClip(piece);
      Guard([&] { g->Paint(pass.renderer, context); });
      pass.renderer.PopClip();
    }
  } else {
    Guard([&] { g->Paint(pass.renderer, context); });
  }
  Rect bounds = NotePainted(g, context, pass);
  // Likewise content that grew past the parts left showing, now that its reach is known.
  if (trimmed && !reach.Contains(bounds)) pass.ui.RequestRedraw();
}

// Paints the subtree (or, in the first walk, notes its occluders) and returns where it paints: its
// graphics' reach and rectangles. Both walks leave out alike, so that the occluders' ordinals agree,
// the subtrees whose known reach misses a partial frame's region and those found buried before.
// fading: a group above is being faded by a tween (the first walk only).
Rect PaintTree(const GameObject* o, PaintPass& pass, float alpha, bool fading = false) {
  if (Skipped(o)) return {};
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (const Rect* reach = rt ? rt->PaintReach(pass.reachEpoch) : nullptr) {
    if (pass.region && !reach->Overlaps(pass.frame)) return *reach;
    if (pass.skipsBuried && rt->Buried(pass.reachEpoch)) {
      if (pass.finding) pass.burials.push_back({pass.ordinal, *reach});
      return *reach;
    }
  }
  const NodeParts parts = pass.Scan(o);
  if (parts.hasGroup) alpha = parts.resetsGroups ? parts.groupAlpha : alpha * parts.groupAlpha;
  if (parts.hasGroup && pass.finding) fading = (fading && !parts.resetsGroups) || pass.ui.IsFading(o);
  // A group too faint for any pixel to show that a tween animates: a view about to fade in.
  if (parts.hasGroup && alpha < kUnseenAlpha && !pass.finding && pass.hidden.size() < kMaxHiddenPrepared &&
      pass.ui.IsFading(o))
    pass.hidden.push_back(o);
  // Nothing under a transparent group can show, unless a group below starts afresh. Its reach is not
  // known then: a change of the group's alpha repaints the subtree's area anyway.
  if (alpha <= 0 && !pass.groupsReset) {
    if (rt) rt->ForgetPaintReach();
    return {};
  }
  Rect reach;
  if (alpha > 0 && parts.rect && parts.rect->HasLayout()) {
    PaintContext context{parts.rect->ScreenRect(), parts.rect->LossyScale(), alpha};
    for (int i = 0; i < parts.graphicCount; ++i) {
      int ordinal = pass.ordinal++;
      Graphic* g = parts.graphics[i];
      if (pass.finding) {
        pass.Note(ordinal, *g, context);
        pass.NoteFold(ordinal, *g, context, fading);
      } else if (pass.shading && ordinal == pass.shade.ordinal) {
        // Everything under it was drawn dimmed already.
        pass.renderer.EndShade();
        pass.shading = false;
        NotePainted(g, context, pass);
      } else if (pass.nextCover < pass.covers.size() && ordinal == pass.covers[pass.nextCover].ordinal) {
        pass.renderer.EndCover();
        PaintGraphic(g, context, pass, ordinal, &pass.covers[pass.nextCover++].rect);
      } else {
        PaintGraphic(g, context, pass, ordinal);
      }
      reach = reach.Union(PaintPass::Reach(*g, context.rect)).Union(context.rect);
    }
  }
  bool clip = parts.mask && parts.rect;
  if (clip) {
    ++pass.clipDepth;
    if (!pass.finding) pass.renderer.PushClip(parts.rect->ScreenRect());
  }
  for (std::size_t i = 0; i < o->ChildCount(); ++i)
    reach = reach.Union(PaintTree(o->Child(i), pass, alpha, fading));
  if (clip) {
    --pass.clipDepth;
    if (!pass.finding) pass.renderer.PopClip();
  }
  if (!pass.finding && rt) rt->NotePaintReach(reach, pass.reachEpoch, pass.Buries(pass.ordinal - 1, reach));
  return reach;
}

// groupsReset: a group somewhere ignores its parents (and may let the pointer in again below one that
// lets it through).
void CollectHits(const GameObject* o, Vector2 p, bool raycastsAllowed, bool insideClip, bool groupsReset,
                 std::vector<Graphic*>& out) {
  if (Skipped(o)) return;
  NodeParts parts(o);
  if (parts.hasGroup)
    raycastsAllowed = parts.resetsGroups ? parts.groupBlocks : raycastsAllowed && parts.groupBlocks;
  // Nothing below a group that lets the pointer through can be hit (hidden dialogs, most of the tree).
  if (!raycastsAllowed && !groupsReset) return;
  bool inside = insideClip && parts.rect && parts.rect->HasLayout() && parts.rect->ContainsScreenPoint(p);
  if (raycastsAllowed && inside) {
    for (int i = 0; i < parts.graphicCount; ++i) {
      Graphic* g = parts.graphics[i];
      if (g->raycastTarget() && g->IsRaycastLocationValid(p)) out.push_back(g);
    }
  }
  if (parts.mask && parts.rect) insideClip = inside;
  // A clipped-away subtree cannot be hit anywhere.
  if (!insideClip) return;
  for (std::size_t i = 0; i < o->ChildCount(); ++i)
    CollectHits(o->Child(i), p, raycastsAllowed, insideClip, groupsReset, out);
}

}  // namespace

UiSystem::~UiSystem() {
  if (!runtime_) return;
  if (lateStage_) runtime_->RemoveStage(lateStage_);
  if (idleStage_) runtime_->RemoveStage(idleStage_);
  if (wakeSource_) runtime_->RemoveWakeSource(wakeSource_);
}

UiSystem& UiSystem::Of(Runtime& runtime) {
  auto& ui = runtime.Service<UiSystem>();
  if (!ui.runtime_) ui.Hook(runtime);
  return ui;
}

UiSystem* UiSystem::Of(const Component* component) {
  Scene* scene = component ? component->scene() : nullptr;
  Runtime* runtime = scene ? scene->runtime() : nullptr;
  return runtime ? &Of(*runtime) : nullptr;
}

UiSystem& UiSystem::Current() { return Of(Runtime::Require()); }

void UiSystem::Hook(Runtime& runtime) {
  runtime_ = &runtime;
  lateStage_ = runtime.AddStage(Runtime::Stage::AfterLateUpdate, [this] { UpdateLayout(); });
  idleStage_ = runtime.AddStage(Runtime::Stage::Idle, [this] { PrepareHidden(); });
  wakeSource_ = runtime.AddWakeSource(
      [this] { return animating_.empty() ? std::numeric_limits<double>::infinity() : 0.0; });
  drawToken_ = runtime.Service<Display>().OnDraw.Add([this](Renderer& renderer) { Draw(renderer); });
  EventSystem::Of(runtime);
}

namespace {

// Forgets where the subtrees of the object and of those above it reach.
void ForgetReachAbove(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    if (auto* above = o->GetComponent<RectTransform>()) above->ForgetPaintReach();
  }
}

// What the subtree's graphics painted and cover now, forgetting where its parts reach.
void SubtreeArea(const GameObject* o, Rect& area) {
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (rt) rt->ForgetPaintReach();
  for (auto& entry : o->Lookup<Graphic>()) {
    auto* g = GameObject::As<Graphic>(entry);
    if (!g->enabled()) continue;
    area = area.Union(g->paintedBounds());
    // One never laid out shows once the layout pass places it, which repaints all.
    if (rt && rt->HasLayout()) area = area.Union(rt->ScreenRect());
  }
  for (std::size_t i = 0; i < o->ChildCount(); ++i) {
    if (!Skipped(o->Child(i))) SubtreeArea(o->Child(i), area);
  }
}

// Forgets where the subtree's parts reach.
void ForgetReachBelow(const GameObject* o) {
  Rect unused;
  SubtreeArea(o, unused);
}

}  // namespace

void UiSystem::MarkLayoutDirty() {
  if (inLayout_) return;
  layoutWhole_ = true;
  layoutDirty_ = true;
  if (runtime_) runtime_->RequestPartialRedraw();
}

namespace {

// Whole subtrees laid out in one pass, at most; beyond that every canvas is.
constexpr std::size_t kMaxLayoutRoots = 8;

// The top of the part of the tree that a change at the object can move: from the nearest object laid
// out (active), up through the groups that arrange it, the size fitters that fit it and the parents
// not laid out yet. nullptr when that is a whole canvas.
const GameObject* LayoutRoot(const GameObject* o) {
  while (o && !o->activeInHierarchy()) o = o->parent();
  for (; o; o = o->parent()) {
    RectTransform* rect = o->GetComponent<RectTransform>();
    if (!rect) continue;
    RectTransform* parent = rect->parent();
    if (!parent) return nullptr;
    if (parent->HasLayout() && !LayoutUtility::ArrangedByParent(o) &&
        !LayoutUtility::SizesItself(o->parent()))
      return o;
  }
  return nullptr;
}

}  // namespace

void UiSystem::MarkLayoutDirty(const GameObject* object) {
  if (inLayout_) return;
  if (!layoutWhole_) {
    const GameObject* root = object ? LayoutRoot(object) : nullptr;
    if (!root || layoutRoots_.size() >= kMaxLayoutRoots) {
      layoutWhole_ = true;
      layoutRoots_.clear();
    } else if (std::none_of(layoutRoots_.begin(), layoutRoots_.end(),
                            [&](const auto& r) { return r == root; })) {
      layoutRoots_.emplace_back(root);
    }
  }
  layoutDirty_ = true;
  if (runtime_) runtime_->RequestPartialRedraw();
}

void UiSystem::RequestRedraw() {
  if (runtime_) runtime_->RequestRedraw();
}

void UiSystem::InvalidateGraphic(const Graphic& graphic) {
  if (!runtime_) return;
  const GameObject* object = graphic.gameObject();
  if (!object || !CanShow(object)) return;
  if (graphic.paintedBounds().Empty() && !object->activeInHierarchy()) return;
  RectTransform* rect = graphic.rectTransform();
  if (!rect || !rect->HasLayout()) {
    RequestRedraw();
    return;
  }
  // Its subtree and those above it may reach further now: the painter must look into them.
  ForgetReachAbove(graphic.gameObject());
  // A pixel of margin: painting snaps fractional edges outwards as well as inwards.
  Rect area = graphic.paintedBounds().Union(rect->ScreenRect());
  runtime_->Service<Display>().Invalidate({area.x - 1, area.y - 1, area.w + 2, area.h + 2});
}

void UiSystem::InvalidateSubtree(const GameObject* object) {
  if (!runtime_ || !object) return;
  Rect area;
  SubtreeArea(object, area);
  ForgetReachAbove(object->parent());
  if (area.Empty()) return;
  runtime_->Service<Display>().Invalidate({area.x - 1, area.y - 1, area.w + 2, area.h + 2});
}

bool UiSystem::CanShow(const GameObject* object, const CanvasGroup* without) const {
  return !resettingGroups_.empty() || CanvasGroup::EffectiveAlpha(object, without) > 0;
}

void UiSystem::NoteHidden(const GameObject* object) {
  if (noted_.size() >= kMaxHiddenPrepared) return;
  if (std::none_of(noted_.begin(), noted_.end(), [&](const auto& n) { return n == object; })) noted_.emplace_back(object);
}

void UiSystem::PrepareAhead(const GameObject* object) {
  if (!object || ahead_.size() >= kMaxHiddenPrepared) return;
  if (std::none_of(ahead_.begin(), ahead_.end(), [&](const auto& a) { return a == object; })) ahead_.emplace_back(object);
}

Vector2 UiSystem::ScreenSize() const {
  if (hasScreenOverride_) return screenOverride_;
  return runtime_ ? runtime_->Service<Display>().Size() : Vector2{};
}

void UiSystem::SetScreenSizeOverride(Vector2 size) {
  hasScreenOverride_ = true;
  screenOverride_ = size;
  MarkLayoutDirty();
}

bool UiSystem::UpdateLayout() {
  if (ScreenSize() != lastScreen_) layoutDirty_ = true;
  if (!layoutDirty_ || inLayout_) return false;
  // Listeners may move content (a scroll view re-clamping): settle within a few passes.
  for (int pass = 0; pass < 3 && layoutDirty_; ++pass) RunLayout();
  return true;
}

void UiSystem::ForceLayout() {
  layoutWhole_ = true;
  layoutDirty_ = true;
  UpdateLayout();
}

void UiSystem::RunLayout() {
  inLayout_ = true;
  Vector2 screen = ScreenSize();
  // The roots as the tree stands now (a group may have come above one); one gone or no longer
  // inside a laid-out parent takes every canvas.
  std::vector<const GameObject*> roots;
  bool whole = layoutWhole_ || screen != lastScreen_;
  for (const auto& weak : layoutRoots_) {
    const GameObject* root = weak.Get() ? LayoutRoot(weak.Get()) : nullptr;
    whole = whole || !root;
    if (root && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  layoutWhole_ = false;
  layoutRoots_.clear();
  lastScreen_ = screen;
  bool moved = false;
  if (!whole) {
    const bool groupsReset = !resettingGroups_.empty();
    for (const GameObject* root : roots) {
      // One inside another is laid out with it.
      if (std::any_of(roots.begin(), roots.end(),
                      [&](const GameObject* r) { return r != root && root->IsChildOf(r); }))
        continue;
      auto* object = const_cast<GameObject*>(root);
      Guard([&] {
        LayoutRebuilder::RebuildSubtree(object->GetComponent<RectTransform>());
        moved = LayoutRebuilder::Settle(object, groupsReset, CanvasGroup::EffectiveAlpha(root->parent())) ||
                moved;
      });
      // Where this part and those above it reach may have changed; elsewhere nothing moved.
      ForgetReachBelow(root);
      ForgetReachAbove(root->parent());
    }
  }
  for (Canvas* canvas : whole ? RootCanvases() : std::vector<Canvas*>{}) {
    float scale = canvas->ScaleFactorFor(screen);
    if (!(scale > 0)) scale = 1;
    canvas->appliedScale_ = scale;
    Guard([&] {
      LayoutRebuilder::Rebuild(canvas->rectTransform(), {screen.x / scale, screen.y / scale}, scale);
      moved = LayoutRebuilder::Settle(canvas->gameObject(), !resettingGroups_.empty()) || moved;
    });
  }
  inLayout_ = false;
  layoutDirty_ = false;
  ++layoutPasses_;
  // Rectangles may have moved anywhere under the painter's feet: what it knew of where subtrees reach
  // is void.
  if (whole) ++reachEpoch_;
  // A pass that moved nothing leaves the pixels to the graphics that changed.
  if (moved) RequestRedraw();
  auto listeners = layoutListeners_;
  for (ILayoutListener* listener : listeners) {
    if (std::find(layoutListeners_.begin(), layoutListeners_.end(), listener) != layoutListeners_.end()) {
      Guard([&] { listener->OnLayoutApplied(); });
    }
  }
}

void UiSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
  MarkLayoutDirty();
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
  RequestRedraw();
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_) {
    if (c->IsActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->enableOrder() < b->enableOrder();
  });
  return roots;
}

void UiSystem::Draw(Renderer& renderer) {
  UpdateLayout();
  Vector2 size = renderer.OutputSize();
  PaintPass pass{.renderer = renderer,
                 .ui = *this,
                 .region = std::nullopt,
                 .frame = {0, 0, size.x, size.y},
                 .drawable = size,
                 .groupsReset = !resettingGroups_.empty()};
  if (runtime_) pass.region = runtime_->Service<Display>().DrawingRegion();
  if (pass.region) pass.frame = pass.region->Intersect(pass.frame);
  // A whole frame finds every subtree's reach afresh.
  if (!pass.region) ++reachEpoch_;
  pass.reachEpoch = reachEpoch_;
  std::vector<Canvas*> roots = RootCanvases();
  for (Canvas* canvas : roots) PaintTree(canvas->gameObject(), pass, 1);
  // A subtree left out that shows now (its screen's background faded or moved): walked again in full.
  if (!pass.BurialsHold()) {
    pass.skipsBuried = false;
    pass.ordinal = 0;
    pass.occluders.clear();
    pass.large.clear();
    pass.scanned.clear();
    pass.shade = {};
    pass.covers.clear();
    for (Canvas* canvas : roots) PaintTree(canvas->gameObject(), pass, 1);
  }
  objectsPainted_ = pass.scanned.size();
  pass.finding = false;
  for (const Occluder& o : pass.occluders) renderer.ExpectOpaque(o.rect);
  pass.ordinal = 0;
  renderer.TakeDrawnBounds();
  pass.shading = pass.shade.ordinal >= 0 && renderer.BeginShade(pass.shade.rect, pass.shade.colour.a);
  pass.ChooseCovers();
  std::size_t folded = 0;  // those the renderer takes are painted as such, the others as any fill
  for (const PaintPass::Fold& f : pass.covers) {
    if (renderer.BeginCover(f.rect, f.colour)) pass.covers[folded++] = f;
  }
  pass.covers.resize(folded);
  for (Canvas* canvas : roots) PaintTree(canvas->gameObject(), pass, 1);
  for (; pass.nextCover < pass.covers.size(); ++pass.nextCover) renderer.EndCover();
  if (pass.shading) renderer.EndShade();
  hidden_.assign(pass.hidden.begin(), pass.hidden.end());
  covered_.assign(pass.covered.begin(), pass.covered.end());
  paintedSinceIdle_ = true;
}

bool UiSystem::IsFading(const GameObject* o) const {
  auto* group = o->GetComponent<CanvasGroup>();
  return runtime_ && group && TweenRunner::Of(*runtime_).IsTweening(group);
}

void UiSystem::PrepareHidden() {
  Renderer* renderer = runtime_ ? runtime_->Service<Display>().renderer() : nullptr;
  if (renderer && (!ahead_.empty() || !aheadTexts_.empty())) PrepareAheadTexts(*renderer);
  if (!std::exchange(paintedSinceIdle_, false) && noted_.empty()) return;
  // Those enabled under a transparent group that a tween now fades, though no paint reached them.
  for (const auto& weak : noted_) {
    const GameObject* o = weak.Get();
    if (o && hidden_.size() < kMaxHiddenPrepared && IsFading(o) &&
        std::none_of(hidden_.begin(), hidden_.end(), [&](const auto& h) { return h == o; }))
      hidden_.emplace_back(o);
  }
  noted_.clear();
  for (const auto& weak : hidden_) {
    const GameObject* o = weak.Get();
    bool before = std::any_of(prepared_.begin(), prepared_.end(), [&](const auto& p) { return p == o; });
    if (o && renderer && !before) PrepareTexts(o, *renderer);
  }
  prepared_.swap(hidden_);
  hidden_.clear();
  // The texts of a screen under the one shown, so that showing it does not render them all in one frame.
  if (renderer) {
    for (const auto& weak : covered_) {
      Text* text = weak.Get();
      if (text && text->paintedBounds().Empty() && preparedCovered_.insert(text).second) PrepareText(text, *renderer);
    }
  }
  covered_.clear();
}

void UiSystem::PrepareAheadTexts(Renderer& renderer) {
  for (const auto& weak : ahead_) {
    if (const GameObject* o = weak.Get()) CollectTexts(o, aheadTexts_);
  }
  ahead_.clear();
  const auto start = std::chrono::steady_clock::now();
  std::size_t done = 0;
  while (done < aheadTexts_.size() && std::chrono::steady_clock::now() - start < kAheadBudget) {
    if (Text* text = aheadTexts_[done++].Get()) PrepareText(text, renderer);
  }
  aheadTexts_.erase(aheadTexts_.begin(), aheadTexts_.begin() + static_cast<std::ptrdiff_t>(done));
}

void UiSystem::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& out) const {
  out.clear();
  const bool groupsReset = !resettingGroups_.empty();
  for (Canvas* canvas : RootCanvases()) CollectHits(canvas->gameObject(), screenPoint, true, true, groupsReset, out);
  std::reverse(out.begin(), out.end());
}

Graphic* UiSystem::RaycastTop(Vector2 screenPoint) const {
  std::vector<Graphic*> hits;
  RaycastAll(screenPoint, hits);
  return hits.empty() ? nullptr : hits.front();
}

void UiSystem::SetAnimating(const void* key, bool animating) {
  if (animating) {
    animating_.insert(key);
  } else {
    animating_.erase(key);
  }
}

void UiSystem::SetResetsGroups(const void* group, bool resets) {
  if (resets) {
    resettingGroups_.insert(group);
  } else {
    resettingGroups_.erase(group);
  }
}

void UiSystem::AddLayoutListener(ILayoutListener* listener) {
  if (std::find(layoutListeners_.begin(), layoutListeners_.end(), listener) == layoutListeners_.end()) {
    layoutListeners_.push_back(listener);
  }
}

void UiSystem::RemoveLayoutListener(ILayoutListener* listener) { std::erase(layoutListeners_, listener); }

}  // namespace engine
