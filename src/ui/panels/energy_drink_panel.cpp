/*
 * Runs a timed pick-up button and the reward panel it opens. The pick-up alternates between
 * waiting and playing, with m_Playing as the switch: PlayAnimation shows the button, and
 * AnimationCompleted, reached by a finished entrance, a tap or a missing animator, hides it and
 * restarts the wait. The reward panel starts a video and pays from its callback, guarded by a flag
 * that belongs to a single opening.
 */
#include "ui/panels/energy_drink_panel.h"

#include <algorithm>
#include <array>

#include "engine/motion/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/ads/zor_ads.h"
#include "ui/panels/generic_panels.h"

namespace tarnbury {
namespace {
constexpr float kEntranceEnd = 0.96f;
constexpr std::array<const char*, 3> kEntrances = {"Animation1", "Animation2", "Animation3"};
}  // namespace

Button* EnergyDrinkPanel::button() const { return m_AnimationButton.TryGet(); }

void EnergyDrinkPanel::Awake() {
  if (Button* found = object().GetInChildren<Button>(true)) {
    m_AnimationButton = *found;
    if (Animator* animator = found->object().Get<Animator>()) m_BtnAnimator = *animator;
    found->onClick.Subscribe(this, [this] { Click(); });
  }
}

void EnergyDrinkPanel::Start() {
  if (Animator* animator = m_BtnAnimator.TryGet()) animator->speed = speed;
}

void EnergyDrinkPanel::Update() {
  if (!m_Playing) {
    m_AccTime += engine().time().unscaledDeltaTime;
    // Time goes on adding up while no video is ready, so an overdue drink appears on the first
    // frame that one is.
    if (m_AccTime > timeInterval && ZorAds::IsRewardedVideoReady()) PlayAnimation();
    return;
  }
  // An entrance counts from when its state is entered: the trigger is taken on the animator's next step.
  Animator* animator = m_BtnAnimator.TryGet();
  // With no animation to wait for, the drink would otherwise never leave by itself.
  if (!animator || !animator->hasController()) {
    AnimationCompleted();
    return;
  }
  const bool entered = std::any_of(kEntrances.begin(), kEntrances.end(),
                                   [animator](const char* state) { return animator->IsInState(state); });
  // Until the trigger is taken, normalizedTime belongs to the previous state and could already be
  // past the end.
  if (entered && animator->normalizedTime() >= kEntranceEnd) AnimationCompleted();
}

void EnergyDrinkPanel::PlayAnimation() {
  Button* button = m_AnimationButton.TryGet();
  if (!button) return;
  button->object().SetActive(true);
  if (Animator* animator = m_BtnAnimator.TryGet()) {
    animator->speed = speed;
    // The range has to match the size of kEntrances.
    animator->SetTrigger(kEntrances[static_cast<std::size_t>(engine().random().Range(0, 3))]);
  }
  m_Playing = true;
}

Routine EnergyDrinkPanel::AnimationDisplayDelay(float delay) {
  co_await Wait(delay);
  PlayAnimation();
}

void EnergyDrinkPanel::AnimationCompleted() {
  m_Playing = false;
  m_AccTime = 0;
  DisableButton();
}

void EnergyDrinkPanel::DisableButton() {
  if (Animator* animator = m_BtnAnimator.TryGet()) animator->SetTrigger("Default");
  if (Button* button = m_AnimationButton.TryGet()) button->object().SetActive(false);
}

void EnergyDrinkPanel::Click() {
  Panel::Open(rewardPanelName);
  // Taken: the drink goes, and the next one comes after a whole interval.
  AnimationCompleted();
}

void EnergyDrinkRewardPanel::Awake() {
  Panel::Awake();
  if (Button* button = watchButton.TryGet()) button->onClick.Subscribe(this, [this] { Watch(); });
}

// The claimed flag is replaced, not cleared: a late callback from an earlier opening still holds
// the old flag and so cannot mark the new offer as claimed.
void EnergyDrinkRewardPanel::OnOpen() {
  Panel::OnOpen();
  // The panel is kept for the next drink, which is a new offer.
  claimed_ = std::make_shared<bool>(false);
  watching_ = false;
  if (Text* text = rewardText.TryGet()) text->SetText(reward.countText());
}

void EnergyDrinkRewardPanel::Update() {
  if (Button* button = watchButton.TryGet())
    button->SetInteractable(!*claimed_ && !watching_ && ZorAds::IsRewardedVideoReady());
}

void EnergyDrinkRewardPanel::Watch() {
  OnClick("Watch");
  if (*claimed_ || watching_ || !ZorAds::IsRewardedVideoReady()) return;
  // The reward is copied and the flag shared when the video starts, so the payout does not depend
  // on the panel still being there.
  Ref<EnergyDrinkRewardPanel> self(*this);
  watching_ = ZorAds::ShowRewardedVideo(
      [self, claimed = claimed_, paid = std::make_shared<ClaimableReward>(reward)] {
        if (EnergyDrinkRewardPanel* panel = self.TryGet()) panel->watching_ = false;
        if (*claimed) return;
        *claimed = true;
        // The flag is already set by now, so a repeated callback returns above and pays nothing.
        RewardPanel::Open([paid] { paid->Claim("EnergyDrink"); }, {paid});
        if (EnergyDrinkRewardPanel* panel = self.TryGet()) panel->Close();
      },
      [self] {
        if (EnergyDrinkRewardPanel* panel = self.TryGet()) panel->watching_ = false;
      });
}

}  // namespace tarnbury
