// The panels of the hire building and of the advert tablet: management rows in their templates, a line on
// the buyer's pace, and the short closing animation.
#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "ui/panels/animated_panel.h"

namespace tarnbury {

class Button;
class Object;
class Text;

class AcquisitionPanel : public AnimatedPanel {
 public:
  Ref<Button> backBtn;
  Ref<Text> titleText;
  std::string titleKey;
  Ref<Text> introduceText;
  std::string introduceKey;
  Ref<Text> infoTitleText;
  std::string infoTitleKey;
  Ref<Text> infoValueText;
  // The skill whose per-minute rate the info line shows.
  std::string infoValueObserverKey;
  // Where the timed boost cells go; they appear once the last tutorial is passed.
  Ref<Object> boostCells;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void RefreshInfo();
};

class AdvertisingPanel : public AnimatedPanel {
 public:
  Ref<Button> backBtn;
  Ref<Text> titleText;
  std::string titleKey;
  Ref<Object> boostCells;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace tarnbury
