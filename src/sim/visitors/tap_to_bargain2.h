// The other form of the special car's bargaining game: an indicator swings to and fro over a curved or a
// straight bar, and a single tap stops it on the price. The lot opens the first form; this one stands ready.
#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Image;
class RawImage;
class Text;
class TypewriterEffect;

// A bar bent into an arc: the value turns the fill and the indicator from `maxAngle` (0) to upright (1).
class CurvyProgress : public Component {
 public:
  float maxAngle = 67;
  Ref<Object> fill, indicator;
  Ref<Text> leftText, rightText, indicatorText;

  float progress() const { return progress_; }
  void SetProgress(float value);
  void Setup(const std::string& left, const std::string& right, float value);
  void SetIndicatorText(const std::string& text);

 private:
  float progress_ = 0;
};

// The straight bar with the same sweep, reporting every change of its value.
class TapToBargain2Progress : public Component {
 public:
  float speed = 10;
  float speedFactor = 1;
  int m_Control = 1;
  Ref<Image> m_ProgressImg;
  Ref<Object> m_IndicatorImg;
  Ref<Text> m_MinText, m_MaxText, m_CurPriceText;
  float m_ProgressImgW = 0;
  Event<float> onProgressChanged;

  float progress() const { return progress_; }
  void SetProgress(float value);
  void Setup(float value, int direction, const std::string& min, const std::string& max);
  void Stop() { m_Control = 0; }
  void Resume() { m_Control = 1; }
  void ShowCurPrice(const std::string& text);

 protected:
  void Update() override;

 private:
  float progress_ = 0;
  int direction_ = 1;
};

class TapToBargain2Panel : public Panel {
 public:
  static constexpr float kDialogSeconds = 2;
  static constexpr float kLowEnd = 0.05f, kHighEnd = 0.95f;

  float speed = 10;
  float speedFactor = 1;
  float progressRandomMin = 0.25f, progressRandomMax = 0.75f;
  int m_DiscountMin = 10;
  int m_DiscountMax = 50;
  int m_Setp = 5;
  std::string m_DollorPrefix = "${0}";
  int m_Control = 1;
  std::vector<std::string> dialogLocalKeys{"TapBargainStart"};
  std::string moreThan50DialogKey = "TapBargainMoreThan50";
  std::string lessThan50DialogKey = "TapBargainLessThan50";
  std::string minDialogKey = "TapBargainMin";
  std::string maxDialogKey = "TapBargainMax";

  Ref<Button> tapButton, buyButton, closeButton;
  Ref<Text> tapText, carNameText, priceText, dialogText;
  Ref<RawImage> carIcon;
  Ref<Image> buyFace;
  Ref<TypewriterEffect> typewriter;
  Ref<CurvyProgress> curvyProgress;
  // The buy button's faces: payable, and not.
  Color btnOn{0.3f, 0.76f, 0.35f, 1}, btnOff{0.71f, 0.72f, 0.76f, 1};

  int carId = 0;
  double originalPrice() const { return originalPrice_; }
  double minPrice() const { return minPrice_; }
  double finalPrice() const { return finalPrice_; }
  bool over() const { return over_; }

  // A negative start draws one in the random range and a direction at even odds.
  void Setup(int car, float startProgress);
  void Pause() { m_Control = 0; }
  void Resume() { m_Control = 1; }
  void TapBtnClick();
  void BuyBtnClick();
  void Stop();
  void StopShowDialog();
  double GetFinalPrice() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowRandomDialog();
  void RefreshBuyButton();
  std::string Dollars(double value) const;

  std::vector<std::string> dialogs_;
  double originalPrice_ = 0, minPrice_ = 0, finalPrice_ = 0;
  float value_ = 0.5f;
  int direction_ = 1;
  bool running_ = false;
  bool over_ = false;
  TimerHandle dialogTimer_;
};

}  // namespace tarnbury
