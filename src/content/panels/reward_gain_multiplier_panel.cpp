// The double-income dialog: the coin and its big x2, the word that it lasts for good, and the daily bonus
// button with the hour of takings it pays.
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

// Builds every widget RewardGainMultiplierPanel works with, including those of a stepped boost,
// and stores them in its fields. Positions are measured from the body's top left corner. The
// multiplier, the duration, the description and the reward are created without wording, which the
// panel supplies. The step bar shares its space with the reward line and the button, so these are
// alternatives and not a sequence.
constexpr Vec2 kSize{900, 1040};
constexpr float kBodyWidth = kSize.x - 72;
constexpr Vec2 kBonusSize{560, 170};
const Color kGoldBand = Color::Hex(0xF2B705);

Object& BuildRewardGainMultiplierPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "RewardGainMultiplierPanel", LocalizeUi("DoubleIncomeTitle"), kSize, kGoldBand);
  auto& panel = root.Add<RewardGainMultiplierPanel>();
  panel.backButton = close;

  // Coin and multiplier are centred as a pair: they run from 124 to 704 in a body 828 wide, with
  // 30 between them.
  Object& coin = At(body, "Coin", {kBodyWidth / 2 - 290, 10}, {270, 270});
  kit::Picture(coin, "Picture", "coin");
  panel.mulText =
      TextAt(body, "Multiplier", {kBodyWidth / 2 + 10, 40}, {280, 210},
             {.size = 120, .color = kit::kWhite, .outline = 8, .outlineColor = Color::Hex(0xD9961A)});
  panel.remainTimeText =
      TextAt(body, "Permanent", {0, 300}, {kBodyWidth, 72}, {.size = 48, .color = Color::Hex(0x2E8B3C)});
  Text& description = TextAt(body, "Description", {20, 380}, {kBodyWidth - 40, 130}, {.size = 36});
  description.SetWrap(true);
  panel.descriptionText = description;

  // The step bar of a timed boost, with its labels and its line; the doubling is for good, so it stays
  // hidden.
  Object& slider = At(body, "Steps", {40, 520}, {kBodyWidth - 80, 160});
  panel.sliderGo = slider;
  Image& fill = kit::Bar(slider, "Bar", {kBodyWidth - 80, 40}, kit::kGold);
  // The kit returns the bar's fill, so the bar itself is looked up by the name just given to it.
  // The result is used unchecked, and a change of name must be made in all these lookups.
  RectOf(*slider.Find("Bar")).Place({0.5f, 1}, {0, -30}, {kBodyWidth - 80, 40});
  panel.sliderFill = fill;
  panel.sliderGo1 = *slider.Find("Bar/Groove")->Get<Image>();
  panel.sliderGo2 = fill;
  // Stands at the right end of the bar, from 688 to 748, to mark the last step.
  Object& circle = At(slider, "Full", {kBodyWidth - 140, 0}, {60, 60});
  kit::Picture(circle, "Picture", "done");
  panel.sliderFillCircle = circle;
  Object& labels = At(slider, "StepLabels", {0, 60}, {kBodyWidth - 80, 50});
  panel.textArea = labels;
  panel.textAreaLeft = At(labels, "Left", {0, 0}, {40, 50});
  panel.textAreaRight = At(labels, "Right", {kBodyWidth - 120, 0}, {40, 50});
  panel.idText = TextAt(labels, "IdText", {0, 0}, {40, 50}, {.size = 30});
  // These two hold colours in spite of their names: one for a step that has been reached and one
  // for a step still ahead.
  panel.arrivedRewardId = kit::kBuy;
  panel.notArrivedRewardId = kit::kUnaffordable;
  panel.sliderDescriptionText =
      TextAt(slider, "StepsDescription", {0, 110}, {kBodyWidth - 80, 50}, {.size = 30});

  panel.rewardCoinText =
      TextAt(body, "Reward", {0, 530}, {kBodyWidth, 90},
             {.size = 64, .color = Color::Hex(0xD9961A), .outline = 3, .outlineColor = kit::kWhite});
  Object& slot = At(body, "BonusSlot", {(kBodyWidth - kBonusSize.x) / 2, 640}, kBonusSize);
  Button& bonus = kit::KitButton(slot, "BonusButton", kBonusSize);
  // Stretched over the slot, so the slot alone decides where the button is and how large.
  RectOf(bonus.object()).Stretch();
  Object& face = kit::FaceOf(bonus);
  Object& advert = At(face, "AdIcon", {24, 40}, {90, 90});
  kit::Picture(advert, "Picture", "advert");
  panel.buttonIcon = advert;
  panel.buttonWatchVideoText = kit::Label(face, "Watch", LocalizeUi("GetReward"), kit::OnColour(48));
  // Shares the face and the wording with the caption above but is larger. The two overlap, so one
  // has to be hidden while the other shows.
  panel.buttonClaimText = kit::Label(face, "Claim", LocalizeUi("GetReward"), kit::OnColour(52));
  panel.button = bonus;
  // The face's own image, kept so that the button can be recoloured; the face must carry an Image
  // for this to hold.
  panel.buttonImg = *face.Get<Image>();
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("RewardGainMultiplierPanel", BuildRewardGainMultiplierPanel);

}  // namespace tarnbury
