/*
 * Runs a timed investment plan: steps are added by tapping, each fixes a reward, and the whole is
 * paid out once the plan has matured. The shared state lives in GameDataManager. OnStep only
 * raises investNum, and the observers of that count do the rest: the panel starts the clock on the
 * first step, and the matching InvestItem fixes its amount. Receive pays and empties the plan
 * before ShowReward plays, and the main page button polls for its red dot.
 */
#include "meta/invest.h"

#include <cmath>

#include "engine/base/date_time.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data_manager.h"
#include "sim/business/expected_earn_coin_speed_text.h"
#include "ui/panels/panel_controller.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/countdown.h"
#include "ui/widgets/digit.h"

namespace tarnbury {
namespace {

constexpr std::string_view kClick = "ui_button_click";
constexpr std::string_view kPanelName = "InvestPanel";
constexpr std::string_view kBackdrop = "InvestRewardBGPanel";
constexpr std::string_view kDetails = "InvestRewardDetailsPanel";

// Reads 0 while the rate display is not there, which makes coin amounts worked out at that moment
// 0 too.
double PerMinute() {
  const ExpectedEarnCoinSpeedText* rates = ExpectedEarnCoinSpeedText::instance();
  return rates ? rates->GetExceptedEarnCoinSpeed() : 0;
}

GameDataManager* Data() { return GameDataManager::instance(); }

int Count() {
  const GameDataManager* data = Data();
  return data && data->investNum ? data->investNum->Value() : 0;
}

bool Running() {
  const GameDataManager* data = Data();
  return data && data->isRuningInvest;
}

bool Matured() {
  const GameDataManager* data = Data();
  return data && data->canReceiveInvestReward;
}

void Show(const Ref<Object>& object, bool shown) {
  if (Object* live = object.TryGet()) live->SetActive(shown);
}

template <class T>
void ShowOf(const Ref<T>& component, bool shown) {
  if (T* live = component.TryGet()) live->object().SetActive(shown);
}

}  // namespace

// The plan.

int invest::SecondsLeft(const GameDataManager& data) {
  // Measured from the saved start, so time spent away from the game counts. With a reward time of
  // 600 and a start 450 seconds ago, 150 are left; once the time is over the result is negative.
  const double started = GameDataManager::GetTotalSeconds(data.investCountTimeNum->Value());
  return static_cast<int>(data.investRewardTime - (GameDataManager::GetTotalSeconds() - started));
}

// Ids count from 1, and one outside the steps is worth 0. For coin steps the table holds minutes
// of earnings: an entry of 30 at 200 coins a minute is worth 6000. Other kinds use the entry as it
// is.
double invest::StepAmount(int id) {
  if (id < 1 || id > kSteps) return 0;
  const InvestType type = kStepTypes[id - 1];
  const int amount = kRewardNum[id - 1];
  if (type == InvestType::COIN1 || type == InvestType::COIN2) return amount * PerMinute();
  return amount;
}

// Stores the step's worth in the slot of its kind, so a coin step keeps the rate of the moment it
// was taken even if earnings change before the payout.
void invest::FixStep(GameDataManager& data, int id) {
  if (id < 1 || id > kSteps) return;
  const double amount = StepAmount(id);
  switch (kStepTypes[id - 1]) {
    case InvestType::COIN1:
      data.investCoin1Num->SetValue(amount);
      break;
    case InvestType::COIN2:
      data.investCoin2Num->SetValue(amount);
      break;
    case InvestType::DIAMON1:
      data.investDiamon1Num->SetValue(amount);
      break;
    case InvestType::DIAMON2:
      data.investDiamon2Num->SetValue(amount);
      break;
    case InvestType::CARD1:
      data.investCard1Num->SetValue(amount);
      break;
    case InvestType::CARD2:
      data.investCard2Num->SetValue(amount);
      break;
  }
}

InvestPayout invest::Payout(const GameDataManager& data) {
  InvestPayout paid;
  paid.steps = data.investNum->Value();
  if (paid.steps < 1) return paid;
  paid.coins = data.investCoin1Num->Value() + data.investCoin2Num->Value();
  // Each later kind is paid only when enough steps are left for it, as the show counts them.
  int left = paid.steps - 1 - (data.investCoin2Num->Value() != 0 ? 1 : 0);
  // One step is taken off for the first coins and one more if the second coin slot is filled. With
  // 4 steps and both coin slots filled, 2 are left, so diamonds are paid; if only the first
  // diamond slot is filled, 1 remains and the card boxes are paid as well. With 1 step nothing is
  // left and only coins are paid.
  if (left >= 1) {
    paid.diamonds =
        static_cast<int>(data.investDiamon1Num->Value()) + static_cast<int>(data.investDiamon2Num->Value());
    left -= 1 + (data.investDiamon2Num->Value() != 0 ? 1 : 0);
    if (left >= 1)
      paid.cardBoxes = static_cast<int>(data.investCard1Num->Value() + data.investCard2Num->Value());
  }
  return paid;
}

bool invest::Receive(GameDataManager& data, InvestPayout& paid, std::string_view reason) {
  // A refusal changes nothing, and `paid` stays as the caller passed it.
  if (!data.canReceiveInvestReward || data.investNum->Value() < 1) return false;
  paid = Payout(data);
  DataManager* wallet = DataManager::instance();
  RewardEffectSpawners* spawners = RewardEffectSpawners::instance();
  // The wallet is credited directly only when there is no spawner or it returns false; doing both
  // could pay the same coins twice. Diamonds follow the same rule.
  if (paid.coins > 0 && !(spawners && spawners->ClaimCoinsWithSpecificCount(paid.coins, 50, reason, nullptr)))
    if (wallet) wallet->GainCoins(paid.coins, reason);
  if (paid.diamonds > 0 &&
      !(spawners && spawners->ClaimDiamondsWithSpecificCount(paid.diamonds, 10, nullptr, reason)))
    if (wallet) wallet->GainDiamonds(paid.diamonds, reason);
  if (paid.cardBoxes > 0) {
    data.freeBoxNum->SetValue(data.freeBoxNum->Value() + paid.cardBoxes);
    ZorAnalytics::SendAnalyticsEvent("FreeCardBox", "Get", 0);
  }
  // Payout reads a non-zero second slot as a step taken, so an amount left over here would shift
  // the count of the next plan.
  for (const auto& amount : {data.investCoin1Num, data.investCoin2Num, data.investDiamon1Num,
                             data.investDiamon2Num, data.investCard1Num, data.investCard2Num})
    amount->SetValue(0);
  data.canReceiveInvestReward = false;
  data.isRuningInvest = false;
  // The count goes last, so its observers find the amounts and both flags already cleared.
  data.investNum->SetValue(0);
  return true;
}

// Matches the delays in ShowReward: boxes open at 3 seconds and get 1 second on screen, while
// coins alone are shown for 1 second.
double invest::ShowLength(int steps) { return steps >= 3 ? 4 : steps == 2 ? 3 : 1; }

// The panel.

void InvestPanel::Start() {
  AnimatedPanel::Start();
  if (Button* button = close.TryGet()) button->onClick.Subscribe(this, [this] { Close(); });
  if (Button* button = watchAds.TryGet()) button->onClick.Subscribe(this, [this] { OnStep(); });
  if (Button* button = receiveButton.TryGet()) button->onClick.Subscribe(this, [this] { OnReceive(); });
  // A plan already under way picks up its countdown from the saved start.
  if (Count() > 0) RestartCountdown();
  if (GameDataManager* data = Data())
    data->investNum->AddObserver(this, [this](const int& count) { OnCount(count); });
  RefreshButtons();
  if (CountdownTime* countdown = cdt.TryGet())
    countdown->onFinish.Subscribe(this, [this] { OnCountdownFinished(); });
  ModeSwitch();
}

void InvestPanel::Update() {
  // The button stays tappable in every frame; OnStep decides whether a tap counts.
  if (Button* button = watchAds.TryGet()) button->SetInteractable(true);
}

void InvestPanel::ModeSwitch() {
  Show(watchAdsIcon, false);
  Show(watchAdsText, false);
  Show(watchAdsClaimText, true);
}

void InvestPanel::RefreshButtons() {
  const bool running = Running();
  const bool matured = Matured();
  // A running plan shows the countdown and can still take steps. Once matured, the step button
  // gives way to the receive button.
  Show(hintGo, running && !matured);
  Show(countDownGo, running && !matured);
  ShowOf(receiveButton, running && matured);
  ShowOf(watchAds, !matured);
}

void InvestPanel::RestartCountdown() {
  CountdownTime* countdown = cdt.TryGet();
  const GameDataManager* data = Data();
  if (!countdown || !data) return;
  // Worked out again from the saved start at each launch, so adding a step does not lengthen the
  // wait. A plan that ran out long ago starts at 0 and not below.
  countdown->initSeconds = std::max(0, invest::SecondsLeft(*data));
  countdown->Launch();
}

void InvestPanel::OnStep() {
  PlayUiSound(kClick, 1);
  GameDataManager* data = Data();
  // A tap is dropped once all steps are taken or the reward is waiting.
  if (!data || data->investNum->Value() >= investNum || data->canReceiveInvestReward) return;
  data->investNum->SetValue(data->investNum->Value() + 1);
}

void InvestPanel::OnCount(int count) {
  GameDataManager* data = Data();
  if (!data) return;
  // Only the first step sets the start time, and it must be stored before RestartCountdown reads
  // it.
  if (count == 1) {
    data->investCountTimeNum->SetValue(DateTime::Now());
    data->isRuningInvest = count > 0;
    RefreshButtons();
  }
  if (count > 0) RestartCountdown();
}

void InvestPanel::OnCountdownFinished() {
  Show(hintGo, false);
  Show(countDownGo, false);
  RefreshButtons();
  // Ends the earlier timer first, so that a second finish does not leave two running.
  ZorTiming::KillCoroutines(timer);
  // Maturity is a flag in the game data that this panel only reads, and it may turn later than the
  // countdown ends, so the buttons are redrawn from a repeating call.
  timer = ZorTiming::CallUntil(
      0.1,
      [this] {
        Show(hintGo, false);
        Show(countDownGo, false);
        RefreshButtons();
        return !Matured();
      },
      Segment::Update, {}, CallOwner(this));
}

void InvestPanel::OnReceive() {
  PlayUiSound(kClick, 1);
  GameDataManager* data = Data();
  InvestPayout paid;
  // Everything is credited and the plan emptied before any of the show plays, so that neither leaving the
  // game during it nor a second tap can lose or repeat the payout.
  if (!data || !invest::Receive(*data, paid, object().name())) return;
  ZorAnalytics::SendAnalyticsEvent("DailyReward", "Receive", 0);
  RefreshButtons();
  ShowReward(paid);
  // The callback closes both panels by name and holds nothing of this one, so it does not need the
  // panel to be alive.
  ZorTiming::CallDelayed(invest::ShowLength(paid.steps), [] {
    Panel::Close(kBackdrop);
    Panel::Close(kDetails);
  });
}

// Shows one reward at a time: coins at once until 1 second, diamonds from 1.5 to 2.5, boxes from
// 3. Without diamonds the boxes still wait until 3. The delayed calls carry their own copies of
// the icon and the number. Closing the last one is left to OnReceive.
void InvestPanel::ShowReward(const InvestPayout& paid) {
  const auto details = [](std::shared_ptr<const Sprite> icon, std::string text) {
    if (auto* panel = dynamic_cast<InvestRewardDetailsPanel*>(Panel::Open(kDetails)))
      panel->Setup(std::move(icon), text);
  };
  Panel::Open(kBackdrop);
  details(icons[0], "+" + Digit::Format(paid.coins));
  if (paid.diamonds <= 0 && paid.cardBoxes <= 0) return;
  ZorTiming::CallDelayed(1, [] { Panel::Close(kDetails); });
  if (paid.diamonds > 0) {
    ZorTiming::CallDelayed(
        1.5, [details, icon = icons[1], n = paid.diamonds] { details(icon, "+" + std::to_string(n)); });
  }
  if (paid.cardBoxes > 0) {
    ZorTiming::CallDelayed(2.5, [] { Panel::Close(kDetails); });
    ZorTiming::CallDelayed(3, [details, icon = icons[2], n = paid.cardBoxes] {
      details(icon, LocalizeUi("DailyRewardDesc2") + "+" + std::to_string(n));
    });
  }
}

// The steps and their markers.

void InvestItem::Start() {
  const int count = Count();
  // Steps taken before this item started are marked from the count: with 3 taken, ids 1 to 3 are
  // lit.
  if (Image* image = select.TryGet()) image->SetEnabled(count >= id);
  if (count >= id) Show(selectMask, false);
  Init();
  if (GameDataManager* data = Data()) {
    data->investNum->AddObserver(this, [this](const int& value) {
      if (Image* image = select.TryGet()) image->SetEnabled(value >= id);
      // Only the item whose id equals the new count fixes its amount, so a later step does not
      // overwrite an earlier one. Init comes after FixStep because the label reads the stored
      // amount.
      if (value == id) {
        Show(selectMask, true);
        Show(itemAnimator, true);
        if (GameDataManager* live = Data()) invest::FixStep(*live, id);
        Init();
      }
    });
  }
}

void InvestItem::Init() {
  Text* label = num.TryGet();
  if (!label) return;
  const bool coins = investType == InvestType::COIN1 || investType == InvestType::COIN2;
  // The clamp keeps an id outside the steps on the first or last table entry.
  int reward = invest::kRewardNum[std::clamp(id, 1, invest::kSteps) - 1];
  // The label prefers the panel's own table, while StepAmount pays from kRewardNum, so a change to
  // one needs the same change in the other.
  if (auto* panel = dynamic_cast<InvestPanel*>(
          PanelController::instance() ? PanelController::instance()->GetPanel(kPanelName) : nullptr))
    reward = panel->rewardNum[std::clamp(id, 1, invest::kSteps) - 1];
  if (!coins) {
    label->SetText("+" + std::to_string(reward));
    return;
  }
  const GameDataManager* data = Data();
  double fixed = 0;
  if (data) fixed = (investType == InvestType::COIN1 ? data->investCoin1Num : data->investCoin2Num)->Value();
  // A slot of 0 means the step is not taken yet, so the label estimates it at the present rate;
  // after that it shows the fixed amount.
  label->SetText("+" + Digit::Format(fixed != 0 ? fixed : PerMinute() * reward));
}

void InvestReward::Start() {
  // The marker follows the count both ways, so it goes off again when a payout sets the count to
  // 0.
  Show(icon, Count() >= id);
  if (GameDataManager* data = Data())
    data->investNum->AddObserver(this, [this](const int& value) { Show(icon, value >= id); });
}

void InvestRewardDetailsPanel::Setup(std::shared_ptr<const Sprite> icon, const std::string& text) {
  if (Image* image = iconImg.TryGet()) image->SetSprite(std::move(icon));
  if (Text* label = amountText.TryGet()) label->SetText(text);
}

// The main-page button.

void InvestPanelButtonArea::Start() {
  haveClickInvestPanelButton =
      MakeProperty<BoolPersistentProperty>(std::string("HaveClickInvestPanelButton"), false, false);
  if (Button* button = investPanelButton.TryGet()) {
    button->onClick.Subscribe(this, [this] {
      // Set before CheckRedDot, so the first click can clear the dot.
      haveClickInvestPanelButton->SetValue(true);
      Panel::Open(kPanelName);
      CheckRedDot();
    });
  }
  CheckRedDot();
}

void InvestPanelButtonArea::Update() {
  // Unscaled time keeps the check going when game time is slowed or stopped.
  const double now = engine().time().unscaledTime;
  if (now < nextCheck) return;
  nextCheck = now + checkRedDotInterval;
  CheckRedDot();
}

void InvestPanelButtonArea::CheckRedDot() {
  const bool clicked = haveClickInvestPanelButton && haveClickInvestPanelButton->Value();
  // The dot shows until the button has been clicked once, and after that only while a matured
  // reward is waiting.
  Show(redDot, Matured() || !clicked);
}

}  // namespace tarnbury
