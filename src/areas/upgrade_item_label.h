// The rows of an area page: an upgrade row per skill with its level, cost, affordability and bottleneck
// arrow, whose level changes raise the area's stage and announce its new car; and the renovation row.
#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Button;
class Image;
class Object;
class Text;
class UiSparks;
class ZorUpgradeSkillButton;

// What both kinds of row show: a title and description, the skill's level, a button that buys the next
// level at its price and greys out while it is out of reach, and a mark in its place at the top level.
class AreaRowLabel : public Component {
 public:
  Ref<Image> icon;
  Ref<Text> title, description;
  Ref<Object> slider;
  Ref<Image> sliderFill;
  Ref<Text> sliderText;
  Ref<Button> upgradeButton;
  Ref<Text> upgradePrice;
  Ref<Image> upgradeButtonImage;
  // The button's darker lower lip, shaded with its face.
  Ref<Image> upgradeButtonLip;
  Color upgradeButtonNormalSprite, upgradeButtonGraySprite;
  Ref<Object> maxLevelIcon;
  Ref<Text> btnText;
  Ref<UiSparks> touchPs;
  Ref<Text> levelText;
  std::string upgradeItemKey;
  int areaId = 1;
  bool showSlider = false;

 protected:
  // Keys the row to the skill `skill` of `area`, shows its title and description under `locationKey` and
  // keeps its level on show.
  void InitRow(std::string skill, const std::string& locationKey, int area, bool slider);
  void ShowLevel();
};

class UpgradeItemLabel : public AreaRowLabel {
 public:
  int index = 0;
  Ref<Object> arrowImg;
  Ref<ZorUpgradeSkillButton> zorUpgradeSkillButton;
  // The stage requirement this row announced last.
  double currentLevel = -1;

  // The icon is drawn by the layout, which knows each row's skill.
  void Init(const std::string& upgradeItemKey, const std::string& locationKey, int areaId, bool showSlider);
  void ArrowEnable(bool enabled);

 protected:
  void Start() override;

 private:
  void ShowPrice();
  void ShowSlider();
  void CheckAffordable(double coins);
  void OnLevelChanged();
};

class RebuildItemLabel : public AreaRowLabel {
 public:
  RebuildItemLabel() { upgradeItemKey = "ResetNum"; }

  std::string iconSprite;
  std::string locationKey;
  Color avaiableCol, notAvailableCol;

  void Init(int areaId, bool showSlider);
  void Setup(int level, const std::string& avaiableDesc, const std::string& notAvaiableDesc,
             const std::string& maxDesc);

 protected:
  void Start() override;

 private:
  void ShowPrice();
  void Refresh();
  void OnClick();
};

}  // namespace tarnbury
