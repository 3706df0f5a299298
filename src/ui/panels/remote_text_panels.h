// The two asks whose wording the remote settings may give: to rate the game, and to install a newer
// version. Either may be forced: then the rating cannot be put off, and the update ask stays up.
#pragma once

#include <functional>

#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Object;
class Text;

class RatePanel : public Panel {
 public:
  Ref<Text> rateTitle;
  Ref<Text> rateButtonText;
  Ref<Button> rateButton;
  Ref<Object> laterButton;

  void Rate();

 protected:
  void Awake() override;
  void OnOpen() override;
};

class UpgradePanel : public Panel {
 public:
  // Leaves the game when a forced update is put off; the window's close by default.
  static inline std::function<void()> quit;
  Ref<Button> upgradeButton;
  Ref<Button> laterButton;
  Ref<Button> closeButton;

  void Upgrade();
  void Later();

 protected:
  void Awake() override;
  void OnOpen() override;
};

}  // namespace tarnbury
