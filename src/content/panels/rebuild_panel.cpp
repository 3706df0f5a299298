// The renovation dialog: the area's flag, what a renovation brings, a warning of what starts over, and the
// free and 100-diamond buttons.
#include "areas/rebuild_panel.h"

#include "content/kit/kit.h"
#include "content/kit/palette.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// Stacks the dialog from the top down at fixed heights and passes to RebuildPanel the widgets it
// changes. Slot places every block, and Benefit builds the three lines, which come back blank for
// the panel to fill. The blocks are the flag to 200, the benefits from 220 to 536, the warning
// from 560 to 660 and the buttons from 680, so a taller block means moving those below it.
constexpr Vec2 kDialogSize{920, 1040};
// Equals the dialog's width less 72 and has to be changed along with it by hand.
constexpr float kBodyWidth = 848;
constexpr float kLineHeight = 110;
constexpr Vec2 kButtonSize{400, 150};
const Color kMuted = Color::Hex(0x6B7085);
// The flags of the first, second and third renovation.
constexpr const char* kFlagLooks[] = {"flag_1", "flag_2", "flag_3"};

// Places a box by its top edge, y below the parent's top, with x as an offset from the centre
// line. The button row uses x to set its two halves apart.
Object& Slot(Object& parent, std::string name, float y, Vec2 size, float x = 0) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0.5f, 1}, {x, -y - size.y / 2}, size);
  return slot;
}

// One benefit: an icon on a white pill and its line.
Text& Benefit(Object& body, std::string name, float y, std::string_view icon) {
  // The pill is 14 shorter than the step from one line to the next, which makes the gap between
  // benefits.
  const Vec2 size{kBodyWidth, kLineHeight - 14};
  Object& pill = kit::Frame(Slot(body, std::move(name), y, size), "Card", size, kit::kWhite);
  Image& picture = kit::Picture(pill, "Icon", icon);
  RectOf(picture.object()).Place({0, 0.5f}, {56, 0}, Vec2{76});
  Text& line = kit::Label(pill, "Text", "", {.size = 40, .alignment = Alignment::MiddleLeft});
  RectOf(line.object()).Stretch({112, 6}, {24, 6});
  return line;
}

Object& BuildRebuildPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, RebuildPanel::kPanelName, LocalizeUi("RenovateTitle"), kDialogSize, kit::kHaggle);
  RebuildPanel& panel = root.Add<RebuildPanel>();
  panel.close = close;
  // The title bar is found by path, and if the path does not resolve the panel is left without a
  // title reference. An object found there must carry a Text, as the result is dereferenced
  // straight away.
  if (Object* band = root.Find("Window/Title/Text")) panel.title = *band->Get<Text>();
  // Keys Area1 to Area6, with area n at index n - 1.
  for (int area = 1; area <= 6; ++area) panel.desTitleLocalKey.push_back("Area" + std::to_string(area));

  Object& flagSlot = Slot(body, "Flag", 10, Vec2{190});
  Image& flagBack = flagSlot.Add<Image>();
  flagBack.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  flagBack.SetColor(palette::kYellow);
  flagBack.raycastTarget = false;
  kit::Picture(flagSlot, "Hammer", "renovate");
  // Hangs over the disc's lower right: from 110 to 210 down a disc 190 high, and 35 past its right
  // side.
  Object& flag = Slot(flagSlot, "Badge", 110, Vec2{100}, 80);
  panel.flag = kit::Picture(flag, "Icon", "flag");
  // Kept in renovation order; the badge itself starts with the plain flag.
  for (const char* look : kFlagLooks) panel.flagSprites.push_back(kit::Icon(look));

  panel.desTitle = Benefit(body, "SalePrice", 220, "income");
  panel.des1 = Benefit(body, "NewModels", 220 + kLineHeight, "new_car");
  panel.des2 = Benefit(body, "AllAreas", 220 + 2 * kLineHeight, "upgrade_value");
  kit::Label(Slot(body, "Warning", 230 + 3 * kLineHeight, {kBodyWidth, 100}), "Text",
             LocalizeUi("RenovateWarning"), {.size = 34, .color = kMuted})
      .SetWrap(true);

  const float row = 680;
  // Comes to 224, which sets the buttons flush with the body's edges and leaves 48 between them.
  const float side = (kBodyWidth - kButtonSize.x) / 2;
  Button& free =
      kit::KitButton(Slot(body, "Free", row, kButtonSize, -side), "Button", kButtonSize, {.face = kit::kBuy});
  panel.adsBtn = free;
  Object& freeFace = kit::FaceOf(free);
  panel.adsBtnIcon = kit::Picture(freeFace, "Icon", "renovate");
  // Goes through the reference assigned on the line before, so the two lines cannot be swapped.
  RectOf(panel.adsBtnIcon->object()).Place({0, 0.5f}, {60, 0}, Vec2{84});
  panel.adsBtnText = kit::Label(freeFace, "Label", LocalizeUi("Renovate"), kit::OnColour(40));
  // Lies on the same face as the label above, so the two captions cannot both be read at once. The
  // panel holds both, which lets it choose.
  panel.adsBtnClaimText = kit::Label(freeFace, "Claim", LocalizeUi("RenovateFree"), kit::OnColour(48));

  Button& diamonds = kit::KitButton(Slot(body, "Diamonds", row, kButtonSize, side), "Button", kButtonSize,
                                    {.face = kit::kDiamond});
  Object& diamondFace = kit::FaceOf(diamonds);
  Image& gem = kit::Picture(diamondFace, "Icon", "diamond");
  RectOf(gem.object()).Place({0, 0.5f}, {70, 0}, Vec2{88});
  // The caption is set here once from the localised text; the panel receives the diamond button
  // but not this label.
  Text& price = kit::Label(diamondFace, "Price", LocalizeUi("RenovateDiamonds"), kit::OnColour(52));
  RectOf(price.object()).Stretch({124, 8}, {24, 8});
  panel.diamonBuy = diamonds;
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("RebuildPanel", BuildRebuildPanel);

}  // namespace tarnbury
