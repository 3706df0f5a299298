// The sheets of the hire building, the advert tablet and the management pages: a row per pacing skill, with
// its icon, level, progress, price and the red arrow over the lot's slowest rates.
#include "areas/hire_panels.h"
#include "areas/management_panel.h"
#include "areas/management_rows.h"
#include "areas/zor_upgrade_skill_button.h"
#include "content/kit/kit.h"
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

// Builds the hire sheet, the advert sheet and the two-page management sheet out of the same set of
// rows. RowFace makes the part common to all rows and fills the cell's references; RateRow,
// CostRow and BuyerRow add what differs and end by attaching the purchase to the upgrade button.
// Each sheet's height is added up from its bands and rows, so the row constants drive both the
// positions and the window size. Vertical offsets are passed as positive distances from the top
// and negated where they are applied.
constexpr float kRowHeight = 236;
constexpr float kRowGap = 16;
constexpr Vec2 kButtonSize{290, 150};
const Color kHireBand = Color::Hex(0x27AE60);
const Color kAdvertBand = Color::Hex(0xEB5757);

kit::LabelStyle Left(float size) { return {.size = size, .alignment = Alignment::MiddleLeft}; }

// What tells one row from another. `name` becomes the row object's name, the keys are stored in
// the cell for its texts, and `rate` is the figure the row stands for, or None where it has none.
// The strings are held as plain pointers, so pass literals or others that outlive the build.
struct RowLook {
  const char* name;
  const char* icon;
  const char* titleKey;
  const char* descriptionKey;
  DataState rate;
};

// The common face of a row; the caller adds what its kind shows beneath the title.
template <class Cell>
Cell& RowFace(Object& list, float top, const RowLook& look) {
  Object& row = kit::Row(list, look.name, kRowHeight);
  RectOf(row).SetAnchoredPosition({0, -top});
  Cell& cell = row.Add<Cell>();
  Object& iconBox = At(row, "Icon", {24, 38}, {150, 150});
  cell.iconImg = kit::Picture(iconBox, "Picture", look.icon);
  // The box spans x 138 to 206 and y 14 to 82, so it overlaps the icon's upper right corner. It is
  // added after the icon so that it draws on top, and it starts hidden.
  Object& arrowBox = At(row, "Arrow", {138, 14}, {68, 68});
  Image& arrow = kit::Picture(arrowBox, "Picture", "arrow_slow");
  arrow.object().SetActive(false);
  cell.arrowImg = arrow;

  cell.levelText = sheet::LevelBadge(row);

  cell.titleText = TextAt(row, "Title", {204, 22}, {436, 58}, Left(44));
  Text& description = TextAt(row, "Description", {204, 82}, {436, 76}, Left(30));
  description.SetWrap(true);
  cell.descriptionText = description;
  cell.titleKey = look.titleKey;
  cell.descriptionKey = look.descriptionKey;
  cell.upgardeBtnKey = "Upgrade";
  cell.dataState = look.rate;

  // Price, word and button come back together and go to the cell. Purchase reads upgradeBtn later,
  // so this must already have run.
  const sheet::BuySlot slot = sheet::UpgradeSlot(row, kButtonSize, LocalizeUi("Upgrade"));
  cell.upgradeCostText = slot.price;
  cell.upgradeBtnText = slot.word;
  cell.upgradeBtn = slot.button;
  // The default painting, with one colour for the upgrade button. BuyerRow replaces it because its
  // row has a second button.
  cell.paintAvailable = [](Button& b, bool on) { sheet::PaintBuy(b, on, kit::kBuy); };

  cell.finishedImg = sheet::FinishedMark(row);
  cell.clickEfx = sheet::PlusOne(row, kButtonSize.x);
  return cell;
}

// Progress of the level towards its maximum, and the percentage it has gained.
void ProgressLine(ManagmentRecyclerCell& cell, Object& row) {
  // The 300 wide bar, a gap of 12 and the 124 wide text add up to the holder's 436, the same width
  // as the title and description.
  Object& holder = At(row, "Progress", {204, 164}, {436, 52});
  Image& fill = kit::Bar(holder, "Bar", {300, 34}, kit::kDiamond);
  // kit::Bar returns the fill, so the whole bar is found by name. It is anchored at the holder's
  // left edge and placed by its centre, hence the x of 150, half its width.
  RectOf(*holder.Find("Bar")).Place({0, 0.5f}, {150, 0}, {300, 34});
  cell.progressImg = fill;
  cell.progressText = TextAt(holder, "Gain", {312, 0}, {124, 52}, Left(32));
  // Keeping the holder lets the cell hide the bar and its text as one.
  cell.progressObj = holder;
}

