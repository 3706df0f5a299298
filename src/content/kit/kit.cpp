/*
 * Builds interface pieces as small trees of named child objects and returns the part that the
 * caller goes on to fill or drive. The local helpers make, place and tint a child; the public
 * functions stack these into cards, buttons, tabs and bars, and Dialog joins several of them over
 * one backdrop. Child names matter: FaceOf, SetAffordable and FitToScreen look up "Face", "Lip"
 * and "Window", so a rename must be made on both sides.
 */
#include "content/kit/kit.h"

#include "content/kit/fit_to_screen.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/panels/ui_controller.h"
#include "ui/widgets/ui_sparks.h"

namespace tarnbury::kit {
namespace {

constexpr float kShadowDrop = 14;
constexpr float kTitleBandHeight = 128;
constexpr float kCloseSize = 112;
constexpr float kCloseMargin = 16;
constexpr float kBodyInset = 36;
constexpr float kBadgeSize = 52;
constexpr float kIconInset = 14;
constexpr float kPopTime = 0.24f;
constexpr float kHideTime = 0.14f;

// Slicing keeps the corners at their drawn size while the middle stretches, so one picture serves
// wide and narrow pieces alike.
Image& Shaped(Object& object, Shape shape, Color color) {
  Image& image = object.Add<Image>();
  image.SetSprite(ShapeSprite(shape));
  image.SetType(Image::Type::Sliced);
  image.SetColor(color);
  return image;
}

Object& Stretched(Object& parent, std::string name, Vec2 insetMin = Vec2{0}, Vec2 insetMax = Vec2{0}) {
  Object& child = AddUiChild(parent, std::move(name));
  RectOf(child).Stretch(insetMin, insetMax);
  return child;
}

Object& Centred(Object& parent, std::string name, Vec2 size) {
  Object& child = AddUiChild(parent, std::move(name));
  RectOf(child).Place({0.5f, 0.5f}, {0, 0}, size);
  return child;
}

}  // namespace

Color Darker(Color color, float amount) {
  const float keep = 1 - amount;
  return {color.r * keep, color.g * keep, color.b * keep, color.a};
}

LabelStyle OnColour(float size) {
  return {.size = size,
          .color = kWhite,
          .alignment = Alignment::MiddleCenter,
          .outline = 3,
          .outlineColor = kInk};
}

Text& Label(Object& parent, std::string name, std::string text, LabelStyle style) {
  Object& object = Stretched(parent, std::move(name));
  Text& label = object.Add<Text>();
  label.raycastTarget = false;
  label.SetText(std::move(text));
  // A style that asks for 20 still gets 28, and best fit stops shrinking there too.
  label.SetFontSize(std::max(style.size, kMinFontSize));
  label.SetBestFit(true, kMinFontSize);
  label.SetAlignment(style.alignment);
  label.SetColor(style.color);
  if (style.outline > 0) label.SetOutline(style.outlineColor, style.outline);
  return label;
}

Image& Picture(Object& parent, std::string name, std::string_view icon) {
  Object& object = Stretched(parent, std::move(name));
  Image& image = object.Add<Image>();
  image.raycastTarget = false;
  image.SetSprite(Icon(icon));
  image.SetPreserveAspect(true);
  return image;
}

Object& Frame(Object& parent, std::string name, Vec2 size, Color fill) {
  Object& frame = Centred(parent, std::move(name), size);
  const float spread = kShadowSpread;
  // Insets are left and bottom, then right and top; negative ones reach outside the card. With a
  // spread of 24 and a drop of 14 the shadow sticks out 24 at both sides, 38 below and 10 above.
  Object& shadow =
      Stretched(frame, "Shadow", {-spread, -spread - kShadowDrop}, {-spread, -spread + kShadowDrop});
  Image& soft = Shaped(shadow, Shape::Shadow, kWhite);
  // The shadow reaches past the card, so a tap on it must not count as a tap on the card.
  soft.raycastTarget = false;
  // Drawn as plain colour without a texture, the shadow would be a slab: it is left out then.
  if (!soft.sprite() || !soft.sprite()->texture) soft.SetColor(Color{0, 0, 0, 0});
  Shaped(Stretched(frame, "Back"), Shape::Rounded, fill);
  return frame;
}

Button& KitButton(Object& parent, std::string name, Vec2 size, ButtonStyle style) {
  size = glm::max(size, Vec2{kMinTarget});
  Object& root = Centred(parent, std::move(name), size);
  Shaped(Stretched(root, "Lip"), style.shape, Darker(style.face));
  // The face stops `lip` units above the root's bottom edge, which leaves that much of the darker
  // shape showing: a button 112 high with a lip of 12 has a face 100 high.
  Object& face = Stretched(root, "Face", {0, style.lip}, {0, 0});
  Image& faceImage = Shaped(face, style.shape, style.face);
  Button& button = root.Add<Button>();
  button.targetGraphic = faceImage;
  return button;
}

Button& TextButton(Object& parent, std::string name, Vec2 size, std::string text, ButtonStyle style) {
  Button& button = KitButton(parent, std::move(name), size, style);
  Label(FaceOf(button), "Label", std::move(text), OnColour(44));
  return button;
}

Button& IconButton(Object& parent, std::string name, float size, std::string_view icon, ButtonStyle style) {
  Button& button = KitButton(parent, std::move(name), {size, size}, style);
  Image& picture = Picture(FaceOf(button), "Icon", icon);
  // Replaces the full stretch that Picture gave. On a face of 112 by 100 the icon gets 84 by 72.
  RectOf(picture.object()).Stretch(Vec2{kIconInset}, Vec2{kIconInset});
  return button;
}

// Needs a button with a child named "Face", as KitButton makes it, since the result of Find is
// dereferenced at once. Dialog's close button has no such child.
Object& FaceOf(Button& button) { return *button.object().Find("Face"); }

// The caller passes the normal face colour each time, because nothing here remembers it once the
// grey has overwritten it. The lip is darkened anew from the shown colour, so that the two keep
// matching.
void SetAffordable(Button& button, bool affordable, Color face) {
  const Color shown = affordable ? face : kUnaffordable;
  if (Object* faceObject = button.object().Find("Face")) faceObject->Get<Image>()->SetColor(shown);
  if (Object* lip = button.object().Find("Lip")) lip->Get<Image>()->SetColor(Darker(shown));
  // The face already reads grey: no second grey from the disabled tint.
  button.colors.disabled = kWhite;
  button.SetInteractable(affordable);
}

Object& Row(Object& parent, std::string name, float height) {
  Object& row = AddUiChild(parent, std::move(name));
  RectTransform& rect = RectOf(row);
  // Both anchors lie on the parent's top edge, one at each end, so a width delta of 0 means
  // exactly as wide as the parent. With the pivot at the top, the height grows downwards.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, std::max(height, kMinTarget)});
  Shaped(Stretched(row, "Back"), Shape::Rounded, Color{1, 1, 1, 0.75f});
  return row;
}

Toggle& Tab(Object& parent, std::string name, Vec2 size, std::string text, Color on) {
  Object& root = Centred(parent, std::move(name), glm::max(size, Vec2{kMinTarget}));
  Image& back = Shaped(Stretched(root, "Back"), Shape::RoundedTop, Darker(kCream, 0.12f));
  Image& lit = Shaped(Stretched(root, "On"), Shape::RoundedTop, on);
  Label(root, "Label", std::move(text), OnColour(40));
  Toggle& toggle = root.Add<Toggle>();
  toggle.targetGraphic = back;
  toggle.graphic = lit;
  return toggle;
}

Image& Bar(Object& parent, std::string name, Vec2 size, Color fill) {
  Object& root = Centred(parent, std::move(name), size);
  Shaped(Stretched(root, "Groove"), Shape::Rounded, Color{0.18f, 0.19f, 0.26f, 0.35f});
  // The fill is cut by a rounded shape, so that both of its ends stay round however far it reaches.
  Object& inside = Stretched(root, "Inside", Vec2{6}, Vec2{6});
  Shaped(inside, Shape::Rounded, kWhite).raycastTarget = false;
  // The mask takes its outline from the white shape but does not paint it, so the groove shows
  // where the fill has not reached.
  inside.Add<Mask>().showMaskGraphic = false;
  Image& image = Stretched(inside, "Fill").Add<Image>();
  image.SetColor(fill);
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Image::FillMethod::Horizontal);
  // Starts empty; the caller sets the amount on the returned image. A bar 400 wide has an inside
  // of 388, so 0.5 fills 194 units.
  image.SetFillAmount(0);
  image.raycastTarget = false;
  return image;
}

