// The new-car announcement: the car on a bright stage, its name and catalog price, its five ratings on a
// radar chart, and the photo button; the close button joins a moment later.
#include "areas/unlock_car_panel.h"

#include <cmath>

#include "areas/radar_chart.h"
#include "content/kit/kit.h"
#include "content/kit/palette.h"
#include "content/panels/car_chart.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

constexpr Vec2 kDialogSize{920, 1500};
constexpr float kBodyWidth = 848;
constexpr float kChartSize = 440;
const Color kShowcase = Color::Hex(0xE8F4FB);
const Color kMuted = Color::Hex(0x6B7085);

// The y value runs from the parent's top edge down to the slot's own top edge, and x shifts the
// slot from the parent's middle. Place works with the centre of the box, hence the half height: y
// 400 with a height of 80 gives -440, so the slot covers 400 to 480.
Object& Slot(Object& parent, std::string name, float y, Vec2 size, float x = 0) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0.5f, 1}, {x, -y - size.y / 2}, size);
  return slot;
}

}  // namespace

// The chart of a car's five ratings with the name of each axis at its end; shared with the photo.
UnlockCar5DTable& CarChart(Object& parent, std::string name, float y, float size) {
  Object& holder = Slot(parent, std::move(name), y, Vec2{size});
  UnlockCar5DTable& table = holder.Add<UnlockCar5DTable>();
  // The order matters: entry k here is also group k of the chart and label k in axisLabels.
  table.infos = {{Car5DTableType::Speed, "CarSpeed"},
                 {Car5DTableType::Horsepower, "CarHorsepower"},
                 {Car5DTableType::Capacity, "CarCapacity"},
                 {Car5DTableType::Security, "CarSecurity"},
                 {Car5DTableType::Comfort, "CarComfort"}};
  // The web takes 56% of the square and leaves the rest to the names. At size 560 it is 313.6 wide
  // and starts 123.2 down, which centres it in the holder.
  const float web = size * 0.56f;
  Object& chartObject = Slot(holder, "Chart", (size - web) / 2, Vec2{web});
  RadarChart& chart = chartObject.Add<RadarChart>();
  chart.raycastTarget = false;
  chart.maximum = 100;
  for (const Car5DTableInfo& info : table.infos) chart.AddGroup(LocalizeUi(info.groupLocalizationKey));
  table.m_RadarChart = chart;
  // The labels sit beyond each axis's end, which the chart places clockwise from the top.
  for (std::size_t k = 0; k < table.infos.size(); ++k) {
    // Entry 0 points straight up at 90 degrees and each next one turns back by 72, so entry 1 lies
    // at 18 degrees. The 5 is the length of infos and must change with it.
    const float angle = 3.14159265f / 2 - 2 * 3.14159265f * static_cast<float>(k) / 5;
    // For a size of 560 the radius is 156.8 + 56 = 212.8, measured from the centre that holder and
    // web share.
    const Vec2 at = Vec2{std::cos(angle), std::sin(angle)} * (web / 2 + 56);
    Object& label = AddUiChild(holder, "Axis" + std::to_string(k));
    RectOf(label).Place({0.5f, 0.5f}, at, {180, 44});
    table.axisLabels.push_back(kit::Label(label, "Text", "", {.size = 30, .color = kMuted}));
  }
  return table;
}

namespace {

// The body is laid out by hand in distances from its top: stage 0 to 380, name 400 to 480, price
// 486 to 546, ratings 560 to 1120, photo button 1160 to 1310. Making one part taller means moving
// those under it.
Object& BuildUnlockCarPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, UnlockCarPanel::kPanelName, LocalizeUi("UnlockCarTitle"), kDialogSize, palette::kPurple);
  UnlockCarPanel& panel = root.Add<UnlockCarPanel>();
  panel.closeBtn = close;
  // Both paths depend on the child names that kit::Dialog gives; if a path finds nothing, the
  // panel's field is left as it was.
  if (Object* band = root.Find("Window/Title/Text")) panel.titleText = *band->Get<Text>();
  if (Object* window = root.Find("Window")) panel.closeTarget = *window;

  const Vec2 stageSize{kBodyWidth, 380};
  Object& stage = kit::Frame(Slot(body, "Stage", 0, stageSize), "Card", stageSize, kShowcase);
  // The glow is added before the car's picture so that it lies behind it.
  Object& burst = AddUiChild(stage, "Burst");
  RectOf(burst).Place({0.5f, 0.5f}, {0, 0}, {520, 320});
  Image& glow = burst.Add<Image>();
  glow.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  glow.SetColor(Color{1, 0.95f, 0.6f, 0.8f});
  glow.raycastTarget = false;
  Object& iconObject = AddUiChild(stage, "CarIcon");
  RectOf(iconObject).Stretch({60, 10}, {60, 10});
  RawImage& icon = iconObject.Add<RawImage>();
  icon.raycastTarget = false;
  panel.carIcon = icon;

  panel.carNameText =
      kit::Label(Slot(body, "Name", 400, {kBodyWidth, 80}), "Text", "", {.size = kit::kTitleFontSize});
  panel.carPriceText = kit::Label(Slot(body, "Price", 486, {kBodyWidth, 60}), "Text", "",
                                  {.size = 44, .color = kit::kBuy.Darker(0.2f)});
  panel.m_5DTable = CarChart(body, "Ratings", 560, kChartSize + 120);

  const Vec2 photoSize{560, 150};
  Button& photo =
      kit::KitButton(Slot(body, "Photo", 1160, photoSize), "Button", photoSize, {.face = kit::kHaggle});
  Object& face = kit::FaceOf(photo);
  Image& camera = kit::Picture(face, "Icon", "camera");
  // The icon spans 32 to 128 from the face's left edge, so the label's left inset of 140 keeps
  // them 12 apart.
  RectOf(camera.object()).Place({0, 0.5f}, {80, 0}, Vec2{96});
  Text& label = kit::Label(face, "Label", LocalizeUi("UnlockCarPhoto"), kit::OnColour(46));
  RectOf(label.object()).Stretch({140, 8}, {24, 8});
  panel.screenShotBtn = photo;
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("UnlockCarPanel", BuildUnlockCarPanel);

}  // namespace tarnbury