// The press-and-hold purchase of one level of the row's skill.
void Purchase(ManagmentRecyclerCell& cell) {
  // Without an upgrade button the row is left with no purchase and nothing reports it, so call
  // this after RowFace.
  Button* button = cell.upgradeBtn.TryGet();
  if (!button) return;
  auto& purchase = button->object().Add<ZorUpgradeSkillButton>();
  // Read once, while the row is built: the cell type must have its upgradeName from construction,
  // as a name given later would not reach the button.
  purchase.skillName = cell.upgradeName;
}

template <class Rate>
Rate& RateRow(Object& list, float top, const RowLook& look) {
  // Rate must derive from ManagmentRecyclerCell, since both helpers below take that type. RowFace
  // comes first because it creates the cell and its button.
  Rate& cell = RowFace<Rate>(list, top, look);
  ProgressLine(cell, cell.object());
  Purchase(cell);
  return cell;
}

ManagmentCostControl& CostRow(Object& list, float top) {
  auto& cell = RowFace<ManagmentCostControl>(
      list, top,
      {"CostControl", "cost_control", "ManagementUpgrade2Title", "ManagementUpgrade2Desc", DataState::None});
  // The discount text takes the exact place where other rows have their progress line, so this row
  // gets no ProgressLine and its progress references stay unset.
  cell.curCostText = TextAt(cell.object(), "Discount", {204, 164}, {436, 52},
                            {.size = 34, .color = kit::kBuy, .alignment = Alignment::MiddleLeft});
  Purchase(cell);
  return cell;
}

ManagmentUpgradeRecycler& BuyerRow(Object& list, float top) {
  auto& cell = RowFace<ManagmentUpgradeRecycler>(
      list, top,
      {"Buyer", "buyer", "ManagementUpgrade3Title", "ManagementUpgrade3Desc", DataState::BuyCarSpeed});
  // A second pair of keys for the time before the buyer is hired; the usual title and description
  // keys were set by RowFace.
  cell.unpurchasedTitleKey = "ManagementUpgrade3HireTitle";
  cell.unpurchasedDescriptionKey = "ManagementUpgrade3HireDesc";
  // Depends on sheet::LevelBadge naming its object "LevelBadge"; the result is dereferenced
  // without a check.
  cell.levelObj = *cell.object().Find("LevelBadge");
  ProgressLine(cell, cell.object());
  Object& hireBox = At(cell.object(), "HireSlot", {654, 42}, kButtonSize);
  Button& hire = kit::KitButton(hireBox, "HireButton", kButtonSize, {.face = kit::kHaggle});
  RectOf(hire.object()).Stretch();
  Text* word = nullptr;
  // PriceFace returns the price text and hands back the word's text through the pointer, which is
  // why `word` can be dereferenced on the next line.
  cell.hireBtnCostText = sheet::PriceFace(hire, LocalizeUi("HireButton"), "coin", &word);
  cell.hireBtnTitleText = *word;
  cell.hireBtn = hire;
  // Assigned after RowFace so that it wins over the default. The colour is chosen by object name:
  // "HireButton" gets kHaggle, all else kBuy, so renaming the button above would change its
  // colour. The function captures nothing and so holds no reference to the row.
  cell.paintAvailable = [](Button& b, bool on) {
    sheet::PaintBuy(b, on, b.object().name() == "HireButton" ? kit::kHaggle : kit::kBuy);
  };
  // Only the upgrade button gets the hold-to-buy component; the hire button is left to the cell
  // through hireBtn.
  Purchase(cell);
  return cell;
}

// Shared by the advert sheet and the first management page, as is the next one, so an edit shows
// in both places.
constexpr RowLook kCarCome{"CarCome", "car_come", "ManagementUpgrade0Title", "ManagementUpgrade0Desc",
                           DataState::CarComeSpeed};
constexpr RowLook kCustomerCome{"CustomerCome", "customer_come", "ManagementUpgrade1Title",
                                "ManagementUpgrade1Desc", DataState::CustomerComeSpeed};

// A list under the body's top band of `top` units.
Object& List(Object& body, std::string name, float top) {
  Object& list = AddUiChild(body, std::move(name));
  // Only the top is inset, so the list reaches down to the body's bottom and its rows count their
  // offsets from the list's own top.
  RectOf(list).Stretch({0, 0}, {0, top});
  return list;
}

