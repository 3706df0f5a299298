/*
 * Darkens the screen around a tutorial step's targets, lets taps through over them and shows the
 * step's hint. Show makes one highlight per target, and each highlight keeps its target's
 * rectangle in `hole`, in the plane of the pool root. Taps are judged by that hole, while the gap
 * in the dimming follows the frame, which is larger and shrinks into place. For targets on the lot
 * the other canvases are muted as well; Clear gives them their taps back, whereas Hide only
 * deactivates the object.
 */
#include "tutorial/guide_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/resource_manager.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "sim/scene/camera_mover_and_zoomer.h"
#include "ui/panels/panel.h"

namespace tarnbury {

namespace {
// How far the lit frame reaches beyond its target, in canvas units.
constexpr float kFramePadding = 36;
const Color kDim{0.06f, 0.07f, 0.12f, 0.62f};

// Filled in by Awake, so the static queries answer "not guiding" and "no rectangles" until a
// canvas has awoken.
Ref<GuideCanvas>& Current() {
  static Ref<GuideCanvas> current;
  return current;
}

// Null while there is no mover or its camera is unset; world objects then get no screen rectangle
// and hence no highlight.
Camera* LotCamera() {
  CameraMoverAndZoomer* mover = CameraMoverAndZoomer::instance();
  return mover ? mover->cam.TryGet() : nullptr;
}

// A window rectangle in the plane of `plane`.
Rect ScreenToPlane(const RectTransform& plane, Rect screen) {
  // Two opposite corners are enough for an upright rectangle. They are sorted again afterwards
  // because the plane may turn or flip the axes, and if either has no point in the plane the
  // result is a default rectangle.
  const std::optional<Vec2> a = plane.ScreenToLocal(screen.min());
  const std::optional<Vec2> b = plane.ScreenToLocal(screen.max());
  if (!a || !b) return {};
  return Rect::FromCorners(glm::min(*a, *b), glm::max(*a, *b));
}

// Upright box around all four corners, so a rotated rectangle gets a box that encloses it.
Rect CanvasBox(const RectTransform& rect) {
  const std::array<Vec2, 4> corners = rect.CanvasCorners();
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect::FromCorners(lo, hi);
}
}  // namespace

// ---- highlight

void GuideHighlight::Start() {
  // The frame itself must not catch taps; whether one passes is decided by GuideMask through the
  // holes.
  raycastTarget = false;
  if (Object* child = object().Find("Mask"))
    mask = child->Get<Image>() ? Ref<Image>(*child->Get<Image>()) : Ref<Image>();
  // A full-scene highlight skips the closing-in: `scaling_` stays false and Place sets the frame's
  // size directly.
  if (isFullScene) {
    ScaleAnimationFinish();
    return;
  }
  // The frame closes in on its target from beyond the screen's corners.
  const RectTransform* parent = object().parent() ? object().parent()->Get<RectTransform>() : nullptr;
  // The stand-by size serves only when the parent has no rectangle; its diagonal is about 2203, so
  // the frame would start as a square of 2203 by 2203.
  const Vec2 screen = parent ? parent->rect().size() : Vec2{1080, 1920};
  from_ = Vec2{std::sqrt(screen.x * screen.x + screen.y * screen.y)};
  scaleStart_ = engine().time().unscaledTime;
  scaling_ = true;
  // Applies the starting size now; otherwise the frame could be seen at its final size before it
  // begins to shrink.
  Update();
}

// `hole` is stored before the checks, so hit tests have the new rectangle even if the frame cannot
// be laid out.
void GuideHighlight::Place(Rect rect) {
  hole = rect;
  RectTransform* frame = rectTransform();
  const RectTransform* parent = object().parent() ? object().parent()->Get<RectTransform>() : nullptr;
  if (!frame || !parent) return;
  // With anchors and pivot in the middle, the anchored position is simply the distance between the
  // two centres.
  frame->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  frame->SetPivot({0.5f, 0.5f});
  frame->SetAnchoredPosition(rect.center() - parent->rect().center());
  // While the frame is closing in, Update owns the size and only the position changes here.
  // Otherwise a target of 200 by 100 gets a frame of 272 by 172, the padding counting on both
  // sides.
  if (!scaling_) SetFrameSize(rect.size() + Vec2{2 * kFramePadding});
}

void GuideHighlight::SetFrameSize(Vec2 size) {
  if (RectTransform* frame = rectTransform()) frame->SetSizeDelta(size);
}

// Does nothing without an interface target, so a highlight over a world object keeps its
// rectangle, as does one whose target is gone.
void GuideHighlight::FollowTarget() {
  RectTransform* followed = target.TryGet();
  const RectTransform* parent = object().parent() ? object().parent()->Get<RectTransform>() : nullptr;
  if (!followed || !parent) return;
  Place(ScreenToPlane(*parent, followed->ScreenRect()));
}

// Follows the target first, so that the final size below is computed from this frame's hole.
// Unscaled time keeps the frame closing in while game time stands still.
void GuideHighlight::Update() {
  FollowTarget();
  if (!scaling_) return;
  const Vec2 to = hole.size() + Vec2{2 * kFramePadding};
  const float t = scaleDuration > 0
                      ? static_cast<float>((engine().time().unscaledTime - scaleStart_) / scaleDuration)
                      : 1;
  // Halfway, at 0.05 of 0.1 seconds, a frame going from 2203 square to 272 by 172 measures about
  // 1237 by 1187. A duration of zero or less ends here on the first call.
  if (t >= 1) {
    scaling_ = false;
    SetFrameSize(to);
    ScaleAnimationFinish();
    return;
  }
  // Square at first, as wide as the screen's diagonal, then the target's own shape.
  SetFrameSize(from_ + (to - from_) * std::clamp(t, 0.f, 1.f));
}

// Tests the hole, not the frame: the padded rim is lit but passes no taps, and the target can be
// tapped while the frame is still closing in.
bool GuideHighlight::HitTest(Vec2 screenPoint) const {
  const Object* parent = object().parent();
  const RectTransform* plane = parent ? parent->Get<RectTransform>() : nullptr;
  if (!plane) return false;
  const std::optional<Vec2> local = plane->ScreenToLocal(screenPoint);
  return local && hole.Contains(*local);
}

void GuideHighlight::ScaleAnimationFinish() {
  if (Image* flash = mask.TryGet()) flash->SetEnabled(false);
}

// ---- mask

bool GuideMask::HitsLocal(Vec2 local) const {
  // Returning false hands the tap to whatever lies below. The point goes through window pixels
  // because the mask's plane and the plane of the holes need not be the same.
  const RectTransform* rect = rectTransform();
  if (!rect) return false;
  const GuideCanvas* canvas = object().GetInParent<GuideCanvas>();
  if (canvas && canvas->HitTestHighlights(rect->LocalToScreen(local))) return false;
  return Image::HitsLocal(local);
}

void GuideMask::Emit(GraphicSink& sink) const {
  const RectTransform* own = rectTransform();
  const GuideCanvas* canvas = object().GetInParent<GuideCanvas>();
  if (!own) return;
  const Rect area = own->rect();
  // The holes in the mask's plane: the frames' boxes moved from canvas units.
  std::vector<Rect> holes;
  // `area` and `box` are the same mask in its own plane and in canvas units, so their difference
  // moves a hole across: with area.x at -540 and box.x at 0, a frame at 300 lands at -240. This
  // only shifts, so it relies on both having the same scale.
  const Rect box = CanvasBox(*own);
  if (canvas) {
    for (const Ref<GuideHighlight>& highlight : canvas->highlights) {
      const GuideHighlight* shown = highlight.TryGet();
      const RectTransform* frame = shown ? shown->rectTransform() : nullptr;
      if (!frame || !shown->object().activeInHierarchy()) continue;
      Rect hole = CanvasBox(*frame);
      hole.x += area.x - box.x;
      hole.y += area.y - box.y;
      holes.push_back(hole);
    }
  }
  // Cut the mask along every hole's edges and dim each cell that no hole covers.
  std::vector<float> xs{area.x, area.max().x}, ys{area.y, area.max().y};
  // Clamping keeps the cuts inside the mask. A hole wholly outside puts both its edges on one
  // border, and removing duplicates below then leaves no empty cell.
  for (const Rect& hole : holes) {
    xs.push_back(std::clamp(hole.x, area.x, area.max().x));
    xs.push_back(std::clamp(hole.max().x, area.x, area.max().x));
    ys.push_back(std::clamp(hole.y, area.y, area.max().y));
    ys.push_back(std::clamp(hole.max().y, area.y, area.max().y));
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // One hole well inside the mask gives four cuts each way, so nine cells, of which eight are
  // drawn. No edge runs through a cell, so testing its middle settles the whole cell, and
  // overlapping holes need no special case.
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      const Vec2 middle{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2};
      const bool lit =
          std::any_of(holes.begin(), holes.end(), [&](const Rect& h) { return h.Contains(middle); });
      if (!lit)
        sink.Quad(UiMaterial::Color, nullptr, Rect::FromCorners({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}),
                  drawColor());
    }
  }
}

