// The cards: the main page's cards button with its red dot, the cards panel with its collection page
// (one card each, levelled by a click) and its boxes page (the advert, diamond, coin and big boxes), and
// the description panel of one card.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Animator;
class Button;
class CardInfo;
class CardPanelBoxesArea;
class Image;
class Object;
class RectTransform;
class Text;
class UiSparks;

// The pictures the template draws: a card's by its id, and the back of a card not owned.
struct CardPictures {
  SpriteHandle (*picture)(int id) = nullptr;
  SpriteHandle (*back)() = nullptr;
  SpriteHandle Of(int id) const { return picture ? picture(id) : nullptr; }
};

// The copies bar of a card: never a division by a requirement of 0.
double CardBarFill(int copies, int requirement);

class CardsPanelButtonArea : public Component {
 public:
  Ref<Button> cardsPanelButton, storePanelButton, managerPanelButton, moneyDoublePanelButton;
  int unlockRequireArea = 2;
  int unlockAreaLevel = 0;
  double nextCheckRedDot = 0;
  float redDotCheckInterval = 0.5f;
  Ref<Object> cardPanelButtonRedDot;
  // The image that the card tutorial hides while it shows its own copy of the button.
  Ref<Image> cardsPanelButtonImage;
  Color shownColor{1, 1, 1, 1};

  // Stored under "NextTimeAdBoxCouldOpen"; a time before today reads as today's midnight.
  static std::shared_ptr<DateTimePersistentProperty> nextTimeAdBoxCouldOpen();
  void CheckButtonShow();
  void OnClickedCardsPanelButton();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool listening_ = false;
};

class CardsPanelCard : public Component {
 public:
  Ref<Button> cardFront;
  Ref<Object> cardBack;
  Ref<Image> bg, topBg, bottomBg, newLabel, icon, sliderFill;
  Ref<Text> nameText, descriptionText, sliderText, unlockButtonText, levelText;
  Ref<Object> sliderArea, unlockButtonArea;
  // The level-up's show (bool "levelup") and the level-up button's beckoning.
  Ref<Animator> levelUpAnimator, unlockBtnAnimator;
  // The stars that burst as the level-up lands.
  Ref<UiSparks> levelUpStars;
  int cardId = 0;
  int colorLevel = -1, cardCount = 0, sliderMax = 0;
  CardPictures pictures;

  void Init(int id);
  void RefreshCardDisplay();
  void OnClickedCard();

 protected:
  void Start() override;

 private:
  // A level-up plays before the card shows its new level.
  bool levellingUp_ = false;
};

class CardPanelCollectionArea : public Component {
 public:
  Ref<CardsPanelCard> cardPrototype;
  Ref<Object> cardArea;
  std::vector<Ref<CardsPanelCard>> cards_;
  // Cards a row; the grid is laid out from the top left.
  int columns = 4;
  Vec2 cell{230, 330};

  void Init();
  static bool CompareCardOrder(int left, int right);
};

class CardPanelBox : public Component {
 public:
  Ref<CardPanelBoxesArea> cardPanelBoxesArea;
  int id = -1;
  Ref<Button> button;
  Ref<Text> titleText, buttonText, buttonDisableText, adsNum;
  Ref<Image> boxIcon, boxLid, buttonImage, buttonIcon, bg;
  Ref<Object> disabledButton, adsNumGo;
  Color buttonEnabled, buttonDisabled;

  void Init(int boxId, CardPanelBoxesArea& area);
  void RefreshBox();
  void CheckNow();
  void OnClickedButton();

 protected:
  void Start() override;
};

class CardPanelBoxesArea : public Component {
 public:
  static constexpr int adBox = 0, diamondBox = 1, coinBox = 2, diamondBoxBig = 3;
  Ref<CardPanelBox> boxPrototype;
  Ref<Object> boxArea;
  std::vector<Ref<CardPanelBox>> boxes;
  float adBoxCdSeconds = 900;
  int diamondBoxCost = 50, diamondBoxBigCost = 200;
  double baseCoinBoxCost = 100000, coinBoxMul = 10;
  std::vector<int> boxIds{adBox, diamondBox, diamondBoxBig};
  std::array<Color, 4> boxBgs{};
  // Box art by id: body and lid.
  SpriteHandle (*boxBody)(int kind) = nullptr;
  SpriteHandle (*boxLid)(int kind) = nullptr;
  float boxStep = 300;

  void Init();
  double CoinBoxCost() const;
  void CalculateCoinsBoxCost(int openTimes);
  std::string GetTitleText(int boxId) const;
  std::string GetButtonDesc(int boxId) const;
  bool GetButtonIconShow(int boxId) const;
  bool ShowRedDot(int boxId) const;
  std::string GetRedDotStr(int boxId) const;
  bool BoxEnable(int boxId) const;
  bool BoxCanOpen(int boxId) const;
  // True when a box opened.
  bool OnClickedBox(int boxId);
  bool OpenTimeBox();
  bool OpenDiamondBox();
  bool OpenCoinBox();
  bool OpenDiamondBoxBig();

 protected:
  void Awake() override;

 private:
  std::shared_ptr<IntPersistentProperty> coinsBoxOpenTimes_, diamondBoxOpenTimes_, diamondBoxBigOpenTimes_;
  double coinBoxCost_ = 100000;
};

class CardsPanel : public Panel {
 public:
  static constexpr std::string_view kPanelName = "CardsPanel";
  Ref<Button> cardCollectionButton, boxesButton, close;
  Ref<Image> cardCollectionButtonBg, boxesButtonBg;
  Ref<Text> cardCollectionButtonText, boxesButtonText;
  std::array<Color, 2> tabColors{};
  std::array<Color, 2> textColors{};
  Ref<CardPanelCollectionArea> cardCollectionArea;
  Ref<CardPanelBoxesArea> boxesArea;
  Ref<Object> collectionRedPoint, boxRedPoint;
  double nextCheckRedDot = 0;
  float redDotCheckInterval = 0.5f;
  static double nextCanSwitch;

  void RefreshButtonState();
  void OnClickedCardCollectionButton();
  void OnClickedBoxesButton();
  static void BlockForAWhile(double now);
  void Close() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowPage(bool collection);
  bool isClickClose_ = false;
};

class CardDesPanel : public Panel {
 public:
  static constexpr std::string_view kPanelName = "CardDesPanel";
  // The description plays its own sounds, not the panels' opening and closing ones.
  CardDesPanel() { openCloseSounds = false; }
  Ref<Image> iconImg, newIndicator, progressImg;
  Ref<Text> nameText, descriptionText, progressText, levelText;
  std::vector<Ref<Image>> m_ColorGradeFront, m_ColorGradeBack;
  Ref<Button> closeButton;
  CardPictures pictures;
  std::pair<float, float> m_ProgreeRange{0, 0};

  void Setup(const CardInfo& info);
  void Close() override;
  // The bar's fill over 0.6 s from the count less one copy to the count, and one more copy of the card.
  void PlayProgreeAnimate();
  // Fills the bar from `from` to `to` over `duration` seconds, from the next frame on.
  void ProgreeAnimate(float from, float to, float duration);
  float progress() const;
  void SetProgress(float fill);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool isClickClose_ = false;
  int cardId_ = 0;
  float from_ = 0, to_ = 0, duration_ = 0, left_ = 0;
  bool waitFrame_ = false;
};

}  // namespace tarnbury
