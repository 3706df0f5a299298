// The showroom sheet: a list of cars for sale that rises from the bottom over a dimmed lot when its round
// button is pressed, and sinks away again on its close button. The backdrop takes the taps meant for the lot
// meanwhile.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Button;
class CanvasGroup;
class Object;
class RectTransform;

class ShowroomPanel : public Component {
 public:
  static constexpr float kOpenSeconds = 0.4f;
  static constexpr float kCloseSeconds = 0.25f;

  Ref<Button> opener;
  Ref<Button> close;
  // The sheet's root, shown while open; its backdrop, which fades; and its card, which slides.
  Ref<Object> sheet;
  Ref<CanvasGroup> fade;
  Ref<RectTransform> card;

  void Open();
  void Close();
  bool isOpen() const { return open_; }

 protected:
  void Start() override;

 private:
  bool open_ = false;
  // Where the card rests when open.
  Vec2 shown_{0};
};

}  // namespace tarnbury