Object& Badge(Object& parent, std::string name, std::string text) {
  Object& badge = AddUiChild(parent, std::move(name));
  // The centre lies 13 units in from the parent's top right corner, a quarter of 52, so the dot
  // sticks out 13 units past both edges.
  RectOf(badge).Place({1, 1}, {-kBadgeSize / 4, -kBadgeSize / 4}, Vec2{kBadgeSize});
  Image& dot = badge.Add<Image>();
  dot.SetSprite(ShapeSprite(Shape::Disc));
  dot.SetColor(kCancel);
  dot.raycastTarget = false;
  if (!text.empty()) Label(badge, "Count", std::move(text), OnColour(kMinFontSize));
  return badge;
}

DialogParts Dialog(Builder& b, std::string name, std::string title, Vec2 size, Color band) {
  Object& root = b.Root(std::move(name));
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>().Stretch();
  // The backdrop dims the lot and takes every tap that misses the card.
  root.Add<Image>().SetColor(kDim);

  Object& window = Frame(root, "Window", size);
  root.Add<FitToScreen>().card = "Window";
  Object& titleBand = AddUiChild(window, "Title");
  RectTransform& bandRect = RectOf(titleBand);
  bandRect.SetAnchors({0, 1}, {1, 1});
  bandRect.SetPivot({0.5f, 1});
  bandRect.SetSizeDelta({0, kTitleBandHeight});
  Shaped(titleBand, Shape::RoundedTop, band);
  Text& heading = Label(titleBand, "Text", std::move(title), OnColour(kTitleFontSize));
  // The close button and its margin take 112 + 16 = 128 units at the right; the same gap at the
  // left keeps the title centred on the card.
  RectOf(heading.object()).Stretch({kCloseSize + kCloseMargin, 0}, {kCloseSize + kCloseMargin, 0});

  // The top inset is 128 + 36 = 164, so the content starts below the title band. A card of 1000 by
  // 800 has a body of 928 by 600.
  Object& body = Stretched(window, "Body", Vec2{kBodyInset}, {kBodyInset, kTitleBandHeight + kBodyInset});

  Object& closeObject = AddUiChild(window, "Close");
  // Inside the title band, as on the sheets, so that it never bites the card's rounded corner.
  RectOf(closeObject)
      .Place({1, 1}, {-kCloseSize / 2 - kCloseMargin, -kTitleBandHeight / 2}, Vec2{kCloseSize});
  // Picture turns raycastTarget off for the icon, so this clear image takes the taps, over the
  // full 112 square.
  Image& closeHit = closeObject.Add<Image>();
  closeHit.SetColor(Color{0, 0, 0, 0});
  Picture(closeObject, "Icon", "close");
  Button& close = closeObject.Add<Button>();
  close.targetGraphic = *closeObject.Find("Icon")->Get<Image>();

  // The card pops up over the backdrop, and shrinks away when it closes.
  auto& popping = root.Add<UIController>();
  // The window pops, not the root: the root carries the backdrop, and its scale is already set by
  // FitToScreen.
  popping.popTarget = window;
  popping.showTime = kPopTime;
  popping.hideTime = kHideTime;
  return {root, body, close};
}

UiSparks& TapStars(Object& holder, int count) {
  UiSparks& burst = holder.Add<UiSparks>();
  burst.count = count;
  burst.size = {40, 8};
  burst.sprite = Icon("star", 64);
  burst.startColor = kGold;
  burst.endColor = kGold.WithAlpha(0);
  return burst;
}

}  // namespace tarnbury::kit
