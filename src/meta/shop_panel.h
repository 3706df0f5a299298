// The shop: two coin packs sized by the lot's income and bought with diamonds, the free diamonds of the
// day, the five-step row whose fifth step pays a pile of diamonds, and the dialog that a shortfall of
// diamonds opens anywhere in the game.
#pragma once

#include <array>
#include <string_view>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Image;
class Object;
class Text;

class ShopPanel : public Panel {
 public:
  static constexpr std::string_view kPanelName = "ShopPanel";
  Ref<Button> backButton;
  void Close() override;

 protected:
  void Start() override;

 private:
  bool isClickClose_ = false;
};

enum class ShopType { Diamond = 0, Coin = 1 };

// A coin pack: its diamond price, the coins it pays in minutes of income, and its buy button.
class ShopItem : public Component {
 public:
  ShopType shopType = ShopType::Coin;
  Ref<Text> price, title, coinNum;
  Ref<Button> buyButton;
  std::array<int, 2> diamonPrice{100, 500};
  std::array<int, 2> diamontoCoinNum{15, 90};
  // 7 or 8.
  int id = 7;
  Color affordableFace, grayFace;

  void ShowBuyButton(double value);
  void ClickButton();
  int Price() const;
  // The coins the pack pays now.
  double Coins() const;

 protected:
  void Start() override;
};

// Free diamonds, five claims a day.
class FreeDiamonItem : public Component {
 public:
  static constexpr int kDiamonds = 30;
  Ref<Text> freeNum;
  Ref<Button> watchButton;

  void OnTap();
  void ShowLeft(int left);

 protected:
  void Start() override;
};

// Five taps a day; the fifth pays the pile.
class FreeDiamonItem2 : public Component {
 public:
  static constexpr int kSteps = 5;
  static constexpr int kDiamonds = 300;
  Ref<Text> freeNum, watchText;
  Ref<Button> watchButton;
  Ref<Image> watchButtonFace;
  std::array<Ref<Image>, kSteps> dots;
  Color grayDot, greenDot, grayButton, greenButton;

  void InitDots();
  void WatchComplete();
  void OnTap();

 protected:
  void Start() override;
};

class DiamondNotEnoughPanel : public Panel {
 public:
  static constexpr std::string_view kPanelName = "DiamondNotEnoughPanel";
  // The cross says no, as the plain answer does.
  Ref<Button> yesButton, noButton, closeButton;
  void OnClickedYesButton();
  void OnClickedNoButton();

 protected:
  void Start() override;
  void OnOpen() override;

 private:
  bool answered_ = false;
};

}  // namespace tarnbury
