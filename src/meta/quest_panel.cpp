/*
 * Shows the active quest in the full panel, on the main page's button and strip, and in a hint
 * label that fades in and out. The widgets keep no quest state of their own: they observe the
 * quest manager's properties from Start until OnDestroy and redraw from its present values. A
 * claim in the panel pays the reward first and then advances the manager, whose property changes
 * bring the widgets up to date. Teardown may come after the manager is gone, so each access goes
 * through a helper that can give nothing.
 */
#include "meta/quest_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/format.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/one_time_quests.h"
#include "services/ads/user_category_manager.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data_manager.h"
#include "tutorial/guide_state_manager.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

namespace {

using QuestInfo = OneTimeQuestInfoManager::QuestInfo;

// Asks whether the manager exists before fetching it, so that a widget destroyed after it gets
// null here.
OneTimeQuestManager* Quests() {
  return OneTimeQuestManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr
                                                                       : OneTimeQuestManager::instance();
}

// Looks up by position in the chain, not by quest id.
const QuestInfo* QuestAt(int seq) {
  const OneTimeQuestInfoManager* infos = OneTimeQuestInfoManager::instance();
  return infos ? infos->GetQuestInfo(seq) : nullptr;
}

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}

// A target as the texts show it: whole numbers without a fraction.
std::string TargetText(const QuestInfo& quest, const OneTimeQuestInfoManager::Formatter& formatter) {
  if (formatter) return formatter(quest.targetValue);
  return FormatNumber(quest.targetValue, "0.##");
}

// The bar's share and the pair it shows, by how the quest's two conditions combine.
struct SliderState {
  double fill;
  double progress;
  double target;
};
// Picks the condition to show, and has to follow the same rules as CheckQuestCouldComplete. With 3
// of 10 and 1 of 2 the shares are 0.3 and 0.5: rule 1 shows the one further behind, 3 of 10, and
// rule 2 the one further ahead, 1 of 2. A tie goes to the first. The share may lie outside 0 to 1,
// so callers clamp it.
SliderState Slider(const QuestInfo& quest, const OneTimeQuestManager& quests) {
  const double p1 = quests.currentQuestProgressValue().Value(), t1 = quests.currentQuestTargetValue().Value();
  const double p2 = quests.currentQuestProgressValue2().Value(),
               t2 = quests.currentQuestTargetValue2().Value();
  // A target of 0 is normal for the second condition, and its share then counts as 0 instead of
  // dividing by it.
  const double r1 = t1 != 0 ? p1 / t1 : 0, r2 = t2 != 0 ? p2 / t2 : 0;
  switch (quest.targetValue2Usage) {
    case 1:
      return r2 < r1 ? SliderState{r2, p2, t2} : SliderState{r1, p1, t1};
    case 2:
      return r2 > r1 ? SliderState{r2, p2, t2} : SliderState{r1, p1, t1};
    case 3:
      // Once the second value is above its target the quest is done whatever the first says, so
      // the bar is full and the first target appears on both sides.
      return p2 > t2 ? SliderState{1, t1, t1} : SliderState{r1, p1, t1};
    default:
      return {r1, p1, t1};
  }
}

// The title of a quest, also used beside the main page's button.
std::string QuestTitle(const QuestInfo& quest) {
  // The inner call builds the text key from the quest's id, such as Quest5Title; the outer one
  // puts the target into the localized text.
  return Format(LocalizeUi(Format("Quest{0}Title", quest.id)),
                TargetText(quest, quest.titleTargetValueFormater));
}

}  // namespace

void QuestPanel::Start() {
  Panel::Start();
  if (Button* live = completeQuestButton.TryGet())
    live->onClick.Subscribe(this, [this] { OnClickedCompleteQuestButton(); });
  if (Button* live = closeButton.TryGet()) live->onClick.Subscribe(this, [this] { Close(); });
  // Listening starts before the first drawing and before the gold-car check, so a quest passed
  // over at the end of Start reaches the texts through the observers.
  Listen();
  OneTimeQuestManager* quests = Quests();
  if (!quests) return;
  // The state as it stands is drawn by hand, without waiting for a property to change.
  OnQuestCouldComplete(quests->questCouldComplete().Value());
  RefreshQuestSlider();
  RefreshRewardDisplay();
  OnQuestSeqChange(quests->currentQuestSeq().Value());
  CheckGoldCarQuest();
}

