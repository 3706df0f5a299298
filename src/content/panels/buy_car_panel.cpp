// The purchase dialog: the car on show, its price and the seller's patter, a ticking bar, and the buy and
// haggle buttons that give way to walking off or to the one-coin stamp.
#include "sim/cars/buy_car_panel.h"

#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "content/kit/ui_kit.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

constexpr Vec2 kDialogSize{960, 1300};
constexpr float kBodyWidth = 880;
constexpr Vec2 kShowcaseSize{kBodyWidth, 400};
constexpr Vec2 kButtonSize{410, 150};
constexpr float kSellerSize = 170;
const Color kShowcase = Color::Hex(0xE8F4FB);
const Color kMuted = Color::Hex(0x8A8FA3);
const Color kBunny = Color::Hex(0xF27BB5);

// A child of `parent` placed by its centre at `y` below the parent's top edge.
Object& Slot(Object& parent, std::string name, float y, Vec2 size, float x = 0) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0.5f, 1}, {x, -y - size.y / 2}, size);
  return slot;
}

Text& Line(Object& parent, std::string name, float y, Vec2 size, kit::LabelStyle style, float x = 0) {
  Object& slot = Slot(parent, std::move(name), y, size, x);
  return kit::Label(slot, "Text", "", style);
}

Object& BuildBuyCarPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, BuyCarPanel::kPanelName, LocalizeUi("BuyCarPanelTitle"), kDialogSize, kit::kHaggle);
  BuyCarPanel& panel = root.Add<BuyCarPanel>();
  panel.closeButton = close;

  // The car on show, on a pale stage, with the one-coin stamp over it.
  Object& stage = kit::Frame(Slot(body, "Stage", 0, kShowcaseSize), "Card", kShowcaseSize, kShowcase);
  Object& silhouette = AddUiChild(stage, "CarSilhouette");
  RectOf(silhouette).Place({0.5f, 0.5f}, {0, 0}, {520, 260});
  kit::Picture(silhouette, Art::Car, kit::kDiamond).raycastTarget = false;
  panel.carSilhouette = &silhouette;
  Object& iconObject = AddUiChild(stage, "CarIcon");
  RectOf(iconObject).Stretch({40, 20}, {40, 20});
  RawImage& icon = iconObject.Add<RawImage>();
  icon.raycastTarget = false;
  panel.carIcon = icon;
  Object& stamp = Slot(stage, "JustOne", 40, {300, 300}, 250);
  kit::Picture(stamp, "Stamp", "stamp");
  panel.justOneGo = &stamp;

  panel.nameText = Line(body, "Name", 420, {kBodyWidth, 72}, {.size = kit::kTitleFontSize});
  panel.yearText = Line(body, "Year", 500, {280, 50}, {.size = 36, .color = kMuted}, -150);
  panel.mileageText = Line(body, "Mileage", 500, {280, 50}, {.size = 36, .color = kMuted}, 150);

  // Prices: the catalog's on the left, the offer in the middle, the one before it on the right.
  panel.maxText = Line(body, "MaxPrice", 586, {240, 56}, {.size = 36, .color = kMuted}, -320);
  panel.priceText = Line(body, "Price", 566, {400, 100}, {.size = 84, .color = kit::kBuy});
  panel.prePrice = Line(body, "PrePrice", 586, {240, 56}, {.size = 36, .color = kMuted}, 320);
  Object& failGroup = Slot(body, "FailPrice", 670, {kBodyWidth, 50});
  panel.failPriceText = kit::Label(failGroup, "Text", "", {.size = 36, .color = kit::kCancel});
  panel.failPriceGroup = &failGroup;

  // The seller and his patter.
  Object& seller = Slot(body, "Seller", 740, Vec2{kSellerSize}, -(kBodyWidth - kSellerSize) / 2);
  kit::Picture(seller, "Face", "seller");
  const Vec2 speechSize{kBodyWidth - kSellerSize - 20, kSellerSize};
  Object& speech = kit::Frame(Slot(body, "Speech", 740, speechSize, (kSellerSize + 20) / 2), "Card",
                              speechSize, kit::kWhite);
  panel.dialogText = kit::Label(speech, "Text", "", {.size = 38, .color = kit::kInk});
  RectOf(panel.dialogText->object()).Stretch({28, 12}, {28, 12});

  panel.countdownFill =
      kit::Bar(Slot(body, "Countdown", 940, {kBodyWidth, 30}), "Bar", {kBodyWidth, 30}, kit::kHaggle);

  // Buy and haggle side by side; walking off or the one-coin deal takes their place.
  const float row = 1000;
  const float side = (kBodyWidth - kButtonSize.x) / 2;
  panel.buyButton = kit::TextButton(Slot(body, "Buy", row, kButtonSize, -side), "Button", kButtonSize,
                                    LocalizeUi("BuyCarPanelBuy"), {.face = kit::kBuy});
  panel.discountButton = kit::TextButton(Slot(body, "Haggle", row, kButtonSize, side), "Button", kButtonSize,
                                         LocalizeUi("Discount"), {.face = kit::kHaggle});
  Object& bunny = Slot(body, "BunnyHaggle", row, kButtonSize, side);
  panel.discountBunyButton =
      kit::TextButton(bunny, "Button", kButtonSize, LocalizeUi("Discount"), {.face = kBunny});
  Object& bunnyCount = Slot(kit::FaceOf(*panel.discountBunyButton), "Count", 96, {kButtonSize.x, 40});
  panel.bunnyCountText = kit::Label(bunnyCount, "Text", "", kit::OnColour(30));
  const Vec2 wide{kBodyWidth, kButtonSize.y};
  panel.failButton = kit::TextButton(Slot(body, "Fail", row, wide), "Button", wide,
                                     LocalizeUi("BuyCarPanelWalkAway"), {.face = kit::kCancel});
  panel.juestOneButton = kit::TextButton(Slot(body, "JustOneBuy", row, wide), "Button", wide,
                                         LocalizeUi("BuyCarPanelJustOne"), {.face = kit::kBuy});
  // Hidden until the haggling reaches them.
  bunny.SetActive(false);
  panel.failButton->object().SetActive(false);
  panel.juestOneButton->object().SetActive(false);
  stamp.SetActive(false);
  failGroup.SetActive(false);
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("BuyCarPanel", BuildBuyCarPanel);

}  // namespace tarnbury
