/*
 * Shows the offline income and pays it out. Both claim panels fix the income in Start, credit it
 * through PayCoins, and only after a successful credit mark themselves claimed and call OnClaimed
 * on the controller, which empties the counter. OfflineProfit2Panel also drives the cap boxes and
 * the time bar, and may open the diamond gift panel. A failed credit leaves a panel open, to be
 * tried again.
 */
#include "meta/offline_panels.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/offline_earnings.h"
#include "meta/quest_record_manager.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/game_data_manager.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

namespace {
// This helper and the ones below skip a reference without a live target, so a panel works with
// some of its widgets unset.
void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}
void SetColor(const Ref<Image>& image, Color color) {
  if (Image* live = image.TryGet()) live->SetColor(color);
}
void SetInteractable(const Ref<Button>& button, bool on) {
  if (Button* live = button.TryGet()) live->SetInteractable(on);
}
template <class F>
void WhenClicked(const Ref<Button>& button, const Component* owner, F&& action) {
  if (Button* live = button.TryGet()) live->onClick.Subscribe(owner, std::forward<F>(action));
}
// False means nothing was credited, and callers then keep the claim open.
bool PayCoins(double amount, std::string_view reason) {
  return CreditReward("DCoins", amount, reason, [&](RewardEffectSpawners& e) {
    return e.ClaimCoinsWithSpecificCount(amount, OfflineProfit2Panel::kCoinIcons, reason, nullptr);
  });
}
void CountAsSold(double amount) {
  if (TarnburyIdleQuestRecordManager* records = TarnburyIdleQuestRecordManager::instance())
    records->totalSaledWorth().SetValue(records->totalSaledWorth().Value() + amount);
}
}  // namespace

void OfflineCapState::Setup(bool enable) {
  SetText(timeText, Format(LocalizeUi("NewOfflineRewardHour"), time));
  if (Image* select = selectImg.TryGet()) select->object().SetActive(enable);
  SetColor(timeBgImg, enable ? timeBgEnableColor : timeBgDisableColor);
  if (Text* desc = descText.TryGet()) desc->SetColor(enable ? enableTextColor : disableTextColor);
  SetColor(bgImg, enable ? enableBGColor : disableBGColor);
}

void OfflineTimeProgress::Awake() {
  m_Texts.clear();
  if (Object* marks = object().Find(kSegmentsName)) {
    // Labels pair with segments by position alone, so the marks must stand in the order of the
    // segments list.
    for (Object* child : marks->children())
      if (Text* text = child->GetInChildren<Text>(true)) m_Texts.emplace_back(*text);
  }
}

float OfflineTimeProgress::progress() const {
  const Image* fill = fillImg.TryGet();
  return fill ? fill->fillAmount() : 0;
}

void OfflineTimeProgress::SetProgress(float value) {
  if (Image* fill = fillImg.TryGet()) fill->SetFillAmount(value);
}

// Lights the first enableCount labels and stretches the fill to the scale of the last lit segment:
// a count of 6 lights indices 0 to 5 and takes the scale of index 5. A count below 1 or beyond the
// list leaves the scale as it was. The value then sets how much of that stretched bar is filled.
void OfflineTimeProgress::Setup(int enableCount, float value) {
  for (std::size_t i = 0; i < segments.size() && i < m_Texts.size(); ++i) {
    if (Text* label = m_Texts[i].TryGet()) {
      label->SetText(std::to_string(segments[i].time) + "h");
      label->SetColor(static_cast<int>(i) < enableCount ? enableColor : disableColor);
    }
  }
  if (RectTransform* fill = fillTrans.TryGet();
      fill && enableCount >= 1 && static_cast<std::size_t>(enableCount) <= segments.size()) {
    Transform& transform = fill->object().transform();
    Vec3 scale = transform.localScale();
    scale.x = segments[static_cast<std::size_t>(enableCount - 1)].scale;
    transform.SetLocalScale(scale);
  }
  SetProgress(value);
}

