// content/panels/buff_panels.cpp: the buff offers on the main page (a column of round bubbles down the left
// side and the running boosts' countdown pills under them) and the dialog that confirms an offer.
#include <string>

#include "boosts/advertising_buff.h"
#include "boosts/buff_popups.h"
#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "engine/physics/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "sim/visitors/gold_car.h"
#include "sim/visitors/ufo.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/countdown.h"

namespace tarnbury {
namespace {

constexpr float kBubble = 150;
// The column starts under the counters and the quest strip.
constexpr float kColumnTop = 330;
// Places are given for the middle of a piece, so half a bubble is added to the margin: the centre
// lies at 99 and the left edge at 24.
constexpr float kColumnX = 24 + kBubble / 2;
// Bubbles made ahead, not the number of offer types. The pills' place is worked out from it, so
// raising it moves them down.
constexpr int kBubbles = 4;
constexpr Vec2 kPill{230, 76};
const Color kBubbleFace = Color::Hex(0xFFFFFF);
const Color kBubbleRim = Color::Hex(0xF7C843);
const Color kPillBack = Color::Hex(0x2D3142);

// The icon is a view of a string literal, which lives as long as the program. An icon name put
// together at run time would not outlast its string.
struct Offer {
  AdvertisingBuffType type;
  std::string_view icon;
};
// Every type that can be offered has its icon; the countdowns add the hiring cells' two boosts.
constexpr Offer kOffers[] = {{AdvertisingBuffType::ExtraCustomer, "customer_come"},
                             {AdvertisingBuffType::ExtraCar, "car_come"},
                             {AdvertisingBuffType::ExpressCheckout, "seller"},
                             {AdvertisingBuffType::ExpressBuyout, "buyer"},
                             {AdvertisingBuffType::ExpressCheckoutNinja, "ninja"},
                             {AdvertisingBuffType::ExpressBunnyGirl, "mood_heart"}};

// A coloured disc in the middle of its parent. It takes no taps of its own, so that they reach the
// button image beneath it.
Image& Disc(Object& parent, std::string name, Color color, float size) {
  Object& disc = AddUiChild(parent, std::move(name));
  RectOf(disc).Place({0.5f, 0.5f}, {0, 0}, Vec2{size});
  Image& image = disc.Add<Image>();
  image.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  image.SetColor(color);
  image.raycastTarget = false;
  return image;
}

// Children are drawn in the order they are added, so the rim must come before the face and the
// icon after both. The component at the end gets the button and the icon image, the two parts it
// works with.
void Bubble(Object& column, int index) {
  Object& bubble = AddUiChild(column, "Popup" + std::to_string(index));
  RectOf(bubble).Place({0.5f, 1}, {0, -kBubble / 2}, Vec2{kBubble});
  // A tap anywhere on the disc.
  Image& hit = bubble.Add<Image>();
  // Fully clear, yet still there to catch taps: unlike the discs, it keeps its raycastTarget.
  hit.SetColor({1, 1, 1, 0});
  auto& button = bubble.Add<Button>();
  button.targetGraphic = hit;
  Disc(bubble, "Rim", kBubbleRim, kBubble);
  // 16 smaller than the rim under it, which leaves a ring 8 wide all round.
  Disc(bubble, "Face", kBubbleFace, kBubble - 16);
  Object& icon = AddUiChild(bubble, "Icon");
  RectOf(icon).Place({0.5f, 0.5f}, {0, 4}, Vec2{kBubble * 0.62f});
  // The picture is only a start; the image is handed to the popup below, so that it can show the
  // icon of the offer at hand.
  Image& iconImage = kit::Picture(icon, "Picture", "customer_come");
  Object& badge = AddUiChild(bubble, "Ad");
  RectOf(badge).Place({1, 1}, {-22, -22}, Vec2{54});
  kit::Picture(badge, "Icon", "advert");
  auto& popup = bubble.Add<UIBuffPopup>();
  popup.m_ClickBtn = button;
  popup.m_IconImg = iconImage;
}

// The slot sets the height, counted down from the column's top. Slot 0 has its centre at -38 and
// slot 1 at -126, one pill of 76 and a gap of 12 further down. The type's number goes into the
// object's name, which keeps the names apart.
void CountdownPill(Object& column, int slot, const Offer& offer) {
  Object& pill = AddUiChild(column, "Countdown" + std::to_string(static_cast<int>(offer.type)));
  RectOf(pill).Place({0, 1}, {kPill.x / 2, -kPill.y / 2 - static_cast<float>(slot) * (kPill.y + 12)}, kPill);
  Image& back = pill.Add<Image>();
  back.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  back.SetType(Image::Type::Sliced);
  back.SetColor(kPillBack);
  back.raycastTarget = false;
  Object& icon = AddUiChild(pill, "Icon");
  RectOf(icon).Place({0, 0.5f}, {40, 0}, Vec2{64});
  kit::Picture(icon, "Picture", offer.icon);
  Object& time = AddUiChild(pill, "Time");
  // The left inset of 80 clears the icon, which is 64 wide around x = 40 and so ends at 72.
  RectOf(time).Stretch({80, 0}, {12, 0});
  Text& text = kit::Label(time, "Text", "0:00", kit::OnColour(40));
  RectOf(text.object()).Stretch();
  auto& countdown = text.object().Add<CountdownTime>();
  // The pill is built long before its boost runs, so the countdown must not begin by itself.
  countdown.launchOnAwake = false;
  countdown.warnSeconds = 5;
  auto& widget = pill.Add<BuffCountdownTime>();
  widget.buffType = offer.type;
  widget.m_CountdownTime = countdown;
}

// Sets up the manager, the bubbles and the pills under one root that fills the page. The two
// columns are named by the manager's own constants, so that the names here and there cannot part.
Object& BuildBuffPopups(Builder& b) {
  Object& root = b.Root("BuffPopups");
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>().Stretch();
  auto& manager = root.Add<UIBuffPopupMgr>();
  // The manager gets all six types with their icons, including the two that have no pill.
  for (const Offer& offer : kOffers) manager.PopupInfos.push_back({offer.type, kit::Icon(offer.icon)});

  Object& container = AddUiChild(root, std::string(UIBuffPopupMgr::kContainerName));
  RectOf(container).Place({0, 1}, {kColumnX, -kColumnTop}, {kBubble, 0});
  auto& column = container.Add<PopupContainer>();
  // Half a bubble down puts the first one's upper edge on the container's top, and the step of 174
  // leaves 24 between neighbours.
  column.mStartY = -kBubble / 2;
  column.mPaddingY = kBubble + 24;
  for (int i = 0; i < kBubbles; ++i) Bubble(container, i);

  // The pills stand under the bubbles' column, one slot per type, so that several can run at once.
  Object& countdowns = AddUiChild(root, std::string(UIBuffPopupMgr::kCountdownName));
  // Comes to 330 + 4 * 174 + 10 = 1036, just under the place of the last bubble.
  const float top = kColumnTop + kBubbles * (kBubble + 24) + 10;
  RectOf(countdowns).Place({0, 1}, {24 + kPill.x / 2, -top}, {kPill.x, 0});
  // Only the timed boosts count down; the bus and the plane end with their delivery.
  int slot = 0;
  // The slot moves on only when a pill is made, so the types left out leave no holes: the four
  // pills take slots 0 to 3.
  for (const Offer& offer : kOffers)
    if (offer.type != AdvertisingBuffType::ExtraCustomer && offer.type != AdvertisingBuffType::ExtraCar)
      CountdownPill(countdowns, slot++, offer);
  return root;
}

Object& BuildBuffConfirmPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, "BuffADConfirmPanel", "", {900, 1000}, kit::kHaggle);
  auto& panel = root.Add<BuffADConfirmPanel>();
  panel.close = close;
  // Dialog hands back the root, body and close button but not the title's label, so the label is
  // looked up by its names: a "Text" directly under a "Title". If either name changes in the kit,
  // titleText stays unset.
  for (Text* text : root.GetAllInChildren<Text>(true))
    if (text->object().name() == "Text" && text->object().parent() &&
        text->object().parent()->name() == "Title")
      panel.titleText = *text;

