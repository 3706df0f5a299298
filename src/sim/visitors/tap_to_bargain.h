// The special car's bargaining game: a few seconds of tapping push the price down a bar towards a drawn
// minimum while it creeps back towards the full price; when time is up or the bar reaches an end the price
// is fixed, and the player may buy the car at it or send it away.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/properties/persistent_property.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Image;
class ParticleSystem;
class RawImage;
class Text;
class TypewriterEffect;

// The game's bar: a fill from the minimum (0) to the full price (1), with a marker at the current value.
class TapToBargainProgress : public Component {
 public:
  Ref<Image> m_ProgressImg;
  Ref<Object> m_IndicatorImg;
  Ref<Text> m_MinText, m_MaxText, m_CurPriceText;
  // The width of the fill, across which the marker travels.
  float m_ProgressImgW = 0;

  float progress() const;
  void SetProgress(float value);
  void Setup(float value, const std::string& min, const std::string& max);
  void Init();
  void IndicatorUpdate();
  void ShowCurPrice(const std::string& text);

 private:
  float value_ = 0;
};

// The seconds left, counted down once a second.
class TapToBargainCountdown : public Component {
 public:
  Ref<Text> m_CountdownText;
  float m_Time = 0;

  void Enable(bool shown);
  void Show(float seconds);
  void CountdownUpdate(float seconds);

 protected:
  void Awake() override;

 private:
  void Tick();
  TimerHandle tick_;
};

class TapToBargainPanel : public Panel {
 public:
  static constexpr std::string_view kPanelName = "TapToBargainPanel";
  static constexpr float kBuyButtonDelay = 1;

  int carId = 0;
  double m_OriginalPrice = 0;
  double m_MinPrice = 0;
  double m_FinalPrice = 0;
  float m_GameDuration = 3;
  bool m_IsStart = false;
  // The minimum is this share of the full price, in percent: one of 10, 15, ..., 50.
  int m_DiscountMin = 10;
  int m_DiscountMax = 50;
  int m_Setp = 5;
  float m_OriginalProgress = 0.5f;
  float m_IncressProgressPerTap = 0.03f;
  float m_AutoDecreaseProgress = 0;
  std::string m_DollorPrefix = "${0}";

  // The seller's lines, each a "|"-separated list of variants.
  std::string startDialogKey = "TapBargainStart";
  std::string moreThan50DialogKey = "TapBargainMoreThan50";
  std::string lessThan50DialogKey = "TapBargainLessThan50";
  std::string minDialogKey = "TapBargainMin";
  std::string maxDialogKey = "TapBargainMax";

  // Widgets set on the template.
  Ref<Button> tapButton, buyButton, closeButton;
  Ref<Text> tapText, carNameText, priceText, dialogText;
  Ref<RawImage> carIcon;
  Ref<Object> guideAnimate, dialog;
  Ref<ParticleSystem> clickParticle;
  Ref<TypewriterEffect> typewriter;
  Ref<TapToBargainCountdown> countdown;
  Ref<TapToBargainProgress> m_Progress;

  // Called by the tap router right after opening.
  void Setup(int car, float gameDuration);
  void TapBtnClick();
  void BuyBtnClick();
  // The close button: the special car drives off and nothing is paid.
  void CloseAction();
  void Cancel() override;
  void GameOver();
  void ProgressUpdate(float delta);
  double GetFinalPrice() const;
  float GetRandomDiscount() const;
  void InitCarInfo(int car);
  void ClickAnimate(Button& button);
  static float GetDecreaseProgressPerSec(float) { return 0.1f; }
  // A tester's field: the game length as typed.
  void InputTestGameDuration(std::string_view value);

  // The localized text of `key`, split at "|".
  static std::vector<std::string> LoadDialogStr(std::string_view key);
  static std::string GetRandomDialog(const std::vector<std::string>& variants);
  static std::string GetRandomDialog(const std::vector<std::string>& variants, const std::string& argument);
  static std::string StringFormat(std::string_view text, const std::string& argument);
  // The float comparison the game's ends are judged by: within a millionth of the larger value.
  static bool Approximately(float a, float b);

  std::string Dollars(double value) const;
  bool over() const { return over_; }
  bool bought() const { return bought_; }
  BoolPersistentProperty* isFirstBargain() const { return m_IsFirstBargain.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowDialogLine(const std::string& line);
  void Show(Object* object, bool shown);

  std::shared_ptr<BoolPersistentProperty> m_IsFirstBargain;
  TimerHandle m_GameTimer;
  TimerHandle buyButtonTimer_;
  bool over_ = false;
  bool bought_ = false;
};

}  // namespace tarnbury
