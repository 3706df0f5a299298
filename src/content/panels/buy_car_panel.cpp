// The purchase dialog: the car on show, its price and the seller's patter, a ticking bar, and the buy and
// haggle buttons that give way to walking off or to the one-coin stamp.
#include "sim/cars/buy_car_panel.h"

#include <fmt/format.h>

#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "content/kit/ui_kit.h"
#include "engine/motion/animator.h"
#include "engine/render/shader_library.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/ui_sparks.h"
#include "util/tween/component_tweens.h"

namespace tarnbury {
namespace {

constexpr Vec2 kDialogSize{960, 1300};
constexpr float kBodyWidth = 880;
constexpr Vec2 kShowcaseSize{kBodyWidth, 400};
constexpr Vec2 kButtonSize{410, 150};
constexpr float kSellerSize = 170;
const Color kShowcase = Color::Hex(0xE8F4FB);
const Color kMuted = Color::Hex(0x8A8FA3);
const Color kBunny = Color::Hex(0xF27BB5);

// The haggle button's face at each step: hotter as the price falls.
constexpr std::uint32_t kStepColours[] = {0xFF9F2E, 0xFF8A2B, 0xF7702C, 0xEB5233, 0xD93B57};
constexpr int kFacePixels = 128;
constexpr float kFaceBorder = 36;
constexpr int kBubblePixels = 192;
constexpr float kBubbleBorder = 64;
constexpr float kWriterSeconds = 0.03f;
constexpr const char* kHighlightShader = "Tarnbury/UIHighlight";

std::string Hex(std::uint32_t rgb) { return fmt::format("#{:06X}", rgb); }

// A rounded face in `rgb` with a soft gloss along its top; `hearts` puts a little heart in each corner.
std::string FaceSvg(std::uint32_t rgb, bool hearts) {
  std::string svg = fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>"
      "<rect x='0' y='0' width='128' height='128' rx='36' fill='{}'/>"
      "<rect x='12' y='7' width='104' height='30' rx='15' fill='#FFFFFF' fill-opacity='0.22'/>",
      Hex(rgb));
  if (hearts) {
    for (const auto& [x, y] : {std::pair{18, 20}, {110, 20}, {18, 108}, {110, 108}}) {
      svg += fmt::format(
          "<path d='M{0} {1} C{0} {2} {3} {2} {3} {4} C{3} {5} {0} {6} {0} {7} C{0} {6} {8} {5} {8} {4} "
          "C{8} {2} {0} {2} {0} {1} Z' fill='#FFFFFF' fill-opacity='0.85'/>",
          x, y - 3, y - 9, x + 8, y - 3, y + 2, y + 5, y + 9, x - 8);
    }
  }
  return svg + "</svg>";
}

// The seller's speech bubble, its tail at the lower left towards his face: calm, or red and cross after a
// failure, with a few angry strokes at its top right.
std::string BubbleSvg(bool cross) {
  const std::string fill = cross ? "#FFE6E3" : "#FFFFFF";
  const std::string ink = cross ? "#EB5757" : "#2D3142";
  std::string svg = fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='192' height='192' viewBox='0 0 192 192'>"
      "<path d='M40 6 H152 A34 34 0 0 1 186 40 V152 A34 34 0 0 1 152 186 H44 L6 190 L24 162 "
      "A34 34 0 0 1 6 152 V40 A34 34 0 0 1 40 6 Z' fill='{}' stroke='{}' stroke-width='5' "
      "stroke-linejoin='round'/>",
      fill, ink);
  if (cross) {
    svg += fmt::format(
        "<g stroke='{}' stroke-width='6' stroke-linecap='round'>"
        "<line x1='150' y1='22' x2='160' y2='36'/><line x1='166' y1='18' x2='168' y2='34'/>"
        "<line x1='176' y1='32' x2='168' y2='42'/></g>",
        ink);
  }
  return svg + "</svg>";
}

