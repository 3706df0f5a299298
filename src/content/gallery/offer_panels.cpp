// content/gallery/offer_panels.cpp: the templates of the offers and asks: the income earned while away with
// its video and diamond multipliers, the rating and update asks, and the energy drink's reward offer.
#include "content/gallery/gallery_kit.h"
#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/panels/energy_drink_panel.h"
#include "ui/panels/offline_earnings_panel.h"
#include "ui/panels/remote_text_panels.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/simple_buttons.h"

namespace tarnbury {
namespace {

using gallery::Caption;
using gallery::Put;

// Gives a dialog's close button the stock closing behaviour. The upgrade dialog does not use it,
// because its panel handles the close button itself.
void CancelOnClose(Button& close) { close.object().Add<PanelCloseButton>(); }

// A multiplier or a price over a button: an easing whole number in `format`.
IntText& Number(Object& parent, std::string name, std::string format, Vec2 at, Vec2 size, float fontSize,
                Color color) {
  // The text starts empty and the IntText on the same object writes it: with the format "x{0}" the
  // number 2 reads "x2". The IntText is returned so that a panel can set a number and leave the
  // wording to the format.
  Text& text = Caption(parent, std::move(name), "", {0.5f, 0.5f}, at, size, fontSize);
  text.SetColor(color);
  auto& number = text.object().Add<IntText>();
  number.format = std::move(format);
  return number;
}

// Lays out the dialog and hands its widgets to OfflineEarningsPanel. The amount starts as "0" and
// the multipliers and the price start blank, so each field assigned here is needed for a figure to
// appear.
Object& BuildOfflineEarningsPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "OfflineEarningsPanel", LocalizeUi("OfflineTitle"), {900, 800}, kit::kBuy);
  auto& panel = root.Add<OfflineEarningsPanel>();
  CancelOnClose(close);
  Caption(body, "Lead", LocalizeUi("OfflineLead"), {0.5f, 1}, {0, -60}, {780, 110}, 40).SetWrap(true);
  Image& coin = kit::Picture(Put(body, "Coin", {0.5f, 1}, {-150, -215}, {130, 130}), "Icon", "coin");
  // Icons in these dialogs take no part in hit testing, so they cannot keep a tap from what lies
  // beneath them, which matters most for those on a button's face.
  coin.raycastTarget = false;
  Text& amount = Caption(body, "Amount", "0", {0.5f, 1}, {110, -215}, {360, 120}, 80);
  // Aligned to the left so that the figure stays beside the coin whatever its length. The coin
  // ends at -150 + 65 = -85 and the text box begins at 110 - 180 = -70, a gap of 15.
  amount.SetAlignment(Alignment::MiddleLeft);
  panel.offlineEarningsText = amount.object().Add<BigNumberText>();
  // Describes the reward without a count, unlike the drink's reward with its fixed 500, since this
  // amount depends on the time away.
  panel.reward.name = "DCoins";
  panel.reward.countType = NumberType::BigNumber;
  panel.reward.icon = kit::Icon("coin");
  panel.reward.countFormat = "+{0}";

  // The video doubles, the diamonds triple; closing takes the plain amount.
  Button& video = kit::TextButton(body, "GetByVideoAds", {360, 150}, "", {.face = kit::kBuy});
  // The two buttons are 360 wide and stand at -200 and 200, which leaves 40 between them. The hint
  // and the price below use the same two offsets to sit under their own button.
  RectOf(video.object()).Place({0.5f, 0}, {-200, 190}, {360, 150});
  // The icon and the multiplier go on the button's face, in place of a label; that is why the
  // button is made with an empty text.
  Object& videoFace = kit::FaceOf(video);
  kit::Picture(Put(videoFace, "Icon", {0, 0.5f}, {70, 0}, {90, 90}), "Icon", "advert").raycastTarget = false;
  // Moved 50 to the right to make room for the icon. The diamond button has no icon on its face,
  // so its multiplier is centred.
  panel.videoMultipleText = Number(videoFace, "Multiple", "x{0}", {50, 0}, {180, 100}, 64, kit::kWhite);
  panel.getByVideoAdsButton = video;

