// The invest sheet with its six steps, the backdrop of its payout and the card that shows each kind paid.
#include <string>

#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/invest.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/countdown.h"

namespace tarnbury {
namespace {

// Builds three templates: the invest sheet, a dark full-screen backdrop and a card showing one
// reward. The sheet is assembled from top to bottom as an intro, a grid of step cards, a line of
// markers, a hint, a countdown and the main buttons. Cards and markers are both numbered from 1 to
// invest::kSteps and keep that number in their component's id, which is how a card and its marker
// correspond. The builders set only the starting look and hand the changing parts to the panel,
// item and reward components.
constexpr Vec2 kCardSize{280, 300};
const Color kStepCard = Color::Hex(0xFFEFD1);
const Color kInvestBand = Color::Hex(0x27AE60);

// COIN1 and COIN2 share a picture, as do DIAMON1 and DIAMON2. Whatever else the enum holds falls
// to the gift, so a new kind shows a gift until it gets a case here.
const char* StepIcon(InvestType type) {
  switch (type) {
    case InvestType::COIN1:
    case InvestType::COIN2:
      return "coin";
    case InvestType::DIAMON1:
    case InvestType::DIAMON2:
      return "diamond";
    default:
      return "gift";
  }
}

void Step(Object& grid, int id) {
  // Ids count from 1 but the type table from 0, so id must lie between 1 and the table's length.
  const InvestType type = invest::kStepTypes[id - 1];
  Object& slot = AddUiChild(grid, "Item" + std::to_string(id));
  const int column = (id - 1) % 3;
  const int line = (id - 1) / 3;
  RectOf(slot).Place({0.5f, 1},
                     {(column - 1) * (kCardSize.x + 24), -kCardSize.y / 2 - line * (kCardSize.y + 24)},
                     kCardSize);
  Object& card = kit::Frame(slot, "Card", kCardSize, kStepCard);
  auto& item = slot.Add<InvestItem>();
  item.id = id;
  item.investType = type;
  Object& day = AddUiChild(card, "Step");
  RectOf(day).Place({0.5f, 1}, {0, -34}, {240, 52});
  kit::Label(day, "Text", std::to_string(id), {.size = 38, .color = kit::kInk});
  Object& icon = AddUiChild(card, "Icon");
  RectOf(icon).Place({0.5f, 0.5f}, {0, 10}, Vec2{120});
  kit::Picture(icon, "Picture", StepIcon(type));
  Object& num = AddUiChild(card, "Num");
  RectOf(num).Place({0.5f, 0}, {0, 48}, {260, 64});
  item.num = kit::Label(num, "Text", "+0", {.size = 44, .color = kit::kInk});
  // The tick over a filled step, and the glow that reveals it as it is filled.
  Object& blank = AddUiChild(AddUiChild(slot, "Select"), "blank");
  // The parent is the "Select" wrapper made inline above. It comes after the card in the slot, so
  // it draws over it, and it is also what the item gets as its animator object.
  RectOf(*blank.parent()).Stretch();
  RectOf(blank).Stretch();
  Image& glow = blank.Add<Image>();
  glow.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  glow.SetType(Image::Type::Sliced);
  glow.SetColor(kit::kGold.WithAlpha(0.35f));
  glow.raycastTarget = false;
  Object& tick = AddUiChild(blank, "select");
  RectOf(tick).Place({1, 1}, {-40, -40}, Vec2{84});
  Image& tickImage = tick.Add<Image>();
  tickImage.SetSprite(kit::Icon("tick"));
  tickImage.raycastTarget = false;
  item.select = tickImage;
  item.selectMask = blank;
  item.itemAnimator = *blank.parent();
}

Object& BuildInvestPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "InvestPanel", LocalizeUi("InvestTitle"), {960, 1380}, kInvestBand);
  auto& panel = root.Add<InvestPanel>();
  panel.close = close;
  // The same three pictures as StepIcon, in the order coin, diamond, gift; the panel holds them as
  // a list, so their order matters.
  panel.icons = {kit::Icon("coin"), kit::Icon("diamond"), kit::Icon("gift")};

  Object& intro = AddUiChild(body, "Introduce");
  RectOf(intro).Place({0.5f, 1}, {0, -60}, {860, 110});
  kit::Label(intro, "Text", LocalizeUi("InvestIntro"), {.size = 36, .color = kit::kInk}).SetWrap(true);

  Object& grid = AddUiChild(body, "Items");
  // Room for three columns and two lines with gaps of 24: 888 by 624. More than six steps would
  // run out of the bottom.
  RectOf(grid).Place({0.5f, 1}, {0, -140}, {3 * kCardSize.x + 48, 2 * kCardSize.y + 24});
  // With the pivot on the top edge, the -140 above is where the grid begins, just under the intro,
  // and not where its centre lies.
  RectOf(grid).SetPivot({0.5f, 1});
  for (int id = 1; id <= invest::kSteps; ++id) Step(grid, id);

