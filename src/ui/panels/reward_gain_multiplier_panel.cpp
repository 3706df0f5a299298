/*
 * Drives the dialog for the doubled income and its daily bonus. Start() wires the two buttons,
 * clones the step labels and then pushes the manager's current values through the change handlers,
 * the first of which colours those labels. ModeSwitch() sets the look that follows from today's
 * mark in GameDataManager, so it runs at the start and again after a paid tap. A tap on the back
 * button starts the close animation and leaves Close() to the message queue when there is one.
 */
#include "ui/panels/reward_gain_multiplier_panel.h"

#include <algorithm>

#include "boosts/reward_gain_multiplier_manager.h"
#include "core/properties/typed_properties.h"
#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/motion/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/ads/user_category_manager.h"
#include "shell/data/game_data_manager.h"
#include "shell/message_manager.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"

namespace tarnbury {
namespace {

constexpr std::string_view kClick = "ui_button_click";
constexpr std::string_view kPermanentIncome = "DoubleIncomePermanent";
constexpr std::string_view kStepDescription = "DoubleIncomeSteps";

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* live = text.TryGet()) live->SetText(value);
}

void Show(const Ref<Object>& object, bool shown) {
  if (Object* live = object.TryGet()) live->SetActive(shown);
}

template <class T>
void ShowOf(const Ref<T>& component, bool shown) {
  if (T* live = component.TryGet()) live->object().SetActive(shown);
}

// The step labels: one fewer than the manager's step table.
int StepCount() {
  const RewardGainMultiplierManager* manager = RewardGainMultiplierManager::instance();
  // Six steps stand in when there is no manager. A table of 7 entries also gives 6 steps, labelled
  // 0 to 5.
  return manager ? static_cast<int>(manager->GetRewardGainAddTimeById().size()) - 1 : 6;
}

}  // namespace

// A missing data manager or an unset property reads as not taken, so a caller that is about to pay
// must check for both itself, as OnClickedAdButton() does.
bool RewardGainMultiplierPanel::TakenToday() const {
  const GameDataManager* data = GameDataManager::instance();
  return data && data->rewardGainIapClick && data->rewardGainIapClick->Value();
}

void RewardGainMultiplierPanel::Start() {
  if (Button* back = backButton.TryGet()) back->onClick.Subscribe(this, [this] { OnClickedCloseButton(); });
  if (Button* bonus = button.TryGet()) bonus->onClick.Subscribe(this, [this] { OnClickedAdButton(); });

  const int steps = StepCount();
  Text* label = idText.TryGet();
  Object* area = textArea.TryGet();
  Object* left = textAreaLeft.TryGet();
  Object* right = textAreaRight.TryGet();
  // All four parts are needed. With one missing no label is made, idTexts stays empty and the
  // colouring loop has nothing to do.
  if (label && area && left && right) {
    const Vec2 from = RectOf(*left).anchoredPosition();
    const Vec2 to = RectOf(*right).anchoredPosition();
    for (int i = 0; i < steps; ++i) {
      Object& made = engine().Instantiate(label->object(), area);
      made.SetName(Format("IdText{0}", i));
      // Label i sits i/steps of the way between the marks: with 6 steps label 3 is at 0.5 and
      // label 5 at 5/6, so none stands on the right mark itself. The division is reached only when
      // steps is above 0.
      const float t = std::clamp(static_cast<float>(i) / steps, 0.f, 1.f);
      RectOf(made).SetAnchoredPosition(from + (to - from) * t);
      made.transform().SetLocalScale({1, 1, 1});
      // Switched on explicitly, so that the labels show even if the template is inactive.
      made.SetActive(true);
      Text* text = made.Get<Text>();
      if (!text) continue;
      text->SetText(std::to_string(i));
      idTexts.push_back(*text);
    }
    // The template is hidden last, once every copy has been taken from it.
    label->object().SetActive(false);
  }

  // The handlers are called once with the present values, not subscribed. They come after the loop
  // because the first one colours the labels in idTexts.
  if (const RewardGainMultiplierManager* manager = RewardGainMultiplierManager::instance()) {
    OnCurrentHourIdChange(manager->rewardGainId().Value());
    OnMulChange(manager->rewardGainMulitplier().Value());
    OnRemainTimeTextChange(manager->remainTimeStr().Value());
  }
  if (const auto expected = DoubleObservableProperty::GetGlobal("ExpectedEarnCoinSpeed"))
    expected->AddObserver(this, [this](const double& value) { OnExpectedCoinChange(value); });
  // Fills the coin text at once instead of waiting for the first change; the argument is ignored.
  OnExpectedCoinChange(0);
  SetText(descriptionText, Format(LocalizeUi("DoubleIncomeAdsDesc"), 2, 10));
  SetText(sliderDescriptionText, Format(LocalizeUi(kStepDescription), steps));
  ModeSwitch();
}

// The step counter and the multiplier do not move while the doubling is permanent; the layout is kept
// every frame as the dialog's look requires.
void RewardGainMultiplierPanel::Update() {
  // Without an enabled sprite the image keeps the one it has.
  if (Image* image = buttonImg.TryGet()) {
    if (buttonEnabled) image->SetSprite(buttonEnabled);
  }
  SetText(remainTimeText, LocalizeUi(kPermanentIncome));
}

