// content/panels/offline_panels.cpp: the welcome-back dialog that pays the offline income (the amount, two
// cap boxes, the hour bar and the two claim buttons), the older plain claim dialog, and the daily gift.
#include "meta/offline_panels.h"
#include "content/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// Builds three dialogs, two that show the offline income and one for the daily gift, and registers
// each as a template. Each builder starts from kit::Dialog, adds its panel component to the root,
// stacks rows down the body with Slot and hands the widgets that change later to the component's
// fields. Only captions, colours and the first look are set here; the builders attach no click
// handlers and work out no amounts. Amount serves both income dialogs, while CapBox and HourBar
// serve the larger one.
constexpr float kBodyWidth = 840;
constexpr Vec2 kButtonSize{400, 150};
const Color kMuted = Color::Hex(0x6B7088);
const Color kAmountBack = Color::Hex(0xFFEFD1);
const Color kBoxOff = Color::Hex(0xE9E6DE);
const Color kBoxOn = Color::Hex(0xFFF3C4);

// Hangs a child from the parent's top centre, with y as the distance down to the child's top edge
// and x as the sideways shift of its middle. The position given to Place is that of the centre and
// counts upwards, hence the minus and the half height: y 240 with height 150 gives -315, so the
// row covers 240 to 390.
Object& Slot(Object& parent, std::string name, float y, Vec2 size, float x = 0) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0.5f, 1}, {x, -y - size.y / 2}, size);
  return slot;
}

// The amount on a warm card with the coin beside it.
Text& Amount(Object& body, float y) {
  const Vec2 size{560, 150};
  Object& card = kit::Frame(Slot(body, "Amount", y, size), "Card", size, kAmountBack);
  Object& icon = AddUiChild(card, "Coin");
  RectOf(icon).Place({0, 0.5f}, {92, 0}, Vec2{110});
  kit::Picture(icon, "Picture", "coin");
  Text& value = kit::Label(card, "Value", "0", {.size = 76, .alignment = Alignment::MiddleLeft});
  // The coin is 110 wide with its middle at 92, so it ends at 147; the left inset of 172 leaves 25
  // before the number.
  RectOf(value.object()).Stretch({172, 0}, {24, 0});
  return value;
}

// Makes one cap box and fills its OfflineCapState with the parts to recolour and a pair of colours
// for each. The hours go only into the time field; the band's text starts empty.
OfflineCapState& CapBox(Object& body, std::string name, float y, float x, int hours, std::string_view desc) {
  const Vec2 size{400, 170};
  Object& slot = Slot(body, std::move(name), y, size, x);
  // The gold rim of the cap in force lies under the card.
  Object& select = AddUiChild(slot, "Select");
  // Negative insets push the rim 10 past the slot on each side, so it shows around a card of the
  // slot's own size.
  RectOf(select).Stretch(Vec2{-10}, Vec2{-10});
  Image& ring = select.Add<Image>();
  ring.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  ring.SetType(Image::Type::Sliced);
  ring.SetColor(kit::kGold);
  ring.raycastTarget = false;
  Object& card = kit::Frame(slot, "Card", size, kBoxOff);
  auto& box = slot.Add<OfflineCapState>();
  box.time = hours;
  // bgImg is assigned only if the card has a Back child that carries an Image.
  if (Object* back = card.Find("Back"); Image* image = back ? back->Get<Image>() : nullptr)
    box.bgImg = *image;
  Object& band = AddUiChild(card, "TimeBack");
  RectOf(band).Place({0.5f, 1}, {0, -50}, {300, 76});
  Image& bandImage = band.Add<Image>();
  bandImage.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  bandImage.SetType(Image::Type::Sliced);
  bandImage.raycastTarget = false;
  box.timeBgImg = bandImage;
  box.timeText = kit::Label(band, "Text", "", kit::OnColour(44));
  Text& description = kit::Label(card, "Desc", LocalizeUi(desc), {.size = 34});
  RectOf(description.object()).Place({0.5f, 0}, {0, 40}, {360, 56});
  box.descText = description;
  box.enableBGColor = kBoxOn;
  // This is also the colour the card was framed with, so the card looks off until a state is
  // applied.
  box.disableBGColor = kBoxOff;
  box.enableTextColor = kit::kInk;
  box.disableTextColor = kMuted;
  box.timeBgEnableColor = kit::kHaggle;
  box.timeBgDisableColor = kit::kUnaffordable;
  box.selectImg = ring;
  return box;
}