// ---- canvas

void GuideCanvas::Awake() {
  Current() = *this;
  if (Object* found = object().Find("Hints")) hints_ = *found;
}

bool GuideCanvas::guiding() {
  const GuideCanvas* canvas = Current().TryGet();
  return canvas && canvas->object().activeInHierarchy();
}

// Keeps the order in which the highlights were made, which is the order of the step's targets; the
// pointer hint relies on the first entry. The holes are returned, without the frames' padding.
std::vector<Rect> GuideCanvas::ShownHighlightRects() {
  std::vector<Rect> rects;
  const GuideCanvas* canvas = Current().TryGet();
  if (!canvas || !canvas->object().activeInHierarchy()) return rects;
  const RectTransform* plane = canvas->root().Get<RectTransform>();
  if (!plane) return rects;
  for (const Ref<GuideHighlight>& highlight : canvas->highlights) {
    const GuideHighlight* shown = highlight.TryGet();
    if (!shown) continue;
    const Vec2 a = plane->LocalToScreen(shown->hole.min());
    const Vec2 b = plane->LocalToScreen(shown->hole.max());
    rects.push_back(Rect::FromCorners(glm::min(a, b), glm::max(a, b)));
  }
  return rects;
}

std::optional<Rect> GuideCanvas::ScreenRectOfWorldObject(const Object& object) {
  Camera* camera = LotCamera();
  const Collider* collider = object.GetInChildren<Collider>();
  if (!camera || !collider) return std::nullopt;
  const Bounds bounds = collider->bounds();
  Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  // The three bits of `corner` choose the sign on each axis: 5 is binary 101, so +x, -y, +z. All
  // eight are needed because any of them can be outermost on the screen.
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 e = bounds.extents();
    const Vec3 p =
        bounds.center + Vec3{corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z};
    const Vec3 screen = camera->WorldToScreenPoint(p);
    lo = glm::min(lo, Vec2{screen.x, screen.y});
    hi = glm::max(hi, Vec2{screen.x, screen.y});
  }
  return Rect::FromCorners(lo, hi);
}

