// The area panel: one page per area with its level, stage progress, information lines, sale bonus and
// serving rate, the stage's car turning on a stand, the four upgrade rows and the renovation row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/properties/typed_properties.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Animator;
class Button;
class Image;
class Object;
class RebuildItemLabel;
class Text;
class UpgradeItemLabel;
class UiModel;

// The render layer the area panel's car model stands on, out of the lot camera's sight.
inline constexpr int kPanelModelLayer = 12;

// One information line of a page: a name, an icon and a value read from a skill's table.
class InfoAreaTextLine : public Component {
 public:
  Ref<Text> nameText;
  Ref<Image> icon;
  Ref<Text> valueText;
  // A composite format with two arguments: the value now and at the maximum level.
  std::string formater;
  std::string valueStr;
  // The price range of the area's models instead of a skill's value.
  bool isFloorPrice = false;
  int carTypeId = 1;

  // The icon is the layout's.
  void Init(int carTypeId, const std::string& nameKey, const std::string& valueStr,
            const std::string& formater, bool isFloorPrice);
  void Show();

 protected:
  void Start() override;
};

// The stage progress bar with the level the next stage needs.
class InfoAreaSliderLine : public Component {
 public:
  Ref<Image> fill;
  Ref<Text> requireLevel;
  Ref<Object> particle;
  Ref<Object> left;
  Ref<Object> right;
  float startTime = 0;

  void SetFillAndShowParticle(float rate, double levelRequire);

 protected:
  void Start() override;
};

class ZonePanelCenter : public Component {
 public:
  static constexpr int kUpgradeRows = 4;
  static constexpr int kInfoLines = 4;

  Ref<Text> levelText;
  Ref<Object> infoArea;
  Ref<InfoAreaTextLine> infoAreaTextLine;
  int infoAreaTextLineCount = kInfoLines;
  Ref<InfoAreaSliderLine> infoAreaSliderLine;
  std::vector<Ref<InfoAreaTextLine>> infoAreaTextLines;
  std::vector<std::string> infoTextLineNames, infoTextValueStrBase, infoTextValueFormater;
  // Per upgrade row: its title key.
  std::vector<std::string> locationKey;
  Ref<Button> collectionPanelButton;
  Ref<Object> center;
  int upgradeItemLabelCount = kUpgradeRows;
  Ref<UpgradeItemLabel> upgradeItemLabel;
  std::vector<Ref<UpgradeItemLabel>> upgradeItemLabels;
  Ref<RebuildItemLabel> rebuildItemLabel;
  // Per upgrade row, in the order StaffValue, StaffSpeed, StaffCount, ParkingSpacePrice.
  std::vector<std::string> upgradeItemKeys;
  std::vector<bool> upgradeItemShowSlider;
  Ref<Text> totalValueTextNum;
  Ref<Text> totaServerTextNum;
  int id = 1;
  Vec3 carPos{6, -517, 40};
  Ref<Object> carPar;
  Ref<Object> carPreGo;
  // Where the turning model is shown in the page.
  Ref<UiModel> carView;

  void Init(int id);
  // Shows the car of a stage on the stand.
  void SetIcon(int stage);
  void RefreshTotalValue();
  void RefreshStage(int stage);
  void RefreshServeRate();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

class ZonePanel : public Panel {
 public:
  static constexpr const char* kPanelName = "ZonePanel";
  static constexpr float kCloseSeconds = 0.3f;

  Ref<Text> topTitle;
  Ref<ZonePanelCenter> zonePanelCenter;
  std::vector<Ref<ZonePanelCenter>> zonePanelCenters;
  std::vector<std::string> titleKeys;
  Ref<Object> bottomArea;
  Ref<Button> leftSwitchButton, rightSwitchButton;
  Ref<Text> bottomTitle;
  Ref<Button> backButton;
  Ref<Animator> uiAnimator;
  int currentCenterId = 0;
  Ref<Image> flag;
  // Entry k shows for renovation value k + 1.
  std::vector<std::string> flagSprites;
  bool isClickClose = false;
  // What shrinks away while the panel closes.
  Ref<Object> closeTarget;
  // Shows a named picture on an image; the layout knows the pictures.
  std::function<void(Image&, const std::string&)> setSprite;

  // Shows page id (0-based). The tap router calls it right after opening.
  void SwitchTo(int id);
  void Close() override;

 protected:
  void Start() override;
};

}  // namespace tarnbury