// The hour bar: six marks over a bar that fills with the time spent away, up to the cap.
OfflineTimeProgress& HourBar(Object& body, float y) {
  const Vec2 size{kBodyWidth, 130};
  Object& slot = Slot(body, "Hours", y, size);
  auto& bar = slot.Add<OfflineTimeProgress>();
  const Vec2 barSize{kBodyWidth - 40, 44};
  Object& barSlot = AddUiChild(slot, "Bar");
  RectOf(barSlot).Place({0.5f, 0}, {0, barSize.y / 2 + 8}, barSize);
  Image& fill = kit::Bar(barSlot, "Bar", barSize, kit::kGold);
  bar.fillImg = fill;
  // kit::Bar returns the fill image, but the component needs the rect of the bar's root too, so
  // that is found by the name given above.
  if (Object* root = barSlot.Find("Bar")) {
    if (RectTransform* rect = root->Get<RectTransform>()) bar.fillTrans = *rect;
  }
  // The name comes from the component's own constant, so the two cannot drift apart.
  Object& marks = AddUiChild(slot, std::string(OfflineTimeProgress::kSegmentsName));
  // The side insets of 20 make this strip 800 wide, the same as the bar, so a mark's x can be
  // measured along the bar.
  RectOf(marks).Stretch({20, 64}, {20, 0});
  // Each mark stands over its hour, as the fill grows evenly with the time away.
  const int hours[] = {0, 2, 4, 6, 8, 10};
  for (int i = 0; i < 6; ++i) {
    // The segment and its mark are added in the same pass and so share an index; keep their order
    // in step.
    bar.segments.push_back({hours[i], 1});
    Object& mark = AddUiChild(marks, "Mark" + std::to_string(i));
    // Hour 0 falls at the left end and the cap at the right; hour 4 lands at 3200 / kCapHours. The
    // product is a float, so the division keeps its fraction.
    const float x = barSize.x * static_cast<float>(hours[i]) / OfflineProfit2Panel::kCapHours;
    RectOf(mark).Place({0, 0.5f}, {x, 0}, {96, 56});
    kit::Label(mark, "Text", "", {.size = 34});
  }
  bar.enableColor = kit::kInk;
  bar.disableColor = kit::kUnaffordable;
  return bar;
}

// Rows are placed by fixed numbers: the hour bar starts at 700, is 130 high and ends at 830, 16
// above the tip. Making a row taller means moving those below it.
Object& BuildOfflineProfit2Panel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, "OfflineProfit2Panel", LocalizeUi("OfflineTitle"), {920, 1260});
  auto& panel = root.Add<OfflineProfit2Panel>();
  // The dialog closes only by taking the coins.
  panel.cancelByBack = false;
  close.object().SetActive(false);

  Object& clock = Slot(body, "Clock", 0, Vec2{150});
  kit::Picture(clock, "Icon", "clock");
  Text& lead = kit::Label(Slot(body, "Lead", 160, {kBodyWidth, 64}), "Text", LocalizeUi("OfflineLead"),
                          {.size = 42, .color = kMuted});
  lead.SetWrap(true);
  panel.profitText = Amount(body, 240);
  panel.currentOfflineTimeText =
      kit::Label(Slot(body, "CapText", 420, {kBodyWidth, 60}), "Text", "", {.size = 40});
  // The boxes are 400 wide with their middles 215 off centre, which leaves 30 between the cards
  // and 10 between the rims.
  panel.state0 = CapBox(body, "State0", 500, -215, 4, "OfflineCapBasic");
  panel.state1 = CapBox(body, "State1", 500, 215, OfflineProfit2Panel::kCapHours, "OfflineCapYours");
  panel.timeProgress = HourBar(body, 700);
  Text& tip = kit::Label(Slot(body, "Tip", 846, {kBodyWidth, 60}), "Text", "", {.size = 34, .color = kMuted});
  tip.SetWrap(true);
  panel.tipText = tip;

  const float row = 936;
  // This gives 230, so each 400 wide button starts 30 from the middle and the two stand 60 apart.
  const float side = (kBodyWidth - kButtonSize.x) / 2 + 10;
  panel.backButton = kit::TextButton(Slot(body, "Claim", row, kButtonSize, -side), "Button", kButtonSize,
                                     LocalizeUi("OfflineClaim"), {.face = kit::kBuy});
  Button& twice = kit::KitButton(Slot(body, "Double", row, kButtonSize, side), "Button", kButtonSize,
                                 {.face = kit::kDiamond});
  Object& face = kit::FaceOf(twice);
  Object& icon = AddUiChild(face, "Icon");
  RectOf(icon).Place({0, 0.5f}, {60, 0}, Vec2{80});
  kit::Picture(icon, "Picture", "income");
  panel.watchAdsBtnIcon = icon;
  panel.watchAdsBtnText = kit::Label(face, "Watch", LocalizeUi("OfflineWatch"), kit::OnColour(44));
  // Shares the face with the Watch caption, and starts empty so that the two do not overlap.
  panel.watchAdsBtnClaimText = kit::Label(face, "ClaimText", "", kit::OnColour(48));
  panel.watchAdsBtn = twice;
  return root;
}