// The slot numbers are a contract with OnDestroy, which removes each listener from the same
// property it was added to.
void QuestPanel::Listen() {
  OneTimeQuestManager* quests = Quests();
  if (!quests) return;
  listeners_[0] =
      quests->questCouldComplete().AddObserver([this](const bool& v) { OnQuestCouldComplete(v); });
  listeners_[1] =
      quests->currentQuestProgressValue().AddObserver([this](const double&) { RefreshQuestSlider(); });
  listeners_[2] =
      quests->currentQuestTargetValue().AddObserver([this](const double&) { RefreshQuestSlider(); });
  listeners_[3] = quests->currentQuestReward().AddObserver([this](const double&) { RefreshRewardDisplay(); });
  listeners_[4] =
      quests->currentQuestRewardDiamond().AddObserver([this](const int&) { RefreshRewardDisplay(); });
  listeners_[5] = quests->currentQuestSeq().AddObserver([this](const int& seq) { OnQuestSeqChange(seq); });
}

// The callbacks capture this panel, so they must come off before it goes. With the manager gone
// there is nothing left to remove them from.
void QuestPanel::OnDestroy() {
  if (OneTimeQuestManager* quests = Quests()) {
    quests->questCouldComplete().RemoveObserver(listeners_[0]);
    quests->currentQuestProgressValue().RemoveObserver(listeners_[1]);
    quests->currentQuestTargetValue().RemoveObserver(listeners_[2]);
    quests->currentQuestReward().RemoveObserver(listeners_[3]);
    quests->currentQuestRewardDiamond().RemoveObserver(listeners_[4]);
    quests->currentQuestSeq().RemoveObserver(listeners_[5]);
  }
  Panel::OnDestroy();
}

void QuestPanel::CheckGoldCarQuest() {
  OneTimeQuestManager* quests = Quests();
  // Nothing is left to pass over once the last quest is claimed.
  const QuestInfo* quest = quests ? quests->CurrentQuest() : nullptr;
  // A gold-car quest that is already complete is not passed over, so its reward can still be
  // claimed.
  if (!quest || quests->questCouldComplete().Value()) return;
  if (quest->id != OneTimeQuestInfoManager::kGoldCarQuestId) return;
  // The gold car comes only with a video to offer and while today's cars are not all taken: a chain that
  // waited for it would stand still until tomorrow.
  const GameDataManager* data = GameDataManager::instance();
  // Missing data counts as cars being left, so it does not cause a skip by itself.
  const bool carsLeft = !data || !data->goldCarOneDayMaxNum || data->goldCarOneDayMaxNum->Value() > 0;
  // Passing over pays nothing and moves one quest on.
  if (!ZorAds::IsRewardedVideoReady() || !carsLeft) quests->StartNextQuest();
}

// Only the colours change. The button takes clicks in both states, and the click handler tests the
// flag itself.
void QuestPanel::OnQuestCouldComplete(bool value) {
  if (Image* face = completeQuestButtonImage.TryGet())
    face->SetColor(value ? completeQuestButtonCouldComplete : completeQuestButtonCouldNotComplete);
  if (Image* lip = completeQuestButtonLip.TryGet())
    lip->SetColor(value ? completeQuestButtonLipCouldComplete : completeQuestButtonLipCouldNotComplete);
  if (Image* tick = checkSign.TryGet())
    tick->SetColor(value ? checkSignCanComplete : checkSignCanNotComplete);
}

std::string QuestPanel::GetSliderText(double fill, double target) {
  // Progress beyond the target is capped, so 14 against 10 shows the target on both sides of the
  // slash.
  return Digit::Format(std::min(fill, target), 3) + "/" + Digit::Format(target, 3);
}