  // A marker per step along the bottom of the grid, lit as the steps fill.
  Object& markers = AddUiChild(body, "Rewards");
  // The grid ends at -140 - 624 = -764 and this strip, 70 high, begins at -775. Its width is fixed
  // for six markers of 90, so it has to change along with invest::kSteps.
  RectOf(markers).Place({0.5f, 1}, {0, -810}, {6 * 90, 70});
  for (int id = 1; id <= invest::kSteps; ++id) {
    Object& marker = AddUiChild(markers, "Reward" + std::to_string(id));
    // Each marker is centred in its own 90 units: id 1 at 45, id 6 at 495 of 540.
    RectOf(marker).Place({0, 0.5f}, {45 + (id - 1) * 90.f, 0}, Vec2{64});
    Image& ring = marker.Add<Image>();
    ring.SetSprite(kit::Icon("ring"));
    ring.SetColor(kit::kUnaffordable);
    ring.raycastTarget = false;
    Object& lit = AddUiChild(marker, "Icon");
    RectOf(lit).Stretch({8, 8}, {8, 8});
    kit::Picture(lit, "Picture", "star");
    auto& reward = marker.Add<InvestReward>();
    reward.id = id;
    reward.icon = lit;
  }

  Object& hint = AddUiChild(body, "Hint");
  // The lower parts are measured up from the body's bottom edge: buttons from 20 to 170, countdown
  // from 198 to 272, hint from 277 to 333. Making one taller means moving those above it.
  RectOf(hint).Place({0.5f, 0}, {0, 305}, {860, 56});
  kit::Label(hint, "Text", LocalizeUi("InvestHint"), {.size = 34, .color = kit::kInk});
  panel.hintGo = hint;
  Object& countdown = AddUiChild(body, "CountDown");
  RectOf(countdown).Place({0.5f, 0}, {0, 235}, {420, 74});
  Image& pill = countdown.Add<Image>();
  pill.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  pill.SetType(Image::Type::Sliced);
  pill.SetColor(kit::kInk);
  pill.raycastTarget = false;
  Text& time = kit::Label(countdown, "Text", "16:00:00", kit::OnColour(44));
  auto& timer = time.object().Add<CountdownTime>();
  // The timer does not start by itself; it waits to be launched through panel.cdt. The text set
  // above is only a starting value.
  timer.launchOnAwake = false;
  timer.showHours = true;
  timer.warnSeconds = 0;
  panel.cdt = timer;
  // The panel gets the pill, not the text, so hiding it takes the background and the time away
  // together.
  panel.countDownGo = countdown;

  const Vec2 buttonSize{420, 150};
  Button& step = kit::KitButton(body, "WatchAds", buttonSize, {.face = kit::kBuy});
  RectOf(step.object()).Place({0.5f, 0}, {0, 95}, buttonSize);
  Object& face = kit::FaceOf(step);
  Object& adIcon = AddUiChild(face, "AdIcon");
  RectOf(adIcon).Place({0, 0.5f}, {70, 4}, Vec2{80});
  kit::Picture(adIcon, "Picture", "advert");
  Text& adText = kit::Label(face, "AdText", LocalizeUi("InvestStep"), kit::OnColour(48));
  Text& claimText = kit::Label(face, "ClaimText", LocalizeUi("InvestStep"), kit::OnColour(52));
  panel.watchAds = step;
  panel.watchAdsIcon = adIcon;
  panel.watchAdsText = adText.object();
  panel.watchAdsClaimText = claimText.object();

  Button& receive =
      kit::TextButton(body, "ReceiveButton", buttonSize, LocalizeUi("InvestReceive"), {.face = kit::kHaggle});
  // Placed exactly over the WatchAds button and hidden at first, so the two must not be shown at
  // the same time.
  RectOf(receive.object()).Place({0.5f, 0}, {0, 95}, buttonSize);
  receive.object().SetActive(false);
  panel.receiveButton = receive;
  return root;
}

Object& BuildBackdrop(Builder& b) {
  Object& root = b.Root("InvestRewardBGPanel");
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>().Stretch();
  // Black at 60 percent dims what lies behind. Its raycastTarget is left alone, unlike the
  // decorative images of the sheet, which turn theirs off.
  root.Add<Image>().SetColor(Color{0, 0, 0, 0.6f});
  root.Add<InvestRewardBGPanel>();
  return root;
}

Object& BuildDetails(Builder& b) {
  Object& root = b.Root("InvestRewardDetailsPanel");
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>().Stretch();
  // This root has no image of its own; the dimming belongs to the separate backdrop template.
  auto& panel = root.Add<InvestRewardDetailsPanel>();
  Object& card = kit::Frame(root, "Window", {640, 520});
  Object& icon = AddUiChild(card, "Icon");
  RectOf(icon).Place({0.5f, 0.5f}, {0, 70}, Vec2{220});
  // The coin and the "+0" below are starting values: one card serves each kind of reward, and the
  // component replaces both through these references.
  panel.iconImg = kit::Picture(icon, "Picture", "coin");
  Object& amount = AddUiChild(card, "Amount");
  RectOf(amount).Place({0.5f, 0.5f}, {0, -150}, {600, 110});
  panel.amountText = kit::Label(amount, "Text", "+0", {.size = 64, .color = kit::kInk});
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("InvestPanel", BuildInvestPanel);
TARNBURY_TEMPLATE("InvestRewardBGPanel", BuildBackdrop);
TARNBURY_TEMPLATE("InvestRewardDetailsPanel", BuildDetails);

}  // namespace tarnbury
