/*
 * Builds interface pieces in two steps: Box or AddUiChild makes a named child with a rectangle,
 * then Picture or Label puts something visible on it. RoundButton and Sheet stack such children
 * from back to front, the lip before the face and the shadow before the card, so a new layer has
 * to be added at its depth in that order. Both return references to the parts a caller still has
 * to place, fill or wire up.
 */
#include "content/kit/ui_kit.h"

#include "content/kit/palette.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"

namespace tarnbury::kit {
namespace {

// How far a round button's lip shows under its face, as a share of its diameter.
constexpr float kLipDrop = 0.06f;
constexpr float kBandHeight = 150;
constexpr float kShadowDrop = 14;
constexpr float kSheetMargin = 24;
constexpr Color kBackdrop = Color::Hex(0x1B1E2B, 0.5f);
constexpr Color kShadow = Color::Hex(0x1B1E2B, 0.22f);

}  // namespace

Object& Box(Object& parent, std::string name, float inset) {
  Object& box = AddUiChild(parent, std::move(name));
  RectOf(box).Stretch(Vec2{inset}, Vec2{inset});
  return box;
}

Image& Picture(Object& object, Art art, Color color, bool takesTaps) {
  Image& image = object.Add<Image>();
  image.SetSprite(object.engine().Service<UiArt>().Get(art));
  // Only the card art is sliced, so that its rounded corners keep their size while the middle
  // stretches.
  if (art == Art::Card) image.SetType(Image::Type::Sliced);
  image.SetColor(color);
  image.raycastTarget = takesTaps;
  return image;
}

Text& Label(Object& parent, std::string name, std::string text, float size, Color color, Alignment alignment,
            float inset) {
  Object& box = Box(parent, std::move(name), inset);
  Text& label = box.Add<Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  // The fitting's lower bound never exceeds the asked size: a 64 title may shrink to 32, while a
  // 20 label has 20 as its bound too.
  label.SetBestFit(true, std::min(size, kSmallText));
  label.SetAlignment(alignment);
  label.SetColor(color);
  label.raycastTarget = false;
  return label;
}

void OutlineForWorld(Text& text) { text.SetOutline(palette::kInk, 4); }

RoundButtonParts RoundButton(Object& parent, std::string name, Art icon, Color face, float diameter,
                             std::string caption) {
  Object& holder = AddUiChild(parent, std::move(name));
  RectOf(holder).SetSizeDelta(Vec2{diameter});

  Object& lip = Box(holder, "Lip");
  RectOf(lip).SetAnchoredPosition({0, -diameter * kLipDrop});
  Picture(lip, Art::Disc, face.Darker(palette::kLipShade));

  Object& faceObject = Box(holder, "Face");
  Image& disc = Picture(faceObject, Art::Disc, face, true);
  Button& button = faceObject.Add<Button>();
  button.targetGraphic = disc;

  // The inset applies on both sides, so the icon gets 64% of the diameter: 76.8 units of 120.
  Object& picture = Box(faceObject, "Icon", diameter * 0.18f);
  Picture(picture, icon, kWhite).SetPreserveAspect(true);
  if (!caption.empty()) {
    Object& under = AddUiChild(holder, "CaptionBox");
    RectOf(under).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(under).SetPivot({0.5f, 1});
    // The box hangs by its top edge from the holder's bottom, 4 units clear of the lip: at a
    // diameter of 120 it starts 11.2 below.
    RectOf(under).SetAnchoredPosition({0, -diameter * kLipDrop - 4});
    RectOf(under).SetSizeDelta({diameter * 1.5f, kBodyText * 1.3f});
    OutlineForWorld(Label(under, "Caption", std::move(caption), kBodyText, kWhite));
  }
  return {holder, button};
}

SheetParts Sheet(Object& parent, std::string name, std::string title, Color band, float height) {
  Object& root = Box(parent, std::move(name));
  // The backdrop takes the taps meant for the lot while the sheet is up.
  Object& backdrop = Box(root, "Backdrop");
  backdrop.Add<Image>().SetColor(kBackdrop);

  Object& card = AddUiChild(root, "Card");
  RectTransform& place = RectOf(card);
  // Both anchors lie on the parent's bottom edge, so the height is absolute while the width
  // follows the parent, less 24 on each side.
  place.SetAnchors({0, 0}, {1, 0});
  place.SetPivot({0.5f, 0});
  place.SetSizeDelta({-2 * kSheetMargin, height});
  place.SetAnchoredPosition({0, kSheetMargin});

  Object& shadow = Box(card, "Shadow");
  RectOf(shadow).SetAnchoredPosition({0, -kShadowDrop});
  Picture(shadow, Art::Card, kShadow);
  // The card's face takes taps, so that a tap on it does not reach the backdrop behind.
  Picture(Box(card, "Face"), Art::Card, palette::kCream, true);

  Object& bandObject = AddUiChild(card, "Band");
  RectTransform& bandPlace = RectOf(bandObject);
  bandPlace.SetAnchors({0, 1}, {1, 1});
  bandPlace.SetPivot({0.5f, 1});
  bandPlace.SetSizeDelta({0, kBandHeight});
  bandPlace.SetAnchoredPosition({0, 0});
  Picture(bandObject, Art::Card, band);
  // Squares the band's lower corners where it meets the body.
  Object& foot = AddUiChild(bandObject, "Foot");
  RectTransform& footPlace = RectOf(foot);
  footPlace.SetAnchors({0, 0}, {1, 0});
  footPlace.SetPivot({0.5f, 0});
  footPlace.SetSizeDelta({0, UiArt::kCardRadius + 8});
  Image& footImage = foot.Add<Image>();
  footImage.SetColor(band);
  footImage.raycastTarget = false;

  Text& heading = Label(bandObject, "Title", std::move(title), kTitleText, kWhite, Alignment::MiddleLeft);
  // Replaces the label's even inset. The 200 on the right clears the close button, which takes 24
  // + 120 = 144, and leaves a gap of 56, the same as on the left.
  RectOf(heading.object()).Stretch({56, 0}, {200, 0});
  heading.SetOutline(band.Darker(0.45f), 4);

  auto [closeHolder, close] = RoundButton(bandObject, "Close", Art::Close, palette::kRed, kMinTarget);
  RectTransform& closePlace = RectOf(closeHolder);
  closePlace.SetAnchors({1, 0.5f}, {1, 0.5f});
  closePlace.SetAnchoredPosition({-kMinTarget / 2 - 24, 0});

  // The body keeps the width it has on a phone's screen and stands in the middle of a wider card, so that
  // its rows, laid out for that width, never hug one side.
  Object& body = AddUiChild(card, "Body");
  RectTransform& bodyPlace = RectOf(body);
  // Stretch settles the vertical place, 40 above the card's bottom and 174 under its top; the next
  // two calls swap the stretched width for a fixed one. The height of -214 repeats the sum of
  // those insets, so a change to one must reach both.
  bodyPlace.Stretch({0, 40}, {0, kBandHeight + 24});
  bodyPlace.SetAnchors({0.5f, 0}, {0.5f, 1});
  bodyPlace.SetSizeDelta({Canvas::kReferenceSize.x - 2 * kSheetMargin - 64, -(40 + kBandHeight + 24)});
  return {root, backdrop, card, body, close};
}

}  // namespace tarnbury::kit