void QuestPanel::RefreshQuestSlider() {
  const OneTimeQuestManager* quests = Quests();
  const QuestInfo* quest = quests ? quests->CurrentQuest() : nullptr;
  // After the last quest the slider keeps what it last showed.
  if (!quest) return;
  const SliderState state = Slider(*quest, *quests);
  // The share exceeds 1 when a value overshoots its target, and is negative when a counted value
  // has dropped below its start.
  if (Image* fill = questSliderFill.TryGet())
    fill->SetFillAmount(static_cast<float>(std::clamp(state.fill, 0.0, 1.0)));
  SetText(questSliderText, GetSliderText(state.progress, state.target));
}

// One reward is shown: diamonds if there are any, otherwise coins. The claim below chooses by the
// same test, and the two must stay alike so that the player gets what the panel promised.
void QuestPanel::RefreshRewardDisplay() {
  const OneTimeQuestManager* quests = Quests();
  if (!quests) return;
  const int diamonds = quests->currentQuestRewardDiamond().Value();
  if (Image* icon = questRewardIcon.TryGet()) icon->SetSprite(diamonds <= 0 ? coinsIcon : diamondsIcon);
  SetText(questRewardText,
          diamonds <= 0 ? Digit::Format(quests->currentQuestReward().Value(), 3) : std::to_string(diamonds));
}

// May run in the middle of StartNextQuest, before the new quest is loaded. That does no harm,
// because the texts come from the table record of the given number and not from the progress
// properties.
void QuestPanel::OnQuestSeqChange(int seq) {
  const QuestInfo* quest = QuestAt(seq);
  if (!quest) return;
  SetText(questTitleText, QuestTitle(*quest));
  SetText(questDescriptionText, Format(LocalizeUi(Format("Quest{0}Desc", quest->id)),
                                       TargetText(*quest, quest->descriptionTargetValueFormater)));
}

// Pays a completed quest, advances the chain and closes the panel when no quest remains. A click
// on an unfinished quest falls through to that last test and does nothing else.
void QuestPanel::OnClickedCompleteQuestButton() {
  OneTimeQuestManager* quests = Quests();
  if (!quests) return;
  if (quests->questCouldComplete().Value()) {
    const int seq = quests->currentQuestSeq().Value();
    ZorAnalytics::LogEvent("Quest", "GetReward", seq);
    // Both amounts are copied before the chain advances, since starting the next quest overwrites
    // the reward properties.
    const int diamonds = quests->currentQuestRewardDiamond().Value();
    const double coins = quests->currentQuestReward().Value();
    Image* icon = questRewardIcon.TryGet();
    // Without a live icon the diamond effect is given no starting place.
    RectTransform* from = icon ? icon->object().Get<RectTransform>() : nullptr;
    const bool paid =
        diamonds > 0
            ? CreditReward(
                  "Diamonds", diamonds, "Quest",
                  [&](RewardEffectSpawners& e) { return e.ClaimDiamonds(diamonds, 1, from, "Quest"); })
            : CreditReward("DCoins", coins, "Quest", [&](RewardEffectSpawners& e) {
                return e.ClaimCoinsWithSpecificCount(coins, questCompleteCoinCount, "Quest", nullptr);
              });
    // Unpaid, the quest stays to be claimed again.
    if (!paid) return;
    // Comes after the payment, because from here on the manager holds the next quest and the flag
    // speaks for that one.
    quests->StartNextQuest();
    // The quest just started may be the gold-car one, which has to be checked before the player is
    // left with it.
    CheckGoldCarQuest();
    PlayUiSound("cash_register_1");
  }
  // True after the last reward has been claimed, and also when the panel was opened with the chain
  // already finished.
  if (!quests->CurrentQuest()) Close();
}

void QuestPanel::Close() {
  PlayUiSound("ui_button_click");
  // A further click during the delay still makes its sound but schedules no second close.
  if (isClickClose_) return;
  isClickClose_ = true;
  ZorTiming::CallDelayed(
      kCloseDelay,
      [self = Ref<QuestPanel>(*this)] {
        if (DataManager* wallet = DataManager::instance(); wallet && wallet->changeCarLevel)
          wallet->changeCarLevel->SetValue(true);
        if (UserCategoryManager* players = UserCategoryManager::instance()) players->OnCloseFullScreenPanel();
        // The qualified call goes to the base class. A plain Close would enter this class's own
        // method again and stop at the flag, leaving the panel open.
        if (QuestPanel* live = self.TryGet()) live->Panel::Close();
      },
      Segment::Update, {}, CallOwner(this));
}

