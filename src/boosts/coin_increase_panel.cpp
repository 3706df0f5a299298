/*
 * Drives a coin boost that is offered, started and counted down through a list of phase lengths.
 * Update decides when the offer shows, a click leads to ADComplete either directly or through a
 * rewarded video, and ADComplete starts the countdown and steps m_CurPhaseIndex on. While a
 * countdown runs, the index therefore names the next phase; CountdownFinished puts it back to 0.
 * Losing focus saves the running phase and its seconds left, from which Start resumes through
 * Recover.
 */
#include "boosts/coin_increase_panel.h"

#include "engine/base/format.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/countdown.h"

namespace tarnbury {
namespace {

bool VideoReady() {
  return CoinIncreasePanel::videoReady ? CoinIncreasePanel::videoReady() : ZorAds::IsRewardedVideoReady();
}

void SetActive(const Ref<Object>& object, bool active) {
  if (Object* o = object.TryGet()) o->SetActive(active);
}

}  // namespace

void CoinIncreasePanel::Awake() {
  m_LastPhase = MakeProperty<IntPersistentProperty>("CoinIncreasePhaseIndex", 0, true);
  m_LastPhaseTimeRemaining = MakeProperty<IntPersistentProperty>("CoinIncreasePhaseRemaining", 0, true);
  m_IncreaseActive = MakeProperty<BoolPersistentProperty>(activeKey, false, true);
  m_IncreaseFree = MakeProperty<BoolPersistentProperty>(freeModeKey, true, true);
}

void CoinIncreasePanel::Start() {
  SetActive(coinIncreaseTransform, false);
  SetActive(countdownTransform, false);
  if (Button* button = coinIncreaseButton.TryGet())
    button->onClick.Subscribe(this, [this] { IncreaseButtonClick(); });
  if (CountdownTime* countdown = countDownTime.TryGet())
    countdown->onFinish.Subscribe(this, [this] { CountdownFinished(); });
  if (freeImage) {
    SetActive(freeImage, free());
    SetActive(iconImage, !free());
  }
  // Last, because it shows again the countdown hidden above and launches it with the finish
  // listener already subscribed.
  Recover();
}

void CoinIncreasePanel::Recover() {
  const int remaining = m_LastPhaseTimeRemaining->Value();
  if (remaining <= 0) return;
  SetActive(coinIncreaseTransform, false);
  SetActive(countdownTransform, true);
  m_CountDownRunning = true;
  // The saved index is that of the running phase, while m_CurPhaseIndex is one ahead during a
  // countdown: leaving in the second phase saves 1 and comes back as 2.
  m_CurPhaseIndex = m_LastPhase->Value() + 1;
  if (CountdownTime* countdown = countDownTime.TryGet()) {
    countdown->initSeconds = remaining;
    countdown->Launch();
  }
  m_IncreaseActive->SetValue(true);
  if (!timePhase.empty() && m_CurPhaseIndex > static_cast<int>(timePhase.size()) &&
      remaining <= timePhase.back() * 60 - lastPhaseElapseTime)
    m_AccTime = lastPhaseElapseTime + 1;
}

int CoinIncreasePanel::CurrentMinutes() const {
  if (timePhase.empty()) return 0;
  const int last = static_cast<int>(timePhase.size()) - 1;
  // Past the end the last length repeats: with phases of 5 and 10 minutes, index 3 is cut to 1 and
  // gives 10.
  return timePhase[static_cast<std::size_t>(std::min(m_CurPhaseIndex, last))];
}

void CoinIncreasePanel::ShowOffer() {
  SetActive(coinIncreaseTransform, true);
  if (Text* text = descriptionText.TryGet()) text->SetText(Format("For {0} min", CurrentMinutes()));
}

void CoinIncreasePanel::Update() {
  if (m_CountDownRunning) {
    if (!VideoReady() || !m_CanShowNext) return;
    if (m_CurPhaseIndex < static_cast<int>(timePhase.size())) {
      ShowOffer();
      return;
    }
    m_AccTime += engine().time().deltaTime;
    // m_AccTime leaves out the wait set up in ADComplete, so that wait is added before comparing.
    // With both settings at 30, the offer shows on the first frame that adds any time.
    if (lastPhaseElapseTime < m_AccTime + showNextElapseTime) ShowOffer();
    return;
  }
  if (free() || VideoReady()) ShowOffer();
}

void CoinIncreasePanel::IncreaseButtonClick() {
  if (free()) {
    ADComplete();
    SetActive(freeImage, false);
    SetActive(iconImage, true);
  } else if (VideoReady()) {
    Ref<CoinIncreasePanel> self(*this);
    auto rewarded = [self] {
      if (CoinIncreasePanel* panel = self.TryGet()) panel->ADComplete();
    };
    if (showVideo) {
      showVideo(rewarded);
    } else {
      ZorAds::ShowRewardedVideo(rewarded, {});
    }
  }
  PlayUiSound("TapUI");
}

void CoinIncreasePanel::ADComplete() {
  // Read before the index moves on: with phases of 5 and 10, the first boost runs 300 seconds and
  // the next offer reads 10.
  const int minutes = CurrentMinutes();
  ZorAnalytics::LogEvent("MultiProfit", std::to_string(minutes), "Show");
  m_CountDownRunning = true;
  SetActive(coinIncreaseTransform, false);
  SetActive(countdownTransform, true);
  m_IncreaseActive->SetValue(true);
  m_CanShowNext = false;
  m_AccTime = 0;
  // A wait left over from the previous boost would raise m_CanShowNext too early for this one.
  showNext_.Cancel();
  showNext_ = engine().timers().After(this, showNextElapseTime, [this] { m_CanShowNext = true; });
  if (CountdownTime* countdown = countDownTime.TryGet()) {
    countdown->initSeconds = minutes * 60;
    countdown->Launch();
  }
  ++m_CurPhaseIndex;
  m_IncreaseFree->SetValue(false);
}

void CoinIncreasePanel::CountdownFinished() {
  m_CountDownRunning = false;
  SetActive(countdownTransform, false);
  m_IncreaseActive->SetValue(false);
  m_IncreaseFree->SetValue(false);
  m_CurPhaseIndex = 0;
}

void CoinIncreasePanel::OnApplicationFocus(bool focused) {
  if (focused) return;
  const CountdownTime* countdown = countDownTime.TryGet();
  if (m_CountDownRunning && countdown && countdown->seconds() > 1) {
    m_LastPhase->SetValue(m_CurPhaseIndex - 1);
    m_LastPhaseTimeRemaining->SetValue(countdown->seconds());
  } else {
    // Zero seconds make Recover return at once, so a boost that has ended, or has a second or less
    // left, is not resumed.
    m_LastPhase->SetValue(0);
    m_LastPhaseTimeRemaining->SetValue(0);
  }
}

}  // namespace tarnbury