// Looks again when Awake found no container, and throws if there still is none, so callers can use
// the result unchecked.
Object& GuideCanvas::hints() {
  if (!hints_) {
    Object* found = object().Find("Hints");
    if (!found) throw std::runtime_error("the tutorial canvas has no \"Hints\"");
    hints_ = *found;
  }
  return *hints_;
}

// Call Clear before showing another step: emptying the list here only drops the references, it
// does not recycle the frames.
void GuideCanvas::Show(const std::vector<Object*>& highlightTargets, const std::string& hintPrefabPath) {
  highlights.clear();
  object().SetActive(true);
  bool onTheLot = false;
  for (Object* target : highlightTargets) {
    if (!target) continue;
    // A target with a RectTransform belongs to the interface; anything else is taken as a world
    // object. The interface is muted only if a world highlight was really made, so a target out of
    // view does not block the buttons.
    if (RectTransform* rect = target->Get<RectTransform>()) {
      CreateHighlight(*rect, false);
    } else if (CreateHighlight(*target, false)) {
      onTheLot = true;
    }
  }
  if (onTheLot) LetTapsThroughToTheLot();
  if (hintPrefabPath.empty()) return;
  if (Panel::IsOpened("SettingPanel")) Panel::Close("SettingPanel");
  Object& container = hints();
  // Loops over a copy, since destroying a child may change the list being walked.
  for (Object* child : std::vector<Object*>(container.children().begin(), container.children().end()))
    Destroy(*child);
  if (ResourceManager* resources = ResourceManager::instance()) {
    if (const Object* original = resources->Load(hintPrefabPath)) {
      Object& hint = engine().Instantiate(*original, &container);
      hint.SetName(original->name());
    }
  }
}

