/*
 * Pays a series of day rewards, one per claim, and shows them on a calendar panel. CheckInMgr
 * holds the persisted count of taken days and the last claim time, and derives from them a state
 * per reward and the index of the current one. A tap in GameCheckInPanel goes to
 * CheckInMgr::CheckIn, which pays first and moves the count after; the panel then redraws its
 * cells from the states and opens RewardDetailsPanel with the amount. The entry button observes
 * the same count to drop its red dot. Initialize builds the states, and CheckIn adjusts them
 * afterwards.
 */
#include "meta/check_in.h"

#include <fmt/format.h>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/card_manager.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/game_data_manager.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

namespace {

double CoinsPerMinute() { return DoubleObservableProperty::GetValue("ExpectedEarnCoinSpeed"); }

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}

// Asks whether the manager exists before calling instance(), so a panel or button without one gets
// nullptr and has to test for it.
CheckInMgr* Mgr() {
  return CheckInMgr::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr : CheckInMgr::instance();
}

}  // namespace

// --- rewards ------------------------------------------------------------------------------------------

std::string CheckInReward::GetRewardNameLocalized() const {
  return rewardName.empty() ? std::string{} : LocalizeUi(rewardName);
}

// The amount multiplies an earning speed here, so for a Profit reward it is a stretch of time, not
// coins: at a speed of 5, amount 30 and rate 2 give 300. The speed is read at each call, so the
// text follows it as it changes.
std::string CheckInReward::GetProfit(int rate) const {
  if (rewardType != CheckInRewardType::Profit) return {};
  return Digit::Format(CoinsPerMinute() * amount * rate, 3);
}

// The rate is multiplied in before formatting: 10 diamonds at rate 2 read " x20". Cards and packs
// carry their name in front, the other two are bare figures.
std::string CheckInReward::GetDescription(int rewardRate) const {
  switch (rewardType) {
    case CheckInRewardType::CardPack:
    case CheckInRewardType::Card:
      return GetRewardNameLocalized() + fmt::format(" x{}", rewardRate * amount);
    case CheckInRewardType::Profit:
      return " +" + GetProfit(rewardRate);
    case CheckInRewardType::Diamond:
      return fmt::format(" x{}", rewardRate * amount);
  }
  return {};
}

// --- the manager ----------------------------------------------------------------------------------------

void CheckInMgr::Initialize() {
  BaseManager::Initialize();
  // The default MinValue is what CanCheckIn takes to mean that nothing has been claimed yet.
  m_LastCheckInTime = MakeProperty<DateTimePersistentProperty>("LastCheckInTime", DateTime::MinValue(), true);
  m_LastPlayTime = MakeProperty<DateTimePersistentProperty>("LastPlayTime", DateTime::Now(), true);
  // The start of this run: a run that goes on past midnight offers the next day only once restarted.
  m_LastPlayTime->SetValue(DateTime::Now());
  m_CheckInDays = MakeProperty<IntPersistentProperty>("checkInDays", 0, true);
  // Comes last because the states are derived from the count and the claim time made above.
  InitRewardData();
}

bool CheckInMgr::IsOneDay(DateTime t1, DateTime t2) {
  return t1.year() == t2.year() && t1.month() == t2.month() && t1.day() == t2.day();
}

// Compares calendar dates, not elapsed hours: from 23:50 on the 4th to 00:10 on the 5th is a day,
// from 00:10 to 23:50 on one date is not. When d1 is the earlier date the result is false, so a
// clock set back opens no new day.
bool CheckInMgr::GreaterThanOneDay(DateTime d1, DateTime d2) {
  return (d1.date() - d2.date()).totalDays() >= 1;
}

bool CheckInMgr::IsAllOver() const { return checkInDays() >= static_cast<int>(rewards.size()); }

bool CheckInMgr::CanCheckIn() const {
  // The first claim needs no day in between. An empty series is still refused, because Claimable
  // finds no reward for today.
  if (m_LastCheckInTime->Value().date() == DateTime::MinValue().date()) return true;
  return GreaterThanOneDay(m_LastPlayTime->Value(), m_LastCheckInTime->Value()) && !IsAllOver();
}

