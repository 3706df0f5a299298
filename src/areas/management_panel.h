// The management panel: two pages of management rows behind two tabs, each page with its introduction, and
// a red dot on the expansion tab while an area can be bought.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Object;
class ManagmentSwitchButton;
class Text;

class ManagmentPanel : public Panel {
 public:
  Ref<Button> backBtn;
  Ref<Text> titleText;
  std::string titleKey;
  Ref<ManagmentSwitchButton> recycleBtn, expandBtn;
  Ref<Object> recycleIntroduce, expandIntroduce, recycleUpgrade, expandUpgrade;
  // Red dots of the two tabs.
  Ref<Object> recyclerImage, expandImage;
  int m_PageIndex = 0;

  void PageSwitch(int index);
  void CheckRedPoint();
  void Close() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StopRedPoint();
  int notifyEventManagerIndex = 0;
};

// The arrivals page's introduction: the cars and customers that arrive per minute.
class ManagmentRecycleIntroduce : public Component {
 public:
  Ref<Text> introduceText;
  std::string introduceKey;
  Ref<Text> info0Title, info0Value;
  std::string info0TitleKey;
  Ref<Text> info1Title, info1Value;
  std::string info1TitleKey;
  std::string m_Info0UpgradeName = "CarCome";
  std::string m_Info1UpgradeName = "CustomerCome";

 protected:
  void Start() override;

 private:
  void Refresh();
};

class ManagmentExpandIntroduce : public Component {
 public:
  Ref<Text> introduceText;
  std::string introduceKey;

 protected:
  void Start() override;
};

// "ManagementTab1Bar" for a skill whose value is seconds between arrivals: arrivals per minute, one decimal.
std::string ArrivalsPerMinuteText(std::string_view skill);

}  // namespace tarnbury
