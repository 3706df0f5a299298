// content/panels/shop_panel.cpp: the shop (two coin packs, the free diamonds and the five-step row, each on
// its own card), and the small dialog that a shortfall of diamonds opens.
#include "meta/shop_panel.h"

#include "content/kit/kit.h"
#include "engine/base/format.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// With cards 860 wide, this leaves a margin of 50 on each side.
constexpr Vec2 kDialogSize{960, 1380};
constexpr float kCardWidth = 860;
const Color kMuted = Color::Hex(0x6B7088);
const Color kDotGray = Color::Hex(0xC9CCD6);

// Here `y` is the distance to the slot's top edge, not to its centre: a `y` of 10 with a height of
// 250 puts the centre 135 below the parent's top. Stacked slots can therefore be spaced by adding
// heights and gaps.
Object& Slot(Object& parent, std::string name, float y, Vec2 size, float x = 0) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0.5f, 1}, {x, -y - size.y / 2}, size);
  return slot;
}

// Places an icon by its centre, measured from the middle of the parent's left edge. The picture
// takes no pointer hits, so an icon on a button's face does not block the press.
Object& IconAt(Object& parent, std::string name, std::string_view icon, Vec2 position, float size) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0, 0.5f}, position, Vec2{size});
  kit::Picture(slot, "Picture", icon).raycastTarget = false;
  return slot;
}

// The id does more than mark the item: it also makes the slot's name and the text key, so id 7
// needs a "ShopCoinTitle7" entry, and it picks the minutes shown below.
void CoinPack(Object& body, int id, float y, std::string_view icon) {
  const Vec2 size{kCardWidth, 250};
  Object& card = kit::Frame(Slot(body, "Pack" + std::to_string(id), y, size), "Card", size, kit::kWhite);
  auto& item = card.Add<ShopItem>();
  item.id = id;
  IconAt(card, "Icon", icon, {110, 0}, 170);
  Text& title = kit::Label(Slot(card, "Title", 30, {420, 70}, -40), "Text",
                           LocalizeUi("ShopCoinTitle" + std::to_string(id)),
                           {.size = 44, .alignment = Alignment::MiddleLeft});
  item.title = title;
  Object& coins = Slot(card, "Coin", 110, {420, 70}, -40);
  IconAt(coins, "Icon", "coin", {30, 0}, 56);
  Text& amount =
      kit::Label(coins, "CoinNum", "", {.size = 48, .color = kit::kInk, .alignment = Alignment::MiddleLeft});
  // The coin icon spans 2 to 58 from the left, so an inset of 70 keeps the number clear of it.
  RectOf(amount.object()).Stretch({70, 0}, {0, 0});
  item.coinNum = amount;
  // Fixed when the card is built, unlike the coin amount and price, which start empty and are
  // handed to the item. Any id other than 7 reads 90 minutes, so a further pack needs its own case
  // here.
  Text& minutes = kit::Label(Slot(card, "Minutes", 180, {420, 50}, -40), "Text",
                             Format(LocalizeUi("ShopCoinMinutes"), id == 7 ? 15 : 90),
                             {.size = 30, .color = kMuted, .alignment = Alignment::MiddleLeft});
  (void)minutes;
  Object& buySlot = AddUiChild(card, "BuySlot");
  RectOf(buySlot).Place({1, 0.5f}, {-150, 0}, {250, 130});
  Button& buy = kit::KitButton(buySlot, "Buy", {250, 130}, {.face = kit::kDiamond});
  item.buyButton = buy;
  // The same colour the button is built with, so the card starts out looking affordable.
  item.affordableFace = kit::kDiamond;
  item.grayFace = kit::kUnaffordable;
  Object& face = kit::FaceOf(buy);
  IconAt(face, "Diamond", "diamond", {50, 0}, 60);
  Text& price = kit::Label(face, "Price", "", kit::OnColour(48));
  // The diamond ends at 50 + 30 = 80, exactly where the price begins.
  RectOf(price.object()).Stretch({80, 0}, {10, 0});
  item.price = price;
}