void GuideCanvas::LetTapsThroughToTheLot() {
  for (Canvas* other : engine().FindAllByType<Canvas>()) {
    Object& root = other->object();
    // The tutorial canvas must go on blocking taps outside the highlights, so it is left alone. A
    // canvas nested in another is covered by the group on the outer one.
    if (&root == &object() || (root.parent() && root.parent()->GetInParent<Canvas>())) continue;
    CanvasGroup* group = root.Get<CanvasGroup>();
    if (!group) group = &root.Add<CanvasGroup>();
    // The old value is saved before it is overwritten. Restore has to come before the next muting,
    // or the value saved would be the muted one.
    muted_.push_back({*group, group->blocksRaycasts});
    group->blocksRaycasts = false;
  }
}

// Puts back each group's own earlier value instead of true, so a canvas that took no taps before
// still takes none. Groups that have gone are skipped.
void GuideCanvas::RestoreInterfaceTaps() {
  for (const MutedCanvas& muted : muted_) {
    if (CanvasGroup* group = muted.group.TryGet()) group->blocksRaycasts = muted.blocked;
  }
  muted_.clear();
}

void GuideCanvas::Hide() { object().SetActive(false); }

// Taps are restored first, so the interface is usable again even if the hint container is missing
// and hints() throws.
void GuideCanvas::Clear() {
  RestoreInterfaceTaps();
  highlights.clear();
  RecycleAll();
  Object& container = hints();
  for (Object* child : std::vector<Object*>(container.children().begin(), container.children().end()))
    Destroy(*child);
}

// With no highlights this is false everywhere, and the mask then keeps each tap that lands on it.
bool GuideCanvas::HitTestHighlights(Vec2 screenPoint) const {
  return std::any_of(highlights.begin(), highlights.end(), [&](const Ref<GuideHighlight>& highlight) {
    const GuideHighlight* shown = highlight.TryGet();
    return shown && shown->HitTest(screenPoint);
  });
}

// Placed at once rather than at the first Update, so `hole` is already right for a tap or a
// pointer that asks in the same frame.
GuideHighlight* GuideCanvas::CreateHighlight(RectTransform& target, bool isFullScene) {
  GuideHighlight* highlight = Create();
  if (!highlight) return nullptr;
  highlight->isFullScene = isFullScene;
  highlight->target = target;
  if (const RectTransform* plane = root().Get<RectTransform>())
    highlight->Place(ScreenToPlane(*plane, target.ScreenRect()));
  highlights.emplace_back(*highlight);
  if (GuideMask* dim = object().GetInChildren<GuideMask>()) dim->SetVerticesDirty();
  return highlight;
}

GuideHighlight* GuideCanvas::CreateHighlight(const Object& worldTarget, bool isFullScene) {
  const std::optional<Rect> screen = ScreenRectOfWorldObject(worldTarget);
  const RectTransform* plane = root().Get<RectTransform>();
  if (!screen || !plane) return nullptr;
  // Only the part in view can be tapped.
  Rect rect = ScreenToPlane(*plane, *screen);
  const Rect view = plane->rect();
  const Vec2 lo = glm::max(rect.min(), view.min()), hi = glm::min(rect.max(), view.max());
  // A target from 500 to 700 in a view that ends at 540 is cut to 500 to 540. One that lies
  // outside, or only touches the edge, gets no highlight.
  if (hi.x <= lo.x || hi.y <= lo.y) return nullptr;
  rect = Rect::FromCorners(lo, hi);
  LogInfo("Highlight rect: ({}, {}, {}, {})", rect.x, rect.y, rect.width, rect.height);
  GuideHighlight* highlight = Create();
  if (!highlight) return nullptr;
  highlight->isFullScene = isFullScene;
  // An empty target makes FollowTarget return early, so the clipped rectangle stays.
  highlight->target = Ref<RectTransform>();
  highlight->Place(rect);
  highlights.emplace_back(*highlight);
  return highlight;
}

// The pool gets the highlight back while its object still exists; only then is the object
// destroyed.
void GuideCanvas::Recycle(GuideHighlight* gh) {
  ZorPool::Recycle(gh);
  if (gh) Destroy(gh->object());
}

void GuideCanvas::LateUpdate() {
  // The dim follows the frames as they close in and as their targets move.
  if (GuideMask* dim = object().GetInChildren<GuideMask>()) dim->SetVerticesDirty();
}

}  // namespace tarnbury
