// content/panels/hire_boost_cells.cpp: the hiring sheet's two boost rows, laid out like its upgrade rows: an
// icon, a title and description, and a claim button (the bunny girl) or an advert button (the fast buy-out).
#include <string>

#include "boosts/hire_boost_cells.h"
#include "content/kit/kit.h"
#include "content/kit/sprites.h"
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

// Builds one template holding two boost rows, which the hire building's sheet includes beneath its
// own rows. BoostRow makes the shared part of a row and returns its cell component; BoostButton
// then adds the button, and the builder hands each button part to that cell. Only layout and
// references are set up here, so every part a cell works with must be assigned before the root is
// returned.
constexpr float kRowHeight = 236;
constexpr float kRowGap = 16;
constexpr Vec2 kButtonSize{290, 150};
const Color kBunnyFace = Color::Hex(0xF2789F);

kit::LabelStyle Left(float size) { return {.size = size, .alignment = Alignment::MiddleLeft}; }

template <class Cell>
Cell& BoostRow(Object& list, std::string name, int index, std::string_view icon, std::string key) {
  Object& row = kit::Row(list, std::move(name), kRowHeight);
  // Rows hang from the list's top at a step of 236 + 16 = 252: index 0 sits at y 0, index 1 at y
  // -252.
  RectOf(row).SetAnchoredPosition({0, -static_cast<float>(index) * (kRowHeight + kRowGap)});
  Cell& cell = row.Add<Cell>();
  Object& iconBox = At(row, "Icon", {24, 43}, {150, 150});
  kit::Picture(iconBox, "Picture", icon);
  cell.titleText = TextAt(row, "Title", {204, 22}, {436, 58}, Left(44));
  Text& description = TextAt(row, "Description", {204, 82}, {436, 120}, Left(30));
  description.SetWrap(true);
  cell.descriptionText = description;
  // The three text keys are derived from one stem: "Bunny" gives BoostBunnyTitle, BoostBunnyDesc
  // and BoostBunnyButton.
  cell.titleKey = "Boost" + key + "Title";
  cell.descriptionKey = "Boost" + key + "Desc";
  cell.btnTextKey = "Boost" + key + "Button";
  return cell;
}

Button& BoostButton(Object& row, Color face) {
  Object& slot = At(row, "WatchSlot", {654, 43}, kButtonSize);
  Button& button = kit::KitButton(slot, "WatchButton", kButtonSize, {.face = face});
  RectOf(button.object()).Stretch();
  return button;
}

Object& BuildHireBoostCells(Builder& b) {
  Object& root = b.Root("HireBoostCells");
  root.Add<RectTransform>().Stretch();

  auto& bunny = BoostRow<BlondeSalesmanCell>(root, "BunnyGirl", 0, "mood_heart", "Bunny");
  Button& claim = BoostButton(bunny.object(), kBunnyFace);
  bunny.watchBtn = claim;
  Object& face = kit::FaceOf(claim);
  Object& advert = AddUiChild(face, "AdIcon");
  RectOf(advert).Place({0.5f, 0.5f}, {-90, 4}, Vec2{70});
  kit::Picture(advert, "Picture", "advert");
  bunny.buttonIcon = advert;
  Text& watch = kit::Label(face, "Text", "", kit::OnColour(40));
  bunny.buttonText = watch;
  Object& claimLabel = AddUiChild(face, "Claim");
  RectOf(claimLabel).Stretch();
  kit::Label(claimLabel, "Text", LocalizeUi("BuffClaim"), kit::OnColour(48));
  // The claim label is a separate object over the same face as the advert icon and text, so it
  // starts hidden to keep them from overlapping.
  claimLabel.SetActive(false);
  bunny.buttonClaim = claimLabel;

  auto& fast = BoostRow<BunyGirlmanCell>(root, "FastBuy", 1, "buyer", "FastBuy");
  Button& watchAd = BoostButton(fast.object(), kit::kDiamond);
  fast.watchBtn = watchAd;
  Object& fastFace = kit::FaceOf(watchAd);
  Object& fastAdvert = AddUiChild(fastFace, "AdIcon");
  RectOf(fastAdvert).Place({0, 0.5f}, {56, 4}, Vec2{70});
  kit::Picture(fastAdvert, "Picture", "advert");
  Object& fastText = AddUiChild(fastFace, "Label");
  // The icon is centred at 56 and 70 wide, so it ends at 91; the left inset of 96 keeps the label
  // clear of it.
  RectOf(fastText).Stretch({96, 0}, {12, 0});
  fast.buttonText = kit::Label(fastText, "Text", "", kit::OnColour(40));
  return root;
}

}  // namespace

// AcquisitionPanel finds these rows by this exact string and leaves them out if no template has
// it.
TARNBURY_TEMPLATE("HireBoostCells", BuildHireBoostCells);

}  // namespace tarnbury