// Each card starts 30 below the end of the one before: 10 + 250 + 30 = 290, then 570, then 850.
// The tops are written out by hand, so a change in one card's height means moving those under it.
Object& BuildShopPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, std::string(ShopPanel::kPanelName), LocalizeUi("ShopTitle"), kDialogSize, kit::kDiamond);
  auto& panel = root.Add<ShopPanel>();
  panel.backButton = close;
  CoinPack(body, 7, 10, "coin");
  CoinPack(body, 8, 290, "income");

  // Free diamonds.
  {
    const Vec2 size{kCardWidth, 250};
    Object& card = kit::Frame(Slot(body, "FreeDiamonds", 570, size), "Card", size, kit::kWhite);
    auto& item = card.Add<FreeDiamonItem>();
    IconAt(card, "Icon", "diamond", {110, 0}, 150);
    // Kept clear of the button: a long name shrinks rather than run under it.
    kit::Label(Slot(card, "Title", 40, {390, 70}, -55), "Text", LocalizeUi("ShopFreeTitle") + "  x30",
               {.size = 44, .alignment = Alignment::MiddleLeft});
    item.freeNum = kit::Label(Slot(card, "Left", 130, {420, 70}, -40), "Text", "",
                              {.size = 36, .color = kMuted, .alignment = Alignment::MiddleLeft});
    Object& slot = AddUiChild(card, "WatchSlot");
    // The button covers 25 to 275 in from the right, so its left edge is at 585 of the card's 860.
    // The title's slot, 390 wide and shifted 55 left, ends at 570.
    RectOf(slot).Place({1, 0.5f}, {-150, 0}, {250, 130});
    item.watchButton =
        kit::TextButton(slot, "Watch", {250, 130}, LocalizeUi("GetReward"), {.face = kit::kBuy});
  }

  // Five steps to the pile.
  {
    const Vec2 size{kCardWidth, 330};
    Object& card = kit::Frame(Slot(body, "FiveSteps", 850, size), "Card", size, kit::kWhite);
    // Replaces the name "Card" that the frame was made with, so a search for "Card" does not match
    // this one.
    card.SetName("FreeDiamonItem2");
    auto& item = card.Add<FreeDiamonItem2>();
    IconAt(card, "Icon", "gift", {110, 20}, 170);
    Text& desc = kit::Label(Slot(card, "Desc", 30, {400, 130}, -50), "Text", "",
                            {.size = 34, .color = kit::kInk, .alignment = Alignment::MiddleLeft});
    // The description may take several lines within its 130 of height.
    desc.SetWrap(true);
    item.freeNum = desc;
    Object& dots = Slot(card, "Dots", 190, {400, 60}, -50);
    // Centres run 30, 100, 170, 240, 310 for five steps, the last dot ending at 335 of the row's
    // 400. A sixth would end at 405, past the row, so raising kSteps means closer spacing as well.
    for (int i = 0; i < FreeDiamonItem2::kSteps; ++i) {
      Object& dot = AddUiChild(dots, "Dot" + std::to_string(i));
      RectOf(dot).Place({0, 0.5f}, {30 + 70.0f * i, 0}, Vec2{50});
      Image& image = dot.Add<Image>();
      image.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
      image.raycastTarget = false;
      // item.dots needs a place for every step, as the loop runs to kSteps and not to the size of
      // the container.
      item.dots[static_cast<std::size_t>(i)] = image;
    }
    // The dots were given no colour of their own in the loop; the item receives both colours along
    // with the dots.
    item.grayDot = kDotGray;
    item.greenDot = kit::kBuy;
    Object& slot = AddUiChild(card, "WatchSlot");
    RectOf(slot).Place({1, 0.5f}, {-150, 0}, {250, 130});
    Button& watch = kit::TextButton(slot, "Watch", {250, 130}, "", {.face = kit::kBuy});
    item.watchButton = watch;
    // The face's image and label are looked up because TextButton returns only the button. If
    // either is not found, its reference is left unset, so its user has to expect that.
    if (Image* face = kit::FaceOf(watch).Get<Image>()) item.watchButtonFace = *face;
    if (Text* label = kit::FaceOf(watch).GetInChildren<Text>(true)) item.watchText = *label;
    item.greenButton = kit::kBuy;
    item.grayButton = kit::kUnaffordable;
  }
  return root;
}

// Hands the panel two separate ways to decline, the corner close button and "No", besides "Yes";
// each has its own field, so each has to be wired by itself.
Object& BuildDiamondNotEnoughPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, std::string(DiamondNotEnoughPanel::kPanelName),
                                         LocalizeUi("DiamondNotEnoughTitle"), {860, 720}, kit::kDiamond);
  auto& panel = root.Add<DiamondNotEnoughPanel>();
  Object& gem = Slot(body, "Icon", 10, Vec2{170});
  kit::Picture(gem, "Picture", "diamond");
  Text& text = kit::Label(Slot(body, "Text", 200, {740, 130}), "Text", LocalizeUi("DiamondNotEnoughText"));
  text.SetWrap(true);
  Object& buttons = Slot(body, "Buttons", 360, {760, 150});
  // TextButton gives both buttons the same starting place. Moving them 190 each way puts their
  // centres 380 apart, which for a width of 340 leaves a gap of 40.
  Button& no = kit::TextButton(buttons, "No", {340, 140}, LocalizeUi("DiamondNotEnoughNo"),
                               {.face = kit::kUnaffordable});
  RectOf(no.object()).SetAnchoredPosition({-190, 0});
  Button& yes =
      kit::TextButton(buttons, "Yes", {340, 140}, LocalizeUi("DiamondNotEnoughYes"), {.face = kit::kBuy});
  RectOf(yes.object()).SetAnchoredPosition({190, 0});
  panel.yesButton = yes;
  panel.closeButton = close;
  panel.noButton = no;
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("ShopPanel", BuildShopPanel);
TARNBURY_TEMPLATE("DiamondNotEnoughPanel", BuildDiamondNotEnoughPanel);

}  // namespace tarnbury
