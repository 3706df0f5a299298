/*
 * Lays out, draws and hit-tests a tree of interface objects, repeating the costly work when
 * something changed. Settling compares hashes of the tree's structure and poses with the last ones
 * and turns differences into dirty marks. A layout pass resolves rectangles from the root down and
 * marks the mesh dirty in turn; a dirty mesh is rebuilt when the draw list is next refreshed.
 * Drawing, hit-testing and listing texts are separate depth-first walks that pass group state down
 * by value, so one branch cannot affect its siblings.
 */
#include "engine/widgets/canvas.h"

#include <algorithm>
#include <functional>

#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_events.h"

namespace tarnbury {

namespace {

// Folds a value into a running hash. The result depends on the order of the values, so swapping
// two siblings alters a signature too.
void Mix(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

// Groups multiply: 0.5 under 0.5 gives 0.25. One that ignores its parents resets the state before
// adding its own values, which also discards groups earlier on the same object.
GroupState Apply(GroupState state, const Object& object) {
  for (const auto& component : object.components()) {
    const CanvasGroup* group = detail::CastComponent<CanvasGroup>(*component);
    if (!group || !group->isActiveAndEnabled()) continue;
    if (group->ignoreParentGroups) state = {};
    state.alpha *= group->alpha();
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
  }
  return state;
}

template <class T>
T* Enabled(const Object& object) {
  for (T* found : object.GetAll<T>()) {
    if (found->isActiveAndEnabled()) return found;
  }
  return nullptr;
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const Vec2 low = glm::max(a->min(), b.min());
  // Raising the high corner to at least the low one turns rectangles that miss each other into an
  // empty one: spans 0 to 10 and 20 to 30 give 20 to 20, not a negative width.
  const Vec2 high = glm::max(low, glm::min(a->max(), b.max()));
  return Rect::FromCorners(low, high);
}

Rect BoxAround(std::span<const Vec2> points) {
  // The bounds start inside out so that the first point sets both. For a turned rectangle the
  // result is the upright box around it.
  Vec2 low{std::numeric_limits<float>::max()};
  Vec2 high{std::numeric_limits<float>::lowest()};
  for (Vec2 p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return Rect::FromCorners(low, high);
}

// Moves a graphic's triangles into canvas units and joins neighbours that share a texture into one command.
class Batcher : public GraphicSink {
 public:
  explicit Batcher(DrawList& list) : list_(list) {}

  // These four are set by the tree walk before a graphic emits; the private members of similar
  // name describe the batch gathered so far.
  Mat4 toCanvas{1};
  float alpha = 1;
  std::optional<Rect> clip;
  std::shared_ptr<const Material> shaderMaterial;

  void Add(UiMaterial material, const std::shared_ptr<const Texture>& texture,
           std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices) override {
    if (indices.empty()) return;
    // Clear triangles leave every pixel as it was with the plain program, yet blending them over a whole
    // screen (a full-screen catcher of taps) costs as much as drawing something there.
    if (!shaderMaterial &&
        (alpha <= 0 || std::ranges::all_of(vertices, [](const UiVertex& v) { return v.color.a <= 0; })))
      return;
    // The old batch must go out before the state below is overwritten, because Flush draws with
    // the stored values.
    if (!vertices_.empty() &&
        (material != material_ || texture != texture_ || clip != clip_ || shaderMaterial != shaderMaterial_))
      Flush();
    material_ = material;
    texture_ = texture;
    clip_ = clip;
    shaderMaterial_ = shaderMaterial;
    // Indices count from each graphic's own first vertex, so they are shifted: after 4 gathered
    // vertices, 0, 1, 2 become 4, 5, 6.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (UiVertex vertex : vertices) {
      vertex.position = Vec2(toCanvas * Vec4(vertex.position, 0, 1));
      vertex.color.a *= alpha;
      vertices_.push_back(vertex);
    }
    for (std::uint32_t index : indices) indices_.push_back(base + index);
  }

  void Flush() {
    if (!vertices_.empty()) list_.Draw(material_, texture_, vertices_, indices_, clip_, shaderMaterial_);
    vertices_.clear();
    indices_.clear();
  }

  void PushMask(const Graphic& graphic) {
    // Triangles gathered so far lie outside the mask and have to be drawn before it opens.
    Flush();
    UiMesh shape;
    graphic.Emit(shape);
    if (shape.parts.empty()) {
      // An empty shape still opens a mask, so that nothing of the subtree shows.
      list_.PushMask(UiMaterial::Color, nullptr, {}, {}, clip);
      return;
    }
    // The first part alone forms the mask; further parts of the shape are not used. Group alpha is
    // not applied to it.
    UiMesh::Part& part = shape.parts.front();
    for (UiVertex& vertex : part.vertices) vertex.position = Vec2(toCanvas * Vec4(vertex.position, 0, 1));
    list_.PushMask(part.material, part.texture, part.vertices, part.indices, clip);
  }

  void PopMask() {
    // What is still gathered belongs inside the mask, so it is drawn before the mask closes.
    Flush();
    list_.PopMask();
  }

 private:
  DrawList& list_;
  UiMaterial material_ = UiMaterial::Color;
  std::shared_ptr<const Texture> texture_;
  std::optional<Rect> clip_;
  std::shared_ptr<const Material> shaderMaterial_;
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = Clamp01(alpha);
  // Alpha moves no rectangle, so the draw list is rebuilt without a new layout.
  if (Canvas* canvas = object().GetInParent<Canvas>()) canvas->MarkMeshDirty();
}

GroupState GroupsAbove(const Object& object) {
  std::vector<const Object*> chain;
  for (const Object* at = &object; at; at = at->parent()) chain.push_back(at);
  GroupState state;
  // The chain runs from the object up to the root and is applied backwards, outermost first, so
  // that a group ignoring its parents drops just what lies outside it. The object's own groups
  // count too.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Apply(state, **it);
  return state;
}

void Canvas::SetReferenceSize(Vec2 size) {
  referenceSize_ = size;
  layoutDirty_ = true;
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match_ = Clamp01(match);
  layoutDirty_ = true;
}

Rect Canvas::pixelRect() const {
  if (const auto* events = engine().FindService<UiEvents>()) return events->screen().viewport;
  return {0, 0, referenceSize_.x, referenceSize_.y};
}

float Canvas::scaleFactor() const {
  const Rect pixels = pixelRect();
  // An empty window would put zero or less into the logarithms below.
  if (pixels.width <= 0 || pixels.height <= 0) return 1;
  const float byWidth = std::log2(pixels.width / referenceSize_.x);
  const float byHeight = std::log2(pixels.height / referenceSize_.y);
  // With a 1080 x 1920 reference, a 2160 x 1920 window gives logarithms 1 and 0; a match of 0.5
  // blends them to 0.5, a scale of about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

Vec2 Canvas::size() const { return pixelRect().size() / scaleFactor(); }

Vec2 Canvas::ScreenToCanvas(Vec2 pixel) const { return (pixel - pixelRect().min()) / scaleFactor(); }
Vec2 Canvas::CanvasToScreen(Vec2 point) const { return point * scaleFactor() + pixelRect().min(); }

Mat4 Canvas::LocalToCanvas(const Object& target) const {
  return transform().worldToLocal() * target.transform().localToWorld();
}

// Covers order, activity and component switches. An inactive object adds its address and flag but
// not its children, so changes beneath it cause no layout until it is switched on.
std::size_t Canvas::StructureSignature() const {
  std::size_t seed = 0;
  const auto walk = [&](const Object& node, const auto& self) -> void {
    Mix(seed, reinterpret_cast<std::size_t>(&node));
    Mix(seed, node.activeInHierarchy());
    if (!node.activeInHierarchy()) return;
    for (const auto& component : node.components()) Mix(seed, component->isActiveAndEnabled());
    for (const Object* child : node.children()) self(*child, self);
  };
  walk(object(), walk);
  return seed;
}

std::size_t Canvas::PoseSignature() const {
  std::size_t seed = 0;
  const auto walk = [&](const Object& node, const auto& self) -> void {
    if (!node.activeInHierarchy()) return;
    Mix(seed, reinterpret_cast<std::size_t>(&node));
    Mix(seed, node.transform().version());
    for (const Object* child : node.children()) self(*child, self);
  };
  walk(object(), walk);
  return seed;
}

void Canvas::EnsureLayout() {
  // Comparing the whole rectangle catches a window area that moved as well as one that was
  // resized.
  if (layoutDirty_ || !(laidOutFor_ == pixelRect())) RunLayout();
}

void Canvas::RunLayout() {
  ++layoutBuilds_;
  // Cleared first: a layout controller that reads a rectangle must not start another pass.
  layoutDirty_ = false;
  laidOutFor_ = pixelRect();
  // The root has no parent rectangle to resolve against, so its own is set directly, with the
  // origin at the bottom left corner.
  if (auto* own = object().Get<RectTransform>()) {
    const Vec2 extent = size();
    own->Drive(Vec2{0}, Vec2{0}, Vec2{0}, extent);
    own->pivot_ = Vec2{0};
    own->rect_ = {0, 0, extent.x, extent.y};
  }
  LayoutChildren(object());
  meshDirty_ = true;
}

// Works from the top down, since each child resolves against its parent's finished rectangle. An
// object without a rectangle ends the pass for its branch.
void Canvas::LayoutChildren(Object& node) {
  auto* rect = node.Get<RectTransform>();
  if (!rect) return;
  ArrangeLayoutChildren(node);
  for (Object* child : node.children()) {
    if (!child->activeInHierarchy()) continue;
    auto* childRect = child->Get<RectTransform>();
    if (!childRect) continue;
    // Fitters run before the child's rectangle is resolved, and the descent comes last because
    // grandchildren measure against that result.
    ApplySizeFitters(*child, rect->rect_);
    childRect->Resolve(rect->rect_);
    LayoutChildren(*child);
  }
}

void Canvas::OnEnable() { engine().Service<UiEvents>().AddCanvas(*this); }

void Canvas::Refresh() {
  if (!isActiveAndEnabled()) return;
  Settle();
  if (meshDirty_) BuildDrawList();
}

void Canvas::Settle() {
  if (!isActiveAndEnabled()) return;
  const std::size_t structure = StructureSignature();
  if (structure != structure_) {
    structure_ = structure;
    layoutDirty_ = true;
  }
  EnsureLayout();
  // Taken after the layout, so that transforms the layout itself moved are part of the stored hash
  // and do not look like a fresh change next time.
  const std::size_t pose = PoseSignature();
  if (pose != pose_) {
    pose_ = pose;
    meshDirty_ = true;
  }
}

const DrawList& Canvas::drawList() {
  Refresh();
  return list_;
}

void Canvas::BuildDrawList() {
  ++meshBuilds_;
  meshDirty_ = false;
  list_.Clear();
  list_.scale = scaleFactor();
  list_.offset = pixelRect().min();
  Batcher batcher(list_);
  // Parents emit before their children, and children in order, so later objects cover earlier
  // ones. A subtree faded to zero is left out whole.
  const auto walk = [&](Object& node, GroupState groups, std::optional<Rect> clip, const auto& self) -> void {
    if (!node.activeInHierarchy()) return;
    groups = Apply(groups, node);
    if (groups.alpha <= 0) return;
    batcher.toCanvas = LocalToCanvas(node);
    batcher.alpha = groups.alpha;
    batcher.clip = clip;
    Graphic* graphic = Enabled<Graphic>(node);
    Mask* mask = Enabled<Mask>(node);
    Graphic* shape = mask ? mask->graphic() : nullptr;
    // The mask opens first, so its own graphic, if shown, is drawn inside it along with the
    // children.
    if (shape) {
      batcher.PushMask(*shape);
      if (mask->showMaskGraphic) shape->Emit(batcher);
    } else if (graphic) {
      batcher.shaderMaterial = graphic->material;
      graphic->Emit(batcher);
      // The batcher is shared by the whole walk; without this the material would carry over to a
      // later mask's graphic.
      batcher.shaderMaterial = nullptr;
    }
    if (Enabled<RectMask2D>(node)) {
      if (auto* rect = node.Get<RectTransform>()) {
        const auto corners = rect->CanvasCorners();
        // The batcher already took the old clip for this object's own graphic, so the narrower one
        // applies to its children.
        clip = Intersect(clip, BoxAround(corners));
      }
    }
    for (std::size_t i = 0; i < node.children().size(); ++i) self(*node.children()[i], groups, clip, self);
    if (shape) {
      batcher.PopMask();
    }
  };
  walk(object(), GroupState{}, std::nullopt, walk);
  // Batches otherwise go out when the state changes, so the last one is still waiting here.
  batcher.Flush();
}

std::optional<UiHit> Canvas::Raycast(Vec2 screenPoint) const {
  if (!isActiveAndEnabled() || !pixelRect().Contains(screenPoint)) return std::nullopt;
  // Hits need current rectangles, so a query that is const to its callers may still run a pending
  // layout.
  const_cast<Canvas*>(this)->EnsureLayout();
  const Vec2 point = ScreenToCanvas(screenPoint);
  const auto walk = [&](Object& node, GroupState groups, const auto& self) -> std::optional<UiHit> {
    if (!node.activeInHierarchy()) return std::nullopt;
    groups = Apply(groups, node);
    if (!groups.blocksRaycasts) return std::nullopt;
    // The pointer may have no matching point in this object's plane. Such an object takes no hit
    // itself, and a mask on it then shuts out its subtree; without a mask its children are still
    // tried.
    const std::optional<Vec2> local = PlaneMap::From(LocalToCanvas(node)).Invert(point);
    if (Enabled<RectMask2D>(node)) {
      auto* rect = node.Get<RectTransform>();
      if (!local || (rect && !rect->rect_.Contains(*local))) return std::nullopt;
    }
    if (Mask* mask = Enabled<Mask>(node); mask && mask->graphic()) {
      if (!local || !mask->graphic()->HitsLocal(*local)) return std::nullopt;
    }
    const auto children = node.children();
    // Children go last to first and before their parent, the reverse of the drawing order, so the
    // first hit found is the topmost.
    for (std::size_t i = children.size(); i-- > 0;) {
      if (auto hit = self(*children[i], groups, self)) return hit;
    }
    if (!local) return std::nullopt;
    for (Graphic* graphic : node.GetAll<Graphic>()) {
      if (graphic->isActiveAndEnabled() && graphic->raycastTarget && graphic->HitsLocal(*local))
        return UiHit{graphic, &node, *local};
    }
    return std::nullopt;
  };
  return walk(object(), GroupState{}, walk);
}

std::vector<Text*> Canvas::VisibleTexts() const {
  const_cast<Canvas*>(this)->EnsureLayout();
  std::vector<Text*> shown;
  const Rect whole{0, 0, size().x, size().y};
  const auto walk = [&](Object& node, GroupState groups, Rect clip, const auto& self) -> void {
    if (!node.activeInHierarchy()) return;
    groups = Apply(groups, node);
    if (groups.alpha <= 0) return;
    auto* rect = node.Get<RectTransform>();
    const std::optional<Rect> bounds =
        rect ? std::optional<Rect>(BoxAround(rect->CanvasCorners())) : std::nullopt;
    if (Text* text = Enabled<Text>(node);
        text && bounds && text->drawColor().a > 0 && !text->text().empty()) {
      if (bounds->width > 0 && bounds->height > 0 && bounds->Overlaps(clip)) shown.push_back(text);
    }
    // Narrowed after this object's own text was tested, so it limits the children alone. A mask
    // counts here by its rectangle's upright box, not by the shape of its graphic.
    if (bounds && (Enabled<RectMask2D>(node) || Enabled<Mask>(node))) clip = *Intersect(clip, *bounds);
    for (Object* child : node.children()) self(*child, groups, clip, self);
  };
  walk(object(), GroupState{}, whole, walk);
  return shown;
}

Canvas& MakeCanvas(Object& object) {
  object.SetLayer(kUiLayer);
  // The layout starts from this rectangle; without one the pass would return at the root and
  // resolve nothing below it.
  if (!object.Get<RectTransform>()) object.Add<RectTransform>();
  return object.Add<Canvas>();
}

}  // namespace tarnbury