  Object& iconSlot = AddUiChild(body, "Icon");
  RectOf(iconSlot).Place({0.5f, 1}, {0, -130}, Vec2{220});
  panel.iconImg = kit::Picture(iconSlot, "Picture", "customer_come");

  Object& description = AddUiChild(body, "Description");
  RectOf(description).Place({0.5f, 1}, {0, -330}, {780, 130});
  Text& descriptionText = kit::Label(description, "Text", "", {.size = 40});
  descriptionText.SetWrap(true);
  panel.descriptionText = descriptionText;

  const Vec2 rewardSize{760, 110};
  Object& reward = kit::Frame(AddUiChild(body, "Reward"), "Card", rewardSize, Color::Hex(0xFFEFD1));
  // The contents go into the object that Frame returns, but the place in the dialog is set on its
  // parent.
  RectOf(*reward.parent()).Place({0.5f, 1}, {0, -480}, rewardSize);
  panel.rewardDescriptionText = kit::Label(reward, "Text", "", {.size = 44});

  const Vec2 buttonSize{360, 140};
  Button& claim =
      kit::TextButton(body, "WatchVideoBtn", buttonSize, LocalizeUi("BuffClaim"), {.face = kit::kBuy});
  // Two buttons 360 wide at -200 and 200 leave 40 between them and reach from -380 to 380, inside
  // the dialog's 900.
  RectOf(claim.object()).Place({0.5f, 0}, {-200, 110}, buttonSize);
  panel.watchVideoBtn = claim;
  // TextButton returns the button only, so its label is searched for among the children.
  if (Text* label = claim.object().GetInChildren<Text>(true)) panel.getRewardText = *label;