// Rebuilds the states from the count and the last claim date. With 7 rewards and a count of 2, a
// claim made today gives Collected, CollectedToday, Next, then Wait, with index 1 as today's;
// otherwise it is Collected, Collected, Pending, then Wait, with index 2.
void CheckInMgr::InitRewardData() {
  const int count = checkInDays();
  m_TodayReward = -1;
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    rewards[i].isLast = i + 1 == rewards.size();
    rewards[i].day = static_cast<int>(i) + 1;
  }
  // A finished series leaves m_TodayReward at -1, so todayReward() is nullptr and nothing is
  // claimable. A count of -1 is treated the same way.
  if (IsAllOver() || count == -1) {
    for (CheckInReward& reward : rewards) reward.state = CheckInRewardState::Collected;
    return;
  }
  for (std::size_t i = 0; i < rewards.size(); ++i)
    rewards[i].state = static_cast<int>(i) < count ? CheckInRewardState::Collected : CheckInRewardState::Wait;
  // The count has already moved past a day taken today, so that day sits at count - 1; count > 0
  // keeps the index from going below zero.
  if (count > 0 && IsOneDay(DateTime::Now(), m_LastCheckInTime->Value())) {
    m_TodayReward = count - 1;
    rewards[static_cast<std::size_t>(count - 1)].state = CheckInRewardState::CollectedToday;
    if (count < static_cast<int>(rewards.size()))
      rewards[static_cast<std::size_t>(count)].state = CheckInRewardState::Next;
  } else if (count >= 0 && count < static_cast<int>(rewards.size())) {
    m_TodayReward = count;
    rewards[static_cast<std::size_t>(count)].state = CheckInRewardState::Pending;
  }
}

// Points into rewards, so the pointer lasts only until that vector is resized. After a claim it
// still gives the day just paid, which ShowRewardDetailPanel relies on.
CheckInReward* CheckInMgr::todayReward() const {
  if (m_TodayReward < 0 || m_TodayReward >= static_cast<int>(rewards.size())) return nullptr;
  return const_cast<CheckInReward*>(&rewards[static_cast<std::size_t>(m_TodayReward)]);
}

// The state is tested besides the dates because CanCheckIn measures from the start of the run. If
// a run starts on the 10th and the clock then goes back to the 8th, a claim stored for the 8th
// leaves a gap of two days, and only CollectedToday keeps the day closed.
bool CheckInMgr::Claimable() const {
  const CheckInReward* today = todayReward();
  return today && today->state != CheckInRewardState::CollectedToday && CanCheckIn();
}

void CheckInMgr::Analysis(std::string_view category) const {
  ZorAnalytics::LogEvent("DailyReward", category, 0);
}

void CheckInMgr::OpenCheckInPanel() {
  Panel* panel = Panel::Open(checkInPanelName);
  if (auto* checkIn = panel ? panel->object().Get<GameCheckInPanel>() : nullptr) checkIn->Setup(*this);
}

bool CheckInMgr::CheckIn(bool isWatchAd) {
  // A second tap on the same day finds nothing left to take.
  if (!Claimable()) return false;
  CheckInReward& today = *todayReward();
  const int rate = isWatchAd ? adRewardRate : 1;
  // Carries both factors, so PayReward must not apply the rate again.
  const int n = rate * today.amount;
  // The day is used up only once its reward is paid.
  if (!PayReward(today.rewardType, n)) return false;
  m_LastCheckInTime->SetValue(DateTime::Now());
  today.state = CheckInRewardState::CollectedToday;
  // Set after the claim time and the state, so an observer of the count finds the day already
  // closed.
  m_CheckInDays->SetValue(m_CheckInDays->Value() + 1);
  const int count = checkInDays();
  // After the last reward the count equals rewards.size() and would index past the end.
  if (!IsAllOver()) rewards[static_cast<std::size_t>(count)].state = CheckInRewardState::Next;
  return true;
}

