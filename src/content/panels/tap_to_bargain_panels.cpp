// The special car's bargaining games: the car on a stage, the seller's patter, the price bar with its
// marker and the seconds left, and one big button to tap, which gives way to the buy button when the price
// is fixed. The second game swings a needle over an arc instead.
#include <string>

#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "content/kit/ui_kit.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "sim/visitors/tap_to_bargain.h"
#include "sim/visitors/tap_to_bargain2.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/small_widgets.h"

namespace tarnbury {
namespace {

constexpr Vec2 kDialogSize{960, 1380};
constexpr float kBodyWidth = 880;
constexpr Vec2 kStageSize{kBodyWidth, 380};
constexpr Vec2 kTapSize{620, 170};
// The price tag rides over the bar: at either end it still stands inside the card.
constexpr float kBarWidth = 620;
constexpr Vec2 kTagSize{220, 80};
constexpr float kSellerSize = 160;
constexpr float kWriterSeconds = 0.03f;
const Color kBand = Color::Hex(0x35C3B5);
const Color kStage = Color::Hex(0xE6F7F5);
const Color kMuted = Color::Hex(0x8A8FA3);
const Color kPriceTag = Color::Hex(0xE86BB0);

Object& Slot(Object& parent, std::string name, float y, Vec2 size, float x = 0) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0.5f, 1}, {x, -y - size.y / 2}, size);
  return slot;
}

Text& Line(Object& parent, std::string name, float y, Vec2 size, kit::LabelStyle style, float x = 0) {
  return kit::Label(Slot(parent, std::move(name), y, size, x), "Text", "", style);
}

// The car on its stage, its name and its full price.
struct CarCard {
  RawImage& icon;
  Text& name;
  Text& price;
};
CarCard CarOnStage(Object& body) {
  Object& stage = kit::Frame(Slot(body, "Stage", 0, kStageSize), "Card", kStageSize, kStage);
  Object& silhouette = AddUiChild(stage, "CarSilhouette");
  RectOf(silhouette).Place({0.5f, 0.5f}, {0, 0}, {480, 240});
  kit::Picture(silhouette, Art::Car, kBand).raycastTarget = false;
  Object& iconObject = AddUiChild(stage, "CarIcon");
  RectOf(iconObject).Stretch({60, 10}, {60, 10});
  RawImage& icon = iconObject.Add<RawImage>();
  icon.raycastTarget = false;
  Object& ribbon = Slot(stage, "Ribbon", 24, {260, 64}, -(kStageSize.x - 260) / 2 + 24);
  ribbon.Add<Image>().SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  ribbon.Get<Image>()->SetColor(kPriceTag);
  kit::Label(ribbon, "Text", LocalizeUi("TapBargainRare"), kit::OnColour(34));
  Text& name = Line(body, "Name", 396, {kBodyWidth, 70}, {.size = kit::kTitleFontSize});
  Text& price = Line(body, "Price", 470, {kBodyWidth, 50}, {.size = 38, .color = kMuted});
  return {icon, name, price};
}

// The seller's face and his speech bubble, which types its lines out.
struct Speech {
  Object& bubble;
  Text& text;
  TypewriterEffect& writer;
};
Speech SellerSpeech(Object& body, float y) {
  Object& seller = Slot(body, "Seller", y, Vec2{kSellerSize}, -(kBodyWidth - kSellerSize) / 2);
  kit::Picture(seller, "Face", "seller");
  const Vec2 size{kBodyWidth - kSellerSize - 20, kSellerSize};
  Object& holder = Slot(body, "Dialog", y, size, (kSellerSize + 20) / 2);
  Object& card = kit::Frame(holder, "Card", size, kit::kWhite);
  Text& text = kit::Label(card, "Text", "", {.size = 36, .color = kit::kInk});
  text.SetWrap(true);
  RectOf(text.object()).Stretch({26, 10}, {26, 10});
  TypewriterEffect& writer = text.object().Add<TypewriterEffect>();
  writer.charsPerSecond = kWriterSeconds;
  return {holder, text, writer};
}

// A sparkle burst for every tap, over the button.
ParticleSystem& Sparkles(Object& parent, float y) {
  Object& sparkle = Slot(parent, "ClickParticle", y, Vec2{1});
  ParticleSystem& burst = sparkle.Add<ParticleSystem>();
  burst.playOnEnable = false;
  burst.looping = false;
  return burst;
}

