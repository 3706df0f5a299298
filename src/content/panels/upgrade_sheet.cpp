/*
 * Builds the shared parts of the upgrade sheets as scene objects and hands back references to the
 * pieces that a caller still has to fill or switch. UpgradeSheet makes the frame, and the other
 * builders hang their parts under whatever parent they are given. Most boxes go through At, which
 * turns top-left coordinates into the centred placement of RectTransform. Nothing is stored here
 * between calls: texts start as placeholders, and the marks for a bought level start hidden.
 */
#include "content/panels/upgrade_sheet.h"

#include "areas/management_rows.h"
#include "content/kit/sprites.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury::sheet {
namespace {

constexpr float kBottomMargin = 24;
// Lighter than a dialog's: the lot stays in view above the sheet.
const Color kSheetDim{0.09f, 0.1f, 0.16f, 0.3f};
// Serves both as the face a tab is built with and as its offBgColor, so an unlit tab keeps one
// colour from the start.
const Color kTabOff = kit::Darker(kit::kCream, 0.1f);

}  // namespace

// Takes the kit's ordinary dialog and changes two things: the dim behind it becomes lighter, and
// the card moves to the bottom edge.
Parts UpgradeSheet(Builder& b, std::string name, std::string title, float height, Color band) {
  auto [root, body, close] = kit::Dialog(b, std::move(name), std::move(title), {kWidth, height}, band);
  if (Image* dim = root.Get<Image>()) dim->SetColor(kSheetDim);
  // The dialog must have a child called Window, since the result is used without a null test.
  Object& window = *root.Find("Window");
  // Anchored at the bottom middle by its centre: a height of 1000 puts the centre at 524, so the
  // card runs from 24 to 1024 above the screen's edge.
  RectOf(window).Place({0.5f, 0}, {0, kBottomMargin + height / 2}, {kWidth, height});
  return {root, window, body, close};
}

Object& At(Object& parent, std::string name, Vec2 at, Vec2 size) {
  Object& box = AddUiChild(parent, std::move(name));
  // The anchor is the parent's top-left corner and y grows upwards, so y is negated and half the
  // size added to reach the centre. For example, {44, 168} with size {110, 52} gives the centre
  // (99, -194).
  RectOf(box).Place({0, 1}, {at.x + size.x / 2, -at.y - size.y / 2}, size);
  return box;
}

Text& TextAt(Object& parent, std::string name, Vec2 at, Vec2 size, kit::LabelStyle style, std::string text) {
  Object& box = At(parent, std::move(name), at, size);
  return kit::Label(box, "Text", std::move(text), style);
}

ManagmentSwitchButton& PageTab(Object& parent, std::string name, Vec2 at, Vec2 size, std::string_view icon,
                               std::string titleKey, int index) {
  Object& slot = At(parent, std::move(name), at, size);
  Button& button = kit::KitButton(slot, "Button", size, {.face = kTabOff, .lip = 8});
  RectOf(button.object()).Stretch();
  Object& face = kit::FaceOf(button);
  Image& picture = kit::Picture(face, "Icon", icon);
  RectOf(picture.object()).Place({0, 0.5f}, {64, 0}, {80, 80});
  Text& label =
      kit::Label(face, "Title", LocalizeUi(titleKey), {.size = 40, .alignment = Alignment::MiddleLeft});
  RectOf(label.object()).Stretch({116, 0}, {16, 0});
  auto& tab = button.object().Add<ManagmentSwitchButton>();
  tab.bgImg = *face.Get<Image>();
  tab.onBgColor = kit::kDiamond;
  tab.offBgColor = kTabOff;
  tab.onColor = kit::kWhite;
  tab.offColor = kit::kInk;
  // This move has to stay after the LocalizeUi call above, which still reads the key.
  tab.localizationKey = std::move(titleKey);
  tab.index = index;
  // The lit tab is not pressable, and keeps its colour rather than the disabled tint.
  button.colors.disabled = kit::kWhite;
  return tab;
}

// The word's box ends 52 below the face's top and the price's box begins 70 above its bottom, so a
// face under 122 high makes them overlap. The price also reaches 258 from the left. A null
// wordText means the caller has no use for the word.
Text& PriceFace(Button& button, std::string word, std::string_view currency, Text** wordText) {
  Object& face = kit::FaceOf(button);
  Text& top = kit::Label(face, "Word", std::move(word), kit::OnColour(34));
  RectOf(top.object()).Place({0.5f, 1}, {0, -30}, {230, 44});
  if (wordText) *wordText = &top;
  Image& icon = kit::Picture(face, "Currency", currency);
  RectOf(icon.object()).Place({0, 0}, {44, 42}, {52, 52});
  Text& price =
      kit::Label(face, "Price", "0",
                 {.size = 44, .color = kit::kWhite, .alignment = Alignment::MiddleLeft, .outline = 3});
  RectOf(price.object()).Place({0, 0}, {170, 42}, {176, 56});
  return price;
}

void PaintBuy(Button& button, bool available, Color face) { kit::SetAffordable(button, available, face); }

Text& LevelBadge(Object& row) {
  Object& badge = At(row, "LevelBadge", {44, 168}, {110, 52});
  Image& pill = badge.Add<Image>();
  pill.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  pill.SetType(Image::Type::Sliced);
  pill.SetColor(kit::kInk);
  pill.raycastTarget = false;
  return kit::Label(badge, "Level", "0", kit::OnColour(32));
}

BuySlot UpgradeSlot(Object& row, Vec2 size, std::string word) {
  Object& buttonBox = At(row, "UpgradeSlot", {654, 42}, size);
  Button& button = kit::KitButton(buttonBox, "UpgradeButton", size);
  RectOf(button.object()).Stretch();
  Text* wordText = nullptr;
  Text& price = PriceFace(button, std::move(word), "coin", &wordText);
  // PriceFace has filled wordText by now, because it was given a non-null address.
  return {button, price, *wordText};
}

Image& FinishedMark(Object& row) {
  Object& finished = At(row, "Finished", {730, 48}, {140, 140});
  Image& done = kit::Picture(finished, "Picture", "done");
  // Hides the picture itself and not the box around it, so showing the tick means activating the
  // returned image's object.
  done.object().SetActive(false);
  return done;
}

// Starts at the same x of 654 as UpgradeSlot, so with the button's width it covers the same span.
// From 20 to 60 down the row, it straddles the button's top edge at 42. Here the outer box is
// hidden and returned.
Object& PlusOne(Object& row, float width) {
  Object& effect = At(row, "Sparkle", {654, 20}, {width, 40});
  kit::Label(effect, "Text", "+1", {.size = 36, .color = kit::kGold, .outline = 3});
  effect.SetActive(false);
  return effect;
}

}  // namespace tarnbury::sheet