  // Despite its name this is the button with the diamond price; turning the offer down is left to
  // the close button. It has no plain label, so the gem and the number are put on its face by
  // hand.
  Button& diamonds = kit::KitButton(body, "NoThanksBtn", buttonSize, {.face = kit::kDiamond});
  RectOf(diamonds.object()).Place({0.5f, 0}, {200, 110}, buttonSize);
  Object& face = kit::FaceOf(diamonds);
  Object& gem = AddUiChild(face, "Diamond");
  RectOf(gem).Place({0.5f, 0.5f}, {-70, 4}, Vec2{80});
  kit::Picture(gem, "Icon", "diamond");
  Object& price = AddUiChild(face, "Price");
  RectOf(price).Place({0.5f, 0.5f}, {40, 4}, {160, 90});
  // The number comes from the panel's own constant, so the label follows when the price is changed
  // there.
  kit::Label(price, "Text", std::to_string(BuffADConfirmPanel::kDiamondPrice), kit::OnColour(54));
  panel.noThanksBtn = diamonds;
  return root;
}

// Unlike in the other two dialogs, the "No" button here carries a refusal and no price. Title and
// lead are fixed texts; only the reward is handed to the panel, with "$0" shown until it is set.
Object& BuildGoldCarConfirmPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "GoldCarConfirmPanel", LocalizeUi("GoldCarTitle"), {900, 900}, kit::kGold);
  auto& panel = root.Add<GoldCarConfirmPanel>();
  panel.closeButton = close;

  Object& iconSlot = AddUiChild(body, "Icon");
  RectOf(iconSlot).Place({0.5f, 1}, {0, -130}, Vec2{220});
  kit::Picture(iconSlot, "Picture", "coin");
  Object& lead = AddUiChild(body, "Lead");
  RectOf(lead).Place({0.5f, 1}, {0, -300}, {780, 90});
  kit::Label(lead, "Text", LocalizeUi("GoldCarLead"), {.size = 40}).SetWrap(true);

  const Vec2 rewardSize{560, 130};
  Object& reward = kit::Frame(AddUiChild(body, "Reward"), "Card", rewardSize, Color::Hex(0xFFEFD1));
  RectOf(*reward.parent()).Place({0.5f, 1}, {0, -440}, rewardSize);
  panel.rewardText = kit::Label(reward, "Text", "$0", {.size = 72, .color = Color::Hex(0xD9961A)});

  const Vec2 buttonSize{360, 140};
  Button& no =
      kit::TextButton(body, "NoButton", buttonSize, LocalizeUi("GoldCarNo"), {.face = kit::kUnaffordable});
  RectOf(no.object()).Place({0.5f, 0}, {-200, 100}, buttonSize);
  panel.noButton = no;
  Button& yes = kit::TextButton(body, "YesButton", buttonSize, LocalizeUi("BuffClaim"), {.face = kit::kBuy});
  RectOf(yes.object()).Place({0.5f, 0}, {200, 100}, buttonSize);
  panel.yesButton = yes;
  // Takes the button's whole face object, not the label on it.
  panel.yesButtonCliamText = kit::FaceOf(yes);
  return root;
}

