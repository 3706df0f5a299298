// The expansion sheet: two tabs, the areas in the order they open and the five side businesses, each a
// scrolling list of rows with the price, the lock that names the row above, and the diamond boosts.
#include "areas/expand_panel.h"

#include <fmt/format.h>

#include "areas/management_rows.h"
#include "content/kit/kit.h"
#include "content/kit/palette.h"
#include "content/panels/upgrade_sheet.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

using sheet::At;
using sheet::TextAt;

// A row is 14 shorter than the step of the list. RowFace shifts it down by 7, which splits the gap
// evenly above and below.
constexpr float kRowHeight = ExpandUpgrade::kCellViewSize - 14;
constexpr Vec2 kButtonSize{280, 140};
// The texts run from the icon to just short of the button.
constexpr float kTextLeft = 184, kTextWidth = 470;
// The heights of the tab strip and the introduction. Page keeps their sum, 222, free, and
// BuildExpandPanel adds both to the sheet, so a change here moves everything together.
constexpr float kTabs = 130;
constexpr float kIntro = 92;
// The fraction leaves the fourth row cut off at the bottom of the window.
constexpr float kVisibleRows = 3.6f;
const Color kLockedTitle = Color::Hex(0x8A8FA3);
const Color kExpandBand = Color::Hex(0xF2994A);

kit::LabelStyle Left(float size, Color color = kit::kInk) {
  return {.size = size, .color = color, .alignment = Alignment::MiddleLeft};
}

// Six colours, the length that TintAreaIcons wraps its index by.
constexpr Color kAreaAccents[] = {palette::kOrange, palette::kBlue, palette::kGreen,
                                  palette::kPurple, palette::kRed,  palette::kYellow};
// Indexed by store number minus one, so there must be an entry for each of the five stores in
// BusinessRows, in the same order.
constexpr const char* kBusinessIcons[] = {"wash", "repair", "gas", "coffee", "burger"};

// The parts every row has: icon, title, description, price button and the done mark.
template <class Cell>
Cell& RowFace(Object& list) {
  // Cell is the row's component and must offer the members filled in below; AreaExpandCell and
  // OtherExpandCell are used with it. The object names matter too, as BusinessRowTemplate looks up
  // "Title" and "Description".
  Object& row = kit::Row(list, "Cell", kRowHeight);
  RectOf(row).SetAnchoredPosition({0, -7});
  Cell& cell = row.Add<Cell>();
  Object& iconBox = At(row, "Icon", {20, 22}, {140, 140});
  cell.iconImg = kit::Picture(iconBox, "Picture", "showroom");
  cell.titleText = TextAt(row, "Title", {kTextLeft, 14}, {kTextWidth, 56}, Left(42));
  Text& description = TextAt(row, "Description", {kTextLeft, 72}, {kTextWidth, 96}, Left(30));
  description.SetWrap(true);
  cell.descriptionText = description;

  // The texts end at 184 + 470 = 654, 8 short of this slot, so widening one side means moving the
  // other.
  Object& buySlot = At(row, "BuySlot", {662, 22}, kButtonSize);
  Button& buy = kit::KitButton(buySlot, "BuyButton", kButtonSize);
  RectOf(buy.object()).Stretch();
  cell.costText = sheet::PriceFace(buy, LocalizeUi("ExpandBuy"), "coin");
  cell.upgradeBtn = buy;
  // The row reports whether it can be bought and this callback does the painting, so colours stay
  // out of the cell. It captures nothing and can outlive the builder.
  cell.paintAvailable = [](Button& b, bool on) { sheet::PaintBuy(b, on, kit::kBuy); };

  // The mark is centred where the button is, 732 + 70 = 662 + 140 = 802, so it can take the
  // button's place. It starts hidden, as does the sparkle.
  Object& done = At(row, "Done", {732, 22}, {140, 140});
  kit::Picture(done, "Picture", "done");
  done.SetActive(false);
  cell.unlockedImg = done;

  Object& effect = At(row, "Sparkle", {662, 0}, {kButtonSize.x, 40});
  kit::Label(effect, "Text", LocalizeUi("ExpandBought"), {.size = 34, .color = kit::kGold, .outline = 3});
  effect.SetActive(false);
  cell.clickEfx = effect;
  return cell;
}

// Returns the plain object so that it fits the function pointer Page takes; the cell component
// stays on it.
Object& AreaRowTemplate(Object& list) {
  AreaExpandCell& cell = RowFace<AreaExpandCell>(list);
  return cell.object();
}

