// content/gallery/daily_panels.cpp: the daily systems of the gallery: the check-in list and its day rows,
// the advert reward offer, and the designer data of the daily rewards, the daily quests and the lucky draw.
#include <cmath>
#include <string>

#include "boosts/interstitial_reward.h"
#include "boosts/lucky_draw_manager.h"
#include "content/gallery/gallery_kit.h"
#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/check_in_manager.h"
#include "meta/daily_quest_manager.h"
#include "ui/panels/check_in_panel.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/check_in_rows.h"
#include "ui/widgets/simple_buttons.h"

namespace tarnbury {
namespace {

using gallery::Caption;
using gallery::Put;
using gallery::Reward;

// A week of rewards, the seventh day the richest.
Object& BuildCheckInManager(Builder& b) {
  // The root carries the manager and its data alone, so the week's rewards can be edited here
  // without touching the panel that shows them.
  Object& root = b.Root("CheckInManager");
  auto& manager = root.Add<CheckInManager>();
  manager.autoClaim = false;
  // Indexed by the day counted from zero, so this list and the loop below must keep the same
  // length of seven.
  const double coins[] = {200, 400, 600, 800, 1200, 1600, 3000};
  for (int day = 0; day < 7; ++day) {
    CheckInManager::DailyRewards rewards;
    rewards.cover = kit::Icon(day == 6 ? "diamond" : "coin");
    rewards.rewards.push_back(Reward("DCoins", "coin", coins[day]));
    // Index 2 is the third day: it gets 10 diamonds beside its 600 coins. The seventh gets 30
    // beside 3000, and the other days give coins alone.
    if (day == 2 || day == 6) rewards.rewards.push_back(Reward("Diamonds", "diamond", day == 6 ? 30 : 10));
    manager.dailyRewards.push_back(std::move(rewards));
  }
  return root;
}

// Three quests over the day's sales, which the gallery counts in the first daily counter.
Object& BuildQuestManager(Builder& b) {
  Object& root = b.Root("QuestManager");
  auto& manager = root.Add<QuestManager>();
  struct Spec {
    std::string key;
    double target;
    double coins;
  };
  const Spec specs[] = {
      {"GalleryQuestSell3", 3, 500}, {"GalleryQuestSell5", 5, 2000}, {"GalleryQuestSell8", 8, 5000}};
  int n = 0;
  for (const Spec& spec : specs) {
    // Each quest is its own allocation, and the manager's list keeps a share of it after this
    // function returns.
    auto quest = std::make_shared<Quest>();
    // The count goes up before it is used, so the names run from GalleryDailyQuest1 to
    // GalleryDailyQuest3.
    quest->name = "GalleryDailyQuest" + std::to_string(++n);
    ObjectiveDatum objective;
    // The same name in all three quests, so one counter feeds them all: after five sales the
    // targets 3 and 5 are reached, while the last quest stands at 5 of 8.
    objective.name = "DailyQuest1";
    objective.targetValue = spec.target;
    objective.descFormat = spec.key;
    objective.progressFormat = "GalleryQuestProgress";
    quest->objectives.push_back(objective);
    quest->rewards.push_back(Reward("DCoins", "coin", spec.coins));
    manager.dailyQuests.push_back(quest);
  }
  return root;
}

// The wheel's six prizes, the richest the rarest, and a free spin every twenty seconds.
Object& BuildLuckyDrawManager(Builder& b) {
  Object& root = b.Root("LuckyDrawManager");
  auto& manager = root.Add<LuckyDrawManager>();
  manager.luckyDrawCooldownSeconds = 20;
  // The chances add up to 100 (30 + 20 + 20 + 12 + 12 + 6). Raising one means lowering another if
  // that total is to stay.
  const struct {
    const char* name;
    const char* icon;
    double count;
    float chance;
  } prizes[] = {{"DCoins", "coin", 100, 30},  {"Diamonds", "diamond", 5, 20},
                {"DCoins", "coin", 1000, 20}, {"Diamonds", "diamond", 20, 12},
                {"DCoins", "coin", 5000, 12}, {"Diamonds", "diamond", 50, 6}};
  for (const auto& p : prizes) {
    LuckyPrize prize;
    // Reward fills only the base part of the prize. The cast must be to a reference, since a cast
    // to a value would assign to a temporary and leave the prize empty. The chance belongs to the
    // derived part and is set on its own.
    static_cast<ClaimableReward&>(prize) = Reward(p.name, p.icon, p.count);
    prize.chance = p.chance;
    manager.luckyPrizes.push_back(prize);
  }
  return root;
}

// One day: its title, cover and rewards, and the claim button under them.
void DayRow(Object& parent, int day) {
  // The day is counted from zero but the row is named from one, so day 0 becomes "1".
  Object& row = Put(parent, std::to_string(day + 1), {0.5f, 0.5f}, {0, 0}, {260, 330});
  // The same 260 by 330 as the grid's cell in BuildCheckInPanel; change the two together.
  row.Add<LayoutElement>().preferredSize = {260, 330};
  Image& back = row.Add<Image>();
  back.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  back.SetType(Image::Type::Sliced);
  back.SetColor(Color::Hex(0xF6E3C3));
  auto& item = row.Add<DailyRewardsItem>();
  item.titleText = Caption(row, "Title", "", {0.5f, 1}, {0, -36}, {240, 56}, 34);
  Object& cover = Put(row, "Cover", {0, 1}, {40, -40}, {56, 56});
  item.coverImage = cover.Add<Image>();
  // The cover is only a picture, so it is kept from catching presses.
  item.coverImage->raycastTarget = false;
  Object& rewards = Put(row, "Rewards", {0.5f, 0.5f}, {0, 20}, {240, 150});
  auto& line = rewards.Add<HorizontalLayoutGroup>();
  line.spacing = 6;
  line.childAlignment = Alignment::MiddleCenter;
  // Without these two switched off, the line would stretch its rewards over the whole area instead
  // of keeping their own size.
  line.childForceExpandWidth = false;
  line.childForceExpandHeight = false;
  // Two rewards of this width fit the 240 wide line: 110 + 6 + 110 makes 226. A third would need
  // 342.
  gallery::RewardRow(rewards, "1", {110, 140}).object().Add<LayoutElement>().preferredSize = {110, 140};
  item.rewardItemParent = rewards;
  Button& claim = kit::TextButton(row, "Claim", {210, 90}, LocalizeUi("Claim"));
  RectOf(claim.object()).Place({0.5f, 0}, {0, 56}, {210, 90});
  item.claimButton = claim;
  // The label is looked up under the button's face, so the item can change the words without
  // knowing how the kit builds its buttons.
  item.claimButtonText = kit::FaceOf(claim).GetInChildren<Text>(true);
}

// Builds the dialog around a grid of three columns. Seven days take three rows: 3 x 260 + 2 x 24
// is 828 of the 860 across, and 3 x 330 + 2 x 24 is 1038 of the 1180 down. A single day row is
// made here, and the panel is given the row's parent rather than the row.
Object& BuildCheckInPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "CheckInPanel", LocalizeUi("DailyRewardsTitle"), {960, 1300}, kit::kGold);
  close.object().Add<PanelCloseButton>();
  Object& days = Put(body, "Days", {0.5f, 0.5f}, {0, -20}, {860, 1180});
  auto& grid = days.Add<GridLayoutGroup>();
  grid.cellSize = {260, 330};
  grid.spacing = {24, 24};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  grid.childAlignment = Alignment::UpperCenter;
  DayRow(days, 0);
  auto& panel = root.Add<CheckInPanel>();
  panel.dailyRewardsParent = days;
  return root;
}