Object& BuildUfoConfirmPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "UFOConfirmPanel", LocalizeUi("UFOTitle"), {900, 860}, Color::Hex(0x6B4F9E));
  auto& panel = root.Add<UFOConfirmPanel>();
  panel.closeButton = close;
  Object& iconSlot = AddUiChild(body, "Icon");
  RectOf(iconSlot).Place({0.5f, 1}, {0, -130}, Vec2{220});
  kit::Picture(iconSlot, "Picture", "ufo");
  Object& info = AddUiChild(body, "Info");
  RectOf(info).Place({0.5f, 1}, {0, -330}, {780, 150});
  Text& text = kit::Label(info, "Text", "", {.size = 44});
  text.SetWrap(true);
  panel.rewardText = text;

  const Vec2 buttonSize{360, 140};
  Button& yes = kit::TextButton(body, "YesButton", buttonSize, LocalizeUi("BuffClaim"), {.face = kit::kBuy});
  RectOf(yes.object()).Place({0.5f, 0}, {-200, 100}, buttonSize);
  panel.yesButton = yes;
  panel.yesButtonCliamText = kit::FaceOf(yes);
  // Named "NoButton" and wired to noButton, yet it shows the diamond price, as in the buff dialog.
  // The free claim stands on the left here, and on the right in the gold car's dialog.
  Button& diamonds = kit::KitButton(body, "NoButton", buttonSize, {.face = kit::kDiamond});
  RectOf(diamonds.object()).Place({0.5f, 0}, {200, 100}, buttonSize);
  Object& face = kit::FaceOf(diamonds);
  Object& gem = AddUiChild(face, "Diamond");
  RectOf(gem).Place({0.5f, 0.5f}, {-70, 4}, Vec2{80});
  kit::Picture(gem, "Icon", "diamond");
  Object& price = AddUiChild(face, "Price");
  RectOf(price).Place({0.5f, 0.5f}, {40, 4}, {160, 90});
  kit::Label(price, "Text", std::to_string(UFOConfirmPanel::kDiamondPrice), kit::OnColour(54));
  panel.noButton = diamonds;
  return root;
}

}  // namespace

// The names match those the builders give their roots. These lines use the builders' bare names
// and so must stay inside the namespace.
TARNBURY_TEMPLATE("UFOConfirmPanel", BuildUfoConfirmPanel);
TARNBURY_TEMPLATE("GoldCarConfirmPanel", BuildGoldCarConfirmPanel);
TARNBURY_TEMPLATE("BuffPopups", BuildBuffPopups);
TARNBURY_TEMPLATE("BuffADConfirmPanel", BuildBuffConfirmPanel);

}  // namespace tarnbury