// The one-coin seal in the bunny girl's colours: a pink ring with a heart and two ears.
std::string BunnySealSvg() {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='256' viewBox='0 0 256 256'>"
         "<ellipse cx='92' cy='52' rx='20' ry='46' transform='rotate(-14 92 52)' fill='#F27BB5' "
         "stroke='#B8417C' stroke-width='6'/>"
         "<ellipse cx='164' cy='52' rx='20' ry='46' transform='rotate(14 164 52)' fill='#F27BB5' "
         "stroke='#B8417C' stroke-width='6'/>"
         "<ellipse cx='92' cy='56' rx='8' ry='28' transform='rotate(-14 92 56)' fill='#FFD3E8'/>"
         "<ellipse cx='164' cy='56' rx='8' ry='28' transform='rotate(14 164 56)' fill='#FFD3E8'/>"
         "<circle cx='128' cy='150' r='92' fill='#FFF0F7' stroke='#E0559B' stroke-width='12'/>"
         "<circle cx='128' cy='150' r='72' fill='none' stroke='#E0559B' stroke-width='5' "
         "stroke-dasharray='10 8'/>"
         "<path d='M128 198 C80 166 78 124 104 118 C118 115 126 124 128 132 C130 124 138 115 152 118 "
         "C178 124 176 166 128 198 Z' fill='#E0559B'/>"
         "</svg>";
}

std::shared_ptr<const Sprite> Face(std::string key, std::uint32_t rgb, bool hearts = false) {
  return kit::Drawn(
      std::move(key), [rgb, hearts] { return FaceSvg(rgb, hearts); }, kFacePixels, Vec4{kFaceBorder});
}

std::shared_ptr<const Sprite> Bubble(bool cross) {
  return kit::Drawn(
      cross ? "BargainBubbleCross" : "BargainBubble", [cross] { return BubbleSvg(cross); }, kBubblePixels,
      Vec4{kBubbleBorder});
}

// The bunny girl's shine: a pale band that sweeps across the haggle button, "_Shine" from 0 to 1.
std::shared_ptr<Material> HighlightMaterial() {
  static const bool registered = [] {
    Shader shine{.name = kHighlightShader, .stage = Shader::Stage::Interface, .fragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTexture;
uniform int u_masking;
uniform float u_Shine;
uniform vec4 u_GlowColor;
out vec4 o_color;
void main() {
  vec4 texel = v_color * texture(u_mainTexture, v_uv);
  float along = v_uv.x + 0.5 * (1.0 - v_uv.y);
  float band = 1.0 - smoothstep(0.0, 0.16, abs(along - (u_Shine * 2.0 - 0.3)));
  vec4 color = vec4(mix(texel.rgb, u_GlowColor.rgb, band * 0.55), texel.a);
  if (u_masking == 1 && color.a < 0.5) discard;
  o_color = color;
}
)"};
    shine.defaults.SetFloat("Shine", 0).SetColor("GlowColor", Color::Hex(0xFFF1F8));
    Shader::Register(std::move(shine));
    return true;
  }();
  (void)registered;
  return MakeMaterial(Shader::Find(kHighlightShader), "Bunny girl's shine");
}

// The price's zoom at a haggle: it shrinks, bursts out bigger and settles. A short rest state beside it
// keeps the sum of the clips, which times the price's change, to the zoom itself.
std::shared_ptr<const AnimatorController> PriceZoom() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    using Key = AnimationClip::Key<Vec3>;
    auto rest = std::make_shared<AnimationClip>();
    rest->name = "Idle";
    rest->length = 0.05f;
    rest->transforms = {
        {.path = "Price", .channel = AnimationClip::Channel::Scale, .keys = {Key{0, Vec3{1}}}}};
    auto zoom = std::make_shared<AnimationClip>();
    zoom->name = "Zoom1";
    zoom->length = 0.55f;
    zoom->transforms = {{.path = "Price",
                         .channel = AnimationClip::Channel::Scale,
                         .keys = {Key{0, Vec3{1}, Ease::SineIn}, Key{0.15f, Vec3{0.55f}, Ease::BackOut},
                                  Key{0.38f, Vec3{1.3f}, Ease::SineInOut}, Key{0.55f, Vec3{1}}}}};
    auto made = std::make_shared<AnimatorController>();
    made->parameters = {{.name = "Zoom1", .type = AnimatorParameter::Trigger}};
    made->states = {{.name = "Idle", .clip = rest}, {.name = "Zoom1", .clip = zoom}};
    made->transitions = {{.to = "Zoom1", .conditions = {{.parameter = "Zoom1"}}, .canTransitionToSelf = true},
                         {.from = "Zoom1", .to = "Idle", .exitTime = 1.0f}};
    made->defaultState = "Idle";
    return made;
  }();
  return controller;
}

