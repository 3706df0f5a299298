/*
 * Drives the small dialogs on top of the shared open, close and cancel flow of Panel. Reward
 * requests pass through one static queue: a request shows at once or waits until the open reward
 * panel closes, and the request's close callback is what credits it. The revive offer and the
 * lucky wheel start a rewarded video through injected functions and resume in callbacks that hold
 * a Ref, since the panel may be gone by then. The wheel panel mirrors observed properties into its
 * widgets, and a finished spin hands its prize to the reward panel.
 */
#include "ui/panels/generic_panels.h"

#include <utility>

#include "core/properties/observable_property.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/panels/panel_controller.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/lucky_spin.h"
#include "ui/widgets/reward_rows.h"
#include "ui/widgets/scroll_list.h"

namespace tarnbury {

// First in, first out, and shared by all reward panels. It is a function static, so waiting
// requests outlive the panel that was up when they were made.
std::vector<RewardPanel::Request>& RewardPanel::Queue() {
  static std::vector<Request> queue;
  return queue;
}

int RewardPanel::waiting() {
  const bool open = PanelController::instance() && PanelController::instance()->IsPanelOpened(kName);
  return static_cast<int>(Queue().size()) + (open ? 1 : 0);
}

void RewardPanel::Open(std::function<void()> onClose, std::vector<std::shared_ptr<const IReward>> rewards) {
  // Both arguments are taken out here, so the request can be queued or shown as one unit.
  Request request{std::move(onClose), std::move(rewards)};
  PanelController* controller = PanelController::instance();
  if (controller && controller->IsPanelOpened(kName)) {
    // Opening the open panel again would replace its close callback, and with it the first rewards.
    Queue().push_back(std::move(request));
    return;
  }
  Show(std::move(request));
}

void RewardPanel::Open(std::function<void()> onClose, std::shared_ptr<const Sprite> icon,
                       std::string countText) {
  Open(std::move(onClose), {std::make_shared<CommonReward>(std::move(icon), std::move(countText))});
}

void RewardPanel::Show(Request request) {
  // The callback is passed as a copy, so request.onClose is still there to run below when no panel
  // comes back.
  auto* panel = dynamic_cast<RewardPanel*>(Panel::Open(kName, {}, request.onClose));
  if (!panel) {
    LogWarning("No reward panel to show the rewards; they are credited at once");
    if (request.onClose) request.onClose();
    // Without a panel there is no OnClose to take the next request, so the queue is drained here
    // by recursion, one request per call, until it is empty.
    if (!Queue().empty()) {
      Request next = std::move(Queue().front());
      Queue().erase(Queue().begin());
      Show(std::move(next));
    }
    return;
  }
  // The rows below are raw pointers into these rewards, so the panel takes shared ownership before
  // the pack is loaded.
  panel->shown_ = std::move(request.rewards);
  if (RewardPackItem* pack = panel->rewardPackItem.TryGet()) {
    std::vector<const IReward*> rows;
    for (const auto& reward : panel->shown_) rows.push_back(reward.get());
    pack->Load(rows);
    // Only the rows of these rewards show; the pack's spare children stay hidden.
    Object* parent = pack->rewardItemParent ? pack->rewardItemParent.TryGet() : &pack->object();
    // With 2 rewards and 6 children, children 0 and 1 are active and 2 to 5 are hidden.
    for (int i = 0; i < parent->childCount(); ++i)
      parent->child(i)->SetActive(i < static_cast<int>(rows.size()));
    // The pop-up callback may come after the panel is gone or already closing; the Ref and the
    // closing() test turn it into a no-op then.
    Ref<RewardPanel> self(*panel);
    pack->PopupInOrder(panel->itemPopupTime, panel->itemPopupInterval, [self] {
      RewardPanel* p = self.TryGet();
      if (!p || p->closing()) return;
      p->closing_ = p->StartRoutine([](RewardPanel& me) -> Routine {
        // The rewards stay readable for closeDelay after the callback of the pop-up sequence;
        // Close then runs OnClose, which credits them.
        co_await Wait(me.closeDelay);
        me.Close();
      }(*p));
    });
  }
}

void RewardPanel::OnClose() {
  // Runs the opener's callback first, so these rewards are credited before the next ones appear.
  // Close has already marked this panel as closing, so the lookup by name passes it by and Show
  // gets a different panel.
  Panel::OnClose();
  if (Queue().empty()) return;
  // Taken off the queue before Show, because showing can run callbacks that open further rewards
  // and change the queue.
  Request next = std::move(Queue().front());
  Queue().erase(Queue().begin());
  Show(std::move(next));
}

void RewardPanel::OnDestroy() {
  // A panel torn down with its scene still pays: the rewards were promised when it opened.
  if (!closing() && IsOpened() && onClose) {
    // Moved out and cleared before the call, so the callback cannot be run a second time through
    // this panel. A panel that is closing is excluded above because OnClose has already paid.
    auto pay = std::move(onClose);
    onClose = nullptr;
    pay();
  }
}

void YesOrNoPanel::Awake() {
  Panel::Awake();
  if (yesButton) yesButton->onClick.Subscribe(this, [this] { Yes(); });
  if (noButton) noButton->onClick.Subscribe(this, [this] { Cancel(); });
}

// The opener learns the answer through onClick, which gets "Yes" here and "Cancel" from the no
// button. onClose runs after either, so it cannot tell them apart.
void YesOrNoPanel::Yes() {
  OnClick("Yes");
  Close();
}

// The deadline is set anew at each enabling. Enabled at 12.0 with a delay of 3, the panel closes
// in the first Update at or after 15.0. Unscaled time keeps it running while the game's time scale
// is zero.
void CanNotBuyCarPanel::OnEnable() { autoCloseTime = engine().time().unscaledTime + autoCloseDelay; }

void CanNotBuyCarPanel::Update() {
  if (engine().time().unscaledTime >= autoCloseTime) Close();
}

void RevivePanel::Awake() {
  Panel::Awake();
  if (reviveButton) reviveButton->onClick.Subscribe(this, [this] { Revive(); });
}

void RevivePanel::Revive() {
  OnClick("Revive");
  // The cover goes up before the video is asked for. Either outcome ends in OnClose, which takes
  // it down again.
  Panel::Open("LoadingPanel");
  if (Object* countdown = object().Find("InnerPanel/Countdown")) countdown->SetActive(false);
  // The video may outlast this panel, so the callbacks hold a Ref and do nothing once it is gone.
  Ref<RevivePanel> self(*this);
  const bool shown = showVideo && showVideo(
                                      [self] {
                                        if (RevivePanel* p = self.TryGet()) p->OnVideoRewarded();
                                      },
                                      [self] {
                                        if (RevivePanel* p = self.TryGet()) p->OnVideoCanceled();
                                      });
  // A video that never starts sends no callback: the offer ends here rather than waiting under the cover.
  if (!shown) OnVideoCanceled();
}

void RevivePanel::OnVideoRewarded() {
  Close();
  LogInfo("video rewarded for revive");
  if (logEvent) logEvent("ReviveSucceeded");
}

void RevivePanel::OnVideoCanceled() {
  // Cancel reports "Cancel" to the opener before closing, while a rewarded video only closes; that
  // is how the opener can tell a refusal from a revival.
  Cancel();
  LogInfo("video canceled for revive");
  if (logEvent) logEvent("ReviveFailed");
}

void RevivePanel::OnClose() {
  Panel::OnClose();
  Panel::Close("LoadingPanel");
}

void DailyQuestPanel::OnOpen() {
  Panel::OnOpen();
  // Read again at each opening. Panel::Open calls this before it activates the object, so the list
  // has its count by then; without a provider it is 0.
  if (ScrollList* list = questList.TryGet()) list->itemCount = questCount ? questCount() : 0;
}

// Despite the property's name, true means that a free spin is available. A missing source or
// property counts as no free spin.
bool LuckySpinPanel::FreeSpin() const {
  return source && source->luckyDrawCooldown && source->luckyDrawCooldown->Value();
}

bool LuckySpinPanel::VideoReady() const {
  return source && source->rewardedVideoReady && source->rewardedVideoReady->Value();
}

void LuckySpinPanel::Start() {
  if (LuckySpin* wheel = luckySpin.TryGet()) {
    wheel->onSpinComplete.Subscribe(this, [this](int index) { OnSpinComplete(index); });
    // The present state is applied by hand before observing, here and for the source's properties
    // below, so the widgets do not depend on a first change to be right.
    UpdateInteractable(wheel->spinning().Value());
    const ListenerId id = wheel->spinning().AddObserver([this](const bool& v) { UpdateInteractable(v); });
    Ref<LuckySpin> w(*wheel);
    // The wheel is held by Ref because it may be destroyed before this panel's OnDestroy runs the
    // removal.
    stopObserving_.push_back([w, id] {
      if (LuckySpin* s = w.TryGet()) s->spinning().RemoveObserver(id);
    });
  }
  if (spinButton) spinButton->onClick.Subscribe(this, [this] { Spin(); });
  if (!source) return;
  UpdateCooldown(FreeSpin());
  UpdateWatchVideo(VideoReady());
  if (source->luckyDrawCooldownTime) UpdateCooldownText(source->luckyDrawCooldownTime->Value());
  auto observe = [this](auto& property, auto handler) {
    if (!property) return;
    // The stored closure shares ownership of the property, so it still exists when its observer is
    // removed.
    auto p = property;
    const ListenerId id = p->AddObserver(handler);
    stopObserving_.push_back([p, id] { p->RemoveObserver(id); });
  };
  observe(source->luckyDrawCooldown, [this](const bool& v) { UpdateCooldown(v); });
  observe(source->rewardedVideoReady, [this](const bool& v) { UpdateWatchVideo(v); });
  observe(source->luckyDrawCooldownTime, [this](const TimeSpan& v) { UpdateCooldownText(v); });
}

void LuckySpinPanel::OnDestroy() {
  // The observers capture a raw this, so they must be removed before the panel goes.
  for (auto& stop : stopObserving_) stop();
  stopObserving_.clear();
}

void LuckySpinPanel::UpdateInteractable(bool spinning) {
  if (CanvasGroup* group = canvasGroup.TryGet()) group->interactable = !spinning;
}

// Keeps the same rule as UpdateWatchVideo: the icon shows when only a video can pay for the spin,
// and the button works when either can. With free false and a video ready, icon and button are
// both on; with free true the icon is off and the button on; with neither, both are off.
void LuckySpinPanel::UpdateCooldown(bool free) {
  if (spinCooldownText) spinCooldownText->object().SetActive(!free);
  if (watchVideoIcon) watchVideoIcon->SetActive(!free && VideoReady());
  if (spinButton) spinButton->SetInteractable(free || VideoReady());
}

void LuckySpinPanel::UpdateWatchVideo(bool ready) {
  if (watchVideoIcon) watchVideoIcon->SetActive(ready && !FreeSpin());
  if (spinButton) spinButton->SetInteractable(FreeSpin() || ready);
}

void LuckySpinPanel::UpdateCooldownText(TimeSpan remaining) {
  if (!spinCooldownText) return;
  // One hour, five minutes and nine seconds remaining reads 01:05:09 inside the localized
  // sentence.
  spinCooldownText->SetText(
      Format(LocalizeUi("NextFreeSpinTimeFormat"),
             Format("{0:D2}:{1:D2}:{2:D2}", remaining.hours(), remaining.minutes(), remaining.seconds())));
}

void LuckySpinPanel::Spin() {
  // The visible icon decides the path, so the player gets what the button showed: a video when the
  // icon is up, otherwise a free spin.
  const bool videoIcon = watchVideoIcon && watchVideoIcon->activeSelf();
  if (!videoIcon) {
    Spin(true);
    return;
  }
  if (!source || !source->showVideo) return;
  Ref<LuckySpinPanel> self(*this);
  source->showVideo([self] {
    if (LuckySpinPanel* p = self.TryGet()) p->Spin(false);
  });
}

void LuckySpinPanel::Spin(bool free) {
  if (!source || !source->luckyDraw || !luckySpin) return;
  // A free spin is taken only while one is available; the draw restarts the cooldown.
  if (free && !FreeSpin()) return;
  // Tested before the draw, because luckyDraw picks the prize and a free draw restarts the
  // cooldown; a call during a spin must do neither.
  if (luckySpin->spinning().Value()) return;
  luckySpin->SpinTo(source->luckyDraw(free));
}

void LuckySpinPanel::OnSpinComplete(int index) {
  LogInfo("Spin Result: #{} prize", index);
  // With 8 prizes, indexes 0 to 7 pay; anything else is only logged.
  if (!source || index < 0 || index >= static_cast<int>(source->prizes.size())) return;
  const ClaimableReward prize = source->prizes[static_cast<std::size_t>(index)];
  // One shared copy serves both the row on show and the claim, so the later claim does not depend
  // on the source's list staying unchanged.
  auto shown = std::make_shared<ClaimableReward>(prize);
  RewardPanel::Open([shown] { shown->Claim("LuckySpin"); }, {shown});
}

}  // namespace tarnbury
