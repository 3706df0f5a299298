// The area sheet: the stage's car turning on a stand between the page arrows, the area level and the road
// to the next car, six figures of the area, the four upgrade rows and the renovation row, one page per area.
#include "areas/zone_panel.h"

#include <algorithm>
#include <array>

#include "areas/upgrade_item_label.h"
#include "areas/zor_upgrade_skill_button.h"
#include "content/kit/kit.h"
#include "content/kit/palette.h"
#include "content/kit/ui_kit.h"
#include "content/panels/panel_models.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_model.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/ui_sparks.h"

namespace tarnbury {
namespace {

constexpr float kSheetHeight = 1650;
constexpr float kBodyWidth = 968;
constexpr float kHeroHeight = 340;
constexpr float kProgressTop = 352;
constexpr float kFiguresTop = 420;
constexpr float kFigureHeight = 60;
constexpr float kFigureGap = 10;
constexpr float kRowsTop = 636;
constexpr float kRowHeight = 136;
constexpr float kRowGap = 10;
constexpr Vec2 kRowButton{300, 116};
// The width left to a row's texts beside its icon and button.
constexpr float kRowTextWidth = kBodyWidth - kRowButton.x - 160;
constexpr float kArrowSize = 124;
const Color kShowcase = Color::Hex(0xE8F4FB);
const Color kMuted = Color::Hex(0x6B7085);
const Color kAvailable = Color::Hex(0x2E8B3C);
const Color kUnavailable = Color::Hex(0xC0392B);

constexpr std::array<Color, 6> kAccents{palette::kOrange, palette::kBlue, palette::kGreen,
                                        palette::kPurple, palette::kRed,  palette::kYellow};

struct UpgradeRowLook {
  const char* skill;
  const char* titleKey;
  const char* icon;
};
constexpr std::array<UpgradeRowLook, 4> kRows{
    {{"StaffValue", "ZoneUpgrade1Title", "upgrade_value"},
     {"StaffSpeed", "ZoneUpgrade2Title", "upgrade_speed"},
     {"StaffCount", "ZoneUpgrade3Title", "upgrade_staff"},
     {"ParkingSpacePrice", "ZoneUpgrade4Title", "upgrade_parking"}}};

struct FigureLook {
  const char* nameKey;
  const char* icon;
  const char* skill;
  // The text key of the value's format.
  const char* formatKey;
};
// Line 2 is the price range of the area's cars.
constexpr std::array<FigureLook, 4> kFigures{
    {{"ZoneInfoValue", "upgrade_value", "StaffValue", "ZoneFigureValue"},
     {"ZoneInfoSpeed", "upgrade_speed", "StaffSpeed", "ZoneFigureSpeed"},
     {"ZoneInfoPrices", "coin", "Type", "ZoneFigurePrices"},
     {"ZoneInfoSpaces", "upgrade_parking", "ParkingSpacePrice", "ZoneFigureSpaces"}}};

// A child of `parent` placed by its top-left corner at (x, y) below the parent's top-left.
Object& At(Object& parent, std::string name, float x, float y, Vec2 size) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectTransform& rect = RectOf(slot);
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  rect.SetAnchoredPosition({x, -y});
  rect.SetSizeDelta(size);
  return slot;
}

Text& TextAt(Object& parent, std::string name, float x, float y, Vec2 size, kit::LabelStyle style,
             std::string text = {}) {
  return kit::Label(At(parent, std::move(name), x, y, size), "Text", std::move(text), style);
}

Image& IconAt(Object& parent, std::string name, float x, float y, float size, std::string_view icon) {
  return kit::Picture(At(parent, std::move(name), x, y, Vec2{size}), "Icon", icon);
}

Image* ImageOf(Button& button, std::string_view child) {
  Object* found = button.object().Find(child);
  return found ? found->Get<Image>() : nullptr;
}

// A figure of the area: an icon, what it is and its value, on a pale pill.
Object& Figure(Object& parent, std::string name, float x, float y, float width, std::string_view icon) {
  Object& pill = At(parent, std::move(name), x, y, {width, kFigureHeight});
  Image& back = pill.Add<Image>();
  back.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  back.SetType(Image::Type::Sliced);
  back.SetColor(Color{1, 1, 1, 0.8f});
  back.raycastTarget = false;
  IconAt(pill, "Icon", 8, 6, kFigureHeight - 12, icon);
  return pill;
}

struct RowParts {
  Object& row;
  Button& button;
  Text& price;
  Text& label;
};

// The common look of a row: icon, title, level, description, and a button with its label and price.
RowParts RowFrame(Object& body, std::string name, float top, std::string_view icon, Color face) {
  Object& row = At(body, std::move(name), 0, top, {kBodyWidth, kRowHeight});
  Image& back = row.Add<Image>();
  back.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  back.SetType(Image::Type::Sliced);
  back.SetColor(kit::kWhite);
  back.raycastTarget = false;
  IconAt(row, "Icon", 14, 14, kRowHeight - 28, icon);
  Button& button = kit::KitButton(
      At(row, "Buy", kBodyWidth - kRowButton.x - 14, (kRowHeight - kRowButton.y) / 2, kRowButton), "Button",
      kRowButton, {.face = face, .lip = 10});
  Object& face_ = kit::FaceOf(button);
  Text& label = kit::Label(face_, "Label", "", kit::OnColour(30));
  RectOf(label.object()).Stretch({12, 54}, {12, 6});
  Image& coin = kit::Picture(face_, "Coin", "coin");
  RectOf(coin.object()).Place({0, 0}, {40, 32}, Vec2{48});
  Text& price = kit::Label(face_, "Price", "", kit::OnColour(38));
  RectOf(price.object()).Stretch({68, 6}, {14, 52});
  return {row, button, price, label};
}

// The parts both kinds of row show: the title, level and description, and the button with its price and
// label, in `face` while the row can be bought.
void WireRow(AreaRowLabel& label, const RowParts& parts, Color face) {
  Object& row = parts.row;
  label.title = TextAt(row, "Title", 136, 12, {kRowTextWidth - 120, 56},
                       {.size = 40, .alignment = Alignment::MiddleLeft});
  // The level stands alone on a pale pill, as the area's own level stands on its badge.
  Object& level = At(row, "Level", 136 + kRowTextWidth - 100, 14, {100, 50});
  Image& pill = level.Add<Image>();
  pill.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  pill.SetType(Image::Type::Sliced);
  pill.SetColor(kShowcase);
  pill.raycastTarget = false;
  label.levelText = kit::Label(level, "Text", "", {.size = 34, .color = kMuted});
  label.description = TextAt(row, "Description", 136, 70, {kRowTextWidth, 54},
                             {.size = 30, .color = kMuted, .alignment = Alignment::MiddleLeft});
  label.upgradeButton = parts.button;
  label.upgradePrice = parts.price;
  label.btnText = parts.label;
  label.upgradeButtonImage = *ImageOf(parts.button, "Face");
  label.upgradeButtonLip = *ImageOf(parts.button, "Lip");
  label.upgradeButtonNormalSprite = face;
  label.upgradeButtonGraySprite = kit::kUnaffordable;
}

// The mark that stands in the button's place once the last level is bought.
void MaxLevelMark(AreaRowLabel& label, Object& row) {
  Object& max =
      At(row, "MaxLevel", kBodyWidth - kRowButton.x - 14, (kRowHeight - kRowButton.y) / 2, kRowButton);
  IconAt(max, "Star", 10, 8, kRowButton.y - 16, "max_star");
  kit::Label(At(max, "Label", kRowButton.y, 0, {kRowButton.x - kRowButton.y, kRowButton.y}), "Text",
             LocalizeUi("Max"), {.size = 48, .color = palette::kYellow.Darker(0.3f)});
  max.SetActive(false);
  label.maxLevelIcon = max;
}

// The sparkle over the button as a level is bought.
void TouchSparkle(AreaRowLabel& label, Object& row) {
  Object& sparkle = At(row, "Touch", kBodyWidth - kRowButton.x / 2 - 14, kRowHeight / 2, Vec2{1});
  label.touchPs = kit::TapStars(sparkle);
}

UpgradeItemLabel& UpgradeRow(Object& body, int index, const UpgradeRowLook& look) {
  RowParts parts = RowFrame(body, "UpgradeItemLabel" + std::to_string(index),
                            kRowsTop + index * (kRowHeight + kRowGap), look.icon, kit::kBuy);
  Object& row = parts.row;
  UpgradeItemLabel& label = row.Add<UpgradeItemLabel>();
  WireRow(label, parts, kit::kBuy);
  // The bottleneck arrow rides on the button's corner.
  Object& arrow = At(row, "Arrow", kBodyWidth - 62, 0, Vec2{56});
  kit::Picture(arrow, "Icon", "upgrade_arrow");
  arrow.SetActive(false);
  label.arrowImg = arrow;
  MaxLevelMark(label, row);
  Object& slider = At(row, "Slider", 136, kRowHeight - 20, {kRowTextWidth, 14});
  label.sliderFill = kit::Bar(slider, "Bar", {kRowTextWidth, 14}, kit::kBuy);
  slider.SetActive(false);
  label.slider = slider;
  TouchSparkle(label, row);
  ZorUpgradeSkillButton& buyer = parts.button.object().Add<ZorUpgradeSkillButton>();
  buyer.image = *ImageOf(parts.button, "Face");
  label.zorUpgradeSkillButton = buyer;
  return label;
}

RebuildItemLabel& RenovationRow(Object& body) {
  RowParts parts =
      RowFrame(body, "RebuildItemLabel", kRowsTop + 4 * (kRowHeight + kRowGap), "renovate", kit::kHaggle);
  Object& row = parts.row;
  RebuildItemLabel& label = row.Add<RebuildItemLabel>();
  WireRow(label, parts, kit::kHaggle);
  // A renovation is paid in its own dialog: the button carries its word alone.
  if (Object* coin = kit::FaceOf(parts.button).Find("Coin")) coin->SetActive(false);
  RectOf(parts.label.object()).Stretch({12, 10}, {12, 10});
  parts.label.SetFontSize(40);
  label.avaiableCol = kAvailable;
  label.notAvailableCol = kUnavailable;
  label.locationKey = "ZoneUpgrade5Title";
  label.iconSprite = "renovate";
  MaxLevelMark(label, row);
  TouchSparkle(label, row);
  return label;
}

ZonePanelCenter& Page(Object& body, int area) {
  Object& pageObject = AddUiChild(body, "Center" + std::to_string(area));
  RectOf(pageObject).Stretch();
  ZonePanelCenter& page = pageObject.Add<ZonePanelCenter>();
  const Color accent = kAccents[area - 1];

  // The stand: the stage's car turning on a pale stage tinted with the area's colour.
  Object& hero = At(pageObject, "Hero", 0, 0, {kBodyWidth, kHeroHeight});
  Object& stage = kit::Frame(hero, "Stage", {kBodyWidth, kHeroHeight}, kShowcase);
  Object& disc = At(stage, "Turntable", kBodyWidth / 2 - 260, kHeroHeight - 110, {520, 90});
  Image& discImage = disc.Add<Image>();
  discImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  discImage.SetColor(accent.Darker(-0.0f) * Color{1, 1, 1, 0.45f});
  discImage.raycastTarget = false;
  Object& view = At(stage, "Car", kBodyWidth / 2 - 300, 10, {600, kHeroHeight - 30});
  UiModel& model = view.Add<UiModel>();
  model.raycastTarget = false;
  model.viewAngles = {-26, -35, 0};
  page.carView = model;
  page.carPar = view;

  // The area level on a round badge.
  Object& badge = At(stage, "LevelBadge", 18, 18, Vec2{150});
  Image& badgeDisc = badge.Add<Image>();
  badgeDisc.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  badgeDisc.SetColor(accent);
  badgeDisc.raycastTarget = false;
  kit::Label(At(badge, "Caption", 0, 18, {150, 36}), "Text", LocalizeUi("ZoneLevelCaption"),
             kit::OnColour(28));
  page.levelText = kit::Label(At(badge, "Value", 10, 52, {130, 78}), "Text", "0", kit::OnColour(64));

  // The road to the next stage's car.
  Object& progress = At(pageObject, "Progress", 0, kProgressTop, {kBodyWidth, 56});
  IconAt(progress, "Icon", 0, 0, 56, "new_car");
  Object& barSlot = At(progress, "Bar", 70, 8, {520, 40});
  InfoAreaSliderLine& slider = progress.Add<InfoAreaSliderLine>();
  slider.fill = kit::Bar(barSlot, "Bar", {520, 40}, accent);
  slider.requireLevel = TextAt(progress, "Require", 604, 0, {kBodyWidth - 604, 56},
                               {.size = 32, .color = kit::kInk, .alignment = Alignment::MiddleLeft});
  slider.left = At(barSlot, "Left", 0, 20, Vec2{1});
  slider.right = At(barSlot, "Right", 520, 20, Vec2{1});
  Object& spark = IconAt(barSlot, "Spark", 0, 0, 40, "max_star").object();
  slider.particle = spark;
  page.infoAreaSliderLine = slider;

  // Six figures: the sale bonus and serving rate, then the four lines of the area's tables.
  const float half = (kBodyWidth - kFigureGap) / 2;
  const auto figureLabel = [&](Object& pill, std::string name, float x, float width, Alignment alignment,
                               kit::LabelStyle style) -> Text& {
    style.alignment = alignment;
    return TextAt(pill, std::move(name), x, 0, {width, kFigureHeight}, style);
  };
  Object& bonus = Figure(pageObject, "SaleBonus", 0, kFiguresTop, half, "income");
  figureLabel(bonus, "Name", 64, half - 250, Alignment::MiddleLeft, {.size = 30, .color = kMuted})
      .SetText(LocalizeUi("ZoneSaleBonus"));
  page.totalValueTextNum = figureLabel(bonus, "Value", half - 180, 170, Alignment::MiddleRight, {.size = 36});
  Object& serving = Figure(pageObject, "Serving", half + kFigureGap, kFiguresTop, half, "upgrade_staff");
  figureLabel(serving, "Name", 64, half - 250, Alignment::MiddleLeft, {.size = 30, .color = kMuted})
      .SetText(LocalizeUi("ZoneServing"));
  page.totaServerTextNum =
      figureLabel(serving, "Value", half - 180, 170, Alignment::MiddleRight, {.size = 36});
  for (int i = 0; i < 4; ++i) {
    const FigureLook& look = kFigures[i];
    const float x = (i % 2) * (half + kFigureGap);
    const float y = kFiguresTop + (1 + i / 2) * (kFigureHeight + kFigureGap);
    Object& pill = Figure(pageObject, "InfoAreaTextLine" + std::to_string(i), x, y, half, look.icon);
    InfoAreaTextLine& line = pill.Add<InfoAreaTextLine>();
    line.nameText =
        figureLabel(pill, "Name", 60, half - 316, Alignment::MiddleLeft, {.size = 30, .color = kMuted});
    line.valueText = figureLabel(pill, "Value", half - 254, 244, Alignment::MiddleRight, {.size = 32});
    page.infoAreaTextLines.push_back(line);
    page.infoTextLineNames.emplace_back(look.nameKey);
    page.infoTextValueStrBase.emplace_back(look.skill);
    page.infoTextValueFormater.emplace_back(LocalizeUi(look.formatKey));
  }
  page.infoAreaTextLine = page.infoAreaTextLines.front();
  page.infoArea = pageObject;

  for (int i = 0; i < 4; ++i) {
    UpgradeItemLabel& row = UpgradeRow(pageObject, i, kRows[i]);
    page.upgradeItemLabels.push_back(row);
    page.upgradeItemKeys.emplace_back(kRows[i].skill);
    page.locationKey.emplace_back(kRows[i].titleKey);
    page.upgradeItemShowSlider.push_back(false);
  }
  page.upgradeItemLabel = page.upgradeItemLabels.front();
  page.rebuildItemLabel = RenovationRow(pageObject);
  page.center = pageObject;
  // The rows stack from the top, so that a row put away at its last level leaves no hole above the
  // renovation; the stand and the figures keep their places.
  for (Object* child : pageObject.children()) {
    if (!child->Get<UpgradeItemLabel>() && !child->Get<RebuildItemLabel>())
      child->Add<LayoutElement>().ignoreLayout = true;
  }
  auto& rows = pageObject.Add<VerticalLayoutGroup>();
  rows.padding.top = kRowsTop;
  rows.spacing = kRowGap;
  rows.childForceExpandWidth = false;
  rows.childForceExpandHeight = false;

  // The album of the area's cars, from the stand's corner.
  Button& album =
      kit::IconButton(At(stage, "Album", kBodyWidth - 150, 18, Vec2{kit::kMinTarget}), "Button",
                      kit::kMinTarget, "collection", {.face = kit::kDiamond, .shape = kit::Shape::Disc});
  page.collectionPanelButton = album;
  return page;
}

// The area whose accent is the close button's red.
constexpr int kRedArea = 4;

// Colours the sheet's title band with the accent of the area on show, as the area's floor and flags are.
class ZoneBandTint : public Component {
 protected:
  void LateUpdate() override {
    const ZonePanel* panel = object().GetInParent<ZonePanel>();
    if (!panel) return;
    const int area = std::clamp(panel->currentCenterId, 0, static_cast<int>(kAccents.size()) - 1);
    if (area == shown_) return;
    shown_ = area;
    const Color accent = kAccents[static_cast<std::size_t>(area)];
    if (Image* band = object().Get<Image>()) band->SetColor(accent);
    if (Object* foot = object().Find("Foot"))
      if (Image* image = foot->Get<Image>()) image->SetColor(accent);
    if (Object* title = object().Find("Title"))
      if (Text* text = title->Get<Text>()) text->SetOutline(accent.Darker(0.45f), 4);
    // The red close button would melt into a red band: there it takes a deeper red.
    const Color close = area == kRedArea ? palette::kRed.Darker(0.35f) : palette::kRed;
    if (Object* face = object().Find("Close/Face"))
      if (Image* disc = face->Get<Image>()) disc->SetColor(close);
    if (Object* lip = object().Find("Close/Lip"))
      if (Image* disc = lip->Get<Image>()) disc->SetColor(close.Darker(palette::kLipShade));
  }

