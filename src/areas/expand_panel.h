// The expansion panel: the areas in the order they open on one page, the five side businesses on the other,
// each row bought with coins only once the row above it is; a built business climbs four diamond levels.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "ui/panels/animated_panel.h"

namespace tarnbury {

class Button;
class Image;
class ManagmentSwitchButton;
class Object;
class ScrollRect;
class Sprite;
class Text;

// One row of a list, as the designers configure it.
struct ExpandCellData {
  // "UnlockMoneyRequiredArea{n}" for an area, "BuildStore1" to "BuildStore5" for a business.
  std::string upgradeName;
  std::string titleKey, descriptionKey;
  // The row's icon.
  std::shared_ptr<const Sprite> icon;
  // The title's colour while the row above is still locked.
  Color lockTitleColor;
  // A text with one placeholder, the title of the row above; the description while that row is locked.
  std::string lockDesckey;
  // Set when the list wakes.
  int index = 0;
  // The skill's level is above 0, or its purchase is under way.
  bool isUnlocked = false;
  ExpandCellData* prevCellData = nullptr;

  bool PreviousUnlocked() const { return !prevCellData || prevCellData->isUnlocked; }
};

class ExpandCell : public Component {
 public:
  Ref<Text> titleText, descriptionText, costText;
  Ref<Image> iconImg;
  Ref<Button> upgradeBtn;
  // The "done" mark.
  Ref<Object> unlockedImg;
  std::shared_ptr<const Sprite> avaliableSprite, notAvaliableSprite;
  // Paints a button available or not, in place of the two faces, when set.
  std::function<void(Button&, bool available)> paintAvailable;
  Ref<Object> clickEfx;
  // Only clicks.
  Ref<Button> unLockBtn;

  virtual void SetData(ExpandCellData& data);
  virtual void Unlocked(bool isUnlocked);
  // Whether the buy button takes a tap now.
  bool available() const { return available_; }
  ExpandCellData* data() const { return data_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void UpgradeClick() {}

  // Title, description, icon and cost from the data.
  void Redraw();
  void RefreshTexts();
  void RefreshAvailability();
  // Pays the row's cost and raises its skill in one step, so the save holds both or neither; false when the
  // coins no longer cover it.
  bool Buy();
  void PlayEffect();

  ExpandCellData* data_ = nullptr;
  Color m_DefTitleColor;
  bool started_ = false;

 private:
  Routine AvailabilityCheck();
  bool available_ = false;
};

class AreaExpandCell : public ExpandCell {
 protected:
  void UpgradeClick() override;
};

class OtherExpandCell : public ExpandCell {
 public:
  static constexpr std::array<int, 4> DiamondCost{25, 50, 100, 200};
  static constexpr std::array<int, 5> Profits{100, 125, 150, 175, 200};
  static constexpr int kMaxDiamondLevel = 4;
  static constexpr std::string_view AnalysisPrefix = "Store{}_Updrade";
  static constexpr std::string_view ProfitLK = "IncomeMulti";
  static constexpr std::string_view DesLK = "OtherBusinessUpgrade{}Desc{}";

  Ref<Button> diamondLevelUpBtn;
  Ref<Text> diamondAmountText;
  Ref<Object> diamondLevelUpIcon;
  // Its parent is the badge that shows or hides.
  Ref<Text> diamondLevelText;
  Ref<Text> diamondLevelUpDescText;

  void SetData(ExpandCellData& data) override;
  void Unlocked(bool isUnlocked) override;
  // The business's diamond level, 0 to 4; 0 while its building has not made the property.
  int diamondLevel() const;
  // "125% income" for a diamond level.
  static std::string IncomeText(int level);

 protected:
  void Start() override;
  void OnStart() override;
  void UpgradeClick() override;

 private:
  void DiamondLevelUp();
  void RefreshDiamond();

  bool diamondBound_ = false;
};

// One page's list: makes a row from the template for each configured record.
class ExpandUpgrade : public Component {
 public:
  // The row template, inactive; its copies go under `content`.
  Ref<Object> cellPrefab;
  Ref<Object> content;
  // The list's scroll view, found among the children at wake.
  Ref<ScrollRect> m_Scroller;
  std::vector<ExpandCellData> cellData;
  // Dresses a row made for a record, when set.
  std::function<void(ExpandCell&, const ExpandCellData&)> onCellMade;
  static constexpr float kCellViewSize = 200;

  int GetNumberOfCells() const { return static_cast<int>(cellData.size()); }
  float GetCellViewSize(int) const { return kCellViewSize; }
  // The row of a record, made on first need and reused afterwards.
  ExpandCell* GetCellView(int dataIndex);

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Shows the first row still to buy.
  void ScrollToNext();
  std::vector<Ref<ExpandCell>> cells_;
};

class ExpandPanel : public AnimatedPanel {
 public:
  Ref<Button> backBtn;
  Ref<Text> titleText;
  Ref<Text> introduceText;
  std::string introduceKey;
  Ref<Text> introduce1Text;
  std::string introduce1Key;
  Ref<Object> introduce0, introduce1, upgrade0, upgrade1;
  Ref<ManagmentSwitchButton> tab0, tab1;
  Ref<Object> tab0RedPoint, tab1RedPoint;
  // Runs when the closing animation is over.
  Event<> updateLevelEvent;
  int m_PageIndex = 0;

  void PageSwitch(int index);

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnAnimatedClose() override;
  // A sheet over part of the lot, not a full-screen page.
  bool fullScreen() const override { return false; }

 private:
  int redPointEventNum = 0;
  bool listening_ = false;
};

}  // namespace tarnbury
