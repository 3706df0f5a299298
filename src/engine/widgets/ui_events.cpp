/*
 * Routes pointer, wheel and keyboard input to the widgets and settles the canvases once a frame.
 * Raycast, which the pointer calls rely on, goes through CanvasesInDrawOrder and takes the topmost
 * hit. PointerDown records the press, click and drag targets, PointerMove turns the press into a
 * drag, and PointerUp delivers the outcome and clears them. These targets are held as Refs and
 * looked up again before a send, since a handler may destroy them.
 */
#include "engine/widgets/ui_events.h"

#include <algorithm>

#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_layouter.h"

namespace tarnbury {

namespace {

// A null object is within nothing, so a press on empty space also takes the focus away.
bool IsWithin(const Object* object, const Object& root) {
  return object && (object == &root || object->IsChildOf(root));
}

}  // namespace

UiEvents::UiEvents(Engine& engine) : engine_(engine), layouter_(std::make_unique<PlainTextMeasure>()) {}
UiEvents::~UiEvents() = default;

void UiEvents::SetScreen(const UiScreen& screen) { screen_ = screen; }

void UiEvents::SetTextLayouter(std::unique_ptr<TextLayouter> layouter) {
  // Null brings back the plain measure, so layouter_ is never null and textLayouter may
  // dereference it.
  layouter_ = layouter ? std::move(layouter) : std::make_unique<PlainTextMeasure>();
  for (Text* text : engine_.FindAllByType<Text>()) text->SetFontSize(text->fontSize());
}

namespace {

// Where an object stands in the walk of the running scenes: the scene, then its place among its siblings
// at every level down from the scene's root.
std::vector<int> TreePlace(const Engine& engine, const Object& object) {
  std::vector<int> place;
  // The third child of the second child of a top object in the active scene gives 2, 1, then 0 for
  // the scene, reversed to 0, 1, 2.
  for (const Object* at = &object; const Object* parent = at->parent(); at = parent) {
    const auto& siblings = parent->children();
    place.push_back(static_cast<int>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
  }
  const Scene* scene = object.scene();
  // At equal sort order the active scene's canvases draw first and the persistent scene's last, on
  // top.
  place.push_back(scene == &engine.activeScene() ? 0 : scene == &engine.persistentScene() ? 2 : 1);
  std::reverse(place.begin(), place.end());
  return place;
}

}  // namespace

void UiEvents::AddCanvas(Canvas& canvas) {
  for (const Ref<Canvas>& known : canvases_)
    if (known.TryGet() == &canvas) return;
  canvases_.emplace_back(canvas);
}

std::vector<Canvas*> UiEvents::CanvasesInDrawOrder() const {
  // After this no Ref here is dead, so the loop below uses TryGet without a test. canvases_ is
  // mutable so that this const query can prune it.
  std::erase_if(canvases_, [](const Ref<Canvas>& canvas) { return !canvas; });
  std::vector<std::pair<std::vector<int>, Canvas*>> roots;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* canvas = ref.TryGet();
    const Object* parent = canvas->object().parent();
    if (canvas->isActiveAndEnabled() && !(parent && parent->GetInParent<Canvas>()))
      roots.emplace_back(TreePlace(engine_, canvas->object()), canvas);
  }
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> ordered;
  ordered.reserve(roots.size());
  for (const auto& [place, canvas] : roots) ordered.push_back(canvas);
  // Must be stable: equal sort orders keep the tree order of the sort above.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
  return ordered;
}

Object* UiEvents::Raycast(Vec2 screenPoint) const {
  const std::vector<Canvas*> canvases = CanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (auto hit = (*it)->Raycast(screenPoint)) return hit->object;
  }
  return nullptr;
}

bool UiEvents::BlocksPoint(Vec2 screenPoint) const {
  const Object* hit = Raycast(screenPoint);
  return hit && hit->layer() == kUiLayer;
}

