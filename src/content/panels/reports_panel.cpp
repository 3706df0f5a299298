// The reports dialog: the loop's five flows, each on red, yellow or blue by how well it keeps up, and a row
// per open area with its level, income and serving rate, the best area crowned and the worst a snail.
#include "areas/reports_panel.h"

#include <fmt/format.h>

#include "content/kit/kit.h"
#include "content/kit/palette.h"
#include "content/panels/upgrade_sheet.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

using sheet::At;
using sheet::TextAt;

// Lays out two stacked lists and hands ReportsPanel a row template for each, along with the
// parallel tables of names, icons, formats and tints that the rows draw on. Strip makes the rows
// and Stack spaces them, while the locked areas are placed by hand behind the second list at the
// same pitch. That match is what lets an open row cover its slot exactly, so row height, gap and
// list origin must stay the same for both. The locked slots are built first because later children
// draw on top.
constexpr Vec2 kSize{1000, 1640};
constexpr float kBodyWidth = kSize.x - 72;
constexpr float kHeader = 64;
constexpr float kRateHeight = 104;
constexpr float kAreaHeight = 112;
constexpr float kGap = 10;
const Color kRed = Color::Hex(0xF8C9C9);
const Color kYellow = Color::Hex(0xFBE7A6);
const Color kBlue = Color::Hex(0xC9E3FA);
const Color kAreaBack = Color::Hex(0xFFFDF6);
// Nearly clear, at 7 percent, so a locked slot reads as a faint print on the card.
const Color kLockedBack = Color{0.18f, 0.19f, 0.26f, 0.07f};
const Color kLockedInk = Color::Hex(0x9A9EB0);

// One accent for each area, looked up by area number less one. The table must hold at least
// totalAreaCount colours.
constexpr Color kAreaAccents[] = {palette::kOrange, palette::kBlue, palette::kGreen,
                                  palette::kPurple, palette::kRed,  palette::kYellow};

kit::LabelStyle Left(float size, Color color = kit::kInk) {
  return {.size = size, .color = color, .alignment = Alignment::MiddleLeft};
}

// A row as wide as its list with its pivot on the top edge. The height is fixed here, and the
// layout group from Stack sees to position and width.
Object& Strip(Object& parent, std::string name, float height) {
  Object& strip = AddUiChild(parent, std::move(name));
  RectTransform& rect = RectOf(strip);
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, height});
  return strip;
}

// Must be added before the row's other children, since it is a child itself and would otherwise
// cover them. The image is returned for callers that recolour it, as the flow rows do.
Image& RoundedBack(Object& parent, Color colour) {
  Object& back = AddUiChild(parent, "Back");
  RectOf(back).Stretch();
  Image& image = back.Add<Image>();
  image.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  image.SetType(Image::Type::Sliced);
  image.SetColor(colour);
  image.raycastTarget = false;
  return image;
}

// Builds the model for a flow row. The name runs from 112 to 512 and the value from 520 to 912 of
// the 928 width, so long texts on either side do not meet.
ReportsPanelRateLabel& RateTemplate(Object& list) {
  Object& row = Strip(list, "RateLabel", kRateHeight);
  auto& label = row.Add<ReportsPanelRateLabel>();
  label.background = RoundedBack(row, kBlue);
  Object& iconBox = At(row, "Icon", {16, 12}, {80, 80});
  Image& icon = iconBox.Add<Image>();
  icon.SetPreserveAspect(true);
  icon.raycastTarget = false;
  label.iconImage = icon;
  label.nameText = TextAt(row, "Name", {112, 12}, {400, 80}, Left(36));
  label.valueText = TextAt(row, "Value", {520, 12}, {392, 80},
                           {.size = 36, .color = kit::kInk, .alignment = Alignment::MiddleRight});
  return label;
}

ReportPanelAreaLabel& AreaTemplate(Object& list) {
  Object& row = Strip(list, "AreaLabel", kAreaHeight);
  auto& label = row.Add<ReportPanelAreaLabel>();
  // Opaque, so that the locked area waiting in its slot does not show through.
  RoundedBack(row, kAreaBack);
  Object& iconBox = At(row, "Icon", {12, 10}, {92, 92});
  Image& icon = iconBox.Add<Image>();
  icon.SetSprite(kit::Icon("showroom"));
  icon.SetPreserveAspect(true);
  icon.raycastTarget = false;
  label.areaIcon = icon;
  // Overlaps the icon's lower right corner, and so has to be added after it.
  Object& badge = At(row, "LevelBadge", {60, 64}, {84, 44});
  RoundedBack(badge, kit::kInk);
  label.areaLevelText = kit::Label(badge, "Level", "0", kit::OnColour(30));
  label.areaTitleText = TextAt(row, "Title", {160, 8}, {300, 56}, Left(38));
  label.serveCustomerSpeedText = TextAt(row, "Serve", {160, 60}, {300, 46}, Left(30, Color::Hex(0x59616F)));
  // The label keeps a localisation key beside each text, so the wording of a rate can change with
  // the language without touching the layout.
  label.serveCustomerSpeedTextFormaterKey = "ReportAreaServe";
  label.earnSpeedText =
      TextAt(row, "Earn", {470, 20}, {330, 72},
             {.size = 40, .color = Color::Hex(0x2E8B3C), .alignment = Alignment::MiddleRight});
  label.earnSpeedTextFormaterKey = "ReportAreaEarn";
  Object& best = At(row, "Best", {816, 14}, {84, 84});
  kit::Picture(best, "Picture", "best");
  best.SetActive(false);
  label.best = best;
  // Takes the same place as the crown. Both start hidden, and showing both on one row would stack
  // them.
  Object& worst = At(row, "Worst", {816, 14}, {84, 84});
  kit::Picture(worst, "Picture", "worst");
  worst.SetActive(false);
  label.worst = worst;
  return label;
}