// Steps up to and including id count as reached. With id 2 of 6, labels 0 to 2 take the arrived
// colour, 3 to 5 the other, and the bar fills to 2/6. The end circle shows from id 6 on.
void RewardGainMultiplierPanel::OnCurrentHourIdChange(int id) {
  for (std::size_t i = 0; i < idTexts.size(); ++i) {
    if (Text* text = idTexts[i].TryGet())
      text->SetColor(static_cast<int>(i) > id ? notArrivedRewardId : arrivedRewardId);
  }
  const int steps = StepCount();
  Show(sliderFillCircle, id >= steps);
  if (Image* fill = sliderFill.TryGet())
    fill->SetFillAmount(steps > 0 ? static_cast<float>(id) / steps : 0.f);
}

void RewardGainMultiplierPanel::OnMulChange(float multiplier) {
  SetText(mulText, "x" + FormatNumber(multiplier, "R"));
}

// The manager's countdown text is dropped, since the field shows the permanent wording.
void RewardGainMultiplierPanel::OnRemainTimeTextChange(const std::string&) {
  SetText(remainTimeText, LocalizeUi(kPermanentIncome));
}

// A change of the observed speed serves only as a signal: the amount shown is read afresh from the
// manager, the same GetLastGain() that a tap pays out. Without a manager it shows 0.
void RewardGainMultiplierPanel::OnExpectedCoinChange(double) {
  const RewardGainMultiplierManager* manager = RewardGainMultiplierManager::instance();
  SetText(rewardCoinText, "+$" + Digit::Format(manager ? manager->GetLastGain() : 0, 3));
}

// Safe to repeat, as it sets absolute values and adds no subscription. It needs the current state
// of TakenToday(), so the mark must be written before it is called.
void RewardGainMultiplierPanel::ModeSwitch() {
  Show(buttonIcon, false);
  ShowOf(buttonWatchVideoText, false);
  ShowOf(buttonClaimText, true);
  Show(sliderGo, false);
  if (Image* image = sliderGo1.TryGet()) image->SetEnabled(false);
  if (Image* image = sliderGo2.TryGet()) image->SetEnabled(false);
  if (Text* text = sliderDescriptionText.TryGet()) {
    // The left edge is set first, and the x kept in the next call is read after that, so it is the
    // x that goes with the new edge. Only the y is replaced there.
    RectTransform& rect = RectOf(text->object());
    rect.SetOffsetMin({desV.x, rect.offsetMin().y});
    rect.SetAnchoredPosition({rect.anchoredPosition().x, desV.y});
  }
  SetText(remainTimeText, LocalizeUi(kPermanentIncome));
  SetText(sliderDescriptionText, Format(LocalizeUi(kStepDescription), StepCount()));
  const bool taken = TakenToday();
  if (Button* bonus = button.TryGet()) {
    if (Image* face = bonus->object().Get<Image>()) {
      // Tests the chosen sprite, not the flag: when that sprite is unset, the button keeps its
      // present face.
      if (const auto& sprite = taken ? revSprite : normalSprite) face->SetSprite(sprite);
    }
  }
  SetText(buttonClaimText, LocalizeUi(taken ? "ADGemButton2" : "GetReward"));
}

// Every check comes before the payment, so a tap that cannot be recorded as today's pays nothing.
void RewardGainMultiplierPanel::OnClickedAdButton() {
  PlayUiSound(kClick);
  GameDataManager* data = GameDataManager::instance();
  const RewardGainMultiplierManager* manager = RewardGainMultiplierManager::instance();
  if (!data || !manager || !data->rewardGainIapClick || TakenToday()) return;
  RewardEffectSpawners* spawners = RewardEffectSpawners::instance();
  if (!spawners) return;
  // The coins and today's mark are written in the same frame, so a quit cannot pay the bonus twice.
  if (!spawners->ClaimCoinsWithSpecificCount(manager->GetLastGain(), kBonusIcons, "LastX2", nullptr)) return;
  // Reached only when the claim succeeded. A refused claim leaves the mark unset, and a later tap
  // can try again.
  data->rewardGainIapClick->SetValue(true);
  if (data->rewardGainIapClickTime) data->rewardGainIapClickTime->SetValue(DateTime::Now());
  ModeSwitch();
}

// The flag swallows further taps while the delayed close is waiting, so only one close is queued.
void RewardGainMultiplierPanel::OnClickedCloseButton() {
  if (closing_) return;
  closing_ = true;
  PlayUiSound(kClick);
  if (Animator* animator = anim.TryGet()) animator->SetTrigger("Close");
  MessageManager* messages = MessageManager::instance();
  // The queue may run the action after the panel is gone, so the action holds a Ref and looks it
  // up again instead of capturing this.
  Ref<RewardGainMultiplierPanel> self(this);
  if (!messages) {
    Close();
    return;
  }
  messages->AddActionToQueueWithDelay(
      [self] {
        if (RewardGainMultiplierPanel* panel = self.TryGet()) panel->Close();
      },
      MessageManager::updateQueue, static_cast<float>(kCloseDelay));
}

// Does nothing on a panel that is not open or is already closing, so the sound and the notice to
// UserCategoryManager are not repeated by a second call during the same close.
void RewardGainMultiplierPanel::Close() {
  if (!IsOpened() || closing()) return;
  PlayUiSound(kClick);
  if (UserCategoryManager* users = UserCategoryManager::instance()) users->OnCloseFullScreenPanel();
  Panel::Close();
}

}  // namespace tarnbury