// A line of the sheet: an icon, a title and a value at the right.
std::pair<Text&, Text&> InfoLine(Object& parent, std::string name, float top, std::string_view icon) {
  Object& line = kit::Row(parent, std::move(name), 84);
  RectOf(line).SetAnchoredPosition({0, -top});
  Object& iconBox = At(line, "Icon", {20, 10}, {64, 64});
  kit::Picture(iconBox, "Picture", icon);
  // The title covers x 100 to 660 and the value 660 to 948, so they meet without overlapping. The
  // returned pair holds references to texts that belong to the line.
  Text& title = TextAt(line, "Title", {100, 10}, {560, 64}, Left(36));
  Text& value = TextAt(line, "Value", {660, 10}, {288, 64},
                       {.size = 40, .color = kit::kBuy, .alignment = Alignment::MiddleRight});
  return {title, value};
}

Object& BoostCells(Object& body, float top) {
  Object& cells = List(body, "BoostCells", top);
  // Hidden until something switches it on; whatever is included inside stays out of sight with it.
  cells.SetActive(false);
  return cells;
}

Object& BuildAcquisitionPanel(Builder& b) {
  constexpr float kIntro = 96;
  constexpr float kInfo = 84 + kRowGap;
  // Two management rows and, past the last tutorial, the two boost rows.
  const float height = 128 + 72 + kIntro + kInfo + 4 * (kRowHeight + kRowGap);
  auto parts = sheet::UpgradeSheet(b, "AcquisitionPanel", LocalizeUi("AcquisitionTitle"), height, kHireBand);
  auto& panel = parts.root.Add<AcquisitionPanel>();
  panel.backBtn = parts.close;
  panel.titleKey = "AcquisitionTitle";
  // The path must match the window that UpgradeSheet builds, because neither the object nor its
  // text is checked for null.
  panel.titleText = *parts.window.Find("Title/Text")->Get<Text>();
  Text& intro = TextAt(parts.body, "Introduce", {0, 0}, {968, kIntro - 12}, Left(32));
  intro.SetWrap(true);
  panel.introduceText = intro;
  panel.introduceKey = "AcquisitionIntro";
  auto [infoTitle, infoValue] = InfoLine(parts.body, "Info", kIntro, "bought");
  panel.infoTitleText = infoTitle;
  panel.infoTitleKey = "AcquisitionInfo";
  panel.infoValueText = infoValue;
  panel.infoValueObserverKey = "RecycleTime";
  Object& list = List(parts.body, "Rows", kIntro + kInfo);
  BuyerRow(list, 0);
  CostRow(list, kRowHeight + kRowGap);
  // Starts at 96 + 100 + 504 = 700 in a body of 1204, which leaves 504, just what two boost rows
  // of the same height and gap take.
  panel.boostCells = BoostCells(parts.body, kIntro + kInfo + 2 * (kRowHeight + kRowGap));
  // The boost rows are looked up by name while the sheet is built. If no such template is
  // registered, the sheet still works and the holder stays empty.
  if (FindTemplateFunction("HireBoostCells")) b.Include("HireBoostCells", *panel.boostCells);
  return parts.root;
}

Object& BuildAdvertisingPanel(Builder& b) {
  constexpr float kIntro = 96;
  // 200 + 96 + 504 = 800. Only two rows are counted, so another would need a further 252.
  const float height = 128 + 72 + kIntro + 2 * (kRowHeight + kRowGap);
  auto parts =
      sheet::UpgradeSheet(b, "AdvertisingPanel", LocalizeUi("AdvertisingTitle"), height, kAdvertBand);
  auto& panel = parts.root.Add<AdvertisingPanel>();
  panel.backBtn = parts.close;
  panel.titleKey = "AdvertisingTitle";
  panel.titleText = *parts.window.Find("Title/Text")->Get<Text>();
  Text& intro =
      TextAt(parts.body, "Introduce", {0, 0}, {968, kIntro - 12}, Left(32), LocalizeUi("AdvertisingIntro"));
  intro.SetWrap(true);
  Object& list = List(parts.body, "Rows", kIntro);
  RateRow<ManagmentAdvertising>(list, 0, kCarCome);
  RateRow<ManagmentFame>(list, kRowHeight + kRowGap, kCustomerCome);
  panel.boostCells = BoostCells(parts.body, kIntro + 2 * (kRowHeight + kRowGap));
  return parts.root;
}

