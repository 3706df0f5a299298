// The wharf on the lot's waterfront: a quay with four box spots, a gantry crane and a ship in each of the
// three styles, the box templates, the wharf's two indicator pools and its upgrade sheet.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "areas/zor_upgrade_skill_button.h"
#include "content/kit/kit.h"
#include "content/kit/overlay.h"
#include "content/kit/palette.h"
#include "content/kit/sprites.h"
#include "content/lot/lot_plan.h"
#include "content/panels/upgrade_sheet.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animator.h"
#include "engine/motion/path_follower.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "sim/wharf/wharf_display.h"
#include "sim/wharf/wharf_indicators.h"
#include "sim/wharf/wharf_panel.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

using namespace lot;
using namespace palette;

// The quay's pads and the closed pads both take their x from here, so the two sets line up. Their
// objects are named from 1, hence the i - 1 at each lookup.
constexpr float kSpotX[4] = {-15, -5, 5, 15};
constexpr float kSpotZ = 22;
// Lies 7 behind the spots. The crane's hook rests at local z = -7, so 29 - 7 = 22 puts it over the
// spot row; moving either row means changing the hook positions too.
constexpr float kCraneZ = 29;
constexpr float kBoxSize = 2.4f;

// The material is made on the first call and shared by every piece built through Model.
std::shared_ptr<const Material> Lit() {
  static const std::shared_ptr<const Material> material = Material::Lit();
  return material;
}

// The turn is in degrees about the vertical axis, applied with the offset in the parent's space.
Object& Model(Object& parent, std::string name, Mesh mesh, Vec3 at = Vec3{0}, float turn = 0) {
  Object& piece = parent.AddChild(std::move(name));
  piece.transform().SetLocal(at, Euler(0, turn, 0));
  piece.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), Lit());
  return piece;
}

// What differs between the styles in paint and ship size. The entries of kStyles are filled by
// position, so the field order matters.
struct StyleLook {
  Color crane, hull, deck, pad;
  float shipLength;
};
// Plain timber, then painted steel, then the harbour's finest.
const StyleLook kStyles[3] = {
    {kOrange, Color::Hex(0x8D6E63), kCream, Color::Hex(0xBCAAA4), 20},
    {kYellow, kBlue, kCream, kPavement, 22},
    {kRed, kInk, kYellow, Color::Hex(0x90A4AE), 24},
};
// The index is the box kind. BuildWharf makes one template for each entry, and entry 0 also paints
// the placeholders on the pads.
const Color kBoxColours[5] = {kRed, kBlue, kGreen, kYellow, kPurple};

// The cube is raised by half its size, so its origin is at the middle of its base and it can be
// set down on a surface directly. The darker ribs are on the +z face alone.
Mesh BoxMesh(Color colour) {
  MeshBuilder m;
  m.SetColor(colour).Box({0, kBoxSize / 2, 0}, Vec3{kBoxSize}, 0.06f);
  m.SetColor(kit::Darker(colour, 0.3f));
  for (float x : {-0.7f, 0.f, 0.7f}) m.Box({x, kBoxSize / 2, kBoxSize / 2}, {0.12f, kBoxSize * 0.9f, 0.06f});
  return m.Build();
}

Mesh PadMesh(Color colour) {
  MeshBuilder m;
  m.SetColor(colour).Box({0, 0.1f, 0}, {5, 0.2f, 5});
  m.SetColor(kYellow);
  // Each pass lays one strip along z and one along x, which frames the pad after two passes. A
  // strip centred at 2.4 and 0.2 wide ends at 2.5, flush with the pad's edge.
  for (float s : {-2.4f, 2.4f}) {
    m.Box({s, 0.22f, 0}, {0.2f, 0.05f, 5});
    m.Box({0, 0.22f, s}, {5, 0.05f, 0.2f});
  }
  return m.Build();
}

