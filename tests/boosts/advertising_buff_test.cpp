/*
 * Plays the life of an advertising offer frame by frame: a bottleneck holds, a bubble appears, a
 * tap opens a dialog, and the answer starts a timed run or leaves the offer blocked. Fake buffs
 * stand in for the real conditions, so a test flips a flag and steps time. The manager passes
 * offers to a column of bubbles, a tap comes back to it, and the dialog is replaced by a stored
 * callback that the test calls or drops. The timings depend on the fixture's values: one second of
 * trouble, a ten-second run and sixty seconds of cooling.
 */
#include "boosts/advertising_buff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "boosts/buff_popups.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "shell/data/shell_data_fixture.h"
#include "sim/cars/car.h"
#include "tutorial/guide_state_manager.h"
#include "ui/widgets/countdown.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

// A buff whose condition the test sets.
class FakeBuff : public AdvertisingBuff {
 public:
  bool holds = false;
  int starts = 0;
  // Init copies this into buffType, so it has to be set before Init runs; MakeManager does so
  // while the tree is inactive.
  AdvertisingBuffType type = AdvertisingBuffType::ExtraCustomer;

  void Init() override { buffType = type; }
  // Hands the flag to the base class every update, so the counting of trouble and waiting under
  // test is the base's own.
  void OnUpdate(float deltaTime) override { Watch(holds, deltaTime); }
  void OnBuffStart() override {
    AdvertisingBuff::OnBuffStart();
    ++starts;
  }
  std::string GetRewardDescription() override { return "reward"; }
};

class Buffs : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    StartGame();
    // Offers are held back until this flag is set; the tutorial test clears it again to show that.
    GuideStateManager::instance()->guideHavePassFinalGuideFinishDialog().SetValue(true);
    // The fast buyout is static state of Car and outlives a test, so it is cleared both before and
    // after.
    Car::ExpressBuyoutDisable();
  }
  void TearDown() override {
    Car::ExpressBuyoutDisable();
    ShellDataTest::TearDown();
  }
  // Rounds up to whole frames. The small subtraction keeps a floating-point excess from adding
  // one: 2.5 s is 75 frames, even if the division gives slightly more than 75.
  void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }

  // Builds the bubbles and countdowns under an inactive root and switches it on when complete.
  // Three types get a countdown; ExpressCheckout is not among them, which the bubble test relies
  // on.
  UIBuffPopupMgr& MakePopups(int bubbles) {
    Object& root = engine.CreateObject("BuffPopups");
    root.SetActive(false);
    Object& container = root.AddChild("Container");
    for (int i = 0; i < bubbles; ++i) {
      Object& bubble = container.AddChild("Popup" + std::to_string(i));
      bubble.Add<Button>();
      bubble.Add<UIBuffPopup>();
    }
    container.Add<PopupContainer>();
    Object& countdowns = root.AddChild("CountdownTime");
    for (AdvertisingBuffType type : {AdvertisingBuffType::ExpressBuyout,
                                     AdvertisingBuffType::ExpressBunnyGirl, AdvertisingBuffType::ExtraCar}) {
      Object& pill = countdowns.AddChild("Countdown");
      Object& text = pill.AddChild("Text");
      text.Add<Text>();
      text.Add<CountdownTime>().launchOnAwake = false;
      pill.Add<BuffCountdownTime>().buffType = type;
    }
    auto& popups = root.Add<UIBuffPopupMgr>();
    root.SetActive(true);
    return popups;
  }

  // A manager of the given buffs, one object each, with the dialog replaced by a capture of its answer.
  AdvertisingBuffMgr& MakeManager(std::vector<FakeBuff*>& made,
                                  const std::vector<std::pair<AdvertisingBuffType, int>>& spec) {
    popups = &MakePopups(3);
    Object& root = engine.CreateObject("AdvertisingBuffMgr");
    root.SetActive(false);
    auto& manager = root.Add<AdvertisingBuffMgr>();
    manager.problemTime = 1;
    for (auto [type, tag] : spec) {
      auto& buff = root.AddChild("Buff").Add<FakeBuff>();
      buff.type = type;
      buff.siblingTag = tag;
      buff.duration = 10;
      buff.coolingTime = 60;
      made.push_back(&buff);
      // The list is indexed by type.
      const auto index = static_cast<std::size_t>(type);
      // Types skipped by the spec leave default entries in the list, and a type given twice would
      // keep just its last buff.
      if (manager.buffs.size() <= index) manager.buffs.resize(index + 1);
      manager.buffs[index] = buff;
    }
    manager.openConfirm = [this](AdvertisingBuff& buff, std::function<void(bool)> answer) {
      confirmed = &buff;
      // The parameter hides the member of the same name, hence `this->`. Nothing is answered until
      // the test calls the stored function.
      this->answer = std::move(answer);
    };
    root.SetActive(true);
    Seconds(kFrame);
    return manager;
  }

  // Finds a bubble that is on screen and not leaving. A leaving bubble stays active and may carry
  // the same type as its replacement, so the type alone is not enough.
  UIBuffPopup* Shown(AdvertisingBuffType type) const {
    for (const Ref<UIBuffPopup>& ref : popups->m_Popups)
      if (UIBuffPopup* p = ref.TryGet();
          p && p->object().activeSelf() && !p->closing() && p->buffType == type)
        return p;
    return nullptr;
  }

  // Set by MakeManager. A test that calls MakePopups directly leaves it null and must not use
  // Shown.
  UIBuffPopupMgr* popups = nullptr;
  AdvertisingBuff* confirmed = nullptr;
  std::function<void(bool)> answer;
};