// Compares the chain from the hit up to its root with the last one and tells only the difference:
// from one button to its sibling in a panel, the first gets an exit, the second an enter, the
// panel nothing. Exits run from the innermost outwards, enters from the outermost inwards.
void UiEvents::UpdateHover(Pointer& pointer, Object* hit) {
  std::vector<Object*> chain;
  for (Object* at = hit; at; at = at->parent()) chain.push_back(at);
  std::vector<Object*> old;
  for (const Ref<Object>& ref : pointer.hoverChain) {
    if (Object* object = ref.TryGet()) old.push_back(object);
  }
  // Set before the sends, so exit handlers already see where the pointer went.
  pointer.event.hovered = hit;
  for (Object* left : old) {
    if (std::find(chain.begin(), chain.end(), left) == chain.end())
      SendToHandlers<PointerExitHandler>(*left,
                                         [&](PointerExitHandler& h) { h.OnPointerExit(pointer.event); });
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (std::find(old.begin(), old.end(), *it) == old.end())
      SendToHandlers<PointerEnterHandler>(**it,
                                          [&](PointerEnterHandler& h) { h.OnPointerEnter(pointer.event); });
  }
  pointer.hoverChain.assign(chain.begin(), chain.end());
}

void UiEvents::PointerDown(int pointerId, Vec2 position) {
  Pointer& pointer = pointers_[pointerId];
  PointerEvent& event = pointer.event;
  event.delta = position - pointer.position;
  pointer.position = position;
  pointer.down = true;
  Object* hit = Raycast(position);
  UpdateHover(pointer, hit);
  event.pointerId = pointerId;
  event.position = event.pressPosition = position;
  event.dragging = false;
  event.eligibleForClick = true;
  // Done before the press is sent, so that a handler pressed now can take the focus for itself and
  // keep it.
  if (Component* focused = focus_.TryGet(); focused && !IsWithin(hit, focused->object())) SetFocus(nullptr);

  Object* down = FindHandlerTarget<PointerDownHandler>(hit);
  Object* click = FindHandlerTarget<PointerClickHandler>(hit);
  // Something that handles only clicks still counts as pressed; the drag target is sought apart,
  // so a press on a button can still drag a parent.
  pointer.pressTarget = down ? down : click;
  pointer.clickTarget = click;
  pointer.dragTarget = FindHandlerTarget<DragHandler>(hit);
  event.pressed = pointer.pressTarget;
  if (down) SendToHandlers<PointerDownHandler>(*down, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void UiEvents::PointerMove(int pointerId, Vec2 position) {
  Pointer& pointer = pointers_[pointerId];
  PointerEvent& event = pointer.event;
  event.pointerId = pointerId;
  event.delta = position - pointer.position;
  event.position = pointer.position = position;
  UpdateHover(pointer, Raycast(position));
  if (!pointer.down) return;
  Object* drag = pointer.dragTarget.TryGet();
  if (!drag) return;
  // Measured from the press, not from the last move: with a threshold of 10, a press at (100, 100)
  // starts to drag at (106, 108). Coming back to the press point does not restore the click.
  if (!event.dragging && glm::length(position - event.pressPosition) >= dragThreshold) {
    event.dragging = true;
    event.eligibleForClick = false;
    event.dragged = drag;
    SendToHandlers<BeginDragHandler>(*drag, [&](BeginDragHandler& h) { h.OnBeginDrag(event); });
  }
  // The move that begins the drag also sends the first OnDrag, unless OnBeginDrag lost the target.
  if (event.dragging)
    if (Object* still = pointer.dragTarget.TryGet())
      SendToHandlers<DragHandler>(*still, [&](DragHandler& h) { h.OnDrag(event); });
}

void UiEvents::PointerUp(int pointerId, Vec2 position) {
  auto found = pointers_.find(pointerId);
  if (found == pointers_.end() || !found->second.down) return;
  Pointer& pointer = found->second;
  PointerEvent& event = pointer.event;
  event.delta = position - pointer.position;
  event.position = pointer.position = position;
  Object* hit = Raycast(position);
  if (Object* press = pointer.pressTarget.TryGet())
    SendToHandlers<PointerUpHandler>(*press, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  // A release that stayed near the press clicks what was pressed even if it now misses it: a pressed
  // button squashes, and a tap on its edge must still count.
  Object* click = FindHandlerTarget<PointerClickHandler>(hit);
  const bool stayed = glm::length(position - event.pressPosition) < dragThreshold;
  if (Object* pressed = pointer.clickTarget.TryGet();
      event.eligibleForClick && pressed && (click == pressed || stayed))
    SendToHandlers<PointerClickHandler>(*pressed, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
  // The drop target hears before the dragged object does; both still see event.dragged.
  if (event.dragging)
    if (Object* drop = FindHandlerTarget<PointerDropHandler>(hit))
      SendToHandlers<PointerDropHandler>(*drop, [&](PointerDropHandler& h) { h.OnDrop(event); });
  if (event.dragging)
    if (Object* drag = pointer.dragTarget.TryGet())
      SendToHandlers<EndDragHandler>(*drag, [&](EndDragHandler& h) { h.OnEndDrag(event); });
  // Cleared only after the handlers have run, since they may read pressed and dragged from the
  // event.
  pointer.down = false;
  event.dragging = false;
  event.dragged = nullptr;
  event.eligibleForClick = false;
  event.pressed = nullptr;
  pointer.pressTarget = nullptr;
  pointer.clickTarget = nullptr;
  pointer.dragTarget = nullptr;
  UpdateHover(pointer, hit);
}

void UiEvents::Scroll(Vec2 position, Vec2 steps) {
  Object* target = FindHandlerTarget<ScrollHandler>(Raycast(position));
  if (!target) return;
  // A fresh event, so scrolling leaves the pointers' press and drag state alone.
  PointerEvent event;
  event.position = position;
  event.scrollDelta = steps;
  SendToHandlers<ScrollHandler>(*target, [&](ScrollHandler& h) { h.OnScroll(event); });
}

void UiEvents::SetFocus(Component* sink) {
  Component* old = focus_.TryGet();
  if (old == sink) return;
  // Changed before the old control is told, so that focus() already gives the new one inside
  // OnFocusLost.
  focus_ = sink;
  if (auto* lost = dynamic_cast<TextInputSink*>(old))
    engine_.Guarded(old, "OnFocusLost", [&] { lost->OnFocusLost(); });
}

void UiEvents::TypeText(std::string_view utf8) {
  Component* focused = focus_.TryGet();
  // Input is dropped, and the focus kept, while the focused control is disabled or is no
  // TextInputSink.
  if (auto* sink = dynamic_cast<TextInputSink*>(focused); sink && focused->isActiveAndEnabled())
    engine_.Guarded(focused, "OnTextInput", [&] { sink->OnTextInput(utf8); });
}

void UiEvents::PressKey(TextKey key) {
  Component* focused = focus_.TryGet();
  if (auto* sink = dynamic_cast<TextInputSink*>(focused); sink && focused->isActiveAndEnabled())
    engine_.Guarded(focused, "OnTextKey", [&] { sink->OnTextKey(key); });
}

std::vector<ReachableControl> UiEvents::ReachableControls() const {
  std::vector<ReachableControl> found;
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    for (Selectable* control : canvas->object().GetAllInChildren<Selectable>()) {
      auto* rect = control->object().Get<RectTransform>();
      if (!control->isActiveAndEnabled() || !rect) continue;
      const Vec2 center = rect->LocalToScreen(rect->rect().center());
      Object* hit = Raycast(center);
      // The press must land on the control itself: a cover, or a child with a down handler of its
      // own, rules it out.
      if (!hit || FindHandlerTarget<PointerDownHandler>(hit) != &control->object()) continue;
      const Text* label = control->object().GetInChildren<Text>();
      // Flips y to a top-left origin: in a window 1920 high, a centre at 300 is given as 1620.
      found.push_back({control->object().path(),
                       {center.x, screen_.windowSize.y - center.y},
                       label ? label->text() : std::string(),
                       control->IsInteractable()});
    }
  }
  return found;
}

std::vector<ShownText> UiEvents::ShownTexts() const {
  std::vector<ShownText> shown;
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    for (Text* text : canvas->VisibleTexts())
      shown.push_back({text->object().path(), text->text(), text->overflow(), text->missingGlyphs()});
  }
  return shown;
}

void UiEvents::LateUpdate() {
  // Glyphs placed before their atlas was emptied point at nothing: every text draws afresh.
  const bool stale = layouter_->generation() != layoutGeneration_;
  // Noted before the canvases settle: a generation that moves on while they do is caught in the
  // next frame.
  layoutGeneration_ = layouter_->generation();
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    if (stale) canvas->MarkMeshDirty();
    canvas->Settle();
  }
}

}  // namespace tarnbury