// Has the same 5 by 5 footprint as an open pad and is placed at the same spots.
Mesh ClosedPadMesh() {
  MeshBuilder m;
  m.SetColor(kUnaffordable).Box({0, 0.1f, 0}, {5, 0.2f, 5});
  m.SetColor(kInk).Box({0, 0.6f, 0}, {0.5f, 1, 0.5f});
  m.Box({0, 1.2f, 0}, {1.6f, 0.3f, 0.3f});
  return m.Build();
}

// A gantry over the quay and the berth; its legs stand either side of the two.
Mesh GantryMesh(const StyleLook& look, int style) {
  // The origin is at ground level midway between the legs, so a crane at z = 29 has its legs at 20
  // and 38, with the spot row at 22 between them.
  MeshBuilder m;
  m.SetColor(look.crane);
  for (float x : {-2.f, 2.f})
    for (float z : {-9.f, 9.f}) m.Box({x, 6, z}, {0.6f, 12, 0.6f});
  m.Box({0, 12.3f, 0}, {5, 0.8f, 19});
  m.SetColor(kInk).Box({0, 13.4f, -7}, {3, 1.6f, 3});
  // The extras add up: style 1 gains the boom, and style 2 has both the boom and the lamp.
  if (style >= 1) m.SetColor(look.crane).Box({0, 13, 11}, {1.2f, 0.6f, 4});
  if (style >= 2) m.SetColor(kHeadlight).Box({0, 14.5f, -7}, {0.5f, 0.5f, 0.5f});
  return m.Build();
}

Mesh HookMesh() {
  MeshBuilder m;
  m.SetColor(kChrome).Box({0, 1.2f, 0}, {0.15f, 2.4f, 0.15f});
  // The bar is 2.8 wide against the box's 2.4, so it shows 0.2 past the box on each side.
  m.SetColor(kInk).Box({0, 0.1f, 0}, {2.8f, 0.2f, 0.4f});
  return m.Build();
}

// The hull runs along the ship's own forward axis, so that it faces the way it sails.
Mesh ShipMesh(const StyleLook& look, int style) {
  MeshBuilder m;
  const float half = look.shipLength / 2;
  // The side profile, as length and height. The top edge runs 2 further than the keel at the bow,
  // which gives the raked stem; the extrusion then adds the width of 6.5.
  const std::vector<Vec2> hull{{-half, 2}, {half + 2, 2}, {half, -0.6f}, {-half, -0.6f}};
  m.SetColor(look.hull).Extrude(hull, 6.5f);
  // The deck's top is at 2.1, the height at which BuildStyle puts the cargo points.
  m.SetColor(look.deck).Box({0, 2.05f, 0}, {6, 0.1f, look.shipLength - 1});
  m.SetColor(kCream).Box({0, 4, -half + 2}, {5, 4, 3});
  m.SetColor(kGlass).Box({0, 5, -half + 3.55f}, {4, 1, 0.05f});
  m.SetColor(style >= 1 ? kRed : kInk).Cylinder({0, 7, -half + 2}, 0.6f, 2, {.segments = 8});
  return m.Build();
}

