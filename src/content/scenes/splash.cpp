// The splash: a sunny title card over a strip of road and grass, shown for a moment before the game opens.
#include <SDL.h>

#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/base/color.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "shell/localized_text.h"
#include "shell/splash_controller.h"

namespace tarnbury {
namespace {

constexpr Color kSky = Color::Hex(0xBFE9F7);
constexpr Color kGrass = Color::Hex(0x8FD16A);
constexpr Color kAsphalt = Color::Hex(0x59616F);
constexpr Color kMarking = Color::Hex(0xF4F1E8);
constexpr Color kPavement = Color::Hex(0xD9D4C7);
constexpr Color kCream = Color::Hex(0xFFF8EC);
constexpr Color kInk = Color::Hex(0x2D3142);
constexpr Color kBand = Color::Hex(0xF2994A);
constexpr Color kGlass = Color::Hex(0x2B3A55);
constexpr Color kShadow = Color::Hex(0x2D3142, 0.22f);
// The six area accents, for the bunting over the card.
constexpr Color kAccents[] = {Color::Hex(0xF2994A), Color::Hex(0x4A90E2), Color::Hex(0x27AE60),
                              Color::Hex(0x9B6BDF), Color::Hex(0xEB5757), Color::Hex(0xF2C94C)};

// A white rounded shape, nine-sliced so that one picture serves every size; tinted by the image's colour.
// Without a drawing context (a headless game) there is nothing to draw into, and the plain rectangle stands.
std::shared_ptr<const Sprite> RoundedSprite(int radius) {
  if (!SDL_GL_GetCurrentContext()) return nullptr;
  const int side = radius * 2 + 2;
  const std::string svg = fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}"><rect width="{0}" height="{0}" rx="{1}" ry="{1}" fill="#ffffff"/></svg>)",
      side, radius);
  auto texture = Texture::FromSvg(svg, side, side);
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  sprite->size = Vec2(static_cast<float>(side));
  sprite->border = Vec4(static_cast<float>(radius));
  return sprite;
}

Object& Box(Object& parent, std::string name, Vec2 position, Vec2 size, Color color,
            const std::shared_ptr<const Sprite>& rounded = nullptr) {
  Object& box = AddUiChild(parent, std::move(name));
  RectOf(box).Place(Vec2{0.5f}, position, size);
  auto& image = box.Add<Image>();
  image.SetColor(color);
  image.raycastTarget = false;
  if (rounded) {
    image.SetSprite(rounded);
    image.SetType(Image::Type::Sliced);
  }
  return box;
}

Text& Label(Object& parent, std::string name, Vec2 position, Vec2 size, float fontSize, Color color) {
  Object& object = AddUiChild(parent, std::move(name));
  RectOf(object).Place(Vec2{0.5f}, position, size);
  auto& text = object.Add<Text>();
  text.SetFontSize(fontSize);
  text.SetColor(color);
  text.SetAlignment(Alignment::MiddleCenter);
  text.SetBestFit(true, 28);
  text.raycastTarget = false;
  return text;
}

// A toy car seen from the side: body, cabin, glass and two wheels.
void ToyCar(Object& parent, std::string name, Vec2 at, Color paint,
            const std::shared_ptr<const Sprite>& round, const std::shared_ptr<const Sprite>& wheel) {
  Object& car = AddUiChild(parent, std::move(name));
  RectOf(car).Place(Vec2{0.5f}, at, {300, 150});
  Box(car, "Shadow", {0, -62}, {290, 22}, kShadow, round);
  Box(car, "Body", {0, -10}, {290, 78}, paint, round);
  Box(car, "Cabin", {-10, 40}, {170, 64}, paint.Darker(0.08f), round);
  Box(car, "Glass", {-10, 42}, {140, 44}, kGlass, round);
  Box(car, "Light", {132, -4}, {18, 16}, Color::Hex(0xFFE9A8), round);
  for (float x : {-88.f, 88.f}) {
    Box(car, x < 0 ? "WheelBack" : "WheelFront", {x, -48}, {62, 62}, kInk, wheel);
    Box(car, x < 0 ? "HubBack" : "HubFront", {x, -48}, {24, 24}, kPavement, wheel);
  }
}

void BuildSplash(Scene& scene, Builder&) {
  Object& canvasObject = scene.CreateObject("Canvas");
  MakeCanvas(canvasObject);
  const auto card = RoundedSprite(36);
  const auto soft = RoundedSprite(14);
  const auto wheel = RoundedSprite(48);

  Object& backdrop = AddUiChild(canvasObject, "Backdrop");
  RectOf(backdrop).Stretch();
  auto& sky = backdrop.Add<Image>();
  sky.SetColor(kSky);
  sky.raycastTarget = false;
  // The ground: grass, a pavement kerb and a road with its centre line, low on the screen.
  Box(backdrop, "Grass", {0, -620}, {1400, 700}, kGrass);
  Box(backdrop, "Pavement", {0, -430}, {1400, 70}, kPavement);
  Box(backdrop, "Road", {0, -560}, {1400, 200}, kAsphalt);
  for (int i = 0; i < 8; ++i) {
    Box(backdrop, fmt::format("Marking{}", i), {-630.f + i * 180.f, -560}, {90, 14}, kMarking, soft);
  }
  ToyCar(backdrop, "CarLeft", {-250, -520}, Color::Hex(0x4A90E2), soft, wheel);
  ToyCar(backdrop, "CarRight", {260, -600}, Color::Hex(0xEB5757), soft, wheel);

  // The title card, with a soft shadow beneath it and bunting above.
  Object& title = AddUiChild(canvasObject, "TitleCard");
  RectOf(title).Place(Vec2{0.5f}, {0, 200}, {860, 720});
  Box(title, "Shadow", {10, -18}, {860, 720}, kShadow, card);
  Box(title, "Card", {0, 0}, {860, 720}, kCream, card);
  Box(title, "Band", {0, 230}, {860, 260}, kBand, card);
  Box(title, "BandFoot", {0, 130}, {860, 60}, kBand);
  for (int i = 0; i < 6; ++i) {
    Box(title, fmt::format("Flag{}", i), {-300.f + i * 120.f, 400}, {70, 70}, kAccents[i], soft);
  }
  Text& name = Label(title, "Title", {0, 250}, {800, 170}, 150, kWhite);
  name.SetText("TARNBURY");
  name.SetOutline(kInk, 6);
  Text& motors = Label(title, "Motors", {0, 30}, {800, 120}, 104, kInk);
  motors.SetText("MOTORS");
  Text& tagline = Label(title, "Tagline", {0, -120}, {780, 90}, 48, kInk.Lighter(0.15f));
  tagline.SetWrap(true);
  tagline.object().Add<LocalizedText>().key = "SplashTagline";
  Box(title, "Rule", {0, -210}, {520, 8}, kBand.WithAlpha(0.5f), soft);
  Text& loading = Label(title, "Loading", {0, -280}, {700, 70}, 40, kInk.Lighter(0.35f));
  loading.object().Add<LocalizedText>().key = "SplashLoading";

  scene.CreateObject("SplashController").Add<SplashController>();
}

}  // namespace

TARNBURY_SCENE("Splash", BuildSplash);

}  // namespace tarnbury