  Button& diamonds = kit::TextButton(body, "GetByDiamonds", {360, 150}, "", {.face = kit::kDiamond});
  RectOf(diamonds.object()).Place({0.5f, 0}, {200, 190}, {360, 150});
  Object& diamondFace = kit::FaceOf(diamonds);
  panel.diamondMultipleText = Number(diamondFace, "Multiple", "x{0}", {0, 0}, {200, 100}, 64, kit::kWhite);
  panel.getByDiamondsButton = diamonds;
  // The price sits under the button: a diamond and its count.
  Object& price = Put(body, "Price", {0.5f, 0}, {200, 60}, {200, 70});
  kit::Picture(Put(price, "Icon", {0, 0.5f}, {40, 0}, {64, 64}), "Icon", "diamond").raycastTarget = false;
  panel.diamondCostText = Number(price, "Cost", "{0}", {30, 0}, {110, 70}, 48, kit::kInk);
  Caption(body, "Hint", LocalizeUi("OfflineEarningsVideoHint"), {0.5f, 0}, {-200, 60}, {360, 70}, 32);
  return root;
}

// Three widgets are handed to the panel as fields: the title, the rate button with its label, and
// the later button. The stars and the body text stay as they are laid out here.
Object& BuildRatePanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, "RatePanel", LocalizeUi("RateGameTitle"), {860, 760}, kit::kGold);
  auto& panel = root.Add<RatePanel>();
  CancelOnClose(close);
  // The title belongs to the dialog, so it is found by its path. The result is used at once, so
  // the path has to match the object names that kit::Dialog gives.
  panel.rateTitle = root.Find("Window/Title/Text")->Get<Text>();
  Object& stars = Put(body, "Stars", {0.5f, 1}, {0, -90}, {600, 120});
  // The stars only decorate and take no taps. They stand 120 apart about the centre, at -240,
  // -120, 0, 120 and 240; being 110 wide, they leave gaps of 10.
  for (int i = 0; i < 5; ++i) {
    Image& star = kit::Picture(Put(stars, "Star" + std::to_string(i + 1), {0.5f, 0.5f},
                                   {-240.f + 120.f * static_cast<float>(i), 0}, {110, 110}),
                               "Icon", "star");
    star.raycastTarget = false;
  }
  Caption(body, "Body", LocalizeUi("RateGameBody"), {0.5f, 0.5f}, {0, 10}, {760, 170}, 40).SetWrap(true);
  Button& rate = kit::TextButton(body, "Rate", {340, 140}, LocalizeUi("RateGameRate"), {.face = kit::kBuy});
  // This button begins at 190 - 170 = 20 and the later button ends at -190 + 150 = -40, so they
  // are 60 apart.
  RectOf(rate.object()).Place({0.5f, 0}, {190, 100}, {340, 140});
  panel.rateButton = rate;
  panel.rateButtonText = kit::FaceOf(rate).GetInChildren<Text>(true);
  Button& later =
      kit::TextButton(body, "Later", {300, 140}, LocalizeUi("RateGameLater"), {.face = kit::kUnaffordable});
  RectOf(later.object()).Place({0.5f, 0}, {-190, 100}, {300, 140});
  // Here the panel takes the object, whereas UpgradePanel below takes the button itself.
  panel.laterButton = later.object();
  return root;
}