// On false, CheckIn leaves the claim time, state and count as they were, so a branch may return it
// only when nothing was credited.
bool CheckInMgr::PayReward(CheckInRewardType type, int n) {
  switch (type) {
    case CheckInRewardType::Diamond:
      return CreditReward("Diamonds", n, "CheckIn", [&](RewardEffectSpawners& e) {
        return e.ClaimDiamondsWithSpecificCount(n, 5, nullptr, "");
      });
    case CheckInRewardType::CardPack: {
      GameDataManager* data = GameDataManager::instance();
      if (!data) return false;
      data->freeBoxNum->SetValue(data->freeBoxNum->Value() + n);
      ZorAnalytics::LogEvent("FreeCardBox", "Get", 0);
      return true;
    }
    case CheckInRewardType::Card: {
      CardManager* cards = CardManager::instance();
      if (!cards || !cards->cardInfoDict.contains(kRewardCardId)) {
        LogError("The check-in's card {} is not in the card table", kRewardCardId);
        return false;
      }
      cards->AddCarNum(kRewardCardId, n);
      return true;
    }
    case CheckInRewardType::Profit: {
      // With n already amount times rate, this agrees with GetProfit at the same speed: 5 * 60 =
      // 300.
      const double coins = CoinsPerMinute() * n;
      return CreditReward("DCoins", coins, object().name(), [&](RewardEffectSpawners& e) {
        return e.ClaimCoinsWithSpecificCount(coins, 50, object().name(), nullptr);
      });
    }
  }
  return false;
}

// --- the panel ------------------------------------------------------------------------------------------

void GameCheckInPanel::Setup(CheckInMgr& mgr) {
  UISwitch(mgr.Claimable());
  InitCells();
  mgr.Analysis("Ask");
}

void GameCheckInPanel::Start() {
  Panel::Start();
  const char* fill = ZorAds::IsRewardedVideoReady() ? "Fill" : "UnFill";
  ZorAnalytics::LogEvent("AdsSignIn", fill, 0);
  ZorAnalytics::LogEvent("Ads", fill, 0);
  if (Button* button = receiveBtn.TryGet()) button->onClick.Subscribe(this, [this] { CheckIn(false); });
  if (Button* button = adReceiveBtn.TryGet()) button->onClick.Subscribe(this, [this] { CheckIn(true); });
  if (Button* button = closeBtn.TryGet())
    button->onClick.Subscribe(this, [this] {
      if (CheckInMgr* mgr = Mgr()) mgr->Analysis("Close");
      Close();
    });
  // Fills the panel as Setup does, so one opened without OpenCheckInPanel shows the right state
  // too.
  if (CheckInMgr* mgr = Mgr()) {
    UISwitch(mgr->Claimable());
    InitCells();
  }
}

// The finished series is tested first, so its tip wins whatever canCheckIn says. After the last
// claim the count already covers the series, and the tip goes straight to allOverLK instead of
// tomorrowLK.
void GameCheckInPanel::UISwitch(bool canCheckIn) {
  if (Button* button = receiveBtn.TryGet()) button->object().SetActive(canCheckIn);
  if (Button* button = adReceiveBtn.TryGet()) button->object().SetActive(canCheckIn);
  const CheckInMgr* mgr = Mgr();
  Text* tip = tipText.TryGet();
  if (!tip) return;
  if (mgr && mgr->IsAllOver()) {
    tip->object().SetActive(true);
    tip->SetText(LocalizeUi(allOverLK));
  } else if (canCheckIn) {
    tip->object().SetActive(false);
  } else {
    tip->object().SetActive(true);
    tip->SetText(LocalizeUi(tomorrowLK));
  }
}

// Cells and rewards are paired by index; cells beyond the series are hidden.
void GameCheckInPanel::InitCells() {
  const CheckInMgr* mgr = Mgr();
  if (!mgr) return;
  for (std::size_t i = 0; i < m_Cells.size(); ++i) {
    CheckInCell* cell = m_Cells[i].TryGet();
    if (!cell) continue;
    cell->object().SetActive(i < mgr->rewards.size());
    if (i < mgr->rewards.size()) cell->Setup(mgr->rewards[i]);
  }
}

void GameCheckInPanel::CheckIn(bool isWatchAD) {
  PlayUiSound("ui_button_click");
  CheckInMgr* mgr = Mgr();
  if (!mgr || !mgr->CheckIn(isWatchAD)) return;
  InitCells();
  UISwitch(false);
  // The same rate that CheckInMgr::CheckIn applied, so the text names what was paid.
  ShowRewardDetailPanel(isWatchAD ? mgr->adRewardRate : 1);
  mgr->Analysis(isWatchAD ? "AdsClick" : "Click");
}

void GameCheckInPanel::ShowRewardDetailPanel(int rewardRate) {
  const CheckInMgr* mgr = Mgr();
  const CheckInReward* today = mgr ? mgr->todayReward() : nullptr;
  if (!today) return;
  Panel* panel = Panel::Open(detialPanelName);
  if (auto* details = panel ? panel->object().Get<RewardDetailsPanel>() : nullptr)
    details->Setup(today->rewardType, today->GetDescription(rewardRate));
}

