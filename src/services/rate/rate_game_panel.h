// The rating prompt's panel: rate now, ask again at the next area, or never ask again.
#pragma once

#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;

class RateGamePanel : public Panel {
 public:
  Ref<Button> closeButton;
  Ref<Button> laterButton;
  Ref<Button> rateButton;

 protected:
  void Start() override;
};

}  // namespace tarnbury
