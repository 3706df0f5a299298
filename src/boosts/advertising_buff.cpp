/*
 * Carries a buff from a lasting condition to a timed boost. Each frame the manager updates the
 * active buffs, then judges how long their condition has held: long enough shows a bubble, a
 * lasting break withdraws it. A tap opens the confirm dialog, whose accepting callback launches
 * the buff and its countdown. When the buff's timer ends, the manager picks a new live member of
 * its tag group and the buff cools down. Two maps keyed by buff hold the offer state, one counting
 * towards showing, the other marking a shown offer and counting towards its withdrawal.
 */
#include "boosts/advertising_buff.h"

#include <algorithm>
#include <string>

#include "boosts/buff_popups.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/quest_record_manager.h"
#include "services/ads/user_category_manager.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data_manager.h"
#include "shell/localization.h"
#include "sim/cars/car.h"
#include "tutorial/guide_state_manager.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/countdown.h"
#include "util/random_source.h"

namespace tarnbury {
namespace {

constexpr std::string_view kClick = "ui_button_click";

// ExpressCheckout gives "AdsFastSale", since the category words differ from the enum names.
// ExpressBunnyGirl has no category, so its name would be the bare "Ads".
std::string EventName(AdvertisingBuffType type) { return "Ads" + std::string(GetAnalyzeCategory(type)); }

std::string_view FillState() { return ZorAds::IsRewardedVideoReady() ? "Fill" : "UnFill"; }

}  // namespace

std::string_view GetAnalyzeCategory(AdvertisingBuffType type) {
  switch (type) {
    case AdvertisingBuffType::ExtraCustomer:
      return "ExtraCustomer";
    case AdvertisingBuffType::ExtraCar:
      return "ExtraCars";
    case AdvertisingBuffType::ExpressCheckout:
      return "FastSale";
    case AdvertisingBuffType::ExpressBuyout:
      return "FastBuy";
    case AdvertisingBuffType::ExpressCheckoutNinja:
      return "Ninja";
    default:
      return "";
  }
}

// ---- AdvertisingBuff

void AdvertisingBuff::Launch() {
  OnBuffStart();
  m_BuffTimer = CreateTimer();
}

// The duration is read when the timer is made, so a later change to it affects the next launch and
// not a boost already running.
TimerHandle AdvertisingBuff::CreateTimer() {
  return engine().timers().After(this, duration, [this] { OnBuffEnd(); });
}

// Only the timer goes: OnBuffEnd does not run, so there is no cooling and no OnComplete, and
// clearing isRunning is left to Reset.
void AdvertisingBuff::Stop() { m_BuffTimer.Cancel(); }
void AdvertisingBuff::Pause() { m_BuffTimer.Pause(); }

void AdvertisingBuff::BuffCooling(float time) {
  isCooling = true;
  // Without this an earlier cooling could end the new one too soon: a 60 second cooling begun 10
  // seconds into a 30 second one would be cleared after 20.
  m_CoolingTimer.Cancel();
  m_CoolingTimer = engine().timers().After(this, time, [this] { isCooling = false; });
}

void AdvertisingBuff::Reset() {
  m_OccurrenceTime = 0;
  isRunning = false;
}

void AdvertisingBuff::OnBuffStart() { isRunning = true; }

void AdvertisingBuff::OnBuffEnd() {
  // The receiver is told while isRunning is still true. Its new pick may switch this object off,
  // and the reset and the cooling still follow.
  if (receiver) receiver->OnComplete(*this);
  Reset();
  BuffCooling(coolingTime);
}

std::string AdvertisingBuff::GetBuffName() const { return Localization::GetMultilineText(nameKey); }
std::string AdvertisingBuff::GetBuffDescription() const {
  return Localization::GetMultilineText(descriptionKey);
}

// One frame without the condition drops the count to 0: three frames of 0.5 give 1.5, and a fourth
// that fails starts again from nothing. While the buff runs the count stands still, and Reset
// clears it at the end.
void AdvertisingBuff::Watch(bool holds, float deltaTime) {
  if (isRunning) return;
  m_OccurrenceTime = holds ? m_OccurrenceTime + deltaTime : 0;
}

// ---- AdvertisingBuffMgr

AdvertisingBuffMgr::AdvertisingBuffMgr(const AdvertisingBuffMgr& other)
    : Singleton<AdvertisingBuffMgr>(other),
      IAdvertisingBuff(),
      IUIBuffPopup(),
      buffs(other.buffs),
      problemTime(other.problemTime),
      waitTime(other.waitTime),
      delayCloseTime(other.delayCloseTime) {}

void AdvertisingBuffMgr::Awake() {
  Singleton<AdvertisingBuffMgr>::Awake();
  Popups();
}

// Looks the pop-up manager up until one is found, then keeps it. Every call names this object as
// the receiver again, which is what brings bubble taps to OnBuffClick. Callers must accept null.
UIBuffPopupMgr* AdvertisingBuffMgr::Popups() {
  if (!m_PopupMgr) {
    if (UIBuffPopupMgr* popups = engine().FindByType<UIBuffPopupMgr>()) m_PopupMgr = *popups;
  }
  UIBuffPopupMgr* popups = m_PopupMgr.TryGet();
  if (popups) popups->receiver = this;
  return popups;
}

void AdvertisingBuffMgr::Start() {
  // The bubbles are put on the interface as the scene starts, so they may come after the manager woke.
  if (!Popups()) LogError(">>>>>>> UIBuffPopupMgr    Not Found");
  // Init has to come first, because the loop below walks the tag groups it builds. The category
  // follows it, so its duration overrides one set in a buff's own Init.
  Init();
  for (int tag : tagOrder_) BuffRandomEnableByTag(tag);
  if (UserCategoryManager* users = UserCategoryManager::instance(); users && users->userCategory()) {
    ApplyCategory(users->userCategory()->Value());
    // Held weakly so that the undo step neither keeps the property alive nor touches it once it is
    // gone.
    std::weak_ptr<IntPersistentProperty> category = users->userCategory();
    const ListenerId id =
        users->userCategory()->AddObserver([this](const int& value) { ApplyCategory(value); });
    unsubscribe_.push_back([category, id] {
      if (auto property = category.lock()) property->RemoveObserver(id);
    });
  }
}

void AdvertisingBuffMgr::OnDestroy() {
  // The observer captured this manager, so it must be taken off the property before the manager
  // goes.
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
  Singleton<AdvertisingBuffMgr>::OnDestroy();
}

void AdvertisingBuffMgr::Init() {
  m_WaitDict.clear();
  m_DelayCloseDict.clear();
  m_CategoryDict.clear();
  tagOrder_.clear();
  for (const Ref<AdvertisingBuff>& ref : buffs) {
    AdvertisingBuff* buff = ref.TryGet();
    if (!buff) continue;
    buff->Init();
    m_WaitDict[buff] = 0;
    auto& group = m_CategoryDict[buff->siblingTag];
    // A tag is noted when its group gets its first member, which keeps the order of the buff list:
    // tags 2, 1, 2 give 2, 1, whereas the map would walk 1, 2. The random picks in Start are drawn
    // in that order.
    if (group.empty()) tagOrder_.push_back(buff->siblingTag);
    group.push_back(ref);
    buff->receiver = this;
  }
}

// Only category 1 changes anything, setting each buff to 30 seconds. It runs once at the start and
// again whenever the observed category changes.
void AdvertisingBuffMgr::ApplyCategory(int category) {
  if (category != 1) return;
  for (const Ref<AdvertisingBuff>& ref : buffs)
    if (AdvertisingBuff* buff = ref.TryGet()) buff->duration = kCategoryOneDuration;
}

// Leaves one member of the group active. With three members and a pick of 1, members 0 and 2 are
// switched off, and Update and LateUpdate then pass over them. An unknown tag does nothing.
void AdvertisingBuffMgr::BuffRandomEnableByTag(int tag) {
  auto found = m_CategoryDict.find(tag);
  if (found == m_CategoryDict.end() || found->second.empty()) return;
  const auto& group = found->second;
  const int pick = GameRandom().Range(0, static_cast<int>(group.size()));
  for (int i = 0; i < static_cast<int>(group.size()); ++i)
    if (AdvertisingBuff* member = group[static_cast<std::size_t>(i)].TryGet())
      member->object().SetActive(i == pick);
}

// The list must be ordered by the enum's values, as the type is used directly as an index. None is
// 6, so it falls outside a list of the six real types and gives null, as an empty entry does.
AdvertisingBuff* AdvertisingBuffMgr::buff(AdvertisingBuffType type) const {
  const auto index = static_cast<std::size_t>(type);
  return index < buffs.size() ? buffs[index].TryGet() : nullptr;
}

float AdvertisingBuffMgr::waitCounter(const AdvertisingBuff& buff) const {
  auto found = m_WaitDict.find(&buff);
  return found == m_WaitDict.end() ? 0 : found->second;
}

void AdvertisingBuffMgr::Update() {
  const auto step = static_cast<float>(engine().time().deltaTime);
  for (const Ref<AdvertisingBuff>& ref : buffs)
    if (AdvertisingBuff* buff = ref.TryGet(); buff && buff->object().activeInHierarchy())
      buff->OnUpdate(step);
}

// With no guide manager the answer is no. While it is no, LateUpdate stops early, so the waiting
// and withdrawal counters stand still too.
bool AdvertisingBuffMgr::Offerable() const {
  GuideStateManager* guides = GuideStateManager::instance();
  return guides && guides->guideHavePassFinalGuideFinishDialog().Value();
}

void AdvertisingBuffMgr::LateUpdate() {
  const auto step = static_cast<float>(engine().time().deltaTime);
  if (!Offerable()) return;
  // A re-pick during the walk switches objects, not the list: walk a copy.
  const auto all = buffs;
  for (const Ref<AdvertisingBuff>& ref : all)
    if (AdvertisingBuff* buff = ref.TryGet(); buff && buff->object().activeInHierarchy())
      Procress(*buff, step);
}

// With the default times, a condition that holds without a break reaches 5 seconds, the wait then
// has to pass 2 more, and the bubble appears just after 7. If the condition breaks, the bubble
// stays until its own counter passes 2 seconds. A running, cooling or just tapped buff is left out
// of both counts.
void AdvertisingBuffMgr::Procress(AdvertisingBuff& buff, float deltaTime) {
  if (buff.isRunning || buff.isCooling || m_CurClickBuff == buff.buffType) return;
  if (buff.occurrenceTime() < problemTime) {
    auto shownAt = m_DelayCloseDict.find(&buff);
    // No entry means no offer is on screen, so there is nothing to withdraw.
    if (shownAt == m_DelayCloseDict.end()) return;
    shownAt->second += deltaTime;
    if (shownAt->second > delayCloseTime) {
      ClosePopup(buff);
      m_DelayCloseDict.erase(&buff);
      m_WaitDict[&buff] = 0;
      // The draw may choose this buff again. The cooling set next keeps it from being offered for
      // 30 seconds even then.
      BuffRandomEnableByTag(buff.siblingTag);
      buff.BuffCooling(kWithdrawCooling);
      ZorAnalytics::LogEvent(EventName(buff.buffType), "Clear", 0);
    }
    return;
  }
  float& wait = m_WaitDict[&buff];
  wait += deltaTime;
  // The wait goes on growing after the bubble is up. Without the shown test each later frame would
  // take another hidden bubble and set the withdrawal counter back to 0.
  if (wait > waitTime && !shown(buff)) ShowPopup(buff);
}

void AdvertisingBuffMgr::ShowPopup(AdvertisingBuff& buff) {
  if (UIBuffPopupMgr* popups = Popups()) popups->ShowPopup(buff.buffType);
  // The entry does two jobs: its presence makes shown() true, and its value counts the seconds
  // towards withdrawal.
  m_DelayCloseDict[&buff] = 0;
  ZorAnalytics::LogEvent(EventName(buff.buffType), "Ask", 1);
}

void AdvertisingBuffMgr::ClosePopup(AdvertisingBuff& buff) {
  if (UIBuffPopupMgr* popups = Popups()) popups->ClosePopup(buff.buffType);
}

void AdvertisingBuffMgr::OnBuffClick(AdvertisingBuffType type) {
  AdvertisingBuff* tapped = buff(type);
  if (!tapped) return;
  ZorAnalytics::LogEvent(EventName(type), "Click", 2);
  tapped->Preproccess();
  // Set before the dialog opens, because openConfirm may call the result at once. Setting it
  // afterwards would overwrite the None that the result leaves.
  m_CurClickBuff = tapped->buffType;
  // The answer can come long after the tap, so the callback holds a Ref and does nothing if the
  // buff has gone by then.
  Ref<AdvertisingBuff> keep(*tapped);
  auto result = [this, keep](bool accepted) {
    AdvertisingBuff* accepted_buff = keep.TryGet();
    if (!accepted || !accepted_buff) return;
    BuffStart(accepted_buff->buffType);
    ShowCountdownTime(accepted_buff->buffType, false, false);
    // Released after BuffStart, when isRunning has taken over keeping the buff from being offered.
    m_CurClickBuff = AdvertisingBuffType::None;
    ZorAnalytics::LogEvent(EventName(accepted_buff->buffType), "Show", 3);
  };
  if (openConfirm) {
    openConfirm(*tapped, result);
  } else if (auto* panel = dynamic_cast<BuffADConfirmPanel*>(Panel::Open("BuffADConfirmPanel"))) {
    panel->Setup(*tapped, result);
  }
  // The offer ends with the tap, not with the answer: the wait restarts from 0 and dropping the
  // entry keeps the withdrawal branch from closing it a second time.
  m_WaitDict[tapped] = 0;
  ClosePopup(*tapped);
  m_DelayCloseDict.erase(tapped);
}

void AdvertisingBuffMgr::BuffStart(AdvertisingBuffType type) {
  if (AdvertisingBuff* started = buff(type)) started->Launch();
}

void AdvertisingBuffMgr::OnComplete(AdvertisingBuff& ended) { BuffRandomEnableByTag(ended.siblingTag); }

// With showCountDownTime the hiring cells' fixed 120 seconds are started, or added when addTime is
// set. Otherwise addTime is ignored and the buff's own duration is shown, cut to whole seconds.
void AdvertisingBuffMgr::ShowCountdownTime(AdvertisingBuffType type, bool showCountDownTime, bool addTime) {
  UIBuffPopupMgr* popups = Popups();
  if (!popups) return;
  if (showCountDownTime) {
    if (addTime)
      popups->AddCountdownTime(type, kCellCountdownSeconds);
    else
      popups->ShowCountdownTime(type, kCellCountdownSeconds);
    return;
  }
  if (AdvertisingBuff* running = buff(type))
    popups->ShowCountdownTime(type, static_cast<int>(running->duration));
}

// ---- BuffCountdownTime

void BuffCountdownTime::Awake() {
  if (!m_CountdownTime) {
    if (CountdownTime* widget = object().GetInChildren<CountdownTime>(true)) m_CountdownTime = *widget;
  }
  if (CountdownTime* widget = m_CountdownTime.TryGet()) {
    // Counting must wait for Setup, which sets the seconds first and then launches.
    widget->launchOnAwake = false;
    widget->onFinish.Subscribe(this, [this] { CloseSelf(); });
  }
}

void BuffCountdownTime::Start() { CloseSelf(); }

void BuffCountdownTime::Setup(int time) {
  object().SetActive(true);
  if (CountdownTime* widget = m_CountdownTime.TryGet()) {
    widget->initSeconds = time;
    widget->Launch();
  }
}

void BuffCountdownTime::AddTime(int time) {
  if (CountdownTime* widget = m_CountdownTime.TryGet()) widget->AddTime(time);
}

// Runs at Start and whenever the countdown finishes. ExpressBunnyGirl clears both running flags,
// ExpressBuyout only the check-out one, and the other types are just hidden.
void BuffCountdownTime::CloseSelf() {
  if (GameDataManager* data = GameDataManager::instance()) {
    if (buffType == AdvertisingBuffType::ExpressBunnyGirl) {
      if (data->isRunningbunnyGirlAds) data->isRunningbunnyGirlAds->SetValue(false);
      if (data->isRunningCheckOutAds) data->isRunningCheckOutAds->SetValue(false);
    } else if (buffType == AdvertisingBuffType::ExpressBuyout) {
      if (data->isRunningCheckOutAds) data->isRunningCheckOutAds->SetValue(false);
    }
  }
  // The hiring cells' fast buy-out ends with its countdown.
  if (buffType == AdvertisingBuffType::ExpressBunnyGirl || buffType == AdvertisingBuffType::ExpressBuyout)
    Car::ExpressBuyoutDisable();
  object().SetActive(false);
}

// ---- BuffADConfirmPanel

void BuffADConfirmPanel::Start() {
  Panel::Start();
  ZorAnalytics::LogEvent("AdsBubble", FillState(), 0);
  ZorAnalytics::LogEvent("Ads", FillState(), 0);
  if (Button* claim = watchVideoBtn.TryGet()) claim->onClick.Subscribe(this, [this] { OnClaim(); });
  if (Button* diamonds = noThanksBtn.TryGet()) diamonds->onClick.Subscribe(this, [this] { OnDiamonds(); });
  if (Button* closeButton = close.TryGet()) closeButton->onClick.Subscribe(this, [this] { Close(); });
}

// The handler is kept until Complete uses it. A buff without an icon leaves the picture as it was.
void BuffADConfirmPanel::Setup(AdvertisingBuff& buff, std::function<void(bool)> watchVideoHandler) {
  m_WatchVideoHandler = std::move(watchVideoHandler);
  if (Image* image = iconImg.TryGet(); image && buff.icon) image->SetSprite(buff.icon);
  if (Text* text = titleText.TryGet()) text->SetText(buff.GetBuffName());
  if (Text* text = descriptionText.TryGet()) text->SetText(buff.GetBuffDescription());
  if (Text* text = rewardDescriptionText.TryGet()) text->SetText(buff.GetRewardDescription());
  if (Text* text = getRewardText.TryGet()) text->object().SetActive(true);
}

void BuffADConfirmPanel::OnClaim() {
  // A second tap while the panel is closing would otherwise complete the offer twice.
  if (closing()) return;
  PlayUiSound(kClick);
  Complete();
  ZorAnalytics::LogEvent("Ads", "ExtraCustomer", "Free");
}

void BuffADConfirmPanel::OnDiamonds() {
  if (closing()) return;
  PlayUiSound(kClick);
  DataManager* wallet = DataManager::instance();
  // A negative result means the price was not paid. The dialog then stays open with its handler in
  // place, so the player can still choose again.
  if (!wallet || wallet->CostDiamonds(kDiamondPrice, "") < 0) {
    Panel::Open("DiamondNotEnoughPanel");
    return;
  }
  Complete();
  ZorAnalytics::LogEvent("Ads", "ExtraCustomer", "Gem");
}

void BuffADConfirmPanel::Complete() {
  // Taken first: the handler may open or close panels.
  auto handler = std::move(m_WatchVideoHandler);
  // A moved-from function has no promised state, so it is emptied explicitly.
  m_WatchVideoHandler = {};
  if (handler) handler(true);
  if (TarnburyIdleQuestRecordManager* quests = TarnburyIdleQuestRecordManager::instance())
    quests->rewardAdCount().SetValue(quests->rewardAdCount().Value() + 1);
  Close();
}

}  // namespace tarnbury
