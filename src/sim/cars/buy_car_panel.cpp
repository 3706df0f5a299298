/*
 * Runs one negotiation from the arrival of the deal to a single outcome. Init fills the widgets
 * once both Start and SetDeal have happened, in either order. Each haggling click then raises
 * discountIndex_, sets failed_ or sets atOneCoin_, and these two flags together with outcome_
 * decide which button actions still work. Purchases, refusals and timeouts all end in Finish,
 * which stores the outcome and closes the panel. The failure table and the two stored counters
 * outlive the dialog, so one negotiation changes the odds of later ones.
 */
#include "sim/cars/buy_car_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/collection_manager.h"
#include "meta/quest_record_manager.h"
#include "services/analytics/zor_analytics.h"
#include "shell/audio_manager.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data_manager.h"
#include "shell/localization.h"
#include "tutorial/guide_state_manager.h"
#include "ui/indicators/emoticon_controller.h"
#include "ui/indicators/money_indicator.h"
#include "ui/widgets/digit.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/ui_sparks.h"
#include "util/timing/zor_timing.h"
#include "util/tween/component_tweens.h"
#include "util/zor_random.h"

namespace tarnbury {

namespace {

constexpr const char* kDiscountThirdCount = "discountThirdCount";
constexpr const char* kIsDiscountThird = "isdiscountThird";
constexpr int kMinMileage = 100;
constexpr int kMaxMileage = 1999;
// An index into BargainRules::kDiscount, where 2 is the 40 percent step.
constexpr int kThirdStep = 2;
constexpr int kThirdCountResetAt = 3;
constexpr float kPriceTextDelayShare = 0.6f;
constexpr float kPrePriceBackShare = 0.7f;
constexpr int kShakeStep = 3;
// The click feedback of the haggle button: squashed, then back.
constexpr float kClickSmallScale = 0.85f, kClickBiggerScale = 1, kClickNormalScale = 1;
constexpr float kClickStepTime = 0.07f;
// How fast the highlight's shine crosses the haggle button, in passes a second.
constexpr double kShinePasses = 0.6;
constexpr float kStampDelay = 0.5f;
constexpr int kBunnyGirlPerAdvert = 10;
constexpr int kCarMoodGroup = 4;
constexpr float kCarMoodSeconds = 5;
constexpr Color kFailColour{1, 0, 0, 1};
// The ink of the interface, which the dialog returns to after a failure's red.
constexpr Color kDialogColour{0x2D / 255.f, 0x31 / 255.f, 0x42 / 255.f, 1};

std::string Dollars(double value) { return "$" + Digit::Format(value); }

// One "|"-separated variant of a localized text, chosen uniformly.
std::string PickVariant(std::string_view key) {
  // A text without a bar gives one part, so there is always something to draw from; "a|b" gives
  // "a" or "b", each half the time.
  const std::string all = Localization::GetText(key);
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = all.find('|', start);
    parts.push_back(all.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts[static_cast<std::size_t>(ZorRandom::generator().Range(0, static_cast<int>(parts.size())))];
}

void Play(std::string_view sound) {
  if (!AudioManager::HaveBeenDestroyedOrHaveNotInstantiated()) AudioManager::instance()->PlaySound(sound);
}

void Show(Selectable* widget, bool shown) {
  if (widget) widget->object().SetActive(shown);
}
void Show(Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

GuideStateManager* Guide() {
  return GuideStateManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr
                                                                     : GuideStateManager::instance();
}

GameDataManager* GameData() { return GameDataManager::instance(); }

// Without a guide manager the answer is false, which makes the dialog behave as the tutorial one:
// every roll succeeds, there is no countdown, and it cannot be closed while the car can still be
// bought.
bool PassedCarBoughtDialog() {
  GuideStateManager* guide = Guide();
  return guide && guide->guideHavePassCarBoughtDialog().Value();
}

bool PassedHiredAgentDialog() {
  GuideStateManager* guide = Guide();
  return guide && guide->guideHavePassHiredAgentDialog().Value();
}

bool BunnyGirlRunning() {
  GameDataManager* data = GameData();
  return data && data->isRunningbunnyGirlAds && data->isRunningbunnyGirlAds->Value();
}

// Takes the getter as a member pointer, so a caller can name a counter without first checking that
// the manager exists.
void CountQuest(IntPersistentProperty& (TarnburyIdleQuestRecordManager::*counter)() const) {
  if (TarnburyIdleQuestRecordManager::HaveBeenDestroyedOrHaveNotInstantiated()) return;
  IntPersistentProperty& value = (TarnburyIdleQuestRecordManager::instance()->*counter)();
  value.SetValue(value.Value() + 1);
}

}  // namespace

void BuyCarPanel::Awake() {
  Panel::Awake();
  // Haggling and the one-coin end use both properties without a null test, so they must be set
  // here, before any button can be wired.
  discountThirdCount_ = ObservableProperty<int>::GetGlobal(kDiscountThirdCount);
  if (!discountThirdCount_) {
    discountThirdCount_ = MakeProperty<IntPersistentProperty>(std::string(kDiscountThirdCount), 0, true);
  }
  isdiscountThird_ = ObservableProperty<bool>::GetGlobal(kIsDiscountThird);
  if (!isdiscountThird_) {
    isdiscountThird_ = MakeProperty<BoolPersistentProperty>(std::string(kIsDiscountThird), false, true);
  }
}

void BuyCarPanel::Start() {
  // Fixed for the life of this dialog, while the roll context in ClickDiscountWithRoll asks for
  // the flag again at every click.
  isGuide_ = !PassedCarBoughtDialog();
  if (mileageText) {
    // The upper bound of an integer Range is excluded, hence the + 1 that lets 1999 come up.
    mileageText->SetText(std::to_string(ZorRandom::generator().Range(kMinMileage, kMaxMileage + 1)) + "KM");
  }
  // Buttons the template lacks are skipped, so a template may leave some out.
  auto wire = [this](Ref<Button>& button, void (BuyCarPanel::*action)()) {
    if (Button* live = button.TryGet()) live->onClick.Subscribe(this, [this, action] { (this->*action)(); });
  };
  wire(closeButton, &BuyCarPanel::CloseDeal);
  wire(buyButton, &BuyCarPanel::Buy);
  wire(discountButton, &BuyCarPanel::ClickDiscount);
  wire(discountBunyButton, &BuyCarPanel::ClickDiscount);
  wire(failButton, &BuyCarPanel::GiveUp);
  wire(juestOneButton, &BuyCarPanel::BuyForOne);
  started_ = true;
  // A deal handed over before Start has only been stored until now; one that comes later starts
  // Init from SetDeal.
  if (hasDeal_) Init();
}

void BuyCarPanel::SetDeal(Deal deal) {
  deal_ = std::move(deal);
  hasDeal_ = true;
  if (started_) Init();
}

bool BuyCarPanel::canMaintain() const {
  GameDataManager* data = GameData();
  const int most = data ? data->GetMaxCarMaintainCount() : 0;
  return m_CurCarMaintainCount < most;
}

void BuyCarPanel::ShowPrice(double value) {
  if (priceText) priceText->SetText(Dollars(value));
}

// Sums the zoom's clips into the duration that times both price labels. Without an animator or
// controller the field keeps its default of 0.5 seconds.
void BuyCarPanel::InitDiscountAnimationDuration() {
  if (Animator* animator = discountAnimator.TryGet(); animator && animator->hasController())
    m_DiscountAnimationDuration = animator->totalClipLength();
}

void BuyCarPanel::PlayDiscountAnimation() {
  // The button squashes under the finger and springs back.
  if (Button* button = discountButton.TryGet()) {
    Object& face = button->object();
    Tweens& tweens = engine().Service<Tweens>();
    Sequence squash = tweens.NewSequence();
    squash.Append(tweens.Scale(face, kClickSmallScale, kClickStepTime))
        .Append(tweens.Scale(face, kClickBiggerScale, kClickStepTime))
        .Append(tweens.Scale(face, kClickNormalScale, kClickStepTime));
    squash.SetOwner(face);
  }
  if (Animator* animator = discountAnimator.TryGet()) animator->SetTrigger("Zoom1");
  if (prePrice) prePrice->object().SetActive(false);
  // Starts the clock that Update reads; a negative value means that no hidden price is waiting to
  // return.
  prePriceHiddenAt_ = engine().time().time;
}

void BuyCarPanel::Update() {
  // With a duration of 0.5 seconds the previous price returns after 0.35, shortly after the new
  // price text has appeared at 0.3 (kPriceTextDelayShare).
  if (prePriceHiddenAt_ >= 0 &&
      engine().time().time - prePriceHiddenAt_ > kPrePriceBackShare * m_DiscountAnimationDuration) {
    prePriceHiddenAt_ = -1;
    if (prePrice) prePrice->object().SetActive(true);
  }
  if (highlightMaterial && BunnyGirlRunning()) {
    // The fraction of a pass, from 0 up to 1: after 2 seconds 1.2 passes give 0.2. Unscaled time
    // keeps the shine moving when the game's time is slowed or stopped.
    const double pass = std::fmod(engine().time().unscaledTime * kShinePasses, 1.0);
    highlightMaterial->properties.SetFloat("_Shine", static_cast<float>(pass));
  }
}

// Fills the dialog once. A later SetDeal replaces deal_ but leaves the widgets and price_ as they
// are.
void BuyCarPanel::Init() {
  if (initialised_) return;
  initialised_ = true;
  InitDiscountAnimationDuration();
  CarPrefabManager* catalog = CarPrefabManager::instance();
  std::shared_ptr<const Texture> icon = catalog ? catalog->GetCarIcon(deal_.carId) : nullptr;
  if (carIcon) {
    // A blank card is worse than none: without its picture the stage stays empty.
    carIcon->SetEnabled(icon != nullptr);
    if (icon) carIcon->SetTexture(icon);
  }
  // The opposite of the icon's condition, so the stage shows either the picture or the silhouette.
  // A missing catalog counts as a missing picture.
  if (carSilhouette) carSilhouette->SetActive(icon == nullptr);
  if (catalog) {
    if (yearText) yearText->SetText("Y" + std::to_string(catalog->GetCarYear(deal_.carId)));
    if (nameText) nameText->SetText(catalog->GetCarName(deal_.carId));
    if (maxText) maxText->SetText(Dollars(catalog->GetCarPrice(deal_.carId)));
  }
  price_ = BargainRules::PriceAt(deal_.buyPrice, discountIndex_);
  ShowPrice(price_);
  if (discountText) discountText->SetText(Localization::GetText("Discount"));
  if (prePrice) prePrice->SetText(Dollars(deal_.buyPrice));
  // Holds the last price offered: Discount shows it as the previous price, and DiscountFail shows
  // it as the price that was lost.
  prePriceNum_ = price_;
  if (dialogText) dialogText->SetText(PickVariant("MiniGame1StartText"));

  GameDataManager* data = GameData();
  if (!BunnyGirlRunning()) {
    // With no buff running the advert count starts over, so the total shown beside the uses left
    // belongs to the present buff alone.
    if (data && data->bunnyGirlAdsCount) data->bunnyGirlAdsCount->SetValue(0);
    Show(discountBunyButton.TryGet(), false);
  } else {
    if (Image* face = discountImage.TryGet(); face && highlightMaterial) {
      face->material = highlightMaterial;
      face->SetVerticesDirty();
    }
    if (Image* face = juestOneImage.TryGet(); face && juestOneBuffSprite) face->SetSprite(juestOneBuffSprite);
    if (Image* seal = sealImage.TryGet(); seal && sealBuffSprite) seal->SetSprite(sealBuffSprite);
    Show(discountBunyButton.TryGet(), true);
    if (bunnyCountText && data) {
      // Uses left over uses granted: 13 left after two adverts reads "(13/20)".
      bunnyCountText->SetText("(" + std::to_string(data->bunnyGirlNum->Value()) + "/" +
                              std::to_string(kBunnyGirlPerAdvert * data->bunnyGirlAdsCount->Value()) + ")");
    }
  }
  // These four belong to the two special endings; DiscountFail and JustOne bring them back.
  Show(failButton.TryGet(), false);
  Show(juestOneButton.TryGet(), false);
  Show(failPriceGroup.TryGet(), false);
  Show(justOneGo.TryGet(), false);
}

void BuyCarPanel::ClickDiscount() { ClickDiscountWithRoll(ZorRandom::generator().Range(1.0f, 100.0f)); }

// Plays one haggling step with a given roll. At step 2 with one earlier failure the threshold is
// 60 + 40 * 1 / 10 = 64, so a roll of 64 succeeds and 65 loses the car. Steps 0 and 1 have a
// threshold of 100 and cannot fail with a roll in range.
void BuyCarPanel::ClickDiscountWithRoll(double r) {
  // A lost car or the one-coin end takes no further haggling.
  if (failed_ || atOneCoin_ || outcome_ != Outcome::Open) return;
  if (UiSparks* sparks = touchParticle.TryGet()) sparks->Play();
  Play("click");
  if (PassedHiredAgentDialog()) CountQuest(&TarnburyIdleQuestRecordManager::clickBargainTimes);
  PlayDiscountAnimation();

  std::array<int, BargainRules::kSteps>& failures = BargainRules::floatingDiscountTimes();
  // Taken before discountIndex_ moves, so a failure or success is booked on the step the player
  // was leaving.
  const std::size_t step = static_cast<std::size_t>(discountIndex_);
  const BargainRules::RollContext context{!PassedCarBoughtDialog(), discountThirdCount_->Value(),
                                          isdiscountThird_->Value(), BunnyGirlRunning()};
  const double roll = BargainRules::EffectiveRoll(r, context);
  // A guaranteed roll of 1 passes wherever haggling is still possible, since the lowest threshold
  // there is 20, at step 3.
  if (roll > BargainRules::Threshold(discountIndex_, failures[step])) {
    ++failures[step];
    DiscountFail();
    return;
  }
  // A success wipes the memory of this step, so its next roll is back at the base chance.
  failures[step] = 0;
  ++discountIndex_;
  Discount();
  // With the buff running, Discount has already gone to JustOne; the flag keeps it from being
  // entered twice, which would play the stamp sound twice.
  if (discountIndex_ == BargainRules::kLastStep && !atOneCoin_) {
    if (PassedHiredAgentDialog()) CountQuest(&TarnburyIdleQuestRecordManager::bargainToLowestTimes);
    JustOne();
  }
}

// Applies the step just won. With the buff a single success uses up one of its uses and jumps
// straight to the one-coin end, whatever the step; price_ then keeps its old value until BuyForOne
// sets it.
void BuyCarPanel::Discount() {
  if (BunnyGirlRunning()) {
    GameDataManager* data = GameData();
    // Never below zero: a buff without uses left still ends at one coin.
    if (data && data->bunnyGirlNum)
      data->bunnyGirlNum->SetValue(std::max(data->bunnyGirlNum->Value() - 1, 0));
    JustOne();
    return;
  }
  // The price changes now, so a quick Buy pays what the step offers; only its text waits for the animation.
  const double before = prePriceNum_;
  // For a buy price of 1000 the first success gives 800 with 1000 as the previous price, the
  // second 600 with 800. That is why the old value is saved before prePriceNum_ is overwritten.
  price_ = BargainRules::PriceAt(deal_.buyPrice, discountIndex_);
  prePriceNum_ = price_;
  // Copied into the delayed call, so the label shows the price this click won even if price_ has
  // moved on by then.
  const double shown = price_;
  ZorTiming::CallDelayed(
      kPriceTextDelayShare * m_DiscountAnimationDuration,
      [text = priceText, shown] {
        if (Text* live = text.TryGet()) live->SetText(Dollars(shown));
      },
      Segment::Update, {}, CallOwner(this));
  // One step before the last, the button trembles.
  if (discountIndex_ == kShakeStep) {
    if (Button* button = discountButton.TryGet())
      if (TweenShake* shake = button->object().Get<TweenShake>()) shake->PlayNow();
  }
  if (Image* face = discountImage.TryGet()) {
    // A step without a sprite of its own keeps the face of the step before.
    if (const auto& sprite = discountColor[static_cast<std::size_t>(discountIndex_)]) face->SetSprite(sprite);
  }
  if (prePrice) prePrice->SetText(Dollars(before));
  ShowDialog();
  // Counts arrivals at the 40 percent step across dialogs. Once three are stored, EffectiveRoll
  // guarantees success, unless the one-coin end was reached before.
  if (discountIndex_ == kThirdStep) discountThirdCount_->SetValue(discountThirdCount_->Value() + 1);
}

// Resets the bubble and ink, then speaks the line of the new step. It runs after discountIndex_
// has risen, so the first line used is "MiniGame1Step1Text".
void BuyCarPanel::ShowDialog() {
  if (Image* bubble = dialogBg.TryGet(); bubble && dialogBgs[0]) bubble->SetSprite(dialogBgs[0]);
  if (dialogText) dialogText->SetColor(kDialogColour);
  Write(PickVariant("MiniGame1Step" + std::to_string(discountIndex_) + "Text"));
}

void BuyCarPanel::Write(std::string line) {
  if (TypewriterEffect* writer = typewriterEffect.TryGet()) {
    writer->SetNewText(std::move(line));
  } else if (dialogText) {
    dialogText->SetText(std::move(line));
  }
}

// Opens the one-coin end. Once atOneCoin_ is set, Buy and further haggling return at once and
// BuyForOne is the one purchase left.
void BuyCarPanel::JustOne() {
  atOneCoin_ = true;
  Show(justOneGo.TryGet(), true);
  Show(juestOneButton.TryGet(), true);
  Show(discountButton.TryGet(), false);
  Show(discountBunyButton.TryGet(), false);
  Show(buyButton.TryGet(), false);
  // The mercy count has served its purpose. With isdiscountThird_ set, EffectiveRoll no longer
  // grants that guarantee, however high the count climbs again.
  discountThirdCount_->SetValue(0);
  isdiscountThird_->SetValue(true);
  // Read now and not after the delay, so the stamp sound matches the buff as it stood when the end
  // was reached.
  const bool bunny = BunnyGirlRunning();
  ZorTiming::CallDelayed(
      kStampDelay, [bunny] { Play(bunny ? "gaizhang2" : "gaizhang"); }, Segment::Update, {}, CallOwner(this));
}

// Loses the car but leaves the dialog open: outcome_ stays Open until the fail button, the close
// button, the back key or the countdown sends the car away.
void BuyCarPanel::DiscountFail() {
  failed_ = true;
  const auto& sounds = BargainRules::kDiscountFailSound;
  Play(sounds[static_cast<std::size_t>(ZorRandom::generator().Range(0, static_cast<int>(sounds.size())))]);
  if (priceText) {
    priceText->SetText(Localization::GetText("BuyCarPanelFail"));
    priceText->SetColor(kFailColour);
  }
  Show(buyButton.TryGet(), false);
  Show(discountButton.TryGet(), false);
  Show(discountBunyButton.TryGet(), false);
  Show(failButton.TryGet(), true);
  Show(failPriceGroup.TryGet(), true);
  // The failed click has not changed prePriceNum_: a failure at step 2 of a 1000 coin car shows
  // 600.
  if (failPriceText) failPriceText->SetText(Dollars(prePriceNum_));
  Write(PickVariant("MiniGame1OverText"));
  if (Image* bubble = dialogBg.TryGet(); bubble && dialogBgs[1]) bubble->SetSprite(dialogBgs[1]);
  if (dialogText) dialogText->SetColor(kFailColour);
}

// Books the payment and everything that remembers it. Both callers move the car in first, so a car
// without a space costs nothing. Each manager is optional, and a missing one skips just its own
// record.
void BuyCarPanel::RecordPurchase(double paid) {
  if (!DataManager::HaveBeenDestroyedOrHaveNotInstantiated())
    DataManager::instance()->GainCoins(-paid, "BuyCar");
  if (Object* follow = deal_.follow.TryGet()) MoneyIndicator::ShowMoneyIndicator(-paid, *follow, true, false);
  if (!CollectionManager::HaveBeenDestroyedOrHaveNotInstantiated()) {
    CollectionManager::instance()->SetLowestBuyPrice(deal_.carId, paid);
  }
  if (GuideStateManager* guide = Guide()) {
    guide->boughtCar = deal_.car;
    guide->guideHaveBuyFirstCar = true;
  }
  if (GameDataManager* data = GameData(); data && data->buycarNumGameData) {
    data->buycarNumGameData->SetValue(data->buycarNumGameData->Value() + 1);
  }
}

// A deal without a moveIn callback counts as having no free space.
bool BuyCarPanel::MoveIn() { return deal_.moveIn ? deal_.moveIn() : false; }

void BuyCarPanel::Finish(Outcome outcome) {
  // Set before closing, since the button actions and the countdown test it; a second ending is
  // thereby refused.
  outcome_ = outcome;
  Play("ui_button_click");
  Close();
}

// Buys at the price of the present step. A lost car is refused here, and so is the one-coin end,
// which has its own button.
void BuyCarPanel::Buy() {
  if (outcome_ != Outcome::Open || failed_ || atOneCoin_) return;
  if (!MoveIn()) {
    // No free space: the car leaves and nothing is paid.
    ZorAnalytics::SendAnalyticsEvent("BuyCar", "Player", "NoSpace");
    Finish(Outcome::NoSpace);
    return;
  }
  const double paid = price_;
  RecordPurchase(paid);
  // Three stored arrivals can guarantee the next roll. Buying at 40 percent off instead gives that
  // up, and the count begins again from zero.
  if (discountIndex_ == kThirdStep && discountThirdCount_->Value() == kThirdCountResetAt) {
    discountThirdCount_->SetValue(0);
  }
  ZorAnalytics::SendAnalyticsEvent("BuyCar", "Player",
                                   "Success" + BargainRules::DiscountLabel(discountIndex_) + "Off");
  Finish(Outcome::Bought);
}

void BuyCarPanel::BuyForOne() {
  if (outcome_ != Outcome::Open || !atOneCoin_) return;
  if (!MoveIn()) {
    Finish(Outcome::NoSpace);
    return;
  }
  // Keeps price() in line with what is paid, as the path to this end may have left a step's price
  // in it.
  price_ = 1;
  RecordPurchase(1);
  ZorAnalytics::SendAnalyticsEvent("BuyCar", "Player", "Just1");
  Finish(Outcome::BoughtForOne);
}

// The common exit for a car that is not bought. The analytics value comes separately from the
// outcome because closing and running out of time share Outcome::Closed.
void BuyCarPanel::SendAway(const std::string& analyticsValue, Outcome outcome) {
  if (EmoticonContorller* moods = EmoticonContorller::instance(); moods && deal_.follow) {
    moods->ShowEmoticon(deal_.follow.TryGet(), kCarMoodGroup, 0, kCarMoodSeconds);
  }
  if (deal_.moveOut) deal_.moveOut();
  ZorAnalytics::SendAnalyticsEvent("BuyCar", "Player", analyticsValue);
  Finish(outcome);
}

void BuyCarPanel::GiveUp() {
  if (outcome_ != Outcome::Open || !failed_) return;
  // A failed click leaves discountIndex_ alone, so the label names the discount the player held: a
  // failure at step 2 gives "FailAt40Off".
  SendAway("FailAt" + BargainRules::DiscountLabel(discountIndex_) + "Off", Outcome::Failed);
}

void BuyCarPanel::CloseDeal() {
  if (outcome_ != Outcome::Open) return;
  // The tutorial's only car is never lost: its dialog cannot be closed before it is bought.
  if (isGuide_ && !failed_) return;
  SendAway("Close", Outcome::Closed);
}

// Repeats the conditions of CloseDeal because OnCancel has to run between the checks and the
// departure.
void BuyCarPanel::Cancel() {
  if (outcome_ != Outcome::Open || (isGuide_ && !failed_)) return;
  OnCancel();
  SendAway("Close", Outcome::Closed);
}

// Counts down from kCountTime outside the tutorial, also after a failed roll. With 2.5 of 10
// seconds left the fill is 0.25, and the clamp keeps it from going negative on the last step.
// SendAway changes outcome_, so time runs out once.
void BuyCarPanel::FixedUpdate() {
  if (isGuide_ || outcome_ != Outcome::Open) return;
  countTime_ -= static_cast<float>(engine().time().fixedDeltaTime);
  if (countdownFill) countdownFill->SetFillAmount(std::max(countTime_, 0.0f) / kCountTime);
  if (countTime_ <= 0) {
    // Time is up: the seller drives off, as if the dialog were closed.
    SendAway("TimeOut", Outcome::Closed);
  }
}

}  // namespace tarnbury