Object& BuildManagmentPanel(Builder& b) {
  constexpr float kTabs = 130;
  constexpr float kIntro = 96 + 2 * (84 + 8);
  const float height = 128 + 72 + kTabs + kIntro + 2 * (kRowHeight + kRowGap);
  auto parts = sheet::UpgradeSheet(b, "ManagmentPanel", LocalizeUi("ManageTitle"), height, kit::kDiamond);
  auto& panel = parts.root.Add<ManagmentPanel>();
  panel.backBtn = parts.close;
  panel.titleKey = "ManageTitle";
  panel.titleText = *parts.window.Find("Title/Text")->Get<Text>();
  // Two tabs of 476 with 16 between them fill the width of 968. The last argument is the page
  // number, 0 here and 1 for buying.
  ManagmentSwitchButton& arrivals =
      sheet::PageTab(parts.body, "RecycleTab", {0, 0}, {476, 112}, "car_come", "ManageTabArrivals", 0);
  ManagmentSwitchButton& buying =
      sheet::PageTab(parts.body, "ExpandTab", {492, 0}, {476, 112}, "buyer", "ManageTabBuying", 1);
  panel.recycleBtn = arrivals;
  panel.expandBtn = buying;
  // The tabs are fetched again by the names given to PageTab above, so the strings have to change
  // together.
  Object& buyingTab = *parts.body.Find("ExpandTab");
  panel.expandImage = kit::Badge(buyingTab, "RedPoint");
  panel.recyclerImage = kit::Badge(*parts.body.Find("RecycleTab"), "RedPoint");

  // Page 0: arrivals of cars and customers.
  Object& intro0 = List(parts.body, "RecycleIntroduce", kTabs);
  auto& arrivalsIntro = intro0.Add<ManagmentRecycleIntroduce>();
  Text& text0 = TextAt(intro0, "Introduce", {0, 0}, {968, 88}, Left(32));
  text0.SetWrap(true);
  arrivalsIntro.introduceText = text0;
  arrivalsIntro.introduceKey = "ManageArrivalsIntro";
  auto [carsTitle, carsValue] = InfoLine(intro0, "Info0", 96, "car_come");
  auto [peopleTitle, peopleValue] = InfoLine(intro0, "Info1", 96 + 92, "customer_come");
  arrivalsIntro.info0Title = carsTitle;
  arrivalsIntro.info0Value = carsValue;
  arrivalsIntro.info0TitleKey = "ManageInfoCars";
  arrivalsIntro.info1Title = peopleTitle;
  arrivalsIntro.info1Value = peopleValue;
  arrivalsIntro.info1TitleKey = "ManageInfoCustomers";
  Object& rows0 = List(parts.body, "RecycleUpgrade", kTabs + kIntro);
  RateRow<ManagmentAdvertising>(rows0, 0, kCarCome);
  RateRow<ManagmentFame>(rows0, kRowHeight + kRowGap, kCustomerCome);

  // Page 1: the hired buyer and the discount.
  Object& intro1 = List(parts.body, "ExpandIntroduce", kTabs);
  auto& buyingIntro = intro1.Add<ManagmentExpandIntroduce>();
  Text& text1 = TextAt(intro1, "Introduce", {0, 0}, {968, kIntro - 16}, Left(34));
  text1.SetWrap(true);
  buyingIntro.introduceText = text1;
  buyingIntro.introduceKey = "ManageBuyingIntro";
  Object& rows1 = List(parts.body, "ExpandUpgrade", kTabs + kIntro);
  BuyerRow(rows1, 0);
  CostRow(rows1, kRowHeight + kRowGap);

  // Both pages leave here active and cover the same area, so the panel has to show one pair,
  // introduction and rows, and hide the other.
  panel.recycleIntroduce = intro0;
  panel.recycleUpgrade = rows0;
  panel.expandIntroduce = intro1;
  panel.expandUpgrade = rows1;
  return parts.root;
}

}  // namespace

TARNBURY_TEMPLATE("AcquisitionPanel", BuildAcquisitionPanel);
TARNBURY_TEMPLATE("AdvertisingPanel", BuildAdvertisingPanel);
// The main page's manage button asks for its panel by this same string, so the spelling must stay
// equal in both places.
TARNBURY_TEMPLATE("ManagmentPanel", BuildManagmentPanel);

}  // namespace tarnbury