// The dialog's window is renamed partway through, so a lookup by "Window" works only before that
// step. Widgets added to `body` are not affected, as it is already held by reference.
Object& BuildUpgradePanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "UpgradePanel", LocalizeUi("UpgradeTitle"), {860, 720}, kit::kDiamond);
  auto& panel = root.Add<UpgradePanel>();
  // The remote texts replace those under "InnerPanel/Title" and "InnerPanel/Body".
  root.Find("Window")->SetName("InnerPanel");
  // Its close button puts the update off, as "Later" does: a forced update then leaves the game.
  panel.closeButton = close;
  // Carries the built-in wording, which is what the player reads when no remote text takes its
  // place.
  Text& text = Caption(body, "Text", LocalizeUi("UpgradeBody"), {0.5f, 1}, {0, -220}, {760, 220}, 40);
  text.SetWrap(true);
  kit::Picture(Put(body, "Icon", {0.5f, 1}, {0, -80}, {140, 140}), "Icon", "upgrade_arrow").raycastTarget =
      false;
  Button& upgrade =
      kit::TextButton(body, "Upgrade", {340, 140}, LocalizeUi("UpgradeNow"), {.face = kit::kBuy});
  RectOf(upgrade.object()).Place({0.5f, 0}, {190, 100}, {340, 140});
  panel.upgradeButton = upgrade;
  Button& later =
      kit::TextButton(body, "Later", {300, 140}, LocalizeUi("RateGameLater"), {.face = kit::kUnaffordable});
  RectOf(later.object()).Place({0.5f, 0}, {-190, 100}, {300, 140});
  panel.laterButton = later;
  return root;
}

// Offers a fixed reward for watching a video. The closing button gets the stock behaviour, so only
// the watch button and the reward's text are handed to the panel.
Object& BuildEnergyDrinkRewardPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "EnergyDrinkRewardPanel", LocalizeUi("EnergyDrinkTitle"), {860, 820}, kit::kBuy);
  auto& panel = root.Add<EnergyDrinkRewardPanel>();
  CancelOnClose(close);
  kit::Picture(Put(body, "Drink", {0.5f, 1}, {-170, -150}, {200, 200}), "Icon", "energy_drink")
      .raycastTarget = false;
  Object& prize = Put(body, "Prize", {0.5f, 1}, {130, -150}, {360, 150});
  kit::Picture(Put(prize, "Icon", {0, 0.5f}, {60, 0}, {110, 110}), "Icon", "coin").raycastTarget = false;
  Text& count = Caption(prize, "Count", "", {0, 0.5f}, {240, 0}, {240, 110}, 64);
  count.SetAlignment(Alignment::MiddleLeft);
  // Left blank here for the panel to fill.
  panel.rewardText = count;
  Caption(body, "Desc", LocalizeUi("EnergyDrinkDesc"), {0.5f, 0.5f}, {0, -40}, {760, 160}, 38).SetWrap(true);
  Button& watch = kit::TextButton(body, "Watch", {420, 150}, LocalizeUi("OfflineWatch"), {.face = kit::kBuy});
  RectOf(watch.object()).Place({0.5f, 0}, {0, 110}, {420, 150});
  kit::Picture(Put(kit::FaceOf(watch), "Video", {0, 0.5f}, {60, 0}, {80, 80}), "Icon", "advert")
      .raycastTarget = false;
  panel.watchButton = watch;
  panel.reward.name = "DCoins";
  panel.reward.countType = NumberType::BigNumber;
  panel.reward.icon = kit::Icon("coin");
  // The same for every player and every can; with the format below it reads "+500".
  panel.reward.count = 500;
  panel.reward.countPerEffect = 50;
  panel.reward.countFormat = "+{0}";
  return root;
}

}  // namespace

// The registered name is the one given to the dialog's root above, and the offers card opens the
// first three panels by these same strings. Renaming a panel means changing every one of those
// places.
TARNBURY_TEMPLATE("OfflineEarningsPanel", BuildOfflineEarningsPanel);
TARNBURY_TEMPLATE("RatePanel", BuildRatePanel);
TARNBURY_TEMPLATE("UpgradePanel", BuildUpgradePanel);
TARNBURY_TEMPLATE("EnergyDrinkRewardPanel", BuildEnergyDrinkRewardPanel);

}  // namespace tarnbury
