// The double-income dialog: the big x2 coin, the word that it lasts for good, and the daily bonus button
// with the hour of takings it pays.
#include "ui/panels/reward_gain_multiplier_panel.h"

#include "content/kit/kit.h"
#include "content/panels/upgrade_sheet.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

using sheet::At;
using sheet::TextAt;

constexpr Vec2 kSize{900, 1180};
constexpr float kBodyWidth = kSize.x - 72;
constexpr Vec2 kBonusSize{560, 170};
const Color kGoldBand = Color::Hex(0xF2B705);

Object& BuildRewardGainMultiplierPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "RewardGainMultiplierPanel", LocalizeUi("DoubleIncomeTitle"), kSize, kGoldBand);
  auto& panel = root.Add<RewardGainMultiplierPanel>();
  panel.backButton = close;

  Object& coin = At(body, "Coin", {kBodyWidth / 2 - 150, 10}, {300, 300});
  kit::Picture(coin, "Picture", "double_income");
  panel.mulText = TextAt(body, "Multiplier", {kBodyWidth / 2 + 90, 190}, {200, 120},
                         {.size = 96, .color = kit::kWhite, .outline = 6, .outlineColor = Color::Hex(0xB8770C)});
  panel.remainTimeText = TextAt(body, "Permanent", {0, 330}, {kBodyWidth, 80}, {.size = 48, .color = Color::Hex(0x2E8B3C)});
  Text& description = TextAt(body, "Description", {20, 420}, {kBodyWidth - 40, 150}, {.size = 36});
  description.SetWrap(true);
  panel.descriptionText = description;

  // The step bar of a timed boost; the doubling is for good, so it stays hidden.
  Object& slider = At(body, "Steps", {40, 590}, {kBodyWidth - 80, 60});
  panel.sliderGo = slider;
  Image& fill = kit::Bar(slider, "Bar", {kBodyWidth - 80, 40}, kit::kGold);
  panel.sliderFill = fill;
  panel.sliderGo1 = *slider.Find("Bar/Groove")->Get<Image>();
  panel.sliderGo2 = fill;
  Object& circle = At(slider, "Full", {kBodyWidth - 140, 0}, {60, 60});
  kit::Picture(circle, "Picture", "done");
  panel.sliderFillCircle = circle;
  Object& labels = At(body, "StepLabels", {40, 650}, {kBodyWidth - 80, 50});
  panel.textArea = labels;
  panel.textAreaLeft = At(labels, "Left", {0, 0}, {40, 50});
  panel.textAreaRight = At(labels, "Right", {kBodyWidth - 120, 0}, {40, 50});
  Text& step = TextAt(labels, "IdText", {0, 0}, {40, 50}, {.size = 30});
  panel.idText = step;
  panel.arrivedRewardId = kit::kBuy;
  panel.notArrivedRewardId = kit::kUnaffordable;
  panel.sliderDescriptionText = TextAt(body, "StepsDescription", {0, 700}, {kBodyWidth, 50}, {.size = 30});

  Text& reward = TextAt(body, "Reward", {0, 740}, {kBodyWidth, 90},
                        {.size = 64, .color = Color::Hex(0xD9961A), .outline = 3, .outlineColor = kit::kWhite});
  panel.rewardCoinText = reward;
  Object& slot = At(body, "BonusSlot", {(kBodyWidth - kBonusSize.x) / 2, 840}, kBonusSize);
  Button& bonus = kit::KitButton(slot, "BonusButton", kBonusSize);
  RectOf(bonus.object()).Stretch();
  Object& face = kit::FaceOf(bonus);
  Object& advert = At(face, "AdIcon", {24, 40}, {90, 90});
  kit::Picture(advert, "Picture", "advert");
  panel.buttonIcon = advert;
  Text& watch = kit::Label(face, "Watch", LocalizeUi("GetReward"), kit::OnColour(48));
  panel.buttonWatchVideoText = watch;
  Text& claim = kit::Label(face, "Claim", LocalizeUi("GetReward"), kit::OnColour(52));
  panel.buttonClaimText = claim;
  panel.button = bonus;
  panel.buttonImg = *face.Get<Image>();
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("RewardGainMultiplierPanel", BuildRewardGainMultiplierPanel);

}  // namespace tarnbury