void QuestButton::Start() {
  if (Button* live = questButton.TryGet())
    live->onClick.Subscribe(this, [] {
      PlayUiSound("ui_button_click");
      Panel::Open(QuestPanel::kPanelName);
    });
}

// Each handler is called once with the present value, so the button is right from the start.
// Without a manager the area stays as it was laid out and listens to nothing.
void QuestButtonArea::Start() {
  OneTimeQuestManager* quests = Quests();
  if (!quests) return;
  listeners_[0] =
      quests->questCouldComplete().AddObserver([this](const bool& v) { OnQuestCouldComplete(v); });
  OnQuestCouldComplete(quests->questCouldComplete().Value());
  listeners_[1] =
      quests->currentQuestSeq().AddObserver([this](const int& seq) { OnCurrentQuestIdChange(seq); });
  OnCurrentQuestIdChange(quests->currentQuestSeq().Value());
  listeners_[2] = quests->currentQuestProgressValue().AddObserver([this](const double&) { ShowProgress(); });
  listeners_[3] = quests->currentQuestTargetValue().AddObserver([this](const double&) { ShowProgress(); });
}

void QuestButtonArea::OnDestroy() {
  if (OneTimeQuestManager* quests = Quests()) {
    // The slots are numbered differently from those of QuestPanel; they follow the order in Start
    // above.
    quests->questCouldComplete().RemoveObserver(listeners_[0]);
    quests->currentQuestSeq().RemoveObserver(listeners_[1]);
    quests->currentQuestProgressValue().RemoveObserver(listeners_[2]);
    quests->currentQuestTargetValue().RemoveObserver(listeners_[3]);
  }
}

void QuestButtonArea::OnQuestCouldComplete(bool value) {
  if (Image* image = questButtonImg.TryGet())
    image->SetColor(value ? questButtonCouldComplete : questButtonCouldNotComplete);
  if (Object* dot = redDot.TryGet()) dot->SetActive(value);
}

// Hides the button image and the strip once the number lies past the last quest, and shows them
// again for a valid one.
void QuestButtonArea::OnCurrentQuestIdChange(int seq) {
  const QuestInfo* quest = QuestAt(seq);
  if (Image* image = questButtonImg.TryGet()) image->object().SetActive(quest != nullptr);
  if (Object* strip = questStrip.TryGet()) strip->SetActive(quest != nullptr);
  if (quest) SetText(titleText, QuestTitle(*quest));
  // While the chain advances, the progress here can still be that of the former quest. The
  // progress and target listeners draw the bar again as the new quest loads.
  ShowProgress();
}

void QuestButtonArea::ShowProgress() {
  const OneTimeQuestManager* quests = Quests();
  const QuestInfo* quest = quests ? quests->CurrentQuest() : nullptr;
  if (!quest) return;
  if (Image* fill = progressFill.TryGet())
    fill->SetFillAmount(static_cast<float>(std::clamp(Slider(*quest, *quests).fill, 0.0, 1.0)));
}

void QuestHintArea::Start() {
  OneTimeQuestManager* quests = Quests();
  if (!quests) return;
  listeners_[0] =
      quests->questCouldComplete().AddObserver([this](const bool& v) { OnQuestCouldComplete(v); });
  listeners_[1] = quests->currentQuestSeq().AddObserver([this](const int& seq) { OnGetNewQuest(seq); });
  // Also announces the quest found at start-up. If that one is already complete, the delayed
  // routine changes the hint to the completion kind.
  PlayShowAnimAndCloseLabeWithDelay(newQuestAnim);
}

void QuestHintArea::OnDestroy() {
  if (OneTimeQuestManager* quests = Quests()) {
    quests->questCouldComplete().RemoveObserver(listeners_[0]);
    quests->currentQuestSeq().RemoveObserver(listeners_[1]);
  }
}

// The argument is the sequence number and is not needed, since the routine reads the active quest
// itself when it is ready to show.
void QuestHintArea::OnGetNewQuest(int /*questId*/) { PlayShowAnimAndCloseLabeWithDelay(newQuestAnim); }