 private:
  int shown_ = -1;
};

Object& BuildZonePanel(Builder& b) {
  Object& root = b.Root(ZonePanel::kPanelName);
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>().Stretch();
  kit::SheetParts sheet = kit::Sheet(root, "Sheet", "", palette::kOrange, kSheetHeight);
  ZonePanel& panel = root.Add<ZonePanel>();
  panel.closeTarget = sheet.card;
  panel.backButton = sheet.close;
  if (Object* title = sheet.card.Find("Band/Title")) panel.topTitle = *title->Get<Text>();
  if (Object* band = sheet.card.Find("Band")) band->Add<ZoneBandTint>();
  for (int area = 1; area <= 6; ++area) {
    panel.zonePanelCenters.push_back(Page(sheet.body, area));
    panel.titleKeys.push_back("ZoneTitle" + std::to_string(area));
  }
  panel.zonePanelCenter = panel.zonePanelCenters.front();

  // In front of the pages: the arrows beside the stand, the renovation flag and the hint under the rows.
  Object& front = AddUiChild(sheet.body, "BottomArea");
  RectOf(front).Stretch();
  panel.bottomArea = front;
  const auto arrow = [&](std::string name, float x, std::string_view icon) -> Button& {
    return kit::IconButton(At(front, std::move(name), x, kHeroHeight / 2 + 10, Vec2{kArrowSize}), "Button",
                           kArrowSize, icon, {.face = kit::kDiamond, .shape = kit::Shape::Disc});
  };
  panel.leftSwitchButton = arrow("Left", 18, "chevron_left");
  panel.rightSwitchButton = arrow("Right", kBodyWidth - kArrowSize - 18, "chevron_right");
  panel.flag = IconAt(front, "Flag", kBodyWidth - 260, 24, 96, "flag");
  panel.flagSprites = {"flag_1", "flag_2", "flag_3"};
  panel.bottomTitle = TextAt(front, "Hint", 0, kRowsTop + 5 * (kRowHeight + kRowGap) - 4, {kBodyWidth, 40},
                             {.size = 28, .color = kMuted}, LocalizeUi("ZoneSwitchHint"));
  // The renovation flag: each renovation earns a flag of its own.
  panel.setSprite = [](Image& image, const std::string& look) {
    image.SetSprite(kit::Icon(look));
    image.SetColor(kit::kWhite);
  };
  InstallPanelModels(b.engine());
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("ZonePanel", BuildZonePanel);

}  // namespace tarnbury