Object& BusinessRowTemplate(Object& list) {
  OtherExpandCell& cell = RowFace<OtherExpandCell>(list);
  Object& row = cell.object();
  // The diamond boosts of a built business: a badge with the level, its income and the next boost's price.
  Object& badge = At(row, "LevelBadge", {112, 110}, {64, 64});
  Image& disc = badge.Add<Image>();
  disc.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  disc.SetColor(kit::kDiamond);
  disc.raycastTarget = false;
  cell.diamondLevelText = kit::Label(badge, "Level", "1", kit::OnColour(32));
  Object& gem = At(row, "Gem", {10, 10}, {56, 56});
  kit::Picture(gem, "Picture", "diamond");
  cell.diamondLevelUpIcon = gem;
  // This line starts at 138, but RowFace lets the description run from 72 to 168, so the texts
  // above it have to be placed again.
  cell.diamondLevelUpDescText =
      TextAt(row, "Income", {kTextLeft, 138}, {kTextWidth, 40}, Left(30, Color::Hex(0x2E8B3C)));
  // Title, two lines of description and the income share the row's height.
  RectOf(*row.Find("Title")).Place({0, 1}, {kTextLeft + kTextWidth / 2, -8 - 25}, {kTextWidth, 50});
  RectOf(*row.Find("Description")).Place({0, 1}, {kTextLeft + kTextWidth / 2, -60 - 38}, {kTextWidth, 76});

  // Same place and size as the buy slot, so the two buttons would cover each other. The boost
  // button starts hidden; the slot itself stays active, so showing the button is enough.
  Object& slot = At(row, "DiamondSlot", {662, 22}, kButtonSize);
  Button& boost = kit::KitButton(slot, "DiamondButton", kButtonSize, {.face = kit::kDiamond});
  RectOf(boost.object()).Stretch();
  cell.diamondAmountText = sheet::PriceFace(boost, LocalizeUi("ExpandBoost"), "diamond");
  cell.diamondLevelUpBtn = boost;
  boost.object().SetActive(false);
  return row;
}

// A page: its introduction and a list of rows that scrolls inside a masked window.
ExpandUpgrade& Page(Object& body, std::string name, Object& (*rowTemplate)(Object&),
                    std::vector<ExpandCellData> rows) {
  Object& page = AddUiChild(body, std::move(name));
  // The tabs and the introduction are siblings of the page in the body, so the page has to leave
  // 130 + 92 = 222 free for them.
  RectOf(page).Stretch({0, 0}, {0, kTabs + kIntro});
  Object& viewport = AddUiChild(page, "Viewport");
  RectOf(viewport).Stretch();
  // The Mask needs this image for its shape; with showMaskGraphic off, the white itself is not
  // drawn.
  Image& window = viewport.Add<Image>();
  window.SetColor(kit::kWhite);
  viewport.Add<Mask>().showMaskGraphic = false;
  Object& content = AddUiChild(viewport, "Content");
  RectTransform& contentRect = RectOf(content);
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.SetPivot({0.5f, 1});
  // The height is fixed here from the number of rows. Both pages have five, against the 3.6 the
  // sheet is sized for, so the list has something to scroll.
  contentRect.SetSizeDelta({0, rows.size() * ExpandUpgrade::kCellViewSize});
  auto& scroller = viewport.Add<ScrollRect>();
  scroller.content = contentRect;
  scroller.viewport = RectOf(viewport);
  scroller.movementType = ScrollRect::Movement::Clamped;

  // The template is built inside the content, then stretched to its full width and switched off,
  // so it does not show up as an extra row. Rows made from it have to be switched on.
  Object& cellTemplate = rowTemplate(content);
  RectTransform& cellRect = RectOf(cellTemplate);
  cellRect.SetAnchors({0, 1}, {1, 1});
  cellRect.SetSizeDelta({0, kRowHeight});
  cellTemplate.SetActive(false);

  auto& list = page.Add<ExpandUpgrade>();
  list.cellPrefab = cellTemplate;
  list.content = content;
  // The move must stay after the content's height is worked out, since rows is no longer to be
  // relied on once moved from.
  list.cellData = std::move(rows);
  return list;
}

std::vector<ExpandCellData> AreaRows() {
  std::vector<ExpandCellData> rows;
  // There is no row for area 1, so the five rows run from area 2 to area 6 and the first row's
  // keys end in 2.
  for (int area = 2; area <= 6; ++area) {
    rows.push_back({.upgradeName = fmt::format("UnlockMoneyRequiredArea{}", area),
                    .titleKey = fmt::format("ExpandArea{}", area),
                    .descriptionKey = fmt::format("ExpandArea{}Desc", area),
                    .icon = kit::Icon("showroom"),
                    .lockTitleColor = kLockedTitle,
                    .lockDesckey = "ExpandLocked"});
  }
  return rows;
}

