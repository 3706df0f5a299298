/*
 * Sells coin packs for diamonds, hands out diamonds against two stored counters, and asks whether
 * to visit the shop when diamonds run short. The items read the balance and the counters from the
 * DataManager and GameDataManager singletons and observe those properties, so a tap changes the
 * stored value and the display follows from the observer. Rewards go through CreditReward, and its
 * result decides whether a counter moves or spent diamonds are returned. The free diamond items
 * call CatchUpDay before reading their counter, so that a tap is judged against the current day.
 */
#include "meta/shop_panel.h"

#include <fmt/format.h>

#include "core/properties/typed_properties.h"
#include "engine/base/format.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/ads/user_category_manager.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data_manager.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "ui/widgets/toast.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

namespace {

// The diamond prices and coin sizes of the packs by id; the coins paid use these, the display the item's
// own table, as the two agree by default.
constexpr int kFirstPack = 7;
// Minutes of earnings each pack pays, indexed by id - kFirstPack. Id 7 pays 15 minutes and id 8
// pays 90, so at 200 coins a minute id 8 gives 18000.
constexpr std::array<int, 2> kPackMinutes{15, 90};

double CoinsPerMinute() { return DoubleObservableProperty::GetValue("ExpectedEarnCoinSpeed"); }

// Without a wallet the balance counts as 0, so a pack with a price shows as out of reach.
int Diamonds() {
  const DataManager* wallet = DataManager::instance();
  return wallet && wallet->diamonds ? wallet->diamonds->Value() : 0;
}

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}

RectTransform* RectOfComponent(const Component& c) { return c.object().Get<RectTransform>(); }

// A new day found while the shop is open refills the day's allowances once, before a tap counts.
void CatchUpDay() {
  if (GameDataManager* data = GameDataManager::instance()) data->ResumeDailyReset();
}

}  // namespace

void ShopPanel::Start() {
  Panel::Start();
  CatchUpDay();
  if (Button* button = backButton.TryGet()) button->onClick.Subscribe(this, [this] { Close(); });
}

void ShopPanel::Close() {
  // Further taps during the 0.3 second wait are dropped, so the sound plays once and one close is
  // scheduled.
  if (isClickClose_) return;
  PlayUiSound("ui_button_click");
  isClickClose_ = true;
  // The callback keeps a Ref instead of relying on this, because the panel may be gone when the
  // delay ends.
  ZorTiming::CallDelayed(
      0.3,
      [self = Ref<ShopPanel>(*this)] {
        if (UserCategoryManager* players = UserCategoryManager::instance()) players->OnCloseFullScreenPanel();
        // The base Close is named explicitly, since this class's own would return at once with
        // isClickClose_ already set.
        if (ShopPanel* live = self.TryGet()) live->Panel::Close();
      },
      Segment::Update, {}, CallOwner(this));
}

// An id outside the price table gives 0, which ClickButton refuses to sell.
int ShopItem::Price() const {
  const int index = id - kFirstPack;
  return index >= 0 && index < static_cast<int>(diamonPrice.size())
             ? diamonPrice[static_cast<std::size_t>(index)]
             : 0;
}

double ShopItem::Coins() const {
  const int index = id - kFirstPack;
  if (index < 0 || index >= static_cast<int>(kPackMinutes.size())) return 0;
  return CoinsPerMinute() * kPackMinutes[static_cast<std::size_t>(index)];
}

void ShopItem::Start() {
  SetText(price, std::to_string(Price()));
  if (DataManager* wallet = DataManager::instance(); wallet && wallet->diamonds)
    wallet->diamonds->AddObserver(this, [this](const int& value) { ShowBuyButton(value); });
  // Sets the button for the present balance; the observer above serves later changes.
  ShowBuyButton(Diamonds());
  const int index = id - kFirstPack;
  if (index >= 0 && index < static_cast<int>(diamontoCoinNum.size()))
    SetText(coinNum, Digit::Format(CoinsPerMinute() * diamontoCoinNum[static_cast<std::size_t>(index)], 3));
  if (Button* button = buyButton.TryGet()) button->onClick.Subscribe(this, [this] { ClickButton(); });
}

void ShopItem::ShowBuyButton(double value) {
  const bool affordable = value >= Price();
  if (Button* button = buyButton.TryGet()) {
    button->SetInteractable(affordable);
    // The tint goes on the child named "Face". Without that child or its Image, only the
    // interactable state changes.
    if (Object* face = button->object().Find("Face"))
      if (Image* image = face->Get<Image>()) image->SetColor(affordable ? affordableFace : grayFace);
  }
}

void ShopItem::ClickButton() {
  DataManager* wallet = DataManager::instance();
  const int cost = Price();
  // The balance is checked again here instead of trusting the button's state, and a cost of 0
  // stops an id that has no price.
  if (!wallet || cost <= 0 || Diamonds() < cost) return;
  ZorAnalytics::LogEvent(id == kFirstPack ? "Shop_Coin_15" : "Shop_Coin_90", "Complete", 0);
  // The diamonds are taken before the coins are paid, and a negative result ends the purchase with
  // nothing credited. With 30 diamonds and a price of 20 the balance drops to 10, and returns to
  // 30 if the credit below fails.
  if (wallet->CostDiamonds(cost, "Shop") < 0) return;
  // Worked out once, so the credited amount and the amount given to the effect are the same
  // number.
  const double coins = Coins();
  if (!CreditReward("DCoins", coins, "Shop", [&](RewardEffectSpawners& e) {
        return e.ClaimCoinsWithSpecificCount(coins, 50, "Shop", RectOfComponent(*this));
      })) {
    // The coins could not be paid: the diamonds go back.
    wallet->GainDiamonds(cost, "Shop");
    // Leaves before the cash register sound, which is kept for a completed purchase.
    return;
  }
  PlayUiSound("cash_register_1");
}

