// The car album: the main page's album button with its red dot, the album with a tab per area and a grid
// of the area's models (locked, waiting with their one-diamond reward, or collected with their stars), and
// the info panels of a normal and of a VIP model.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class CollectionPanel;
class Image;
class Object;
class Text;

class CollectionPanelButtonArea : public Component {
 public:
  Ref<Button> collectionPanelButton;
  Ref<Object> redDot;

 protected:
  void Start() override;
};

class CollectionTab : public Component {
 public:
  int carType = 1;
  Ref<Button> tabButton;
  Ref<CollectionPanel> collectionPanel;
  Ref<Image> tabImg;
  Color pushdownBg, popupBg;
  Color pushdownTextColor{0.32156864f, 0.24313726f, 1, 1}, popupTextColor{1, 1, 1, 1};
  Ref<Text> carTypeText;
  Ref<Object> redDot;

  void Init(int newCarType, const std::string& carTypeKey, CollectionPanel& panel);
  void ReciveBroadcastState(int pushdownCarType);
  void SetRedDot(bool on);

 protected:
  void Start() override;
};

class CollectionPanelSliderCell : public Component {
 public:
  Ref<Text> nameText;
  Ref<Button> cellButton;
  Ref<Image> iconLocked, iconUnlocked, bg, diamondImg, vipIcon, lightImg;
  std::array<Ref<Image>, 5> stars;
  int carId = 0;
  int areaId = 0;
  Ref<CollectionPanel> collectionPanel;
  Color bgNormal, bgReward, bgVip;

  void Init(int id, CollectionPanel& panel, int area);
  void RefreshDisplay();
  void SetStar(float value);
  void OnClickedCellButton();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool turning_ = false;
};

class CollectionPanelSliderArea : public Component {
 public:
  Ref<Object> collectionPanelSliderCellsArea;
  Ref<CollectionPanelSliderCell> collectionPanelSliderCellPrototype;
  std::vector<Ref<CollectionPanelSliderCell>> collectionPanelSliderCells;
  Ref<CollectionPanel> collectionPanel;
  // The area whose models the grid holds; 0 before the first fill.
  int currentCarType = 0;
  int columns = 3;
  Vec2 cell{290, 330};

  // False when the grid already held that area and was left as it was.
  bool SwitchTo(int carType, CollectionPanel& panel);
};

class CollectionPanel : public Panel {
 public:
  static constexpr std::string_view kPanelName = "CollectionPanel";
  std::vector<std::string> carTypeKeys;
  std::vector<Ref<CollectionTab>> collectionTabs;
  Ref<CollectionPanelSliderArea> collectionPanelSliderArea;
  Ref<Button> closeButton;
  int currentCarType = 1;

  void SwitchTo(int carType);
  void RefreshRedDotByAreaId(int areaId);
  static bool GetHaveGotUnlockRewardStateInArea(int areaId);
  void Close() override;

 protected:
  void Start() override;

 private:
  bool isClickClose_ = false;
};

// The details of a model; a price never recorded reads as a dash.
class CollectionInfoPanel : public Panel {
 public:
  static constexpr std::string_view kPanelName = "CollectionInfoPanel";
  static constexpr std::string_view kVipPanelName = "CollectionVipInfoPanel";
  Ref<Image> iconImg;
  Ref<Text> carNameText, yearText, costText, saleText, incomeText, saleNumText;
  Ref<Button> closeBtn;

  void Setup(int carId);
  static std::string PriceText(double price);
  static std::string IncomeText(double cost, double sale);
  void Close() override;

 protected:
  void Start() override;

 private:
  bool isClickClose_ = false;
};

}  // namespace tarnbury
