// content/panels/check_in_panel.cpp: the seven days of check-in (the gifts, the calendar of day cards with
// the two claims), the short panel that shows what a claim paid, and the main page's check-in button.
#include "meta/check_in.h"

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

constexpr Vec2 kDialogSize{960, 1320};
constexpr Vec2 kCell{200, 280};
const Color kMuted = Color::Hex(0x6B7088);

// Here y counts downwards from the parent's top edge to the slot's own top edge, and x is the
// shift from the middle. The rect is placed by its centre with y pointing up, hence the sign
// change and the half height: y 10 with height 900 puts the centre at -460.
Object& Slot(Object& parent, std::string name, float y, Vec2 size, float x = 0) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0.5f, 1}, {x, -y - size.y / 2}, size);
  return slot;
}

// The values are positional, so they have to stay in the field order of CheckInIcons. The day
// cards and the reward panel both take this set, so a reward keeps the same glyph in both places.
CheckInIcons Icons() {
  return {kit::Icon("diamond"), kit::Icon("cards"), kit::Icon("cards"), kit::Icon("coin")};
}

// The order of creation is the order of the layers: frame, inner face with its texts, then the
// collected mask on top. The texts start empty and the cell receives references to them, so this
// function decides looks and leaves the content to CheckInCell.
CheckInCell& Cell(Object& parent, std::string name, Vec2 size, float y, float x) {
  Object& slot = Slot(parent, std::move(name), y, size, x);
  auto& cell = slot.Add<CheckInCell>();
  Image& frame = slot.Add<Image>();
  frame.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  frame.SetType(Image::Type::Sliced);
  frame.raycastTarget = false;
  cell.m_FrameImg = frame;
  cell.frameColors = {Color::Hex(0x5DA9E9), Color::Hex(0xFF9F2E), Color::Hex(0x9B5DE5), Color::Hex(0xF25C5C)};
  cell.icons = Icons();
  Object& inner = kit::Box(slot, "Inner", 10);
  Image& back = inner.Add<Image>();
  back.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  back.SetType(Image::Type::Sliced);
  back.SetColor(kit::kCream);
  back.raycastTarget = false;
  Text& day = kit::Label(inner, "Day", "", {.size = 34});
  RectOf(day.object()).Place({0.5f, 1}, {0, -32}, {size.x - 30, 50});
  cell.m_DayText = day;
  Object& icon = AddUiChild(inner, "Icon");
  // The shorter side sets the icon, so the wide last card doesn't blow it up: a 200 by 280 card
  // gives 90, the 720 by 260 one gives 117.
  RectOf(icon).Place({0.5f, 0.5f}, {0, 4}, Vec2{std::min(size.x, size.y) * 0.45f});
  cell.m_IconImg = kit::Picture(icon, "Picture", "diamond");
  Text& value = kit::Label(inner, "Value", "", {.size = 38});
  RectOf(value.object()).Place({0.5f, 0}, {0, 38}, {size.x - 30, 56});
  cell.m_ValueStyle0Text = value;
  // The tick over a day already taken.
  Object& mask = kit::Box(slot, "Collected", 0);
  Image& shade = mask.Add<Image>();
  shade.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  shade.SetType(Image::Type::Sliced);
  shade.SetColor(Color{0.09f, 0.1f, 0.16f, 0.45f});
  shade.raycastTarget = false;
  Object& tick = AddUiChild(mask, "Tick");
  RectOf(tick).Place({0.5f, 0.5f}, {0, 0}, Vec2{110});
  kit::Picture(tick, "Picture", "tick");
  cell.m_CollectedMask = mask;
  return cell;
}