TEST_F(Buffs, AnOfferComesAfterTheBottleneckHeldAndGoesWhenItLapsesThenCools) {
  std::vector<FakeBuff*> b;
  AdvertisingBuffMgr& manager = MakeManager(b, {{AdvertisingBuffType::ExtraCustomer, 0}});
  FakeBuff& buff = *b[0];

  // One second of trouble, then 1.5 s of waiting, a break, and 0.6 s more: the wait counts on.
  buff.holds = true;
  Seconds(2.5);
  EXPECT_FALSE(Shown(buff.buffType));
  buff.holds = false;
  Seconds(1);
  buff.holds = true;
  // The break makes the second of trouble start over, while the 1.5 s already waited is kept: 1.5
  // + 0.3 = 1.8 s is still too short, and 0.4 s more makes 2.2.
  Seconds(1.3);
  EXPECT_FALSE(Shown(buff.buffType));
  Seconds(0.4);
  ASSERT_TRUE(Shown(buff.buffType));
  EXPECT_TRUE(manager.shown(buff));

  // Two seconds without the trouble take it down, and it cools for 30 s although the trouble returns.
  buff.holds = false;
  Seconds(2.1);
  EXPECT_FALSE(manager.shown(buff));
  EXPECT_TRUE(buff.isCooling);
  buff.holds = true;
  Seconds(28);
  EXPECT_FALSE(manager.shown(buff));
  // The first 3 s pass the end of the cooling; the other 3.2 cover a fresh second of trouble and
  // the wait of about two seconds.
  Seconds(3 + 3.2);
  EXPECT_FALSE(buff.isCooling);
  EXPECT_TRUE(manager.shown(buff));
}

TEST_F(Buffs, NothingIsOfferedBeforeTheLastTutorialAlthoughTroubleIsCounted) {
  GuideStateManager::instance()->guideHavePassFinalGuideFinishDialog().SetValue(false);
  std::vector<FakeBuff*> b;
  AdvertisingBuffMgr& manager = MakeManager(b, {{AdvertisingBuffType::ExtraCar, 0}});
  b[0]->holds = true;
  Seconds(10);
  EXPECT_FALSE(manager.shown(*b[0]));
  EXPECT_GT(b[0]->occurrenceTime(), 9);
}

