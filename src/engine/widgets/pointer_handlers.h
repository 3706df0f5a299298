// What a pointer event carries, and the interfaces a component implements to receive pointer events.
#pragma once

#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Object;

struct PointerEvent {
  int pointerId = 0;
  // Window pixels, origin bottom left.
  Vec2 position{0};
  Vec2 pressPosition{0};
  // Movement since the last event of this pointer.
  Vec2 delta{0};
  // Wheel steps; positive y scrolls towards the top of the content.
  Vec2 scrollDelta{0};
  // The object the pointer is over, the one that took the press, and whether a drag is under way.
  Ref<Object> hovered;
  Ref<Object> pressed;
  // The object whose drag handler is taking the drag, while one is under way.
  Ref<Object> dragged;
  bool dragging = false;
  // A press that turned into a drag no longer clicks.
  bool eligibleForClick = false;
};

// Each event goes to every component on the object hit that implements its interface; when none there does,
// to the nearest ancestor that has one.
struct PointerEnterHandler {
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEvent& event) = 0;
};
struct PointerExitHandler {
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEvent& event) = 0;
};
struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent& event) = 0;
};
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEvent& event) = 0;
};
struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEvent& event) = 0;
};
struct BeginDragHandler {
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEvent& event) = 0;
};
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEvent& event) = 0;
};
struct EndDragHandler {
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEvent& event) = 0;
};
// Hears a drag released over it, before the dragged object hears that the drag ended.
struct PointerDropHandler {
  virtual ~PointerDropHandler() = default;
  virtual void OnDrop(PointerEvent& event) = 0;
};
struct ScrollHandler {
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEvent& event) = 0;
};

// Keys that editing a text understands; typed characters come separately, as text.
enum class TextKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

// Receives typed text while it has the keyboard focus. The platform's input passes text and keys to the
// interface's event system, which hands them to the focused sink.
struct TextInputSink {
  virtual ~TextInputSink() = default;
  virtual void OnTextInput(std::string_view utf8) = 0;
  virtual void OnTextKey(TextKey key) = 0;
  // The focus moved elsewhere.
  virtual void OnFocusLost() = 0;
};

}  // namespace tarnbury
