/*
 * Offers timed boosts in tiers, each started by a rewarded video, and runs the clock of the one in
 * force. A tap goes from the button to the panel, which plays the video and then hands the tier to
 * the countdown. The countdown answers with two events: showNext brings up the following offer
 * while the boost still runs, and countdownFinished goes back to the first tier. The panel keeps
 * the running tier and the tier on offer as separate indexes. Awake must come before Start, since
 * Recover reads the stored values that Awake makes.
 */
#include "devtools/coin_increase/coin_increase.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/ads/zor_ads.h"
#include "ui/widgets/countdown.h"

namespace tarnbury::CustomUI::CoinIncrease {

// ---- the offer button

bool CoinIncreaseButton::active() const { return object().activeSelf(); }
void CoinIncreaseButton::SetActive(bool shown) { object().SetActive(shown); }

void CoinIncreaseButton::Start() {
  if (Button* button = m_clickBtn.TryGet())
    button->onClick.Subscribe(this, [this] { onButtonClick.Invoke(); });
}

void CoinIncreaseButton::Setup(const CoinIncreaseInfo& info) {
  m_Info = info;
  if (Text* rate = m_RateText.TryGet()) rate->SetText(fmt::format("X{}", info.rate));
  // Whole minutes: 600 seconds read as 10, and a remainder is dropped.
  if (Text* description = m_Description.TryGet())
    description->SetText(fmt::format("For {} min", info.duration / 60));
}

// ---- the countdown

bool CoinIncreaseCountdown::active() const { return object().activeSelf(); }
void CoinIncreaseCountdown::SetActive(bool shown) { object().SetActive(shown); }

int CoinIncreaseCountdown::timeRemaining() const {
  const CountdownTime* countdown = m_CountdownTime.TryGet();
  return countdown ? countdown->GetTimeRemaining() : 0;
}

void CoinIncreaseCountdown::Awake() {
  if (!m_CountdownTime) m_CountdownTime = object().GetInChildren<CountdownTime>(true);
  if (CountdownTime* countdown = m_CountdownTime.TryGet())
    countdown->onFinish.Subscribe(this, [this] { countdownFinished.Invoke(); });
}

void CoinIncreaseCountdown::Setup(const CoinIncreaseInfo& info) {
  m_Info = info;
  if (CountdownTime* countdown = m_CountdownTime.TryGet()) {
    countdown->initSeconds = info.duration;
    countdown->Reset();
    countdown->Launch();
  }
  // A new tier replaces the wait for the one before.
  if (next_) StopRoutine(next_);
  next_ = StartRoutine(ShowNextLater(info.timeElapsedToDisplayNext));
}

Routine CoinIncreaseCountdown::ShowNextLater(float seconds) {
  co_await Wait(seconds);
  // Cleared before the event, so a later Setup does not try to stop a routine that has run its
  // course.
  next_ = 0;
  showNext.Invoke();
}

// ---- the panel

const CoinIncreaseInfo& CoinIncreaseUIPanel::Tier(int index) const {
  // Static, because a reference to it is returned. An empty list needs it: LastTier gives 0 there,
  // but there is no element 0.
  static const CoinIncreaseInfo kNone;
  if (infoList.empty()) return kNone;
  return infoList[static_cast<std::size_t>(std::clamp(index, 0, LastTier()))];
}

void CoinIncreaseUIPanel::Awake() {
  Panel::Awake();
  if (!m_IncreaseBtn) m_IncreaseBtn = object().GetInChildren<CoinIncreaseButton>(true);
  if (!m_Countdown) m_Countdown = object().GetInChildren<CoinIncreaseCountdown>(true);
  if (CoinIncreaseButton* button = m_IncreaseBtn.TryGet())
    button->onButtonClick.Subscribe(this, &CoinIncreaseUIPanel::IncreaseButtonClick);
  if (CoinIncreaseCountdown* countdown = m_Countdown.TryGet()) {
    countdown->countdownFinished.Subscribe(this, &CoinIncreaseUIPanel::CountdownFinished);
    countdown->showNext.Subscribe(this, &CoinIncreaseUIPanel::ShowNext);
  }
  m_IndexPersistent = MakeProperty<IntPersistentProperty>("CoinIncreaseIndex", 0, true);
  m_TimeRemainingPersistent = MakeProperty<IntPersistentProperty>("CoinIncreaseTimeRemaining", 0, true);
  m_ActiveObservable = MakeProperty<BoolObservableProperty>(false, observeKey, true);
}

void CoinIncreaseUIPanel::Start() {
  if (CoinIncreaseButton* button = m_IncreaseBtn.TryGet()) button->SetActive(false);
  if (CoinIncreaseCountdown* countdown = m_Countdown.TryGet()) countdown->SetActive(false);
  Recover();
}

// Time spent away does not count: the boost goes on with the seconds that were saved.
void CoinIncreaseUIPanel::Recover() {
  const int remaining = m_TimeRemainingPersistent->Value();
  LogError("CoinIncrease restored: index {}, remaining {}", m_IndexPersistent->Value(), remaining);
  if (remaining < 2) return;
  m_CountdownRunning = true;
  CoinIncreaseCountdown* countdown = m_Countdown.TryGet();
  if (countdown) countdown->SetActive(true);
  const int index = m_IndexPersistent->Value();
  m_CurInfoIndex = index;
  m_InfoIndex = std::clamp(index + 1, 0, LastTier());
  CoinIncreaseInfo resumed = Tier(index);
  // Needs the tier's full length, so it comes before duration is overwritten. Take a tier of 600
  // seconds whose next offer is due after 300: with 400 left it has run 200, so the offer comes in
  // 100; with 200 left the result is -100, which the clamp turns into 0.
  const double delay = static_cast<double>(resumed.timeElapsedToDisplayNext) - (resumed.duration - remaining);
  resumed.duration = remaining;
  resumed.timeElapsedToDisplayNext = static_cast<float>(std::clamp(delay, 0.0, static_cast<double>(INT_MAX)));
  if (countdown) countdown->Setup(resumed);
  m_ActiveObservable->SetValue(true);
}

void CoinIncreaseUIPanel::Update() {
  CoinIncreaseButton* button = m_IncreaseBtn.TryGet();
  // While a boost runs, only ShowNext may bring the button up. The active() check keeps Setup from
  // being repeated each frame.
  if (m_CountdownRunning || !button || button->active() || !ZorAds::IsRewardedVideoReady()) return;
  button->SetActive(true);
  button->Setup(Tier(m_InfoIndex));
}

void CoinIncreaseUIPanel::IncreaseButtonClick() {
  // Asked again here, since ShowNext brings the button up without asking whether a video is ready.
  if (!ZorAds::IsRewardedVideoReady()) return;
  // The panel may be gone when the callback runs, so it holds a Ref and looks the panel up.
  Ref<CoinIncreaseUIPanel> self(*this);
  ZorAds::ShowRewardedVideo(
      [self] {
        CoinIncreaseUIPanel* panel = self.TryGet();
        if (!panel) return;
        panel->m_CountdownRunning = true;
        if (CoinIncreaseButton* button = panel->m_IncreaseBtn.TryGet()) button->SetActive(false);
        if (CoinIncreaseCountdown* countdown = panel->m_Countdown.TryGet()) {
          countdown->SetActive(true);
          countdown->Setup(panel->Tier(panel->m_InfoIndex));
        }
        panel->m_ActiveObservable->SetValue(true);
        // The running tier is noted before the offer moves on, so Save stores the one in force.
        // With three tiers the offer goes 0, 1, 2 and then stays at 2.
        panel->m_CurInfoIndex = panel->m_InfoIndex;
        panel->m_InfoIndex = std::min(panel->m_InfoIndex + 1, panel->LastTier());
      },
      {});
}

void CoinIncreaseUIPanel::ShowNext() {
  CoinIncreaseButton* button = m_IncreaseBtn.TryGet();
  if (!button) return;
  button->SetActive(true);
  button->Setup(Tier(m_InfoIndex));
}

void CoinIncreaseUIPanel::CountdownFinished() {
  m_InfoIndex = 0;
  m_CountdownRunning = false;
  if (CoinIncreaseCountdown* countdown = m_Countdown.TryGet()) countdown->SetActive(false);
  // An offer already on show is relabelled to the first tier; a hidden button is left for Update
  // to bring up.
  if (CoinIncreaseButton* button = m_IncreaseBtn.TryGet()) button->Setup(Tier(0));
  m_ActiveObservable->SetValue(false);
}

void CoinIncreaseUIPanel::OnApplicationFocus(bool focused) {
  if (!focused) Save();
}

void CoinIncreaseUIPanel::Save() {
  const CoinIncreaseCountdown* countdown = m_Countdown.TryGet();
  const int left = countdown ? countdown->timeRemaining() : 0;
  m_IndexPersistent->SetValue(m_CurInfoIndex);
  // Stores 0 both when no boost runs and when a second or less is left; Recover resumes from 2 up.
  m_TimeRemainingPersistent->SetValue(m_CountdownRunning && left > 1 ? left : 0);
  LogError("CoinIncrease saved: index {}, remaining {}", m_IndexPersistent->Value(),
           m_TimeRemainingPersistent->Value());
}

}  // namespace tarnbury::CustomUI::CoinIncrease
