#include "sim/cars/buy_car_panel.h"

#include <algorithm>

#include "engine/base/log.h"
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
#include "util/timing/zor_timing.h"
#include "util/zor_random.h"

namespace tarnbury {

namespace {

constexpr const char* kDiscountThirdCount = "discountThirdCount";
constexpr const char* kIsDiscountThird = "isdiscountThird";
constexpr int kMinMileage = 100;
constexpr int kMaxMileage = 1999;
constexpr int kThirdStep = 2;
constexpr int kThirdCountResetAt = 3;
constexpr float kPriceTextDelayShare = 0.6f;
constexpr float kStampDelay = 0.5f;
constexpr int kBunnyGirlPerAdvert = 10;
constexpr int kCarMoodGroup = 4;
constexpr float kCarMoodSeconds = 5;
constexpr Color kFailColour{1, 0, 0, 1};

std::string Dollars(double value) { return "$" + Digit::Format(value); }

// One "|"-separated variant of a localized text, chosen uniformly.
std::string PickVariant(std::string_view key) {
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

void CountQuest(IntPersistentProperty& (TarnburyIdleQuestRecordManager::*counter)() const) {
  if (TarnburyIdleQuestRecordManager::HaveBeenDestroyedOrHaveNotInstantiated()) return;
  IntPersistentProperty& value = (TarnburyIdleQuestRecordManager::instance()->*counter)();
  value.SetValue(value.Value() + 1);
}

}  // namespace

void BuyCarPanel::Awake() {
  Panel::Awake();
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
  isGuide_ = !PassedCarBoughtDialog();
  if (mileageText) {
    mileageText->SetText(std::to_string(ZorRandom::generator().Range(kMinMileage, kMaxMileage + 1)) + "KM");
  }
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

void BuyCarPanel::Init() {
  if (initialised_) return;
  initialised_ = true;
  if (!CarPrefabManager::HaveBeenDestroyedOrHaveNotInstantiated()) {
    const CarPrefabManager& catalog = *CarPrefabManager::instance();
    if (carIcon) {
      if (auto icon = catalog.GetCarIcon(deal_.carId)) carIcon->SetTexture(icon);
    }
    if (yearText) yearText->SetText("Y" + std::to_string(catalog.GetCarYear(deal_.carId)));
    if (nameText) nameText->SetText(catalog.GetCarName(deal_.carId));
    if (maxText) maxText->SetText(Dollars(catalog.GetCarPrice(deal_.carId)));
  }
  price_ = BargainRules::PriceAt(deal_.buyPrice, discountIndex_);
  ShowPrice(price_);
  if (discountText) discountText->SetText(Localization::GetText("Discount"));
  if (prePrice) prePrice->SetText(Dollars(deal_.buyPrice));
  prePriceNum_ = price_;
  if (dialogText) dialogText->SetText(PickVariant("MiniGame1StartText"));

  GameDataManager* data = GameData();
  if (!BunnyGirlRunning()) {
    if (data && data->bunnyGirlAdsCount) data->bunnyGirlAdsCount->SetValue(0);
    Show(discountBunyButton.TryGet(), false);
  } else {
    Show(discountBunyButton.TryGet(), true);
    if (bunnyCountText && data) {
      bunnyCountText->SetText("(" + std::to_string(data->bunnyGirlNum->Value()) + "/" +
                              std::to_string(kBunnyGirlPerAdvert * data->bunnyGirlAdsCount->Value()) + ")");
    }
  }
  Show(failButton.TryGet(), false);
  Show(juestOneButton.TryGet(), false);
  Show(failPriceGroup.TryGet(), false);
  Show(justOneGo.TryGet(), false);
}

void BuyCarPanel::ClickDiscount() { ClickDiscountWithRoll(ZorRandom::generator().Range(1.0f, 100.0f)); }

void BuyCarPanel::ClickDiscountWithRoll(double r) {
  // A lost car or the one-coin end takes no further haggling.
  if (failed_ || atOneCoin_ || outcome_ != Outcome::Open) return;
  Play("click");
  if (PassedHiredAgentDialog()) CountQuest(&TarnburyIdleQuestRecordManager::clickBargainTimes);

  std::array<int, BargainRules::kSteps>& failures = BargainRules::floatingDiscountTimes();
  const std::size_t step = static_cast<std::size_t>(discountIndex_);
  const BargainRules::RollContext context{!PassedCarBoughtDialog(), discountThirdCount_->Value(),
                                          isdiscountThird_->Value(), BunnyGirlRunning()};
  const double roll = BargainRules::EffectiveRoll(r, context);
  if (roll > BargainRules::Threshold(discountIndex_, failures[step])) {
    ++failures[step];
    DiscountFail();
    return;
  }
  failures[step] = 0;
  ++discountIndex_;
  Discount();
  if (discountIndex_ == BargainRules::kLastStep && !atOneCoin_) {
    if (PassedHiredAgentDialog()) CountQuest(&TarnburyIdleQuestRecordManager::bargainToLowestTimes);
    JustOne();
  }
}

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
  price_ = BargainRules::PriceAt(deal_.buyPrice, discountIndex_);
  prePriceNum_ = price_;
  const double shown = price_;
  ZorTiming::CallDelayed(
      kPriceTextDelayShare * m_DiscountAnimationDuration,
      [text = priceText, shown] {
        if (Text* live = text.TryGet()) live->SetText(Dollars(shown));
      },
      Segment::Update, {}, CallOwner(this));
  if (prePrice) prePrice->SetText(Dollars(before));
  ShowDialog();
  if (discountIndex_ == kThirdStep) discountThirdCount_->SetValue(discountThirdCount_->Value() + 1);
}

void BuyCarPanel::ShowDialog() {
  if (dialogText) {
    dialogText->SetColor(Color{1, 1, 1, 1});
    dialogText->SetText(PickVariant("MiniGame1Step" + std::to_string(discountIndex_) + "Text"));
  }
}

void BuyCarPanel::JustOne() {
  atOneCoin_ = true;
  Show(justOneGo.TryGet(), true);
  Show(juestOneButton.TryGet(), true);
  Show(discountButton.TryGet(), false);
  Show(discountBunyButton.TryGet(), false);
  Show(buyButton.TryGet(), false);
  discountThirdCount_->SetValue(0);
  isdiscountThird_->SetValue(true);
  const bool bunny = BunnyGirlRunning();
  ZorTiming::CallDelayed(
      kStampDelay, [bunny] { Play(bunny ? "gaizhang2" : "gaizhang"); }, Segment::Update, {}, CallOwner(this));
}

void BuyCarPanel::DiscountFail() {
  failed_ = true;
  const auto& sounds = BargainRules::kDiscountFailSound;
  Play(sounds[static_cast<std::size_t>(ZorRandom::generator().Range(0, static_cast<int>(sounds.size())))]);
  if (priceText) priceText->SetText(Localization::GetText("BuyCarPanelFail"));
  Show(buyButton.TryGet(), false);
  Show(discountButton.TryGet(), false);
  Show(discountBunyButton.TryGet(), false);
  Show(failButton.TryGet(), true);
  Show(failPriceGroup.TryGet(), true);
  if (failPriceText) failPriceText->SetText(Dollars(prePriceNum_));
  if (dialogText) {
    dialogText->SetText(PickVariant("MiniGame1OverText"));
    dialogText->SetColor(kFailColour);
  }
}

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

bool BuyCarPanel::MoveIn() { return deal_.moveIn ? deal_.moveIn() : false; }

void BuyCarPanel::Finish(Outcome outcome) {
  outcome_ = outcome;
  Play("ui_button_click");
  Close();
}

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
  price_ = 1;
  RecordPurchase(1);
  ZorAnalytics::SendAnalyticsEvent("BuyCar", "Player", "Just1");
  Finish(Outcome::BoughtForOne);
}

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
  SendAway("FailAt" + BargainRules::DiscountLabel(discountIndex_) + "Off", Outcome::Failed);
}

void BuyCarPanel::CloseDeal() {
  if (outcome_ != Outcome::Open) return;
  // The tutorial's only car is never lost: its dialog cannot be closed before it is bought.
  if (isGuide_ && !failed_) return;
  SendAway("Close", Outcome::Closed);
}

void BuyCarPanel::Cancel() {
  if (outcome_ != Outcome::Open || (isGuide_ && !failed_)) return;
  OnCancel();
  SendAway("Close", Outcome::Closed);
}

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
