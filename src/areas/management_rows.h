// The management rows: one skill that paces the whole lot per row (arriving cars, arriving customers, the
// discount on every car bought, the hired buyer), with its level, progress, next cost and an arrow while
// its rate is one of the lot's two slowest; and the two-state tab of the management and expansion pages.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "sim/business/expected_earn_coin_speed_text.h"

namespace tarnbury {

class Button;
class GameData;
class GameDataManager;
class Image;
class Object;
class Sprite;
class Text;

class ManagmentRecyclerCell : public Component {
 public:
  // The skill whose level the row follows.
  std::string upgradeName;

  Ref<Image> finishedImg, iconImg;
  Ref<Text> titleText, descriptionText;
  Ref<Object> progressObj;
  Ref<Image> progressImg;
  Ref<Text> progressText, upgradeBtnText, upgradeCostText;
  std::shared_ptr<const Sprite> availableSprite, notAvailableSprite;
  // Paints a button available or not, in place of the two faces, when set.
  std::function<void(Button&, bool available)> paintAvailable;
  // Carries the press-and-hold purchase of one level of `upgradeName`.
  Ref<Button> upgradeBtn;
  std::string titleKey, descriptionKey, upgardeBtnKey;
  Ref<Text> levelText;
  // Plays after each level bought.
  Ref<Object> clickEfx;
  Ref<Image> arrowImg;
  // The rate this row improves; None never shows the arrow.
  DataState dataState = DataState::None;

  // True when `dataState` is one of the two slowest rates of the lot.
  bool CanShowArrow() const;
  void ArrowEnable(bool enable);
  void UpgradeBtnAvailable(bool available);
  void UpgradeFinished(bool finished);
  // "Max" at or above the maximum level, else the level.
  void SetLevel(double level);

 protected:
  void Start() override;

  virtual void Init();
  virtual void InitLevel();
  virtual void InitDescription();
  virtual void InitTitle();
  virtual void InitUpgradeBtnText();
  virtual void SetProgress(float value);
  virtual void SetProgressValue(double level);
  // "Max" and the finished face for a negative cost, else the cost.
  virtual void UpgradeCost(double cost);
  // The followed level changed.
  virtual void UpgradeClick();

  // Level, maximum and cost at the current level of `skill`.
  double Level(std::string_view skill) const;
  double Max(std::string_view skill) const;
  double Cost(std::string_view skill) const;
  double Coins() const;
  // Calls `listener` on every change of the coins, until the row goes.
  void ObserveCoins(std::function<void()> listener);
  void ObserveLevel(std::string_view skill, std::function<void()> listener);
  void PlayEffect();
  void PaintAvailable(Button& button, bool available) const;

  GameData* m_Data = nullptr;
  GameDataManager* m_DataMgr = nullptr;
};

// The interval between arriving cars, and between arriving customers.
class ManagmentRateRow : public ManagmentRecyclerCell {
 protected:
  void Init() override;
  void UpgradeClick() override;

 private:
  void Progress();
  void CoinCheck();
  void ShowCost();
};

class ManagmentAdvertising : public ManagmentRateRow {
 public:
  ManagmentAdvertising();
  std::string m_UpgradeName = "CarCome";
};

class ManagmentFame : public ManagmentRateRow {
 public:
  ManagmentFame();
  std::string m_UpgradeName = "CustomerCome";
};

// The discount on every car bought.
class ManagmentCostControl : public ManagmentRecyclerCell {
 public:
  ManagmentCostControl();
  std::string m_UpgradeName = "CostControl";
  std::string m_DiscountLK = "ManagementUpgrade2Effect";
  Ref<Text> curCostText;

 protected:
  void Start() override;
  void Init() override;
  void UpgradeClick() override;

 private:
  void CoinCheck();
  void ShowCost();
  void DiscountText();
};

// The hired buyer: bought once through "Hire", then levelled through "RecycleTime".
class ManagmentUpgradeRecycler : public ManagmentRecyclerCell {
 public:
  ManagmentUpgradeRecycler();
  std::string unpurchasedTitleKey, unpurchasedDescriptionKey;
  std::shared_ptr<const Sprite> sprite0, sprite1;
  Ref<Button> hireBtn;
  Ref<Text> hireBtnTitleText, hireBtnCostText;
  Ref<Object> levelObj;
  std::string m_Hire = "Hire";
  std::string m_RecycleTime = "RecycleTime";

  bool hired() const;

 protected:
  void Start() override;
  void Init() override;
  void InitDescription() override;
  void InitTitle() override;
  void InitUpgradeBtnText() override;
  void UpgradeCost(double cost) override;
  void UpgradeClick() override;

 private:
  void ButtonSetUp();
  void Icon();
  void Progress();
  void ShowCost();
  void CoinCheck();
  void HireNow();

  Ref<Button> m_CurBtn;
  Ref<Text> m_CurBtnTitleText, m_CurBtnCostText;
};

// A tab of a two-page panel; the selected tab cannot be pressed again.
class ManagmentSwitchButton : public Component {
 public:
  std::function<void(int index)> onClick;
  Ref<Image> bgImg, iconImg;
  std::shared_ptr<const Sprite> onIcon, offIcon, onBg, offBg;
  Color onColor, offColor;
  // Tints of the background, used when there are no background sprites.
  Color onBgColor, offBgColor;
  std::string localizationKey;
  int index = 0;

  void IsOn(bool isOn);

 protected:
  void Awake() override;
  void Start() override;

 private:
  Ref<Button> m_Btn;
  Ref<Text> m_Title;
};

}  // namespace tarnbury
