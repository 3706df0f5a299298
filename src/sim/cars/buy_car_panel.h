// The purchase dialog of the car waiting at the buy point: buy it at the shown price, or haggle it down
// step by step, each step risking the car, to the one-coin offer at the end.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "sim/cars/bargain_rules.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Animator;
class Button;
class Car;
class Image;
class RawImage;
class Text;
class TweenShake;
class TypewriterEffect;
class Object;
class UiSparks;
struct Material;
struct Sprite;

class BuyCarPanel : public Panel {
 public:
  static constexpr const char* kPanelName = "BuyCarPanel";
  static constexpr float kCountTime = 10;

  // The car under negotiation, as the tap router hands it over: what the dialog reads and the two ways it
  // can end for the car.
  struct Deal {
    int carId = 0;
    // The buy price; the dialog reads it once per opening.
    double buyPrice = 0;
    // The car takes a free space of its area and drives in; false when there is none.
    std::function<bool()> moveIn;
    // The car drives away.
    std::function<void()> moveOut;
    // Where money labels and the mood bubble appear.
    Ref<Object> follow;
    // Remembered by the tutorial as the car bought last.
    Ref<Car> car;
  };

  // What a closed dialog did, for the driver and tests.
  enum class Outcome { Open, Bought, BoughtForOne, Failed, Closed, NoSpace };

  // Widgets set on the template.
  Ref<Button> buyButton, discountButton, discountBunyButton, closeButton, failButton, juestOneButton;
  Ref<Text> nameText, yearText, mileageText, maxText, priceText, prePrice, discountText, dialogText,
      failPriceText, bunnyCountText;
  Ref<RawImage> carIcon;
  Ref<Image> countdownFill;
  Ref<Object> failPriceGroup, justOneGo;
  // Shown on the stage while the car has no picture of its own.
  Ref<Object> carSilhouette;
  // The price's zoom at each step ("Zoom1"); its clips' lengths time the price change.
  Ref<Animator> discountAnimator;
  // The seller's speech: its bubble, normal (0) and after a failure (1), and the writer of its lines.
  Ref<Image> dialogBg;
  std::array<std::shared_ptr<const Sprite>, 2> dialogBgs;
  Ref<TypewriterEffect> typewriterEffect;
  // The haggle button's face at each step.
  Ref<Image> discountImage;
  std::array<std::shared_ptr<const Sprite>, BargainRules::kSteps> discountColor;
  // Sparks over the haggle button at every tap.
  Ref<UiSparks> touchParticle;
  // While the bunny girl's buff runs: the haggle button's shine, and the one-coin button's and seal's looks.
  std::shared_ptr<Material> highlightMaterial;
  Ref<Image> juestOneImage, sealImage;
  std::shared_ptr<const Sprite> juestOneBuffSprite, sealBuffSprite;

  // Set by the tap router right after opening.
  void SetDeal(Deal deal);
  const Deal& deal() const { return deal_; }

  int discountIndex() const { return discountIndex_; }
  double price() const { return price_; }
  double prePriceNum() const { return prePriceNum_; }
  float countTime() const { return countTime_; }
  bool isGuide() const { return isGuide_; }
  bool failed() const { return failed_; }
  bool atOneCoin() const { return atOneCoin_; }
  Outcome outcome() const { return outcome_; }
  bool canMaintain() const;

  // One haggling step with a roll in [1, 100]; the button draws the roll itself.
  void ClickDiscount();
  void ClickDiscountWithRoll(double r);
  void Buy();
  void BuyForOne();
  void GiveUp();     // the fail button
  void CloseDeal();  // the close button
  // The back key: like the close button, so it too keeps the tutorial's car.
  void Cancel() override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void Init();
  void Discount();
  void JustOne();
  void DiscountFail();
  void ShowDialog();
  // The seller's line, typed out when the dialog has a writer.
  void Write(std::string line);
  void ShowPrice(double value);
  void InitDiscountAnimationDuration();
  void PlayDiscountAnimation();
  void SendAway(const std::string& analyticsValue, Outcome outcome);
  void RecordPurchase(double paid);
  bool MoveIn();
  void Finish(Outcome outcome);

  Deal deal_;
  int discountIndex_ = 0;
  double price_ = 400;
  double prePriceNum_ = 0;
  float countTime_ = kCountTime;
  bool isGuide_ = false;
  bool failed_ = false;
  bool atOneCoin_ = false;
  bool initialised_ = false;
  bool started_ = false;
  bool hasDeal_ = false;
  int m_CurCarMaintainCount = 0;
  Outcome outcome_ = Outcome::Open;
  float m_DiscountAnimationDuration = 0.5f;
  // The previous price hides while the price zooms, and comes back this far into the zoom.
  double prePriceHiddenAt_ = -1;
  // Shared by every dialog: the first one registers them, later ones find them.
  std::shared_ptr<ObservableProperty<int>> discountThirdCount_;
  std::shared_ptr<ObservableProperty<bool>> isdiscountThird_;
};

}  // namespace tarnbury
