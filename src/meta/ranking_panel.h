// The leaderboard panel: the current league with the player among its rivals, the climb past newly
// overtaken rivals with the diamonds counting up, the single and triple claims, and the slide to the next
// league once a league is done.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Animator;
class Button;
class Image;
class Object;
class UiSparks;
class RankingPanel;
class RankingPanelRecordController;
class RankingPanelScrollAnim;
class RectTransform;
class Text;
struct Sprite;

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
  Ref<RankingPanelScrollAnim> rankingPanelScrollAnim;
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
  float contentFrom_ = 0, contentTo_ = 0;
};

// The player's label that rides up over the rows during a climb, swelling as it goes, and the burst of
// stars when it reaches the top of the league.
class RankingPanelScrollAnim : public Component {
 public:
  Ref<RectTransform> userLabelInAnim;
  // Shown while the label climbs; its glow runs up the label over and over.
  Ref<Object> scrollAnim;
  Ref<RectTransform> scrollAnimImg;
  Ref<UiSparks> par;
  float glowPeriod = 1;
  float pulseScale = 1.1f;

  // Moves the label from `start` to `end` (places in its parent) over `duration` seconds of real time.
  void ShowAnimLabelAndScroll(Vec2 start, Vec2 end, float duration, bool showParticle);
  bool running() const { return end_ >= 0; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Vec2 from_{0}, to_{0};
  double start_ = 0, end_ = -1, glowStart_ = 0;
  bool showParticle_ = false;
};

// The league's title over the list: its name and its own badge.
class RankingPanelTitle : public Component {
 public:
  Ref<Text> titleText;
  Ref<Image> titleImg;
  // One badge a league, the first for league 1.
  std::vector<std::shared_ptr<const Sprite>> titleSpr;
  int tableId = 0;

  void Init(int id);
  void ReInit();

 protected:
  void Start() override;
};

// The change of league after a claim that ends one: a copy of the old title and list slides out to the
// left and is destroyed, while the real ones, refilled for the new league, slide in from the right.
class RankingPanelMultiTableController : public Component {
 public:
  Ref<RankingPanelTitle> currentRankingPanelTitle;
  Ref<RankingPanelRecordController> currentRankingScrollView;
  // Anchored places of the title and of the list's view: in the middle, gone out, coming in.
  Vec2 titlePos{0}, titlePosOut{0}, titlePosIn{0};
  Vec2 scrollviewPos{0}, scrollviewPosOut{0}, scrollviewPosIn{0};
  float animDuration = 0.5f;

  void CreateAndMoveFakeTableFromCenterToOutPosAndDestroyIt();
  void RefreshCurrentTableAndMoveItFromInToCenterPos();
  // The copies still sliding out.
  const std::vector<Ref<Object>>& fakes() const { return fakes_; }

 private:
  std::vector<Ref<Object>> fakes_;
};

class RankingPanel : public Panel {
 public:
  static constexpr std::string_view kPanelName = "RankingPanel";
  Ref<Button> closeButton, getButton, adGetButton;
  Ref<Object> buttonArea;
  double totalCoins = 0;
  int willGainDiamond = 0;
  Ref<Text> topDesc, bottomDesc;
  Ref<Object> diamondLabel;
  Ref<Text> diamondText;
  Ref<RankingPanelRecordController> records;
  Ref<RankingPanelMultiTableController> rankingPanelMultiTableController;
  // Plays "Close" as the panel is closed.
  Ref<Animator> anim;
  // Real seconds between the tap on close and the panel going, whatever the game's time scale.
  float closeDelay = 0.5f;

  void InitData();
  void RefreshDesc();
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
};

}  // namespace tarnbury