std::shared_ptr<const AnimatorController> BoxBirth() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Box_Birth";
  clip->length = 1;
  // The box grows from a fifth of its size to full size within one second. BackOut overshoots the
  // target a little before settling.
  clip->transforms.push_back(
      {"", AnimationClip::Channel::Scale, {{0, Vec3{0.2f}, Ease::BackOut}, {1, Vec3{1}}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->states.push_back({"Box_Birth", clip});
  return controller;
}

// The hook drops onto the spot, lifts the box, runs out over the ship and sets it down, within the four
// seconds of the crane's work circle.
std::shared_ptr<const AnimatorController> CraneWork() {
  auto work = std::make_shared<AnimationClip>();
  work->name = "Work";
  work->length = 4;
  // Hook positions relative to the crane: z = -7 is over the spot and z = 2 is over the ship.
  const Vec3 up{0, 10, -7}, down{0, 2.6f, -7}, out{0, 10, 2}, low{0, 4.6f, 2};
  // "Hook" is the name of the crane's child made in BuildStyle, so the two must be renamed
  // together. The path ends where it began, which is also the idle position, so returning to Idle
  // causes no jump.
  work->transforms.push_back({"Hook",
                              AnimationClip::Channel::Position,
                              {{0, up, Ease::SineInOut},
                               {0.9f, down},
                               {1.1f, down, Ease::SineInOut},
                               {1.8f, up, Ease::SineInOut},
                               {2.6f, out, Ease::SineInOut},
                               {3.1f, low},
                               {3.3f, low, Ease::SineInOut},
                               {3.7f, out, Ease::SineInOut},
                               {4, up}}});
  // Both events fall in the middle of a pause: 1.0 between the keys at 0.9 and 1.1, and 3.2
  // between 3.1 and 3.3. The box thus changes hands while the hook stands still; retiming the keys
  // means moving these as well.
  work->events = {{1.0f, "OnPick"}, {3.2f, "OnPut"}};
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "Idle";
  idle->length = 1;
  idle->loop = true;
  idle->transforms.push_back({"Hook", AnimationClip::Channel::Position, {{0, up}, {1, up}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters.push_back({"Open", AnimatorParameter::Trigger});
  controller->states.push_back({"Idle", idle});
  controller->states.push_back({"Work", work});
  controller->transitions.push_back({"Idle", "Work", {{"Open"}}});
  // This transition has no condition, so the crane goes back to Idle without a second trigger.
  controller->transitions.push_back({"Work", "Idle", {}, 1.f});
  return controller;
}

// Builds one complete set of quay, crane and ship and appends it to boxes. The style indexes
// kStyles, so it must be 0 to 2; the crane and ship names count from 1 instead.
void BuildStyle(Object& display, int style, std::vector<Ref<Object>>& boxes) {
  const StyleLook& look = kStyles[style];
  Object& scenery = display.AddChild(fmt::format("Style{}", style));
  Object& quay = scenery.AddChild("Quay");
  for (int i = 1; i <= 4; ++i) {
    Object& spot = quay.AddChild(std::to_string(i));
    spot.transform().SetLocalPosition({kSpotX[i - 1], 0, kSpotZ});
    Object& pad = Model(spot, "Pad", PadMesh(look.pad));
    // The animator sits on this empty object and the mesh on its child, so the birth scaling grows
    // the box upwards from the pad's top at 0.2.
    Object& box = pad.AddChild("Box");
    box.transform().SetLocalPosition({0, 0.2f, 0});
    box.Add<Animator>().SetController(BoxBirth());
    Model(box, "Placeholder", BoxMesh(kBoxColours[0]));
    Object& stop = pad.AddChild("CranePos");
    // The offset of 7 brings the point from the spot row to the crane's line while keeping the
    // spot's x.
    stop.transform().SetLocalPosition({0, 0, kCraneZ - kSpotZ});
  }
  Object& area = quay.AddChild("area").AddChild("new");
  Object& crane =
      Model(area, fmt::format("Crane{}", style + 1), GantryMesh(look, style), {kSpotX[0], 0, kCraneZ});
  auto& animator = crane.Add<Animator>();
  animator.SetController(CraneWork());
  animator.alwaysAnimate = true;
  // Starts at the idle clip's position, so the hook does not jump when the animator takes over.
  Object& hook = Model(crane, "Hook", HookMesh(), {0, 10, -7});
  Object& hold = hook.AddChild("BoxRoot");
  // A box's origin is at its base, so the holder hangs 2.6 below the hook: 2.4 for the box and 0.2
  // of clearance.
  hold.transform().SetLocalPosition({0, -kBoxSize - 0.2f, 0});
  crane.Add<WharfCraneAnimatorEvent>().BoxRoot = hold;

  // The hull is modelled along z; the quarter turn lays it along x, parallel to the row of spots.
  Object& ship = Model(area, fmt::format("Ship{}", style + 1), ShipMesh(look, style), kShipBerth, 90);
  auto& follower = ship.Add<PathFollower>();
  follower.speed = 14;
  Object& root = ship.AddChild("Ship").AddChild("Root");
  for (int k = 0; k < 12; ++k) {
    Object& point = root.AddChild(std::to_string(k + 1));
    // Integer division gives two points to each row, one on either side, for six rows 2.6 apart.
    // With a ship length of 20 they run from -4 to 9. Starting 6 from the stern keeps the first
    // box, which begins at 4.8, clear of the cabin that ends at 3.5.
    const float along = -look.shipLength / 2 + 6 + float(k / 2) * (kBoxSize + 0.2f);
    point.transform().SetLocalPosition({k % 2 == 0 ? -1.4f : 1.4f, 2.1f, along});
  }
  boxes.push_back(scenery);
}

Object& BuildWharf(Builder& b) {
  Object& root = b.Root("Wharf");
  auto& display = root.Add<WharfDisplay>();
  display.enterPath = std::string(kShipEnterPath);
  display.exitPath = std::string(kShipExitPath);
  // The styles are appended in ascending order, so an entry's index in displayObjs is its style
  // number.
  for (int style = 0; style < 3; ++style) BuildStyle(root, style, display.displayObjs);
  Object& closed = root.AddChild("ClosedSpots");
  for (int i = 1; i <= 4; ++i)
    display.countObjs.push_back(
        Model(closed, fmt::format("Closed{}", i), ClosedPadMesh(), {kSpotX[i - 1], 0, kSpotZ}));
  Object& templates = root.AddChild("BoxTemplates");
  // The templates are stored in the order of their kind and stay inactive, so they do not show in
  // the scene themselves.
  for (int kind = 0; kind < 5; ++kind) {
    Object& box = Model(templates, std::to_string(kind), BoxMesh(kBoxColours[kind]));
    box.SetActive(false);
    display.boxPrefabs.push_back(box);
  }
  Object& sparkle = root.AddChild("RebuildEffect");
  sparkle.transform().SetLocalPosition({0, 4, kCraneZ});
  auto& particles = sparkle.Add<ParticleSystem>();
  particles.playOnEnable = false;
  particles.looping = false;
  particles.duration = 1.5f;
  // With no steady rate, no looping and no play on enable, the effect is a single burst of 80
  // particles that has to be started explicitly.
  particles.rate = 0;
  particles.bursts = {{0, 80}};
  particles.lifetime = {0.9f, 1.6f};
  particles.speed = {8, 14};
  particles.spread = 80;
  particles.size = {1.6f, 0.3f};
  particles.startColor = kCream;
  particles.endColor = kYellow.WithAlpha(0);
  particles.gravity = {0, -8, 0};
  display.effect = sparkle;
  return root;
}

// Indicators.

Object& BuildProgressPool(Builder& b) {
  // The pool's prefab is a child of the pool's own root, and it is switched off once it has been
  // set up.
  Object& root = kit::OverlayRoot(b, "ProgressUIPool");
  Object& bar = kit::OverlayItem(root, "ProgressUI", {150, 30});
  auto& indicator = bar.Add<ProgressUI>();
  indicator.FillImg = kit::Bar(bar, "Bar", {150, 30}, kit::kBuy);
  RectOf(*bar.Find("Bar")).Stretch();
  // The bars float over the lot and must not take its taps.
  for (Image* image : bar.GetAllInChildren<Image>(true)) image->raycastTarget = false;
  bar.SetActive(false);
  auto& pool = root.Add<ProgressUIPool>();
  pool.prefab = bar;
  pool.canvasRt = RectOf(root);
  return root;
}

Object& BuildCirclePool(Builder& b) {
  Object& root = kit::OverlayRoot(b, "CircleUIPool");
  Object& circle = kit::OverlayItem(root, "CircleUI", {96, 96});
  Image& groove = circle.Add<Image>();
  groove.SetSprite(kit::Icon("ring"));
  groove.SetColor({0.18f, 0.19f, 0.26f, 0.55f});
  groove.raycastTarget = false;
  // The fill is a child of the groove and has the same size, so it draws over the groove and
  // covers it as the circle progresses.
  Object& fillObject = kit::OverlayItem(circle, "Fill", {96, 96});
  Image& fill = fillObject.Add<Image>();
  fill.SetSprite(kit::Icon("ring"));
  fill.SetColor(kit::kGold);
  fill.raycastTarget = false;
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Radial360);
  fill.SetFillOrigin(2);
  // At zero the groove alone is visible until progress is set.
  fill.SetFillAmount(0);
  circle.Add<CircleUI>().FillImg = fill;
  circle.SetActive(false);
  auto& pool = root.Add<CircleUIPool>();
  pool.prefab = circle;
  pool.canvasRt = RectOf(root);
  return root;
}

// The sheet.

constexpr float kRowHeight = 236;
constexpr float kRowGap = 16;
constexpr Vec2 kButtonSize{290, 150};

kit::LabelStyle Left(float size) { return {.size = size, .alignment = Alignment::MiddleLeft}; }

// Lays out one upgrade row and connects its widgets to the cell. The skill string names the row
// and also tells the buy button which skill it upgrades, so it is more than a label.
void Row(Object& list, float top, const char* skill, const char* icon) {
  using sheet::At;
  using sheet::TextAt;
  Object& row = kit::Row(list, skill, kRowHeight);
  // Rows are placed by their distance from the top, while y grows upwards, hence the minus sign.
  RectOf(row).SetAnchoredPosition({0, -top});
  auto& cell = row.Add<WharfUpgradeCell>();
  Object& iconBox = At(row, "Icon", {24, 38}, {150, 150});
  cell.iconImg = kit::Picture(iconBox, "Picture", icon);
  cell.levelText = sheet::LevelBadge(row);
  // The text column starts at 204, past the icon that ends at 174. The title ends at 76, the
  // description at 154 and the value at 216, inside the row's 236.
  cell.titleText = TextAt(row, "Title", {204, 18}, {436, 58}, Left(44));
  Text& description = TextAt(row, "Description", {204, 78}, {436, 76}, Left(30));
  description.SetWrap(true);
  cell.descriptionText = description;
  cell.valueText = TextAt(row, "Value", {204, 160}, {436, 56},
                          {.size = 34, .color = kit::kBuy, .alignment = Alignment::MiddleLeft});
  const sheet::BuySlot slot = sheet::UpgradeSlot(row, kButtonSize, LocalizeUi("UpgradeButton"));
  cell.upgradeCostText = slot.price;
  cell.upgradeBtnText = slot.word;
  cell.upgradeBtn = slot.button;
  // The painter captures nothing, so it holds no reference to this row or its builder.
  cell.paintAvailable = [](Button& b, bool on) { sheet::PaintBuy(b, on, kit::kBuy); };
  slot.button.object().Add<ZorUpgradeSkillButton>().skillName = skill;
  cell.finishedImg = sheet::FinishedMark(row);
  cell.clickEfx = sheet::PlusOne(row, kButtonSize.x);
}

Object& BuildWharfPanel(Builder& b) {
  // Four rows of 252 plus the fixed 200 give 1208. A further row needs the count changed here, in
  // the table and in the loop.
  const float height = 128 + 72 + 4 * (kRowHeight + kRowGap);
  auto parts = sheet::UpgradeSheet(b, "WharfPanel", LocalizeUi("WharfTitle"), height, kBlue);
  auto& panel = parts.root.Add<WharfPanel>();
  panel.backBtn = parts.close;
  Object& list = AddUiChild(parts.body, "Rows");
  RectOf(list).Stretch();
  const char* rows[4][2] = {{"WharfValue", "coin"},
                            {"WharfSpeed", "upgrade_speed"},
                            {"WharfCount", "expand"},
                            {"WharfStyle", "renovate"}};
  for (int i = 0; i < 4; ++i) Row(list, float(i) * (kRowHeight + kRowGap), rows[i][0], rows[i][1]);
  return parts.root;
}

}  // namespace

TARNBURY_TEMPLATE("Lot/Wharf", BuildWharf);
TARNBURY_TEMPLATE("ProgressUIPool", BuildProgressPool);
TARNBURY_TEMPLATE("CircleUIPool", BuildCirclePool);
TARNBURY_TEMPLATE("WharfPanel", BuildWharfPanel);

}  // namespace tarnbury
