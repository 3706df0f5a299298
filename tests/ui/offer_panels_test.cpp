// The offers that pay: the offline earnings pay what they show once, plain, doubled after a video or tripled
// for diamonds, also when the offer is closed while its video plays; the energy drink drops in while a
// video is ready, goes again, returns after a tap, and its offer pays once. And the asks whose texts the
// remote settings give.
#include <gtest/gtest.h>

#include "engine/motion/animator.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/offline_earnings.h"
#include "reward_fixture.h"
#include "services/ads/ad_source.h"
#include "services/ads/zor_ads.h"
#include "services/remote/zor_remote_config.h"
#include "shell/data/data_manager.h"
#include "shell/message_manager.h"
#include "shell/start_up_links.h"
#include "ui/panels/energy_drink_panel.h"
#include "ui/panels/offline_earnings_panel.h"
#include "ui/panels/remote_text_panels.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/simple_buttons.h"
#include "util/zor_upgrade.h"

namespace tarnbury::testing {
namespace {

// A source whose videos end when the test says.
class HeldVideos final : public AdSource {
 public:
  const std::string& name() const override { return name_; }
  void Initialize() override {}
  bool IsInterstitialReady() override { return false; }
  bool ShowInterstitial(Callback) override { return false; }
  bool IsRewardedVideoReady() override { return ready; }
  // Nothing ends by itself here: the two callbacks are kept until a test calls one of them, which
  // leaves time to press again or close a panel while the video plays. When no video is ready, it
  // returns false and keeps neither.
  bool ShowRewardedVideo(Callback onRewarded, Callback onCanceled) override {
    if (!ready) return false;
    reward = std::move(onRewarded);
    cancel = std::move(onCanceled);
    return true;
  }
  void OnPause() override {}
  void OnResume() override {}

  bool ready = true;
  Callback reward, cancel;