void OfflineProfit2Panel::Start() {
  Panel::Start();
  ZorAnalytics::LogEvent("Ads", "Offline", "Ask");
  const OfflineEarningsController* earnings = OfflineEarningsController::GetInstance();
  // Read once, so the amount shown is the amount paid even if the income rate changes while the
  // panel is open. Without a controller it is 0.
  m_Income = earnings ? earnings->value() : 0;
  SetText(profitText, Digit::Format(m_Income, 3));
  WhenClicked(backButton, this, [this] { BackClick(); });
  WhenClicked(watchAdsBtn, this, [this] { WatchAdsClick(); });
  RefreshUi();
  GameDataManager* state = GameDataManager::instance();
  // The flag is set as soon as the gift panel is asked for, so a later opening of this panel does
  // not bring it again while the flag stays set.
  if (state && state->isGetSubReward && !state->isGetSubReward->Value()) {
    Panel::Open("SubGetRewardPanel");
    state->isGetSubReward->SetValue(true);
  }
}

void OfflineProfit2Panel::Update() {
  Panel::Update();
  SetInteractable(watchAdsBtn, !claimed_);
}

void OfflineProfit2Panel::RefreshUi() {
  if (Object* icon = watchAdsBtnIcon.TryGet()) icon->SetActive(false);
  if (Text* text = watchAdsBtnText.TryGet()) text->object().SetActive(false);
  if (Text* claim = watchAdsBtnClaimText.TryGet()) {
    claim->object().SetActive(true);
    // The 2 shown here must match the factor GetReward pays.
    claim->SetText(Format(LocalizeUi("MultiGet"), 2));
  }
  if (OfflineCapState* box = state0.TryGet()) box->Setup(false);
  if (OfflineCapState* box = state1.TryGet()) box->Setup(true);
  const OfflineEarningsController* earnings = OfflineEarningsController::GetInstance();
  const double minutes = earnings ? earnings->GetTotalOfflineTime().totalMinutes() : 0;
  // The share is measured against the constant 600 minutes, not the stored cap: 150 minutes fill a
  // quarter, and anything above 600 is clamped to a full bar.
  const float share =
      static_cast<float>(std::clamp(minutes / OfflineEarningsController::kMaxMinutes, 0.0, 1.0));
  if (OfflineTimeProgress* bar = timeProgress.TryGet()) bar->Setup(6, share);
  SetText(currentOfflineTimeText, Format(LocalizeUi("NewOfflineRewardDesc"), kCapHours));
  SetText(tipText, Format(LocalizeUi("NewOfflineRewardTips"), kCapHours));
}

void OfflineProfit2Panel::BackClick() {
  PlayUiSound("ui_button_click", 1);
  // A refused or failed payment stops here, so neither the close event nor the closing follows.
  if (!GetReward(false)) return;
  ZorAnalytics::LogEvent("Ads", "Offline", "Close");
  PlayCloseAnimation();
}

void OfflineProfit2Panel::WatchAdsClick() {
  PlayUiSound("ui_button_click");
  if (!GetReward(true)) return;
  PlayCloseAnimation();
}

// Shared by both buttons; the first successful payment settles the claim for both. With an income
// of 1000 the plain button credits 1000 and the other 2000, while the quest record grows by 1000
// either way.
bool OfflineProfit2Panel::GetReward(bool doubled) {
  if (claimed_) return false;
  // Unpaid, the earnings stay to be claimed.
  if (!PayCoins(doubled ? 2 * m_Income : m_Income, object().name())) return false;
  claimed_ = true;
  SetInteractable(backButton, false);
  SetInteractable(watchAdsBtn, false);
  // Emptied only after the credit went through, since this drops the offline time for good.
  if (OfflineEarningsController* earnings = OfflineEarningsController::GetInstance()) earnings->OnClaimed();
  QuestRecord();
  return true;
}