// The first call schedules the closing, and the flag turns further calls into nothing while it is
// pending.
void GameCheckInPanel::Close() {
  if (isClickClose_) return;
  PlayUiSound("ui_button_click");
  isClickClose_ = true;
  ZorTiming::CallDelayed(
      0.3,
      [self = Ref<GameCheckInPanel>(*this)] {
        // Panel::Close is named outright because the override would find isClickClose_ set and
        // return without closing.
        if (GameCheckInPanel* live = self.TryGet()) live->Panel::Close();
      },
      Segment::Update, {}, CallOwner(this));
}

// --- cells, details and the button ----------------------------------------------------------------------

void CheckInCell::Setup(const CheckInReward& info) {
  // Indexed by the enum's number, so the sprites must stand in the order Diamond, CardPack, Card,
  // Profit.
  if (Image* icon = m_IconImg.TryGet()) icon->SetSprite(icons[static_cast<std::size_t>(info.rewardType)]);
  switch (info.state) {
    case CheckInRewardState::Next:
      SetText(m_DayText, LocalizeUi("DailyRewardTittle3"));
      break;
    case CheckInRewardState::Pending:
      SetText(m_DayText, LocalizeUi("DailyRewardTittle4"));
      break;
    default:
      SetText(m_DayText, Format(LocalizeUi("DailyRewardTittle2"), info.day));
  }
  // Later tests override earlier ones: a last day takes frameColors[3] only while it is neither
  // Pending nor Next.
  Color frame = info.isLast ? frameColors[3] : frameColors[0];
  if (info.state == CheckInRewardState::Pending) frame = frameColors[2];
  if (info.state == CheckInRewardState::Next) frame = frameColors[1];
  if (Image* image = m_FrameImg.TryGet()) image->SetColor(frame);
  if (Object* mask = m_CollectedMask.TryGet())
    mask->SetActive(info.state == CheckInRewardState::Collected ||
                    info.state == CheckInRewardState::CollectedToday);
  // The calendar shows the single rate, before any multiplier.
  if (info.rewardType == CheckInRewardType::Profit) {
    SetText(m_ValueStyle0Text, "+" + info.GetProfit(1));
  } else {
    SetText(m_ValueStyle0Text, fmt::format("\u00D7{}", info.amount));
  }
}

void RewardDetailsPanel::Setup(CheckInRewardType type, std::string text) {
  if (Image* icon = iconImg.TryGet()) icon->SetSprite(icons[static_cast<std::size_t>(type)]);
  SetText(amountText, std::move(text));
}

void RewardDetailsPanel::Start() {
  Panel::Start();
  // With the default closeDelay of 1.0 the panel closes itself 1.5 seconds after Start.
  ZorTiming::CallDelayed(
      closeDelay + 0.5,
      [self = Ref<RewardDetailsPanel>(*this)] {
        if (RewardDetailsPanel* live = self.TryGet()) live->Panel::Close();
      },
      Segment::Update, {}, CallOwner(this));
}

// The click is subscribed before the manager is tested, and the handler looks it up again at each
// tap, so the button also works with a manager that appears later. The dot is set once here and
// afterwards only cleared, when the count changes.
void CheckInPanelButtonArea::Start() {
  CheckInMgr* mgr = CheckInMgr::instance();
  if (Button* button = checkInButton.TryGet())
    button->onClick.Subscribe(this, [] {
      PlayUiSound("ui_button_click");
      if (CheckInMgr* live = Mgr()) live->OpenCheckInPanel();
    });
  if (!mgr) return;
  if (Object* dot = redDot.TryGet()) dot->SetActive(mgr->Claimable());
  mgr->checkInDaysPersistent().AddObserver(this, [this](const int&) {
    if (Object* dot = redDot.TryGet()) dot->SetActive(false);
  });
}

// Polls on unscaled time, so a changed time scale does not stretch the interval. The button is
// hidden at the first check after the series ends, not at the claim itself.
void CheckInPanelButtonArea::Update() {
  const double now = engine().time().unscaledTime;
  if (now < nextCheck) return;
  nextCheck = now + checkInterval;
  if (const CheckInMgr* mgr = Mgr(); mgr && mgr->IsAllOver()) object().SetActive(false);
}

}  // namespace tarnbury