Object& BuildGameCheckInPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, std::string(GameCheckInPanel::kPanelName),
                                         LocalizeUi("CheckInTitle"), kDialogSize, Color::Hex(0x9B5DE5));
  auto& panel = root.Add<GameCheckInPanel>();
  panel.closeBtn = close;
  Object& cells = Slot(body, "Cells", 10, {880, 900});
  // Days 1 to 6 in two rows of three, the big last day across the bottom.
  for (int i = 0; i < 6; ++i) {
    // Columns -1, 0 and 1 land at x -260, 0 and 260. With the 60 gaps the row is 3 * 200 + 2 * 60
    // = 720 wide, which is the width of the last card below; change the two together.
    const float x = (static_cast<float>(i % 3) - 1) * (kCell.x + 60);
    // The division is done on integers before the cast, so days 1 to 3 get row 0 and days 4 to 6
    // get row 1, at y 304.
    const float y = static_cast<float>(i / 3) * (kCell.y + 24);
    panel.m_Cells.push_back(Cell(cells, "Day" + std::to_string(i + 1), kCell, y, x));
  }
  // Pushed last so that the index in m_Cells stays the day minus one. Its top is at 608 and its
  // bottom at 868, inside the 900 of the cells' slot.
  panel.m_Cells.push_back(Cell(cells, "Day7", {720, 260}, 2 * (kCell.y + 24), 0));

  Text& tip = kit::Label(Slot(body, "Tip", 930, {820, 90}), "Text", "", {.size = 36, .color = kMuted});
  tip.SetWrap(true);
  panel.tipText = tip;
  // The claims cover 920 to 1070 and the tip above covers 930 to 1020, so they share one band of
  // the dialog. Moving or resizing one has to take the other into account.
  Object& buttons = Slot(body, "Claims", 920, {860, 150});
  Button& plain =
      kit::TextButton(buttons, "Receive", {380, 140}, LocalizeUi("GetReward"), {.face = kit::kBuy});
  RectOf(plain.object()).SetAnchoredPosition({-210, 0});
  // The " x2" is joined on after the lookup, so it reads the same in every language. It is a
  // caption and nothing more; no amount is doubled here.
  Button& doubled = kit::TextButton(buttons, "AdReceive", {380, 140}, LocalizeUi("GetReward") + " x2",
                                    {.face = kit::kDiamond});
  RectOf(doubled.object()).SetAnchoredPosition({210, 0});
  panel.receiveBtn = plain;
  panel.adReceiveBtn = doubled;
  return root;
}

Object& BuildRewardDetailsPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, std::string(RewardDetailsPanel::kPanelName),
                                         LocalizeUi("RewardDetailsTitle"), {700, 560}, kit::kGold);
  auto& panel = root.Add<RewardDetailsPanel>();
  // The dialog comes with a close button, which is hidden, and the panel gets no reference to it.
  // Closing is therefore left to RewardDetailsPanel itself.
  close.object().SetActive(false);
  panel.cancelByBack = false;
  Object& icon = Slot(body, "Icon", 20, Vec2{200});
  panel.iconImg = kit::Picture(icon, "Picture", "diamond");
  // This is the slot that holds the picture, not the backdrop of the dialog, so whatever the panel
  // does to bg takes the icon with it.
  panel.bg = icon;
  panel.amountText = kit::Label(Slot(body, "Amount", 250, {600, 90}), "Text", "", {.size = 60});
  panel.icons = Icons();
  return root;
}

// The series: diamonds, card boxes, copies of a card and hours of income, the biggest on the last day.
std::vector<CheckInReward> Series() {
  using T = CheckInRewardType;
  // Seven entries in day order, as many as the cards BuildGameCheckInPanel makes; adding or
  // removing a day means changing both.
  return {{T::Diamond, "", 20}, {T::CardPack, "CheckInCardPack", 1}, {T::Profit, "", 30},
          {T::Diamond, "", 40}, {T::Card, "CheckInCard", 3},         {T::Profit, "", 120},
          {T::Diamond, "", 150}};
}

}  // namespace

// The builders have internal linkage, so other files reach them through these registered names.
TARNBURY_TEMPLATE("GameCheckInPanel", BuildGameCheckInPanel);
TARNBURY_TEMPLATE("RewardDetailsPanel", BuildRewardDetailsPanel);
TARNBURY_TEMPLATE("CheckInMgr", [](Builder& b) -> Object& {
  Object& root = b.Root("CheckInMgr");
  root.Add<CheckInMgr>().rewards = Series();
  return root;
});

// The check-in button for the main page, above the settings.
TARNBURY_TEMPLATE("CheckInButton", [](Builder& b) -> Object& {
  Object& root = b.Root("CheckInButton");
  // The dialogs get their root from the kit, while this one is a bare object. It needs the UI
  // layer and a RectTransform before the button is stretched over it.
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>();
  Button& button = kit::IconButton(root, "Button", 150, "gift",
                                   {.face = kit::kCream, .shape = kit::Shape::Disc, .lip = 10});
  // Stretching ties the button to the root's rect, whose size is not set here, so whoever places
  // the template sizes the button.
  RectOf(button.object()).Stretch();
  Text& label = kit::Label(button.object(), "Caption", LocalizeUi("MainCheckIn"), kit::OnColour(32));
  // The centre lies 24 below the button's bottom edge and the label is 48 high, so the caption's
  // top just touches that edge.
  RectOf(label.object()).Place({0.5f, 0}, {0, -24}, {200, 48});
  auto& area = root.Add<CheckInPanelButtonArea>();
  area.checkInButton = button;
  area.redDot = kit::Badge(button.object(), "RedDot");
  return root;
});

}  // namespace tarnbury