void OfflineProfit2Panel::QuestRecord() { CountAsSold(m_Income); }

void OfflineProfit2Panel::PlayCloseAnimation() {
  // The panel stays up for half a second after the payment. It may be gone by the time the call
  // runs, hence the reference that is checked again.
  ZorTiming::CallDelayed(
      kCloseDelay,
      [self = Ref<OfflineProfit2Panel>(*this)] {
        if (OfflineProfit2Panel* live = self.TryGet()) live->Panel::Close();
      },
      Segment::Update, {}, CallOwner(this));
}

void OfflineIncomePanel::Start() {
  Panel::Start();
  const bool fill = ZorAds::IsRewardedVideoReady();
  ZorAnalytics::LogEvent("AdsOffline", fill ? "Fill" : "UnFill", 0);
  ZorAnalytics::LogEvent("Ads", fill ? "Fill" : "UnFill", 0);
  ZorAnalytics::LogEvent("Ads", "Offline", "Ask");
  SetText(getBtnText, Format(LocalizeUi(getBtnKey), rate));
  const OfflineEarningsController* earnings = OfflineEarningsController::GetInstance();
  m_Income = earnings ? earnings->value() : 0;
  SetText(rewardText, Digit::Format(m_Income, 3));
  // The two plain buttons pay the same amount and log the same event; only noADBtn adds the income
  // to the quest record.
  WhenClicked(backBtn, this, [this] { Claim(m_Income, false, "Close"); });
  WhenClicked(noADBtn, this, [this] { Claim(m_Income, true, "Close"); });
  WhenClicked(getBtn, this, [this] {
    PlayUiSound("ui_button_click");
    // Asked again at the tap, because readiness may have changed since Update last set the button.
    if (claimed_ || !ZorAds::IsRewardedVideoReady()) return;
    const Ref<OfflineIncomePanel> self = *this;
    // The claim runs from the video's callback, when the panel may no longer exist, so it goes
    // through a reference and not through this.
    ZorAds::ShowRewardedVideo(
        [self] {
          if (OfflineIncomePanel* live = self.TryGet()) live->Claim(2 * live->m_Income, true, "Show");
        },
        {});
  });
}

void OfflineIncomePanel::Update() {
  Panel::Update();
  SetInteractable(getBtn, !claimed_ && ZorAds::IsRewardedVideoReady());
}

// Common end of all three buttons. The amount is what gets credited, but the quest record takes
// the undoubled income: after a video, an income of 500 credits 1000 and counts 500.
void OfflineIncomePanel::Claim(double amount, bool countQuest, std::string_view event) {
  // The video button has already played its click before the video, so "Show" stays silent here.
  if (event != "Show") PlayUiSound("ui_button_click");
  if (claimed_ || !PayCoins(amount, object().name())) return;
  claimed_ = true;
  if (countQuest) CountAsSold(m_Income);
  ZorAnalytics::LogEvent("Ads", "Offline", event);
  if (OfflineEarningsController* earnings = OfflineEarningsController::GetInstance()) earnings->OnClaimed();
  Close();
}

void SubGetRewardPanel::Start() {
  Panel::Start();
  SetText(DiamonText, LocalizeUi("ShopDiamond") + " x30");
  WhenClicked(recevieButtton, this, [this] {
    if (received_) return;
    // Set before the credit, so that another tap arriving meanwhile is ignored; a failed credit
    // clears it again and leaves the panel open for a new try.
    received_ = true;
    PlayUiSound("ui_button_click");
    RectTransform* from = object().Get<RectTransform>();
    if (!CreditReward("Diamonds", kDiamonds, "Sub", [&](RewardEffectSpawners& e) {
          return e.ClaimDiamondsWithSpecificCount(kDiamonds, kIcons, from, "Sub");
        })) {
      received_ = false;
      return;
    }
    Close();
  });
}

}  // namespace tarnbury