Object& BuildTapToBargainPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, std::string(TapToBargainPanel::kPanelName),
                                         LocalizeUi("TapBargainTitle"), kDialogSize, kBand);
  auto& panel = root.Add<TapToBargainPanel>();
  panel.closeButton = close;
  CarCard car = CarOnStage(body);
  panel.carIcon = car.icon;
  panel.carNameText = car.name;
  panel.priceText = car.price;
  Speech speech = SellerSpeech(body, 540);
  panel.dialog = speech.bubble;
  panel.dialogText = speech.text;
  panel.typewriter = speech.writer;

  // The bar: the minimum on the left, the full price on the right, a price tag riding over the fill.
  Object& barRoot = Slot(body, "Bar", 740, {kBodyWidth, 230});
  auto& bar = barRoot.Add<TapToBargainProgress>();
  Object& tag = Slot(barRoot, "Indicator", 0, kTagSize);
  Object& tagCard = kit::Frame(tag, "Card", kTagSize, kPriceTag);
  bar.m_CurPriceText = kit::Label(tagCard, "Text", "", kit::OnColour(40));
  bar.m_IndicatorImg = tag;
  Object& track = Slot(barRoot, "Track", 100, {kBarWidth, 44});
  bar.m_ProgressImg = kit::Bar(track, "Bar", {kBarWidth, 44}, kit::kHaggle);
  bar.m_ProgressImgW = kBarWidth;
  bar.m_MinText = Line(barRoot, "Min", 160, {kBarWidth / 2, 56},
                       {.size = 40, .color = kit::kBuy, .alignment = Alignment::MiddleLeft}, -kBarWidth / 4);
  bar.m_MaxText =
      Line(barRoot, "Max", 160, {kBarWidth / 2, 56},
           {.size = 40, .color = kit::kCancel, .alignment = Alignment::MiddleRight}, kBarWidth / 4);
  panel.m_Progress = bar;

  // The seconds left, on a clock face.
  Object& clock = Slot(body, "Countdown", 990, {220, 90});
  auto& countdown = clock.Add<TapToBargainCountdown>();
  Object& face = AddUiChild(clock, "Clock");
  RectOf(face).Place({0, 0.5f}, {45, 0}, Vec2{80});
  kit::Picture(face, "Icon", "clock");
  Object& seconds = AddUiChild(clock, "Seconds");
  RectOf(seconds).Place({1, 0.5f}, {-65, 0}, {130, 90});
  countdown.m_CountdownText = kit::Label(seconds, "Text", "5", {.size = 64, .color = kit::kInk});
  panel.countdown = countdown;

  // One big button to tap, and in its place the buy button once the price is fixed.
  const float row = 1080;
  Button& tap = kit::TextButton(Slot(body, "Tap", row, kTapSize), "Button", kTapSize, LocalizeUi("Start"),
                                {.face = kit::kHaggle});
  panel.tapButton = tap;
  panel.tapText = kit::FaceOf(tap).GetInChildren<Text>(true);
  Button& buy = kit::TextButton(Slot(body, "Buy", row, kTapSize), "Button", kTapSize,
                                LocalizeUi("TapBargainBuy"), {.face = kit::kBuy});
  buy.object().SetActive(false);
  panel.buyButton = buy;
  panel.clickParticle = Sparkles(body, row);

  // The first game ever: a hand shows where to tap.
  Object& hand = Slot(body, "GuideHand", row + 40, Vec2{150}, kTapSize.x / 2 - 40);
  kit::Picture(hand, "Hand", "guide_hand").raycastTarget = false;
  hand.SetActive(false);
  panel.guideAnimate = hand;
  return root;
}

// The needle's arc: a pale sweep, centred on the upright, with the needle and a glow at its tip turning
// over it. The value turns them from the sweep's left end (the minimum) to its right end (the full price).
constexpr float kDialRadius = 220;

Image& Slice(Object& parent, std::string name, float degrees, Color color) {
  Object& object = AddUiChild(parent, std::move(name));
  RectOf(object).Place({0.5f, 0.5f}, {0, 0}, Vec2{2 * kDialRadius});
  Image& slice = object.Add<Image>();
  slice.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  slice.SetColor(color);
  slice.SetType(Image::Type::Filled);
  slice.SetFillMethod(Image::FillMethod::Radial360);
  // From the top, clockwise.
  slice.SetFillOrigin(2);
  slice.SetFillClockwise(true);
  slice.SetFillAmount(degrees / 360.f);
  slice.raycastTarget = false;
  return slice;
}