// Here the dialog's close button stays visible and becomes the panel's backBtn, unlike in the
// larger dialog.
Object& BuildOfflineIncomePanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, "OfflineIncomePanel", LocalizeUi("OfflineTitle"), {840, 740});
  auto& panel = root.Add<OfflineIncomePanel>();
  panel.backBtn = close;
  Object& clock = Slot(body, "Clock", 0, Vec2{150});
  kit::Picture(clock, "Icon", "clock");
  panel.rewardText = Amount(body, 180);
  const float row = 390;
  const Vec2 size{340, 150};
  const float side = size.x / 2 + 30;
  panel.noADBtn = kit::TextButton(Slot(body, "Claim", row, size, -side), "Button", size,
                                  LocalizeUi("OfflineClaim"), {.face = kit::kBuy});
  Button& get =
      kit::TextButton(Slot(body, "Double", row, size, side), "Button", size, "", {.face = kit::kDiamond});
  panel.getBtn = get;
  // The button is made with an empty caption; its label is handed over so that the words can be
  // set later.
  if (Text* label = kit::FaceOf(get).GetInChildren<Text>(true)) panel.getBtnText = *label;
  return root;
}

Object& BuildSubGetRewardPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, "SubGetRewardPanel", LocalizeUi("DailyGiftTitle"), {820, 760});
  auto& panel = root.Add<SubGetRewardPanel>();
  // The gift is taken with its button.
  panel.cancelByBack = false;
  close.object().SetActive(false);
  Object& gift = Slot(body, "Gift", 10, Vec2{220});
  kit::Picture(gift, "Icon", "gift");
  Object& line = Slot(body, "Diamonds", 260, {600, 110});
  Object& diamond = AddUiChild(line, "Icon");
  RectOf(diamond).Place({0, 0.5f}, {60, 0}, Vec2{96});
  kit::Picture(diamond, "Picture", "diamond");
  Text& amount = kit::Label(line, "Text", "", {.size = 56, .alignment = Alignment::MiddleLeft});
  // The diamond ends at 108, so the amount starts 20 after it.
  RectOf(amount.object()).Stretch({128, 0}, {0, 0});
  panel.DiamonText = amount;
  panel.recevieButtton = kit::TextButton(Slot(body, "Receive", 420, {460, 150}), "Button", {460, 150},
                                         LocalizeUi("DailyGiftReceive"), {.face = kit::kDiamond});
  return root;
}

}  // namespace

// Each template is registered under the same name as its dialog.
TARNBURY_TEMPLATE("OfflineProfit2Panel", BuildOfflineProfit2Panel);
TARNBURY_TEMPLATE("OfflineIncomePanel", BuildOfflineIncomePanel);
TARNBURY_TEMPLATE("SubGetRewardPanel", BuildSubGetRewardPanel);

}  // namespace tarnbury
