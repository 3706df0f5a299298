/*
 * Keeps the parts of the main page in step with state held elsewhere. Several components follow
 * one pattern in Start: subscribe to a property or a manager's flags, then apply the current value
 * once by hand, so that the page is right before the first change arrives. The red dot and the
 * income multiplier are polled in Update instead. Buttons open their panels by name, and the coin
 * and diamond counters hand their icon and text to the spawners of the reward fly-ins.
 */
#include "ui/main_page_hud.h"

#include "boosts/reward_gain_multiplier_manager.h"
#include "core/properties/typed_properties.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/game_data_manager.h"
#include "sim/business/expected_earn_coin_speed_text.h"
#include "tutorial/guide_state_manager.h"
#include "ui/panels/panel.h"
#include "ui/rewards/reward_effect.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/toast.h"

namespace tarnbury {
namespace {

constexpr std::string_view kPermanentIncome = "DoubleIncomePermanent";

void ShowAll(const std::vector<Ref<Object>>& objects, bool shown) {
  for (const Ref<Object>& object : objects) {
    if (Object* live = object.TryGet()) live->SetActive(shown);
  }
}

// The fly-ins of that currency land on the counter.
template <class S>
void AimSpawner(const Ref<RectTransform>& icon, const Ref<Text>& text) {
  // The spawners, the icon and the text are each optional; a missing icon or text leaves that
  // setting of the spawner as it was.
  RewardEffectSpawners* spawners = RewardEffectSpawners::instance();
  S* spawner = spawners ? spawners->object().GetInChildren<S>(true) : nullptr;
  if (!spawner) return;
  if (RectTransform* target = icon.TryGet()) spawner->target = *target;
  if (Text* label = text.TryGet()) spawner->targetObserverObject = label->object();
  spawner->maxSpawnRadius = 450;
}

// A panel the game does not have yet says so rather than doing nothing.
void OpenOrSayComingSoon(std::string_view panel) {
  PlayUiSound("ui_button_click");
  if (!Panel::Open(panel)) Toast::Show(LocalizeUi("ToastComingSoon"));
}

}  // namespace

void MainPageShowHideAfterAllGuide::Start() {
  if (GuideStateManager* guide = GuideStateManager::instance())
    guide->guideHavePassFinalGuideFinishDialog().AddObserver(this, [this](const bool&) { RefreshButton(); });
  RefreshButton();
}

void MainPageShowHideAfterAllGuide::RefreshButton() {
  const GuideStateManager* guide = GuideStateManager::instance();
  // Without a guide manager the objects are hidden.
  ShowAll(objs, guide && guide->guideHavePassFinalGuideFinishDialog().Value());
}

void MainPageShowHideOnGuide::Start() {
  if (GuideStateManager* guide = GuideStateManager::instance()) {
    const auto refresh = [this](const bool&) { RefreshButton(); };
    // Each flag that the condition in RefreshButton depends on must be listed here, or the objects
    // keep a stale state until another flag changes. The casts bring the different property types
    // to one base, so that a single loop can serve them.
    for (BoolObservableProperty* flag :
         {static_cast<BoolObservableProperty*>(&guide->guideHavePassCarBoughtDialog()),
          static_cast<BoolObservableProperty*>(&guide->guideHavePassCarSaledDialog()),
          static_cast<BoolObservableProperty*>(&guide->guideHavePassHiredAgentDialog()),
          static_cast<BoolObservableProperty*>(&guide->guideHavePassAdTabletFinishDialog()),
          &guide->guideHireAgentStarted(), &guide->guideAdTabletStarted(), &guide->guideFinalGuideStarted(),
          static_cast<BoolObservableProperty*>(&guide->guideHavePassFinalGuideFinishDialog())})
      flag->AddObserver(this, refresh);
  }
  RefreshButton();
}

void MainPageShowHideOnGuide::RefreshButton() {
  const GuideStateManager* guide = GuideStateManager::instance();
  ShowAll(objs,
          guide && guide->FirstThreeGuidesPassed() && !guide->OnAdTabletGuide() && !guide->OnFinalGuide());
}

RankingHooks& RankingHooks::Get() {
  // Built on the first call, so the hooks can be installed before or after the button starts;
  // CheckRedDot reads them afresh each time.
  static RankingHooks hooks;
  return hooks;
}

void RankBtnArea::Start() {
  if (const auto level = DoubleObservableProperty::GetGlobal("UnlockMoneyRequiredArea3"))
    level->AddObserver(this, [this](const double& value) { CheckButtonShow(value); });
  CheckButtonShow(DoubleObservableProperty::GetValue("UnlockMoneyRequiredArea3"));
  if (Button* button = rankingButton.TryGet())
    button->onClick.Subscribe(this, [] { OpenOrSayComingSoon("RankingPanel"); });
}

void RankBtnArea::CheckButtonShow(double level) {
  if (Button* button = rankingButton.TryGet()) button->object().SetActive(level > 0);
}

void RankBtnArea::Update() {
  const float now = static_cast<float>(engine().time().unscaledTime);
  // The next check starts at 0, so the first frame already checks. After that it is counted from
  // now, so a long frame causes one check and not a backlog.
  if (now < nextCheckRedDot) return;
  nextCheckRedDot = now + checkRedDotInterval;
  CheckRedDot();
}

void RankBtnArea::CheckRedDot() {
  Object* dot = redDot.TryGet();
  if (!dot) return;
  const RankingHooks& ranking = RankingHooks::Get();
  const GameDataManager* data = GameDataManager::instance();
  bool due = false;
  // With 3 rivals paid for and assets that overtake 5, 3 < 5 lights the dot; at 5 and 5 it goes
  // out. The hooks are tested first because calling an empty std::function throws.
  if (ranking.currentRankingSeq && ranking.willBeRankingSeq && data)
    due = ranking.currentRankingSeq() < ranking.willBeRankingSeq(data->GetAllAsset());
  dot->SetActive(due);
}

void RewardGainMulButton::Start() {
  if (Image* picture = icon.TryGet()) {
    if (RectTransform* in = iconInPos.TryGet())
      RectOf(picture->object()).SetAnchoredPosition(in->anchoredPosition());
  }
  // Folded to zero width, so the label stays out of sight until Slide(true) scales it open.
  if (Image* label = timeTextLabel.TryGet()) label->object().transform().SetLocalScale({0, 1, 1});
  if (Button* live = button.TryGet()) {
    live->onClick.Subscribe(this, [] {
      OpenOrSayComingSoon("RewardGainMultiplierPanel");
      // Sent on every press, whether or not the panel opened.
      ZorAnalytics::SendAnalyticsEvent("Ads", "CoinX2", "Ask");
    });
  }
  const RewardGainMultiplierManager* manager = RewardGainMultiplierManager::instance();
  OnTimeStrChange(manager ? manager->remainTimeStr().Value() : std::string());
  // Stored before the first OnMulStateChange, so that Update reacts only to a later change and
  // does not start the same slide twice.
  shownState_ = manager && manager->rewardGainEnableState().Value();
  OnMulStateChange(shownState_);
}

// The manager's state is read each frame: the double income is permanent, so it changes at most once.
void RewardGainMulButton::Update() {
  const RewardGainMultiplierManager* manager = RewardGainMultiplierManager::instance();
  const bool state = manager && manager->rewardGainEnableState().Value();
  if (state != shownState_) {
    shownState_ = state;
    OnMulStateChange(state);
  }
  ShowPermanentText();
}

void RewardGainMulButton::OnTimeStrChange(const std::string& value) {
  if (Text* text = timeText.TryGet()) text->SetText(value);
  ShowPermanentText();
}

void RewardGainMulButton::ShowPermanentText() {
  if (Text* text = timeText.TryGet()) text->SetText(LocalizeUi(kPermanentIncome));
}

void RewardGainMulButton::OnMulStateChange(bool value) {
  StartRoutine(value ? TimeLabelOut() : TimeLabelIn());
}

Routine RewardGainMulButton::TimeLabelOut() {
  co_await NextFrame();
  Slide(true);
}

Routine RewardGainMulButton::TimeLabelIn() {
  co_await NextFrame();
  Slide(false);
}

void RewardGainMulButton::Slide(bool out) {
  // A running slide is stopped first; otherwise the old and the new tween would both write the
  // icon's position and the label's scale.
  iconTween_.Kill();
  labelTween_.Kill();
  Tweens& tweens = engine().Service<Tweens>();
  const Ease ease = out ? Ease::SineOut : Ease::Linear;
  Image* picture = icon.TryGet();
  RectTransform* anchor = (out ? iconOutPos : iconInPos).TryGet();
  if (picture && anchor) {
    // The tween may outlive the icon, so its callbacks hold a Ref by value and check it on each
    // call.
    Ref<RectTransform> rect(&RectOf(picture->object()));
    // The starting point is read from the icon itself, so a slide reversed halfway goes on from
    // there without a jump.
    iconTween_ = tweens
                     .To<Vec2>([rect] { return rect.TryGet() ? rect->anchoredPosition() : Vec2{0}; },
                               [rect](const Vec2& at) {
                                 if (RectTransform* live = rect.TryGet()) live->SetAnchoredPosition(at);
                               },
                               anchor->anchoredPosition(), animDuration)
                     .SetEase(ease);
  }
  if (Image* label = timeTextLabel.TryGet())
    labelTween_ =
        tweens.Scale(label->object(), out ? Vec3{1, 1, 1} : Vec3{0, 1, 1}, animDuration).SetEase(ease);
}

void ShopPanelButtonArea::Start() {
  if (Button* button = cardsPanelButton.TryGet())
    button->onClick.Subscribe(this, [] { OpenOrSayComingSoon("ShopPanel"); });
}

void TotalCoins::Start() {
  AimSpawner<RewardDCoinEffectSpawner>(coinIcon, coinText);
  if (const auto coins = DoubleObservableProperty::GetGlobal("DCoins"))
    coins->AddObserver(this, [this](const double& value) { OnCoinChange(value); });
  OnCoinChange(DoubleObservableProperty::GetValue("DCoins"));
}

void TotalCoins::OnCoinChange(double value) {
  // A balance of exactly 0 counts as positive.
  if (Text* text = coinText.TryGet()) text->SetColor(value >= 0 ? positiveColor : negativeColor);
}

void TotalDiamonds::Start() { AimSpawner<RewardDiamondEffectSpawner>(coinIcon, coinText); }

// ---- the income figure

void IncomeRateView::Start() {
  // The rate lives on the lot, which may be built after the page.
  StartRoutine([](IncomeRateView& self) -> Routine {
    // The view comes in as a parameter, not a capture: the lambda object is gone once the
    // StartRoutine statement ends, while the coroutine's frame keeps its parameters across the
    // wait.
    Engine& engine = self.engine();
    co_await WaitUntil([&engine] { return engine.FindByType<ExpectedEarnCoinSpeedText>() != nullptr; });
    ExpectedEarnCoinSpeedText& rate = *engine.FindByType<ExpectedEarnCoinSpeedText>();
    rate.text = self.label;
    rate.effect = self.highlight;
    rate.RefreshText();
  }(*this));
}

void IncomeRateHighlight::OnEnable() {
  age_ = 0;
  // Draws at once, so the glow begins from strength 0 and not from whatever the last run left.
  Update();
}

void IncomeRateHighlight::Update() {
  // A duration of 0 or less counts as already over, which also avoids the division.
  const float t = seconds > 0 ? age_ / seconds : 1;
  if (t >= 1) {
    object().SetActive(false);
    return;
  }
  // Up quickly, then a slow fade.
  const float strength = t < 0.2f ? t / 0.2f : 1 - (t - 0.2f) / 0.8f;
  // With the defaults the peak comes at 0.24 s; at 0.72 s t is 0.6 and strength 0.5, giving a
  // scale of 1.06.
  transform().SetLocalScale(Vec3{1 + (peakScale - 1) * strength, 1 + (peakScale - 1) * strength, 1});
  if (Image* glow = object().Get<Image>()) glow->SetColor(glow->color().WithAlpha(strength));
  age_ += static_cast<float>(engine().time().unscaledDeltaTime);
}

}  // namespace tarnbury
