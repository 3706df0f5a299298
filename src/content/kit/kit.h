// The one kit that every panel and page is put together from: labels, cards with a title band and a soft
// shadow, chunky buttons with a darker lower lip, rows, tabs, bars and badges, in the game's palette.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/kit/sprites.h"
#include "content/kit/ui_kit.h"
#include "engine/base/color.h"
#include "engine/widgets/alignment.h"

namespace tarnbury {
class UiSparks;
}  // namespace tarnbury

namespace tarnbury {

class Builder;
class Button;
class Image;
class Object;
class Text;
class Toggle;

namespace kit {

inline const Color kInk = Color::Hex(0x2D3142);
inline const Color kCream = Color::Hex(0xFFF8EC);
inline const Color kWhite = Color::Hex(0xFFFFFF);
inline const Color kBuy = Color::Hex(0x4CC15A);
inline const Color kDiamond = Color::Hex(0x3D9BF0);
inline const Color kHaggle = Color::Hex(0xFF9F2E);
inline const Color kUnaffordable = Color::Hex(0xB4B7C2);
inline const Color kCancel = Color::Hex(0xF25C5C);
inline const Color kGold = Color::Hex(0xF7C843);
// The backdrop that dims the lot behind a dialog.
inline const Color kDim{0.09f, 0.1f, 0.16f, 0.55f};

// Nothing is smaller than this at the reference size; nothing tappable is smaller than kMinTarget.
inline constexpr float kMinFontSize = 28;
inline constexpr float kBodyFontSize = 40;
inline constexpr float kTitleFontSize = 56;

// A darker shade of a colour, for lips, rims and outlines.
Color Darker(Color color, float amount = 0.25f);

struct LabelStyle {
  float size = kBodyFontSize;
  Color color = kInk;
  Alignment alignment = Alignment::MiddleCenter;
  // White texts over colour or the lot take a dark outline.
  float outline = 0;
  Color outlineColor = kInk;
};
// A label filling its parent; it shrinks to fit, never below the smallest size.
Text& Label(Object& parent, std::string name, std::string text, LabelStyle style = {});
LabelStyle OnColour(float size = kBodyFontSize);

// A picture filling its parent, keeping its proportions.
Image& Picture(Object& parent, std::string name, std::string_view icon);

// A rounded card with a soft shadow, of `size` in the parent's centre. Its content goes in the returned card.
Object& Frame(Object& parent, std::string name, Vec2 size, Color fill = kCream);

struct ButtonStyle {
  Color face = kBuy;
  Shape shape = Shape::Rounded;
  // How deep the darker lip shows below the face.
  float lip = 12;
};
// A chunky button of `size`: the face over its darker lip, squashing while pressed. Its label (or icon)
// goes into the child "Face".
Button& KitButton(Object& parent, std::string name, Vec2 size, ButtonStyle style = {});
Button& TextButton(Object& parent, std::string name, Vec2 size, std::string text, ButtonStyle style = {});
Button& IconButton(Object& parent, std::string name, float size, std::string_view icon, ButtonStyle style);
// A button's face, where its label and icon live.
Object& FaceOf(Button& button);
// Grey and unpressable while the player cannot pay.
void SetAffordable(Button& button, bool affordable, Color face);

// A strip of `height` for a list: a pale card with its content laid out left to right.
Object& Row(Object& parent, std::string name, float height);

// A tab: a toggle whose band lights up while it is on.
Toggle& Tab(Object& parent, std::string name, Vec2 size, std::string text, Color on = kDiamond);

// A progress bar: a dark groove and a fill that grows from the left. Returns the fill.
Image& Bar(Object& parent, std::string name, Vec2 size, Color fill = kBuy);

// A red dot with an optional count, at a corner of its parent (a red point on an affordable upgrade).
Object& Badge(Object& parent, std::string name, std::string text = {});

// A dialog that pops over a dimmed backdrop: a card with a coloured title band and a close button.
struct DialogParts {
  Object& root;
  Object& body;
  Button& close;
};
DialogParts Dialog(Builder& b, std::string name, std::string title, Vec2 size, Color band = kDiamond);

// A burst of little gold stars from the middle of `holder`, as a tap on a button gives it.
UiSparks& TapStars(Object& holder, int count = 10);

}  // namespace kit
}  // namespace tarnbury