std::vector<ExpandCellData> BusinessRows() {
  std::vector<ExpandCellData> rows;
  // The names are built from the store number, so store 1 gives "BuildStore1", "Business1" and
  // "Business1Desc"; renaming a key means changing its pattern here.
  for (int store = 1; store <= 5; ++store) {
    rows.push_back({.upgradeName = fmt::format("BuildStore{}", store),
                    .titleKey = fmt::format("Business{}", store),
                    .descriptionKey = fmt::format("Business{}Desc", store),
                    .icon = kit::Icon(kBusinessIcons[store - 1]),
                    .lockTitleColor = kLockedTitle,
                    .lockDesckey = "ExpandLocked"});
  }
  return rows;
}

// Each area row's icon wears its area's colour.
void TintAreaIcons(ExpandUpgrade& list) {
  // The area rows share one glyph, so the tint is what tells them apart. The callback has to be
  // set before the cells are made, and a cell without an icon is passed over.
  list.onCellMade = [](ExpandCell& cell, const ExpandCellData& data) {
    // With index 0 for area 2 the row gets entry 1, blue, and index 4 for area 6 gets entry 5,
    // yellow. Entry 0, orange, falls to area 1, which has no row.
    if (Image* icon = cell.iconImg.TryGet()) icon->SetColor(kAreaAccents[(data.index + 1) % 6]);
  };
}

Object& BuildExpandPanel(Builder& b) {
  const float height = 128 + 72 + kTabs + kIntro + kVisibleRows * ExpandUpgrade::kCellViewSize;
  auto parts = sheet::UpgradeSheet(b, "ExpandPanel", LocalizeUi("ExpandTabAreas"), height, kExpandBand);
  auto& panel = parts.root.Add<ExpandPanel>();
  panel.backBtn = parts.close;
  // The sheet opens with the title of the areas tab, and the panel holds the label so that it can
  // change it. The path must exist in the sheet's window, as neither step is checked.
  panel.titleText = *parts.window.Find("Title/Text")->Get<Text>();
  // Two tabs of 476 with a gap of 16 make 968, the width of the introductions. The last argument,
  // 0 or 1, is the same number as in tab0, upgrade0 and their partners.
  ManagmentSwitchButton& areas =
      sheet::PageTab(parts.body, "AreaTab", {0, 0}, {476, 112}, "expand", "ExpandTabAreas", 0);
  ManagmentSwitchButton& shops =
      sheet::PageTab(parts.body, "BusinessTab", {492, 0}, {476, 112}, "coffee", "ExpandTabBusiness", 1);
  panel.tab0 = areas;
  panel.tab1 = shops;
  // The tabs are found again by the names passed to PageTab above, so a renamed tab has to be
  // renamed here as well.
  panel.tab0RedPoint = kit::Badge(*parts.body.Find("AreaTab"), "RedPoint");
  panel.tab1RedPoint = kit::Badge(*parts.body.Find("BusinessTab"), "RedPoint");

  for (int page = 0; page < 2; ++page) {
    // Both introductions get the same place under the tabs. The panel keeps the text, to fill it,
    // and the text's parent, so that the whole block can be switched with its page.
    Text& intro =
        TextAt(parts.body, page == 0 ? "Introduce0" : "Introduce1", {0, kTabs}, {968, kIntro - 12}, Left(32));
    intro.SetWrap(true);
    (page == 0 ? panel.introduceText : panel.introduce1Text) = intro;
    (page == 0 ? panel.introduce0 : panel.introduce1) = intro.object().parent();
  }
  panel.introduceKey = "ExpandIntroAreas";
  panel.introduce1Key = "ExpandIntroBusiness";
  ExpandUpgrade& areaList = Page(parts.body, "Upgrade0", AreaRowTemplate, AreaRows());
  // Just the area list is tinted; the businesses have glyphs of their own.
  TintAreaIcons(areaList);
  ExpandUpgrade& businessList = Page(parts.body, "Upgrade1", BusinessRowTemplate, BusinessRows());
  // The list component sits on the page's root, so this object takes in the viewport and its rows,
  // and switching it switches the whole page.
  panel.upgrade0 = areaList.object();
  panel.upgrade1 = businessList.object();
  return parts.root;
}

}  // namespace

TARNBURY_TEMPLATE("ExpandPanel", BuildExpandPanel);

}  // namespace tarnbury
