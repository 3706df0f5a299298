// The leaderboard panel: the current league with the player among its rivals, the climb past newly
// overtaken rivals with the diamonds counting up, the single and triple claims, and the slide to the next
// league once a league is done.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Image;
class Object;
class RankingPanel;
class RankingPanelRecordController;
class RectTransform;
class Text;

// One row: a rank (an icon for the top ranks), a flag, a name and the assets.
class RankingPanelRecord : public Component {
 public:
  Ref<Object> rankImg;
  Ref<Image> rankIcon;
  Ref<Text> rankNum;
  std::array<Ref<Image>, 3> flagStripes;
  Ref<Text> nameText, coinText;
  Ref<Image> bg, coinBg;
  int arrayId = 0;
  Ref<RankingPanelRecordController> rankingPanelRecordController;

  void RefreshDisplay();
  void SetAsUserData();
  void SetByRecord(int position);
  void SetFlag(int country);
};

class RankingPanelRecordController : public Component {
 public:
  Ref<RankingPanelRecord> userRecord;
  Ref<RectTransform> listRecordArea;
  std::vector<Ref<RankingPanelRecord>> arrayRecords;
  Ref<RankingPanel> rankingPanel;
  // The moving label of the player during the climb.
  Ref<RectTransform> userLabelInAnim;
  double showAnimTime = 0;
  float panelOutAnimDuration = 1.0f;
  int userCurrentShow = 0;
  // Top ranks with an icon of their own.
  int rankIcons = 3;
  std::array<Color, 3> rankColors{};
  Color npcBg, userBg, npcCoinBg, userCoinBg;
  double cachedUserTotalCoin = 0;
  float perLineDuration = 0.5f;
  float maxLine = 6;
  float viewHigh = 800, cellHigh = 125, cellInterval = 10;

  void LoadRecordList();
  void ReInit();
  void RefreshRecordArray();
  void RefreshRecordArrayAnim();
  void ShowRankingAnim(int willBe);
  void ShowDiamondNumAnim(int willBe);
  void ReOrderRecordArray(double totalCoin);
  int GetOrderNum(int arrayId) const;
  int GetListNodeId(int arrayId) const;
  void ScrollTo(int arrayId, int arrayLen);
  // How long a climb of `willBe` rows takes; 0 when the player does not climb.
  float GetAnimDuration(int willBe) const;
  bool climbing() const { return climbEnd_ > 0; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // The anchored place of row `arrayId` inside the list.
  float RowY(int arrayId) const;
  double climbStart_ = 0, climbEnd_ = 0;
  float labelFrom_ = 0, labelTo_ = 0, contentFrom_ = 0, contentTo_ = 0;
};

class RankingPanel : public Panel {
 public:
  static constexpr std::string_view kPanelName = "RankingPanel";
  Ref<Button> closeButton, getButton, adGetButton;
  Ref<Object> buttonArea;
  double totalCoins = 0;
  int willGainDiamond = 0;
  Ref<Text> topDesc, bottomDesc, titleText;
  Ref<Object> diamondLabel;
  Ref<Text> diamondText;
  Ref<RankingPanelRecordController> records;
  float closeDelay = 0.5f;
  float animDuration = 0.5f;

  void InitData();
  void RefreshDesc();
  void RefreshTitle();
  void ShowDiamondLabelAndGetButton(int show);
  // Counts the diamonds up to `value` over `duration`, then shows the claim buttons.
  void ShowDiamondAnim(int value, float duration);
  void OnClickedClose();
  void OnClickedGetButton();
  void OnClickedAdGetButton();
  void GetRewardAndGoOvertake(double coins, int mul);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool closing_ = false;
  int countTo_ = 0;
  double countStart_ = 0, countEnd_ = -1;
  // The new league slides in from the right after a league is done.
  double slideStart_ = -1;
};

}  // namespace tarnbury
