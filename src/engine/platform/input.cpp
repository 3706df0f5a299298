/*
 * Folds a stream of events into the state that one frame reads. A touch shows one phase a frame,
 * so an event that would hide a phase not yet seen waits in deferred_. EndOfFrame drops what
 * lasted one frame, then feeds the waiting events back through Inject. The left mouse button takes
 * the same path as touch 0.
 */
#include "engine/platform/input.h"

namespace tarnbury {
namespace {

// The mouse's left button plays the first finger.
constexpr int kMouseTouch = 0;

}  // namespace

// The pointer leads into touches_ and holds only until a touch is added or removed.
const Touch* Input::FindTouch(int id) const {
  const auto found = std::ranges::find(touches_, id, &Touch::id);
  return found == touches_.end() ? nullptr : &*found;
}

Touch* Input::Find(int id) { return const_cast<Touch*>(FindTouch(id)); }

float Input::GetAxis(const std::string& name) const {
  const auto found = axes_.find(name);
  return found == axes_.end() ? 0.f : found->second;
}

void Input::ApplyTouch(int id, PointerAction action, Vec2 position) {
  Touch* touch = Find(id);
  if (action == PointerAction::Down) {
    // A second down without an up means the up was lost: start over.
    if (touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled) {
      *touch = Touch{id, TouchPhase::Began, position, {}, position};
    } else if (!touch) {
      touches_.push_back(Touch{id, TouchPhase::Began, position, {}, position});
    } else {
      // It ended this frame and begins again: the new touch is seen next frame.
      deferred_.push_back(TouchEvent{id, action, position});
    }
    return;
  }
  // An event for an unknown finger is dropped. One for a touch that has just ended waits, and is
  // dropped next frame unless a new down came before it.
  if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
    if (touch) deferred_.push_back(TouchEvent{id, action, position});
    return;
  }
  // For a tap within one frame, the down shows as Began now and the up waits, to show as Ended in
  // the next frame.
  if (touch->phase == TouchPhase::Began && action != PointerAction::Move) {
    deferred_.push_back(TouchEvent{id, action, position});
    return;
  }
  // Deltas add up over the frame: moves of 3 and 4 pixels report 7.
  touch->deltaPosition += position - touch->position;
  touch->position = position;
  switch (action) {
    case PointerAction::Move:
      // Began outranks Moved, so that a finger that moves in its first frame is still seen to
      // begin.
      if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      break;
    case PointerAction::Up:
      touch->phase = TouchPhase::Ended;
      break;
    case PointerAction::Cancel:
      touch->phase = TouchPhase::Canceled;
      break;
    case PointerAction::Down:
      break;
  }
}

void Input::Inject(const InputEvent& event) {
  if (!deferred_.empty()) {
    // Keep the order of a touch's events: once one waits, the rest of that touch waits behind it.
    if (const auto* touch = std::get_if<TouchEvent>(&event);
        touch && std::ranges::find(deferred_, touch->id, &TouchEvent::id) != deferred_.end()) {
      deferred_.push_back(*touch);
      return;
    }
  }
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, TouchEvent>) {
          ApplyTouch(e.id, e.action, e.position);
        } else if constexpr (std::is_same_v<E, MouseMoveEvent>) {
          mouse_ = e.position;
          // Goes through Inject rather than straight to ApplyTouch, so that it queues behind touch
          // 0's waiting events.
          if (buttonsHeld_.contains(MouseButton::Left))
            Inject(TouchEvent{kMouseTouch, PointerAction::Move, e.position});
        } else if constexpr (std::is_same_v<E, MouseButtonEvent>) {
          mouse_ = e.position;
          if (e.down) {
            buttonsHeld_.insert(e.button);
            buttonsPressed_.insert(e.button);
          } else {
            buttonsHeld_.erase(e.button);
            buttonsReleased_.insert(e.button);
          }
          if (e.button == MouseButton::Left) {
            Inject(TouchEvent{kMouseTouch, e.down ? PointerAction::Down : PointerAction::Up, e.position});
          }
        } else if constexpr (std::is_same_v<E, WheelEvent>) {
          wheel_ += e.steps;
          pinch_ += e.steps * kPinchPerWheelStep;
        } else if constexpr (std::is_same_v<E, PinchEvent>) {
          pinch_ += e.delta;
        } else if constexpr (std::is_same_v<E, KeyEvent>) {
          if (e.down) {
            // Only the first down of a held key counts as a press; repeats find it in the set
            // already.
            if (keysHeld_.insert(e.name).second) keysPressed_.insert(e.name);
          } else if (keysHeld_.erase(e.name) > 0) {
            keysReleased_.insert(e.name);
          }
        }
      },
      event);
}

void Input::EndOfFrame() {
  std::erase_if(touches_, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  });
  // This must come before the replay below: an up that met a touch still in Began would be
  // deferred again.
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
  buttonsPressed_.clear();
  buttonsReleased_.clear();
  keysPressed_.clear();
  keysReleased_.clear();
  pinch_ = 0;
  wheel_ = 0;
  // deferred_ is emptied first because Inject both consults and refills it. Two taps within one
  // frame thus unfold over four: Began, Ended, Began, Ended.
  for (const TouchEvent& event : std::exchange(deferred_, {})) Inject(event);
}

void Input::OnPause(bool paused) {
  if (!paused) return;
  // Canceled touches stay listed until the next EndOfFrame, so that a frame can see them go.
  for (Touch& touch : touches_) touch.phase = TouchPhase::Canceled;
  deferred_.clear();
  for (MouseButton button : buttonsHeld_) buttonsReleased_.insert(button);
  buttonsHeld_.clear();
  for (const std::string& key : keysHeld_) keysReleased_.insert(key);
  keysHeld_.clear();
}

}  // namespace tarnbury
