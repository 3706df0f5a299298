// The interface's event system: it takes pointer, wheel and typed input, finds what it lands on across the
// canvases and sends it to the handlers there; it also answers what the interface covers and shows.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"
#include "engine/widgets/pointer_handlers.h"

namespace tarnbury {

class Canvas;
class TextLayouter;
class UiModelRenderer;

// The window the canvases scale to. The game area may sit between bars: canvases cover the viewport.
struct UiScreen {
  Vec2 windowSize = {1080, 1920};
  Rect viewport = {0, 0, 1080, 1920};

  static UiScreen Window(Vec2 size) { return {size, {0, 0, size.x, size.y}}; }
};

// A control that a tap at its centre reaches now.
struct ReachableControl {
  std::string path;
  // Window pixels, origin top left.
  Vec2 center{0};
  std::string text;
  bool enabled = true;
};

struct ShownText {
  std::string path;
  std::string text;
  bool overflow = false;
  int missingGlyphs = 0;
};

class UiEvents : public EngineService {
 public:
  // After the components' late updates, so that what they changed is laid out and drawn in the same frame.
  static constexpr int kOrder = 100;
  // A press that moves further than this many window pixels becomes a drag.
  static constexpr float kDefaultDragThreshold = 10;

  explicit UiEvents(Engine& engine);
  ~UiEvents() override;

  const UiScreen& screen() const { return screen_; }
  void SetScreen(const UiScreen& screen);
  float dragThreshold = kDefaultDragThreshold;

  // Pointer input in window pixels, origin bottom left. The left button is pointer 0.
  void PointerDown(int pointerId, Vec2 position);
  void PointerMove(int pointerId, Vec2 position);
  void PointerUp(int pointerId, Vec2 position);
  void Scroll(Vec2 position, Vec2 steps);
  // Typed text and editing keys go to the control with the keyboard focus.
  void TypeText(std::string_view utf8);
  void PressKey(TextKey key);
  void SetFocus(Component* sink);
  Component* focus() const { return focus_.TryGet(); }

  // Root canvases, lowest sort order first (the order they draw in); of equal orders, the one first in the
  // scene tree first.
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  // Canvases tell the system when they are switched on, so that finding them needs no walk of the scene.
  void AddCanvas(Canvas& canvas);
  // The topmost graphic's object under a window pixel (origin bottom left), if any.
  Object* Raycast(Vec2 screenPoint) const;
  // Whether the interface takes a tap here: the topmost hit is on the interface layer.
  bool BlocksPoint(Vec2 screenPoint) const;
  // Controls a tap at their centre would reach now: not covered, masked or scrolled away.
  std::vector<ReachableControl> ReachableControls() const;
  std::vector<ShownText> ShownTexts() const;

  // Lays out texts; a plain measure stands in until one is set.
  TextLayouter& textLayouter() const { return *layouter_; }
  void SetTextLayouter(std::unique_ptr<TextLayouter> layouter);

  // Draws models that stand inside panels; none until the renderer attaches itself. Not owned.
  UiModelRenderer* modelRenderer() const { return modelRenderer_; }
  void SetModelRenderer(UiModelRenderer* renderer) { modelRenderer_ = renderer; }

  void LateUpdate() override;

 private:
  struct Pointer {
    Vec2 position{0};
    bool down = false;
    PointerEvent event;
    Ref<Object> pressTarget;
    Ref<Object> clickTarget;
    Ref<Object> dragTarget;
    std::vector<Ref<Object>> hoverChain;
  };
  void UpdateHover(Pointer& pointer, Object* hit);

  Engine& engine_;
  UiScreen screen_;
  std::map<int, Pointer> pointers_;
  Ref<Component> focus_;
  std::unique_ptr<TextLayouter> layouter_;
  UiModelRenderer* modelRenderer_ = nullptr;
  std::uint64_t layoutGeneration_ = 0;
  // Every canvas switched on at least once; those since destroyed drop out as they are met.
  mutable std::vector<Ref<Canvas>> canvases_;
};

// The nearest object, from `object` up, with a component implementing Handler.
template <class Handler>
Object* FindHandlerTarget(Object* object);
// Calls `call` on each enabled component of `object` that implements Handler; returns how many.
template <class Handler, class F>
int SendToHandlers(Object& object, F&& call);

}  // namespace tarnbury

#include "engine/scene/object.h"

namespace tarnbury {

template <class Handler>
Object* FindHandlerTarget(Object* object) {
  for (; object; object = object->parent()) {
    for (const auto& component : object->components()) {
      if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return object;
    }
  }
  return nullptr;
}

template <class Handler, class F>
int SendToHandlers(Object& object, F&& call) {
  // Collected first: a handler may add or remove components.
  std::vector<Ref<Component>> targets;
  for (const auto& component : object.components()) {
    if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get()))
      targets.emplace_back(component.get());
  }
  int sent = 0;
  for (const Ref<Component>& target : targets) {
    Component* component = target.TryGet();
    if (!component || !component->isActiveAndEnabled()) continue;
    component->engine().Guarded(component, "pointer event",
                                [&] { call(*dynamic_cast<Handler*>(component)); });
    ++sent;
  }
  return sent;
}

}  // namespace tarnbury