void TurnZ(Object& object, float degrees) { object.transform().SetLocalEulerAngles({0, 0, degrees}); }

CurvyProgress& Dial(Object& body, float y) {
  const Vec2 size{kBodyWidth, 300};
  Object& dial = Slot(body, "CurvyProgress", y, size);
  auto& curvy = dial.Add<CurvyProgress>();
  Object& pivot = AddUiChild(dial, "Pivot");
  RectOf(pivot).Place({0.5f, 0}, {0, 10}, Vec2{1});
  const float half = curvy.maxAngle / 2;
  Image& groove = Slice(pivot, "Groove", curvy.maxAngle, kStage.Darker(0.08f));
  TurnZ(groove.object(), half);
  // The sweep starts at its left end: a turn of the full angle less half of it.
  Object& sweep = AddUiChild(pivot, "Sweep");
  RectOf(sweep).Place({0.5f, 0.5f}, {0, 0}, Vec2{1});
  TurnZ(sweep, -half);
  Object& fill = AddUiChild(sweep, "Fill");
  RectOf(fill).Place({0.5f, 0.5f}, {0, 0}, Vec2{1});
  constexpr float kGlow = 8;
  TurnZ(Slice(fill, "Glow", kGlow, kit::kHaggle).object(), kGlow / 2);
  curvy.fill = fill;
  Object& needle = AddUiChild(sweep, "Indicator");
  RectOf(needle).Place({0.5f, 0.5f}, {0, 0}, {16, kDialRadius - 10});
  RectOf(needle).SetPivot({0.5f, 0});
  Image& stick = needle.Add<Image>();
  stick.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  stick.SetColor(kit::kInk);
  stick.raycastTarget = false;
  curvy.indicator = needle;
  Object& hub = AddUiChild(pivot, "Hub");
  RectOf(hub).Place({0.5f, 0.5f}, {0, 0}, Vec2{52});
  Image& disc = hub.Add<Image>();
  disc.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  disc.SetColor(kPriceTag);
  disc.raycastTarget = false;
  curvy.leftText = Line(dial, "Left", 200, {280, 50}, {.size = 36, .color = kit::kBuy}, -250);
  curvy.rightText = Line(dial, "Right", 200, {280, 50}, {.size = 36, .color = kit::kCancel}, 250);
  Object& tag = Slot(dial, "Price", 0, {240, 64});
  curvy.indicatorText =
      kit::Label(kit::Frame(tag, "Card", {240, 64}, kPriceTag), "Text", "", kit::OnColour(36));
  return curvy;
}

Object& BuildTapToBargain2Panel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "TapToBargain2Panel", LocalizeUi("TapBargainTitle"), kDialogSize, kBand);
  auto& panel = root.Add<TapToBargain2Panel>();
  panel.closeButton = close;
  CarCard car = CarOnStage(body);
  panel.carIcon = car.icon;
  panel.carNameText = car.name;
  panel.priceText = car.price;
  Speech speech = SellerSpeech(body, 540);
  panel.dialogText = speech.text;
  panel.typewriter = speech.writer;
  panel.curvyProgress = Dial(body, 706);
  panel.btnOn = kit::kBuy;
  panel.btnOff = kit::kUnaffordable;
  const float row = 1080;
  Button& tap = kit::TextButton(Slot(body, "Tap", row, kTapSize), "Button", kTapSize, LocalizeUi("Start"),
                                {.face = kit::kHaggle});
  panel.tapButton = tap;
  panel.tapText = kit::FaceOf(tap).GetInChildren<Text>(true);
  Button& buy = kit::TextButton(Slot(body, "Buy", row, kTapSize), "Button", kTapSize,
                                LocalizeUi("TapBargainBuy"), {.face = kit::kBuy});
  buy.object().SetActive(false);
  panel.buyButton = buy;
  panel.buyFace = kit::FaceOf(buy).Get<Image>();
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("TapToBargainPanel", BuildTapToBargainPanel);
TARNBURY_TEMPLATE("TapToBargain2Panel", BuildTapToBargain2Panel);

}  // namespace tarnbury
