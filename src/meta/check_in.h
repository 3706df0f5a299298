// The daily check-in: a fixed series of day rewards taken one per calendar day on which the game is
// started, plain or doubled, its calendar panel, the panel that shows what was paid, and the main page's
// button with its red dot.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class GameCheckInPanel;
class Image;
class Object;
class Sprite;
class Text;

using CheckInIcons = std::array<std::shared_ptr<const Sprite>, 4>;

enum class CheckInRewardType { Diamond = 0, CardPack = 1, Card = 2, Profit = 3 };
enum class CheckInRewardState { Collected = 0, CollectedToday = 1, Pending = 2, Wait = 3, Next = 4 };

struct CheckInReward {
  CheckInRewardType rewardType = CheckInRewardType::Diamond;
  std::string rewardName;
  int amount = 0;
  int day = 0;
  CheckInRewardState state = CheckInRewardState::Wait;
  bool isLast = false;

  std::string GetRewardNameLocalized() const;
  std::string GetProfit(int rate) const;
  std::string GetDescription(int rewardRate) const;
};

class CheckInMgr : public BaseManager<CheckInMgr> {
 public:
  // The card whose copies a card day pays.
  static constexpr int kRewardCardId = 16;
  std::string checkInPanelName = "GameCheckInPanel";
  std::vector<CheckInReward> rewards;
  int adRewardRate = 2;

  void OpenCheckInPanel();
  bool CanCheckIn() const;
  bool IsAllOver() const;
  static bool IsOneDay(DateTime t1, DateTime t2);
  static bool GreaterThanOneDay(DateTime d1, DateTime d2);
  // Takes today's reward; false, the day left as it was, when there is none to take or it cannot be paid.
  bool CheckIn(bool isWatchAd);
  void InitRewardData();
  int checkInDays() const { return m_CheckInDays ? m_CheckInDays->Value() : 0; }
  IntPersistentProperty& checkInDaysPersistent() const { return *m_CheckInDays; }
  CheckInReward* todayReward() const;
  // Today's reward can be taken now.
  bool Claimable() const;
  void Analysis(std::string_view category) const;

 protected:
  void Initialize() override;

 private:
  // `n` of a reward of that kind; false when it could not be paid.
  bool PayReward(CheckInRewardType type, int n);

  std::shared_ptr<DateTimePersistentProperty> m_LastCheckInTime, m_LastPlayTime;
  std::shared_ptr<IntPersistentProperty> m_CheckInDays;
  int m_TodayReward = -1;
};

class CheckInCell : public Component {
 public:
  Ref<Text> m_DayText, m_NameText, m_ValueStyle0Text;
  Ref<Image> m_FrameImg, m_IconImg;
  Ref<Object> m_CollectedMask;
  std::array<Color, 4> frameColors{};  // blue, orange, purple, red
  // By reward type.
  CheckInIcons icons;

  void Setup(const CheckInReward& info);
};

class GameCheckInPanel : public Panel {
 public:
  static constexpr std::string_view kPanelName = "GameCheckInPanel";
  std::string detialPanelName = "RewardDetailsPanel";
  Ref<Button> receiveBtn, adReceiveBtn, closeBtn;
  Ref<Text> tipText;
  std::string tomorrowLK = "DailyRewardTips1";
  std::string allOverLK = "DailyRewardTips2";
  std::vector<Ref<CheckInCell>> m_Cells;

  void Setup(CheckInMgr& mgr);
  void CheckIn(bool isWatchAD);
  void UISwitch(bool canCheckIn);
  void InitCells();
  void ShowRewardDetailPanel(int rewardRate);
  void Close() override;

 protected:
  void Start() override;

 private:
  bool isClickClose_ = false;
};

class RewardDetailsPanel : public Panel {
 public:
  static constexpr std::string_view kPanelName = "RewardDetailsPanel";
  Ref<Image> iconImg;
  Ref<Object> bg;
  Ref<Text> amountText;
  float closeDelay = 1.0f;
  CheckInIcons icons;

  void Setup(CheckInRewardType type, std::string text);

 protected:
  void Start() override;
};

class CheckInPanelButtonArea : public Component {
 public:
  Ref<Button> checkInButton;
  Ref<Object> redDot;
  float checkInterval = 2;
  double nextCheck = 0;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace tarnbury