// The areas still to open, one in each slot of the list: an open area's row covers its slot, so that the
// list reads as the whole lot to come rather than ending in an empty card.
void LockedSlots(Object& body, Vec2 at) {
  Object& slots = At(body, "Locked", at, {kBodyWidth, ReportsPanel::totalAreaCount * (kAreaHeight + kGap)});
  for (int area = 1; area <= ReportsPanel::totalAreaCount; ++area) {
    // Repeats the list's pitch of 112 + 10: area 3 starts at 244, just where the layout group puts
    // the third row.
    Object& slot = At(slots, fmt::format("Area{}", area), {0, float(area - 1) * (kAreaHeight + kGap)},
                      {kBodyWidth, kAreaHeight});
    RoundedBack(slot, kLockedBack);
    Object& lock = At(slot, "Lock", {24, 18}, {76, 76});
    kit::Picture(lock, "Picture", "lock").SetColor(kLockedInk);
    // Starts at x 160 like the title of an open row, so names stay in line as areas open.
    TextAt(slot, "Title", {160, 8}, {600, 96}, Left(38, kLockedInk), LocalizeUi(fmt::format("Area{}", area)));
  }
}

void Stack(Object& list) {
  auto& layout = list.Add<VerticalLayoutGroup>();
  layout.spacing = kGap;
  layout.controlChildWidth = true;
  // Rows keep their own height instead of sharing out the spare room. With only two areas open,
  // stretched rows would no longer line up with the locked slots behind.
  layout.childForceExpandHeight = false;
}

Object& Header(Object& body, std::string name, float top, std::string text) {
  Text& header = TextAt(body, std::move(name), {0, top}, {kBodyWidth, kHeader - 8}, Left(40, kit::kDiamond),
                        std::move(text));
  return header.object();
}

Object& BuildReportsPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, "ReportsPanel", LocalizeUi("ReportsTitle"), kSize, kit::kDiamond);
  auto& panel = root.Add<ReportsPanel>();
  panel.clostButton = close;
  // From worst to best: red, yellow, blue. The order is the meaning, so it must not be rearranged.
  panel.tints = std::array<Color, 3>{kRed, kYellow, kBlue};

  Header(body, "FlowsHeader", 0, LocalizeUi("ReportsFlows"));
  Object& rates = At(body, "Rates", {0, kHeader}, {kBodyWidth, 5 * (kRateHeight + kGap)});
  Stack(rates);
  panel.reportsPanelRateLabelsArea = rates;
  panel.reportsPanelRateLabelPrefab = RateTemplate(rates);
  // The name keys, the icons and the value formats run in parallel, one entry a flow; index 4 is
  // parking in all three, with a format of its own. A sixth flow needs an entry in each, and the
  // two heights that count five rows need changing too.
  panel.rateLabelNameKeys = {"ReportCustomersIn", "ReportCustomersServed", "ReportCarsIn", "ReportCarsBought",
                             "ReportParking"};
  panel.rateLbelIcons = {kit::Icon("customer_come"), kit::Icon("served"), kit::Icon("car_come"),
                         kit::Icon("bought"), kit::Icon("parking")};
  panel.rateLabelValueFormatKeys = {"ReportFlowFormat", "ReportFlowFormat", "ReportFlowFormat",
                                    "ReportFlowFormat", "ReportParkingFormat"};

  // Comes to 64 + 5 * 114 + 12 = 646, so the area rows begin at 710.
  const float areasTop = kHeader + 5 * (kRateHeight + kGap) + 12;
  Header(body, "AreasHeader", areasTop, LocalizeUi("ReportsAreas"));
  // Has to come before the Areas list, which goes on the same spot and must draw over it.
  LockedSlots(body, {0, areasTop + kHeader});
  Object& areas = At(body, "Areas", {0, areasTop + kHeader}, {kBodyWidth, 6 * (kAreaHeight + kGap)});
  Stack(areas);
  panel.reportsPanelAreaLabelsArea = areas;
  panel.reportPanelAreaLabelPrefab = AreaTemplate(areas);
  for (int area = 1; area <= ReportsPanel::totalAreaCount; ++area) {
    panel.areaIcons.push_back(kit::Icon("showroom"));
    // The areas share one showroom picture, and the tint is what sets them apart.
    panel.areaIconTints.push_back(kAreaAccents[area - 1]);
    panel.areaTitleKeys.push_back(fmt::format("Area{}", area));
  }
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("ReportsPanel", BuildReportsPanel);

}  // namespace tarnbury