void FreeDiamonItem::Start() {
  CatchUpDay();
  GameDataManager* data = GameDataManager::instance();
  if (!data) return;
  data->freeDiamonAdsNum->AddObserver(this, [this](const int& left) { ShowLeft(left); });
  ShowLeft(data->freeDiamonAdsNum->Value());
  // While the allowance is still full, the stored time moves up to now at each start; once part of
  // it is used, the time is left alone.
  if (data->freeDiamonAdsNum->Value() == GameDataManager::kDailyFreeDiamondAds)
    data->freeDiamonAdsTime->SetValue(DateTime::Now());
  if (Button* button = watchButton.TryGet()) button->onClick.Subscribe(this, [this] { OnTap(); });
}

void FreeDiamonItem::ShowLeft(int left) { SetText(freeNum, Format(LocalizeUi("LeftTimes"), left) + "/5"); }

void FreeDiamonItem::OnTap() {
  CatchUpDay();
  GameDataManager* data = GameDataManager::instance();
  if (!data) return;
  IntPersistentProperty& left = *data->freeDiamonAdsNum;
  // A reward that could not be paid leaves the allowance as it was.
  if (left.Value() > 0 && CreditReward("Diamonds", kDiamonds, "Shop", [&](RewardEffectSpawners& e) {
        return e.ClaimDiamondsWithSpecificCount(kDiamonds, 10, RectOfComponent(*this), "Shop");
      })) {
    // Lowered only after CreditReward succeeds; the observer from Start then redraws the label.
    left.SetValue(left.Value() - 1);
    // Logs which claim of the day this was, using the lowered count: with an allowance of 5, going
    // from 3 to 2 logs 3.
    ZorAnalytics::LogEvent("Gem_Ads", "Show",
                           static_cast<std::int32_t>(GameDataManager::kDailyFreeDiamondAds - left.Value()));
  }
  // Stands outside the reward branch, so the message appears on the tap that uses up the last
  // claim as well as on later taps at zero.
  if (left.Value() <= 0) Toast::Show(LocalizeUi("ADGemOver"));
}

void FreeDiamonItem2::Start() {
  CatchUpDay();
  SetText(freeNum, LocalizeUi("ADGemDesc2"));
  GameDataManager* data = GameDataManager::instance();
  if (data) data->adNums->AddObserver(this, [this](const int&) { InitDots(); });
  InitDots();
  if (Button* button = watchButton.TryGet()) button->onClick.Subscribe(this, [this] { OnTap(); });
}

// adNums holds the steps already done: that many dots from the left turn green, and the button
// closes once the count reaches kSteps. Missing data counts as no steps done.
void FreeDiamonItem2::InitDots() {
  const GameDataManager* data = GameDataManager::instance();
  const int steps = data ? data->adNums->Value() : 0;
  for (int i = 0; i < kSteps; ++i)
    if (Image* dot = dots[static_cast<std::size_t>(i)].TryGet())
      dot->SetColor(i < steps ? greenDot : grayDot);
  const bool open = steps < kSteps;
  if (Button* button = watchButton.TryGet()) button->SetInteractable(open);
  if (Image* face = watchButtonFace.TryGet()) face->SetColor(open ? greenButton : grayButton);
  SetText(watchText, LocalizeUi(open ? "WatchAds" : "ADGemButton2"));
}

void FreeDiamonItem2::OnTap() {
  CatchUpDay();
  const GameDataManager* data = GameDataManager::instance();
  if (data && data->adNums->Value() <= kSteps - 1) WatchComplete();
}

void FreeDiamonItem2::WatchComplete() {
  GameDataManager* data = GameDataManager::instance();
  if (!data) return;
  // The last step pays; unpaid, it stays to be watched again.
  if (data->adNums->Value() + 1 >= kSteps &&
      !CreditReward("Diamonds", kDiamonds, object().name(), [&](RewardEffectSpawners& e) {
        return e.ClaimDiamondsWithSpecificCount(kDiamonds, 30, RectOfComponent(*this), object().name());
      }))
    return;
  // Earlier steps come here without a payment, the last one only after its diamonds are credited.
  // Were kSteps 3, counts 0 and 1 would simply rise, while 2 would pass through CreditReward
  // first.
  data->adNums->SetValue(data->adNums->Value() + 1);
  if (data->adNums->Value() >= kSteps) InitDots();
}

void DiamondNotEnoughPanel::Start() {
  Panel::Start();
  ZorAnalytics::LogEvent("Diamond", "NotEnough", "Ask");
  if (Button* button = yesButton.TryGet()) button->onClick.Subscribe(this, [this] { OnClickedYesButton(); });
  if (Button* button = noButton.TryGet()) button->onClick.Subscribe(this, [this] { OnClickedNoButton(); });
  // Closing the panel counts as a refusal and is logged as "No".
  if (Button* button = closeButton.TryGet()) button->onClick.Subscribe(this, [this] { OnClickedNoButton(); });
}

void DiamondNotEnoughPanel::OnOpen() {
  Panel::OnOpen();
  // Each showing takes one answer.
  answered_ = false;
}

void DiamondNotEnoughPanel::OnClickedYesButton() {
  if (answered_) return;
  // Set before anything else, so a second tap on any of the buttons neither logs another answer
  // nor opens the shop again.
  answered_ = true;
  ZorAnalytics::LogEvent("Diamond", "NotEnough", "Yes");
  Panel::Open(ShopPanel::kPanelName);
  Close();
}

void DiamondNotEnoughPanel::OnClickedNoButton() {
  if (answered_) return;
  answered_ = true;
  ZorAnalytics::LogEvent("Diamond", "NotEnough", "No");
  Close();
}

}  // namespace tarnbury