 private:
  std::string name_ = "held";
};

// Ten coins a minute away.
class TenAMinute final : public OfflineEarningsController {
 public:
  // The fixture sets an absence of 60 minutes, so the plain offer comes to 600 coins.
  double earningsPerMinute() const override { return 10; }
};

// Sets up a single controllable ad source and an hour of absence for the offers. Tests open a
// panel, choose a way to be paid and end the video through Finish.
class OfferPanels : public RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    MessageManager::instance();
    ZorAds::Initialize({&videos});
    away = MakeProperty<ObservableProperty<TimeSpan>>(TimeSpan::FromMinutes(60));
    // Registered before the earnings object is activated, so that the controller finds the
    // property by its name.
    ObservableProperty<TimeSpan>::Register("TestAway", away);
    Object& holder = engine.CreateObject("Earnings");
    holder.SetActive(false);
    holder.Add<TenAMinute>().observableName = "TestAway";
    holder.SetActive(true);
  }
  void TearDown() override {
    ObservableProperty<TimeSpan>::Unregister("TestAway");
    // Lets go of the settings held in this fixture before the fixture is destroyed.
    ZorRemoteConfig::ResetForRun();
    // The quit hook is static, and a test may have pointed it at one of its own local variables.
    UpgradePanel::quit = nullptr;
    RewardTest::TearDown();
  }
  OfflineEarningsPanel& OpenOffline() {
    auto* panel = dynamic_cast<OfflineEarningsPanel*>(Panel::Open("OfflineEarningsPanel"));
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // The callbacks of a source reach the game through the next frames.
  void Finish(AdSource::Callback& callback) {
    // The callback is taken out of the source first, so a video started while it runs can store
    // its own callback without replacing the one being executed.
    AdSource::Callback done = std::move(callback);
    done();
    Run(3);
  }
  int diamonds() { return DataManager::instance()->diamonds->Value(); }
  // The settings stay the fixture's: the remote configuration reads them where they are.
  void Remote(ZorRemoteConfig::Dictionary settings) {
    // Stored in the member before Init, because the parameter ends with this call while the
    // configuration goes on reading the dictionary.
    remote = std::move(settings);
    Routine ignored = ZorRemoteConfig::Init(nullptr, remote);
  }

  HeldVideos videos;
  std::shared_ptr<ObservableProperty<TimeSpan>> away;
  ZorRemoteConfig::Dictionary remote;
};

// Runs the same 600-coin offer three ways: closing pays 600, a video doubles it to 1200, and
// diamonds triple it to 1800 at a price of 5, which leaves 2 of 7.
TEST_F(OfferPanels, TheOfflineOfferPaysItsAmountOnceByTheWayChosen) {
  enum class Way { Close, Video, Diamonds };
  const struct {
    const char* what;
    Way way;
    double coins;
    int diamondsLeft;
  } cases[] = {
      {"closed", Way::Close, 600, 7}, {"video", Way::Video, 1200, 7}, {"diamonds", Way::Diamonds, 1800, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same wallet and absence, since the case before has spent the time
    // away and changed the balances.
    coins->SetValue(0);
    DataManager::instance()->diamonds->SetValue(7);
    away->SetValue(TimeSpan::FromMinutes(60));
    OfflineEarningsPanel& panel = OpenOffline();
    // Gives the panel time to show its final amount before the text is read.
    Run(1);
    EXPECT_EQ(panel.offlineEarningsText->object().Get<Text>()->text(), "600");
    switch (c.way) {
      case Way::Close:
        Panel::Cancel("OfflineEarningsPanel");
        break;
      case Way::Video:
        panel.getByVideoAdsButton->Press();
        // The second press comes while the first video is still playing and must not add a second
        // payment.
        panel.getByVideoAdsButton->Press();
        Finish(videos.reward);
        break;
      case Way::Diamonds:
        panel.getByDiamondsButton->Press();
        break;
    }
    Run(3);
    EXPECT_FALSE(Panel::IsOpened("OfflineEarningsPanel"));
    EXPECT_DOUBLE_EQ(coins->Value(), c.coins);
    EXPECT_EQ(diamonds(), c.diamondsLeft);
    EXPECT_EQ(away->Value(), TimeSpan::Zero()) << "the time away is offered once";
  }
}

TEST_F(OfferPanels, TooFewDiamondsOrNoVideoLeaveTheOfferOpenAndUnpaid) {
  // One diamond short of the price of 5.
  DataManager::instance()->diamonds->SetValue(4);
  videos.ready = false;
  OfflineEarningsPanel& panel = OpenOffline();
  panel.GetByDiamonds();
  panel.GetByVideoAds();
  Run(3);
  EXPECT_TRUE(Panel::IsOpened("OfflineEarningsPanel"));
  EXPECT_EQ(diamonds(), 4);
  EXPECT_DOUBLE_EQ(coins->Value(), 0);
  // A refused attempt must not mark the offer as claimed, or the player could no longer take it.
  EXPECT_FALSE(panel.claimed());
}

// Closing during the video postpones the payment instead of making it. A rewarded video then pays
// the doubled 1200, and a cancelled one falls back to the plain 600.
TEST_F(OfferPanels, ClosingTheOfferWhileItsVideoPlaysPaysOnceWhateverTheVideoDoes) {
  const struct {
    const char* what;
    bool rewarded;
    double coins;
  } cases[] = {{"the video pays", true, 1200}, {"the video is cut short", false, 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    coins->SetValue(0);
    away->SetValue(TimeSpan::FromMinutes(60));
    OfflineEarningsPanel& panel = OpenOffline();
    panel.GetByVideoAds();
    // Closing normally pays at once, as the test of the three ways shows; here the running video
    // holds the payment back.
    Panel::Cancel("OfflineEarningsPanel");
    Run(3);
    EXPECT_DOUBLE_EQ(coins->Value(), 0) << "nothing yet: the video decides";
    Finish(c.rewarded ? videos.reward : videos.cancel);
    EXPECT_DOUBLE_EQ(coins->Value(), c.coins);
  }
}

// An entrance of one second for each trigger, from a resting state.
std::shared_ptr<const AnimatorController> Entrances() {
  // Builds a small controller in code: a looping rest state and three one-second clips, each
  // entered by a trigger of the same name.
  auto controller = std::make_shared<AnimatorController>();
  auto rest = std::make_shared<AnimationClip>();
  rest->name = "Default";
  // The rest state loops, so it stays in place until a trigger fires.
  rest->loop = true;
  rest->length = 1;
  controller->states.push_back({.name = "Default", .clip = rest});
  for (const char* name : {"Animation1", "Animation2", "Animation3", "Default"}) {
    controller->parameters.push_back({.name = name, .type = AnimatorParameter::Trigger});
    controller->transitions.push_back({.to = name, .conditions = {{.parameter = name}}});
    // "Default" gets a trigger and a transition like the others, but its state was already added
    // above and must not be added twice.
    if (std::string_view(name) == "Default") continue;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 1;
    controller->states.push_back({.name = name, .clip = clip});
  }
  controller->defaultState = "Default";
  return controller;
}

class EnergyDrink : public OfferPanels {
 protected:
  // Assembles the pickup with its can hidden and activates the holder last, so the panel starts
  // with a button, an animator and a controller already in place.
  EnergyDrinkPanel& Pickup() {
    Object& holder = AddUiChild(*safeArea, "Pickup");
    holder.SetActive(false);
    Object& can = AddUiChild(holder, "Can");
    can.Add<Button>();
    can.Add<Animator>().SetController(Entrances());
    can.SetActive(false);
    EnergyDrinkPanel& pickup = holder.Add<EnergyDrinkPanel>();
    holder.SetActive(true);
    return pickup;
  }
  // Looks at the can's own active flag, which is what appears and disappears; the holder stays
  // active throughout.
  bool shown(EnergyDrinkPanel& pickup) { return pickup.button()->object().activeSelf(); }
};

TEST_F(EnergyDrink, DropsInOnlyWhileAVideoIsReadyAndGoesWhenItsEntranceEnds) {
  videos.ready = false;
  EnergyDrinkPanel& pickup = Pickup();
  // Longer than the interval of about 300 seconds, so the missing video is the only thing holding
  // the drink back.
  Run(400);
  EXPECT_FALSE(shown(pickup));
  videos.ready = true;
  Run(0.5);
  EXPECT_TRUE(shown(pickup)) << "the interval had long passed";
  EXPECT_TRUE(pickup.playing());
  // One second of entrance at 0.8 speed: about 1.2 s.
  Run(0.5);
  EXPECT_TRUE(shown(pickup));
  // The entrance takes 1 / 0.8 = 1.25 seconds, and these three short runs add up to 1.4.
  Run(0.4);
  EXPECT_FALSE(shown(pickup));
  EXPECT_FALSE(pickup.playing());
  // The next one comes a whole interval after this one went.
  Run(298);
  EXPECT_FALSE(shown(pickup));
  // Together with the 298 seconds before, this makes 300.5, just past the interval. Waiting is
  // counted from when the drink went, not from when it came.
  Run(2.5);
  EXPECT_TRUE(shown(pickup));
}

TEST_F(EnergyDrink, ATapOpensTheOfferWhichPaysOnceAndTheDrinkReturnsLater) {
  EnergyDrinkPanel& pickup = Pickup();
  // Just past the first interval; with a video ready, the drink has arrived but its entrance has
  // not yet ended.
  Run(301);
  ASSERT_TRUE(shown(pickup));
  pickup.button()->Press();
  // The tap hides the drink at once, without waiting for the entrance to finish.
  EXPECT_FALSE(shown(pickup));
  auto* offer = dynamic_cast<EnergyDrinkRewardPanel*>(Panel::top());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->rewardText->text(), "+500");
  offer->watchButton->Press();
  // A repeated press during the video must not pay again: the balance ends at 500, not 1000.
  offer->watchButton->Press();
  Finish(videos.reward);
  Run(3);
  EXPECT_DOUBLE_EQ(coins->Value(), 500);
  EXPECT_FALSE(Panel::IsOpened("EnergyDrinkRewardPanel"));
  // Taken, the drink comes again after a whole interval.
  Run(290);
  // Finish and the run after it took 3 seconds each, so 296 have passed since the tap. The next
  // 4.5 bring it to 300.5.
  EXPECT_FALSE(shown(pickup));
  Run(4.5);
  EXPECT_TRUE(shown(pickup));
}

TEST_F(OfferPanels, TheAsksShowTheRemoteTextsOrTheirOwnAndTheForcedUpdateStaysOrLeaves) {
  auto* rate = dynamic_cast<RatePanel*>(Panel::Open("RatePanel"));
  ASSERT_NE(rate, nullptr);
  Run(0.1);
  // Read before any remote settings are given, so this is the panel's own text.
  const std::string own = rate->rateTitle->text();
  EXPECT_FALSE(own.empty());
  EXPECT_TRUE(rate->laterButton->activeSelf());
  rate->laterButton->Get<Button>()->Press();
  EXPECT_FALSE(Panel::IsOpened("RatePanel"));

  Remote({{"online", ZorVariant(true)},
          {"rate_title", ZorVariant(std::string("Love the lot?"), false)},
          {"rate_force", ZorVariant(true)},
          {"upgrade_title", ZorVariant(std::string("Version 2!"), false)},
          {"upgrade_force", ZorVariant(true)}});
  Run(1);
  rate = dynamic_cast<RatePanel*>(Panel::Open("RatePanel"));
  Run(0.1);
  EXPECT_EQ(rate->rateTitle->text(), "Love the lot?");
  // With "rate_force" set, the button for putting the rating off is hidden.
  EXPECT_FALSE(rate->laterButton->activeSelf());
  Panel::Cancel("RatePanel");
  Run(1);

  int quits = 0;
  // Counts the request to quit instead of ending the test process.
  UpgradePanel::quit = [&] { ++quits; };
  auto* upgrade = dynamic_cast<UpgradePanel*>(Panel::Open("UpgradePanel"));
  ASSERT_NE(upgrade, nullptr);
  Run(0.1);
  EXPECT_EQ(upgrade->object().Find("InnerPanel/Title")->GetInChildren<Text>(true)->text(), "Version 2!");
  // No body text was given remotely, so the panel must still show its own.
  EXPECT_FALSE(upgrade->object().Find("InnerPanel/Body")->GetInChildren<Text>(true)->text().empty());
  upgrade->upgradeButton->Press();
  EXPECT_TRUE(Panel::IsOpened("UpgradePanel")) << "a forced update keeps its ask up";
  // Under a forced update, closing the ask also quits the game.
  upgrade->closeButton->Press();
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(Panel::IsOpened("UpgradePanel"));
}

// The start-up's links join the update prompt to the remote address, the panels and analytics: no address
// opens nothing; with one, the prompt opens and its confirm goes to that address and is counted.
TEST_F(OfferPanels, TheUpdatePromptFollowsTheRemoteAddressOnceTheStartUpLinksAreMade) {
  ConnectStartUpLinks(false);
  std::vector<std::string> opened;
  // Records the address instead of opening it, and reports success to the caller.
  ZorUpgrade::openUrl = [&](std::string_view url) {
    opened.emplace_back(url);
    return true;
  };
  ZorUpgrade::OpenUpgrade();
  EXPECT_FALSE(Panel::IsOpened("UpgradePanel"));

  Remote({{"upgrade_url", ZorVariant(std::string("https://tarnbury.example/update"), false)}});
  ZorUpgrade::OpenUpgrade();
  auto* upgrade = dynamic_cast<UpgradePanel*>(Panel::top());
  ASSERT_NE(upgrade, nullptr);
  Run(0.1);
  // Started just before the press, so the count covers only what confirming logs.
  LogCapture log;
  upgrade->upgradeButton->Press();
  EXPECT_EQ(opened, std::vector<std::string>{"https://tarnbury.example/update"});
  EXPECT_EQ(log.Count(LogLevel::Info, "[Analytics] Upgrade Goto=trigger"), 1);
}

TEST_F(OfferPanels, TheVideoButtonPaysTheRemoteRewardOnlyWhenTheVideoRewards) {
  // The amount paid comes from this setting, so the balance must rise by exactly 40.
  Remote({{"ad_reward_amount", ZorVariant(40)}});
  Object& holder = AddUiChild(*safeArea, "Video");
  Button& button = holder.Add<Button>();
  holder.Add<RewardButton>();
  // This local hides the fixture's coins: the button pays into the integer property iCoins.
  IntObservableProperty& coins = *DataManager::instance()->iCoins;
  const int before = coins.Value();
  button.Press();
  // Ends the first video by its cancel callback, moved out so that the second press can store a
  // new one.
  AdSource::Callback cancelled = std::move(videos.cancel);
  cancelled();
  Run(3);
  EXPECT_EQ(coins.Value(), before) << "a cancelled video pays nothing";
  button.Press();
  Finish(videos.reward);
  EXPECT_EQ(coins.Value(), before + 40);
}

}  // namespace
}  // namespace tarnbury::testing
