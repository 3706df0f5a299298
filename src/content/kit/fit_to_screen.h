// Keeps a panel's card on the screen: a card taller or wider than a squarer screen leaves room for shrinks
// with its whole panel, while the panel's backdrop still covers the screen.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tarnbury::kit {

// On a panel's root, which stretches over its parent; `card` names the root's child to keep inside it.
class FitToScreen : public Component {
 public:
  std::string card;
  // Space kept clear between the card and the screen's edges, in the parent's units.
  float margin = 40;

 protected:
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
  float scale_ = 1;
};

}  // namespace tarnbury::kit