TEST_F(Buffs, AnAcceptedOfferRunsCountsDownEndsAndCools) {
  std::vector<FakeBuff*> b;
  AdvertisingBuffMgr& manager = MakeManager(b, {{AdvertisingBuffType::ExpressBuyout, 3}});
  FakeBuff& buff = *b[0];
  buff.holds = true;
  Seconds(3.2);
  UIBuffPopup* bubble = Shown(buff.buffType);
  ASSERT_TRUE(bubble);

  bubble->m_ClickBtn->onClick.Invoke();
  ASSERT_EQ(confirmed, &buff);
  EXPECT_EQ(manager.m_CurClickBuff, buff.buffType);
  EXPECT_FALSE(Shown(buff.buffType));
  // A second tap on the leaving bubble offers nothing.
  confirmed = nullptr;
  bubble->m_ClickBtn->onClick.Invoke();
  EXPECT_EQ(confirmed, nullptr);

  answer(true);
  EXPECT_EQ(buff.starts, 1);
  EXPECT_TRUE(buff.isRunning);
  EXPECT_EQ(manager.m_CurClickBuff, AdvertisingBuffType::None);
  BuffCountdownTime* countdown = popups->countdown(buff.buffType);
  ASSERT_TRUE(countdown);
  EXPECT_TRUE(countdown->object().activeSelf());
  EXPECT_EQ(countdown->m_CountdownTime->seconds(), 10);

  Seconds(10.1);
  EXPECT_FALSE(buff.isRunning);
  EXPECT_TRUE(buff.isCooling);
  // After a full run the buff cools for its whole coolingTime of 60 s, not the 30 s that follow a
  // lapsed offer.
  Seconds(61);
  EXPECT_FALSE(buff.isCooling);
}

TEST_F(Buffs, ADismissedOfferStaysBlockedUntilAnotherIsAccepted) {
  std::vector<FakeBuff*> b;
  AdvertisingBuffMgr& manager =
      MakeManager(b, {{AdvertisingBuffType::ExtraCustomer, 0}, {AdvertisingBuffType::ExtraCar, 1}});
  FakeBuff& first = *b[0];
  FakeBuff& second = *b[1];
  first.holds = true;
  Seconds(3.2);
  ASSERT_TRUE(Shown(first.buffType));
  manager.OnBuffClick(first.buffType);
  // The dialog is closed without an answer.
  answer = {};
  Seconds(20);
  EXPECT_FALSE(manager.shown(first));

  second.holds = true;
  Seconds(3.2);
  ASSERT_TRUE(Shown(second.buffType));
  manager.OnBuffClick(second.buffType);
  answer(true);
  Seconds(3.2);
  EXPECT_TRUE(manager.shown(first));
}

TEST_F(Buffs, AGroupKeepsOneLiveMemberAndALoneMemberAlwaysLive) {
  std::vector<FakeBuff*> b;
  AdvertisingBuffMgr& manager = MakeManager(b, {{AdvertisingBuffType::ExpressCheckout, 2},
                                                {AdvertisingBuffType::ExpressBuyout, 3},
                                                {AdvertisingBuffType::ExpressCheckoutNinja, 2}});
  // The choice is random, so it is repeated. Tag 2 has two members, b[0] and b[2], of which
  // exactly one may be active; b[1] is alone under tag 3.
  for (int round = 0; round < 8; ++round) {
    manager.BuffRandomEnableByTag(2);
    manager.BuffRandomEnableByTag(3);
    EXPECT_NE(b[0]->object().activeSelf(), b[2]->object().activeSelf());
    EXPECT_TRUE(b[1]->object().activeSelf());
  }
}

struct TapLog : IUIBuffPopup {
  std::vector<AdvertisingBuffType> taps;
  void OnBuffClick(AdvertisingBuffType type) override { taps.push_back(type); }
};