// The offer: the reward's icon and number, and the seconds left before the advert plays.
Object& BuildInterstitialAdsPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "InterstitialAdsPanel", LocalizeUi("InterstitialAdsTitle"), {820, 760}, kit::kGold);
  auto& panel = root.Add<InterstitialAdsPanel>();
  panel.cancelByBack = true;
  // This panel holds its close button in a field of its own, where the check-in dialog puts a
  // PanelCloseButton on the button instead.
  panel.CloseBtn = close;
  Caption(body, "Desc", LocalizeUi("InterstitialAdsDesc"), {0.5f, 1}, {0, -80}, {720, 110}, 38);
  Image& diamond = kit::Picture(body, "Diamond", "diamond");
  RectOf(diamond.object()).Place({0.5f, 0.5f}, {-90, 0}, {150, 150});
  Image& coin = kit::Picture(body, "Coin", "coin");
  // The coin lies exactly over the diamond, so the two must not show together. The panel gets both
  // objects below.
  RectOf(coin.object()).Place({0.5f, 0.5f}, {-90, 0}, {150, 150});
  panel.icon_1 = diamond.object();
  panel.icon_2 = coin.object();
  panel.num_text = Caption(body, "Number", "", {0.5f, 0.5f}, {90, 0}, {200, 110}, 72);
  Object& ring = Put(body, "Countdown", {0.5f, 0}, {0, 120}, {130, 130});
  Image& disc = ring.Add<Image>();
  disc.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  disc.SetColor(kit::kDiamond);
  disc.raycastTarget = false;
  // The 5 is only the text it starts with; the panel holds the caption in TimeText. It is a child
  // of the disc, so the two move together.
  panel.TimeText = Caption(ring, "Time", "5", {0.5f, 0.5f}, {0, 0}, {130, 130}, 64);
  panel.TimeText->SetColor(kit::kWhite);
  return root;
}

}  // namespace

// The ads manager has no builder above and is registered by its component type alone. The others
// pair a builder with the same name that the builder gives its root.
TARNBURY_COMPONENT_TEMPLATE(InterstitialAdsManager);
TARNBURY_TEMPLATE("InterstitialAdsPanel", BuildInterstitialAdsPanel);
TARNBURY_TEMPLATE("CheckInManager", BuildCheckInManager);
TARNBURY_TEMPLATE("QuestManager", BuildQuestManager);
TARNBURY_TEMPLATE("CheckInPanel", BuildCheckInPanel);
TARNBURY_TEMPLATE("LuckyDrawManager", BuildLuckyDrawManager);

}  // namespace tarnbury