void QuestHintArea::OnQuestCouldComplete(bool value) {
  // Losing completion is ignored, so a hint already on screen runs to its end.
  if (value) PlayShowAnimAndCloseLabeWithDelay(completeQuestAnim);
}

void QuestHintArea::ResetAndClearAnim() {
  // A stopped routine leaves the label at whatever alpha it had reached, so the alpha is cleared
  // after stopping.
  StopAllRoutines();
  if (CanvasGroup* group = label.TryGet()) group->SetAlpha(0);
}

// The latest event wins. When a new quest turns out complete as it loads, its completion hint
// replaces the new-quest hint that was started a moment before.
void QuestHintArea::PlayShowAnimAndCloseLabeWithDelay(int type) {
  ResetAndClearAnim();
  StartRoutine(PlayLabelAnimDelayed(type));
}

Routine QuestHintArea::PlayLabelAnimDelayed(int type) {
  if (CanvasGroup* group = label.TryGet()) {
    group->object().SetActive(false);
    group->SetAlpha(0);
  }
  // The change of number that starts this routine comes before the quest is loaded. Waiting for
  // the end of the frame lets StartNextQuest finish first.
  co_await EndOfFrame();
  // Holds the hint back, with no time limit, until the guide dialog has been passed and no panel
  // is open. A claim made in the quest panel is therefore announced after that panel has closed.
  co_await WaitUntil([] {
    const GuideStateManager* guides = GuideStateManager::instance();
    return guides && guides->guideHavePassHiredAgentDialog().Value() && Panel::top() == nullptr;
  });
  const OneTimeQuestManager* quests = Quests();
  // Nothing is left to tell of after the last quest.
  if (!quests || !quests->CurrentQuest()) co_return;
  // The quest may have been completed during the wait, so the kind is decided again here.
  if (type == newQuestAnim && quests->questCouldComplete().Value()) type = completeQuestAnim;
  // The alpha is still 0 at this point, so switching the label on before its picture and text are
  // set shows nothing stale.
  if (CanvasGroup* group = label.TryGet()) group->object().SetActive(true);
  const bool isNew = type == newQuestAnim;
  if (Image* image = hintImage.TryGet()) image->SetSprite(isNew ? newQuestHint : completeQuestHint);
  SetText(text, LocalizeUi(isNew ? "NewQuestTip" : "QuestCompletedTip"));
  co_await PlayLabelAnim(type);
}

Routine QuestHintArea::PlayLabelAnim(int type) {
  const auto& d = type == newQuestAnim ? newQuestAnimDuration : completeQuestAnimDuration;
  // The label is looked up anew for each step, because it may disappear between two frames.
  const auto alpha = [this](float value) {
    if (CanvasGroup* group = label.TryGet()) group->SetAlpha(value);
  };
  alpha(0);
  // In over d[0] with an in-sine ease, held, then out over d[2] with an out-sine ease, on real time.
  const double start = detail::RoutineRealTime();
  // Progress comes from elapsed time, not from a frame count, so the length is the same at any
  // frame rate. Halfway through the alpha is about 0.29, as 1 minus the cosine of 45 degrees. A
  // duration of 0 skips the loop.
  while (detail::RoutineRealTime() - start < d[0]) {
    const double t = (detail::RoutineRealTime() - start) / d[0];
    alpha(static_cast<float>(1 - std::cos(t * M_PI / 2)));
    co_await NextFrame();
  }
  // The last pass of the loop usually falls short of the end, so the final value is set outright.
  alpha(1);
  co_await WaitRealtime(d[1]);
  const double fade = detail::RoutineRealTime();
  while (detail::RoutineRealTime() - fade < d[2]) {
    const double t = (detail::RoutineRealTime() - fade) / d[2];
    // Falls quickly at first and then slowly, so that halfway through about 0.29 is left.
    alpha(static_cast<float>(1 - std::sin(t * M_PI / 2)));
    co_await NextFrame();
  }
  alpha(0);
  // Lets one frame end at alpha 0 before the object is switched off.
  co_await EndOfFrame();
  if (CanvasGroup* group = label.TryGet()) group->object().SetActive(false);
}

}  // namespace tarnbury