// A child of `parent` placed by its centre at `y` below the parent's top edge.
Object& Slot(Object& parent, std::string name, float y, Vec2 size, float x = 0) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0.5f, 1}, {x, -y - size.y / 2}, size);
  return slot;
}

Text& Line(Object& parent, std::string name, float y, Vec2 size, kit::LabelStyle style, float x = 0) {
  Object& slot = Slot(parent, std::move(name), y, size, x);
  return kit::Label(slot, "Text", "", style);
}

Object& BuildBuyCarPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, BuyCarPanel::kPanelName, LocalizeUi("BuyCarPanelTitle"), kDialogSize, kit::kHaggle);
  BuyCarPanel& panel = root.Add<BuyCarPanel>();
  panel.closeButton = close;

  // The car on show, on a pale stage, with the one-coin stamp over it.
  Object& stage = kit::Frame(Slot(body, "Stage", 0, kShowcaseSize), "Card", kShowcaseSize, kShowcase);
  Object& silhouette = AddUiChild(stage, "CarSilhouette");
  RectOf(silhouette).Place({0.5f, 0.5f}, {0, 0}, {520, 260});
  kit::Picture(silhouette, Art::Car, kit::kDiamond).raycastTarget = false;
  panel.carSilhouette = &silhouette;
  Object& iconObject = AddUiChild(stage, "CarIcon");
  RectOf(iconObject).Stretch({40, 20}, {40, 20});
  RawImage& icon = iconObject.Add<RawImage>();
  icon.raycastTarget = false;
  panel.carIcon = icon;
  Object& stamp = Slot(stage, "JustOne", 40, {300, 300}, 250);
  panel.sealImage = kit::Picture(stamp, "Stamp", "stamp");
  panel.justOneGo = &stamp;

  panel.nameText = Line(body, "Name", 420, {kBodyWidth, 72}, {.size = kit::kTitleFontSize});
  panel.yearText = Line(body, "Year", 500, {280, 50}, {.size = 36, .color = kMuted}, -150);
  panel.mileageText = Line(body, "Mileage", 500, {280, 50}, {.size = 36, .color = kMuted}, 150);

  // Prices: the catalog's on the left, the offer in the middle, the one before it on the right.
  panel.maxText = Line(body, "MaxPrice", 586, {240, 56}, {.size = 36, .color = kMuted}, -320);
  panel.priceText = Line(body, "Price", 566, {400, 100}, {.size = 84, .color = kit::kBuy});
  panel.prePrice = Line(body, "PrePrice", 586, {240, 56}, {.size = 36, .color = kMuted}, 320);
  Object& failGroup = Slot(body, "FailPrice", 670, {kBodyWidth, 50});
  panel.failPriceText = kit::Label(failGroup, "Text", "", {.size = 36, .color = kit::kCancel});
  panel.failPriceGroup = &failGroup;

  // The seller and his patter.
  Object& seller = Slot(body, "Seller", 740, Vec2{kSellerSize}, -(kBodyWidth - kSellerSize) / 2);
  kit::Picture(seller, "Face", "seller");
  const Vec2 speechSize{kBodyWidth - kSellerSize - 20, kSellerSize};
  Object& speech = kit::Frame(Slot(body, "Speech", 740, speechSize, (kSellerSize + 20) / 2), "Card",
                              speechSize, kit::kWhite);
  if (Object* back = speech.Find("Back")) {
    Image& bubble = *back->Get<Image>();
    bubble.SetSprite(Bubble(false));
    bubble.SetColor(kit::kWhite);
    panel.dialogBg = bubble;
  }
  panel.dialogBgs = {Bubble(false), Bubble(true)};
  Text& line = kit::Label(speech, "Text", "", {.size = 38, .color = kit::kInk});
  line.SetWrap(true);
  RectOf(line.object()).Stretch({34, 14}, {28, 14});
  panel.dialogText = line;
  TypewriterEffect& writer = line.object().Add<TypewriterEffect>();
  writer.charsPerSecond = kWriterSeconds;
  panel.typewriterEffect = writer;

  panel.countdownFill =
      kit::Bar(Slot(body, "Countdown", 940, {kBodyWidth, 30}), "Bar", {kBodyWidth, 30}, kit::kHaggle);

  // Buy and haggle side by side; walking off or the one-coin deal takes their place.
  const float row = 1000;
  const float side = (kBodyWidth - kButtonSize.x) / 2;
  panel.buyButton = kit::TextButton(Slot(body, "Buy", row, kButtonSize, -side), "Button", kButtonSize,
                                    LocalizeUi("BuyCarPanelBuy"), {.face = kit::kBuy});
  panel.discountButton = kit::TextButton(Slot(body, "Haggle", row, kButtonSize, side), "Button", kButtonSize,
                                         LocalizeUi("Discount"), {.face = kit::kHaggle});
  Image& haggleFace = *kit::FaceOf(*panel.discountButton).Get<Image>();
  for (std::size_t step = 0; step < panel.discountColor.size(); ++step)
    panel.discountColor[step] = Face(fmt::format("HaggleStep{}", step), kStepColours[step]);
  haggleFace.SetSprite(panel.discountColor[0]);
  haggleFace.SetColor(kit::kWhite);
  panel.discountImage = haggleFace;
  panel.highlightMaterial = HighlightMaterial();
  // The button trembles one step before the last.
  TweenShake& shake = panel.discountButton->object().Add<TweenShake>();
  shake.playOnStart = false;
  shake.shakeType = TweenShake::ShakeType::Rotation;
  shake.amount = {0, 0, 9};
  shake.time = 0.6f;
  Object& bunny = Slot(body, "BunnyHaggle", row, kButtonSize, side);
  panel.discountBunyButton =
      kit::TextButton(bunny, "Button", kButtonSize, LocalizeUi("Discount"), {.face = kBunny});
  Object& bunnyCount = Slot(kit::FaceOf(*panel.discountBunyButton), "Count", 96, {kButtonSize.x, 40});
  panel.bunnyCountText = kit::Label(bunnyCount, "Text", "", kit::OnColour(30));
  const Vec2 wide{kBodyWidth, kButtonSize.y};
  panel.failButton = kit::TextButton(Slot(body, "Fail", row, wide), "Button", wide,
                                     LocalizeUi("BuyCarPanelWalkAway"), {.face = kit::kCancel});
  panel.juestOneButton = kit::TextButton(Slot(body, "JustOneBuy", row, wide), "Button", wide,
                                         LocalizeUi("BuyCarPanelJustOne"), {.face = kit::kBuy});
  panel.juestOneImage = *kit::FaceOf(*panel.juestOneButton).Get<Image>();
  panel.juestOneBuffSprite = Face("JustOneBunny", 0xF27BB5, true);
  panel.sealBuffSprite = kit::Drawn("BunnySeal", BunnySealSvg);

  // Sparks fly from the haggle button at every tap.
  Object& sparks = Slot(body, "TouchParticle", row + kButtonSize.y / 2, Vec2{10}, side);
  panel.touchParticle = kit::TapStars(sparks);

  panel.discountAnimator = body.Add<Animator>();
  panel.discountAnimator->SetController(PriceZoom());
  // Hidden until the haggling reaches them.
  bunny.SetActive(false);
  panel.failButton->object().SetActive(false);
  panel.juestOneButton->object().SetActive(false);
  stamp.SetActive(false);
  failGroup.SetActive(false);
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("BuyCarPanel", BuildBuyCarPanel);

}  // namespace tarnbury