TEST_F(Buffs, ClosingTakesTheBubbleOnScreenAndALeavingBubbleIgnoresTaps) {
  UIBuffPopupMgr& mgr = MakePopups(3);
  TapLog log;
  mgr.receiver = &log;
  for (const Ref<UIBuffPopup>& p : mgr.m_Popups) p->m_AnimationTime = 1;
  PopupContainer& column = *mgr.object().Find("Container")->Get<PopupContainer>();
  UIBuffPopup& a = *mgr.m_Popups[0];
  UIBuffPopup& b = *mgr.m_Popups[1];
  UIBuffPopup& c = *mgr.m_Popups[2];

  // The customers' offer leaves and comes back while its old bubble is still on its way out.
  mgr.ShowPopup(AdvertisingBuffType::ExtraCustomer);
  mgr.ShowPopup(AdvertisingBuffType::ExtraCar);
  mgr.ClosePopup(AdvertisingBuffType::ExtraCustomer);
  mgr.ShowPopup(AdvertisingBuffType::ExtraCustomer);
  // No frame has run since the first offer, so the first bubble is still leaving and keeps its
  // place; the returning offer takes the third bubble and slot 2.
  ASSERT_EQ(c.buffType, AdvertisingBuffType::ExtraCustomer);
  EXPECT_FLOAT_EQ(c.transform().localPosition().y, column.SlotY(2));
  a.m_ClickBtn->onClick.Invoke();
  c.m_ClickBtn->onClick.Invoke();
  EXPECT_EQ(log.taps, std::vector<AdvertisingBuffType>{AdvertisingBuffType::ExtraCustomer});
  // A full column shows nothing more.
  mgr.ShowPopup(AdvertisingBuffType::ExpressCheckoutNinja);
  EXPECT_EQ(column.mBuffs.size(), 3u);

  // Withdrawing it again takes the bubble that shows it, not the leaving one.
  mgr.ClosePopup(AdvertisingBuffType::ExtraCustomer);
  EXPECT_TRUE(c.closing());
  Seconds(0.6);
  EXPECT_FALSE(a.object().activeSelf());
  EXPECT_FALSE(c.object().activeSelf());
  EXPECT_TRUE(b.object().activeSelf());
  // With both customer bubbles gone, the remaining one moves up from slot 1 to slot 0.
  Seconds(PopupContainer::kCloseUpSeconds + 0.1);
  EXPECT_FLOAT_EQ(b.transform().localPosition().y, column.SlotY(0));
  EXPECT_EQ(column.mBuffs.size(), 1u);

  // A countdown for a type without one does nothing.
  mgr.ShowCountdownTime(AdvertisingBuffType::ExpressCheckout, 5);
  EXPECT_EQ(mgr.countdown(AdvertisingBuffType::ExpressCheckout), nullptr);
}

TEST_F(Buffs, TheCellsCountdownAddsTimeAndItsEndStopsTheFastBuyout) {
  std::vector<FakeBuff*> b;
  AdvertisingBuffMgr& manager = MakeManager(b, {{AdvertisingBuffType::ExtraCustomer, 0}});
  GameDataManager& data = *GameDataManager::instance();
  data.isRunningbunnyGirlAds->SetValue(true);
  data.isRunningCheckOutAds->SetValue(true);
  Car::ExpressBuyoutEnable(0.5f);

  manager.ShowCountdownTime(AdvertisingBuffType::ExpressBunnyGirl, true, false);
  Seconds(20);
  manager.ShowCountdownTime(AdvertisingBuffType::ExpressBunnyGirl, true, true);
  BuffCountdownTime& countdown = *popups->countdown(AdvertisingBuffType::ExpressBunnyGirl);
  // The second call adds to what is left instead of restarting: at 120 s a call, 120 - 20 + 120 =
  // 220.
  EXPECT_NEAR(countdown.m_CountdownTime->seconds(), 220, 1);
  Seconds(218);
  EXPECT_TRUE(data.isRunningbunnyGirlAds->Value());
  EXPECT_TRUE(Car::BuffEnable());
  // About 2 s were left, so this passes the end, which clears both running flags and the fast
  // buyout together.
  Seconds(4);
  EXPECT_FALSE(countdown.object().activeSelf());
  EXPECT_FALSE(data.isRunningbunnyGirlAds->Value());
  EXPECT_FALSE(data.isRunningCheckOutAds->Value());
  EXPECT_FALSE(Car::BuffEnable());
}

}  // namespace
}  // namespace tarnbury
