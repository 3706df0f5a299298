// The pieces every panel is made of: boxes, pictures, labels, round buttons and the sheet that rises from
// the bottom, in the game's colours and sizes.
#pragma once

#include <string>

#include "content/kit/ui_art.h"
#include "engine/base/color.h"
#include "engine/widgets/alignment.h"

namespace tarnbury {

class Button;
class Image;
class Object;
class Text;

namespace kit {

// The smallest text the game shows, at the canvas's reference size.
inline constexpr float kSmallText = 32;
inline constexpr float kBodyText = 44;
inline constexpr float kTitleText = 64;
// Taps need this much room, in canvas units.
inline constexpr float kMinTarget = 120;

// A child with a rectangle that stretches over its parent, inset by `inset` on every side.
Object& Box(Object& parent, std::string name, float inset = 0);
// A picture on the object, tinted; decoration takes no taps unless asked.
Image& Picture(Object& object, Art art, Color color, bool takesTaps = false);
// A label filling its parent, inset by `inset`, shrinking to fit. Over the world it gets a dark outline.
Text& Label(Object& parent, std::string name, std::string text, float size, Color color,
            Alignment alignment = Alignment::MiddleCenter, float inset = 0);
void OutlineForWorld(Text& text);

// A round button of `diameter` units: a disc of `face` over a darker lip, with an icon and an optional
// caption under it. Its object is the pressed face; place the returned holder by its rectangle.
struct RoundButtonParts {
  Object& holder;
  Button& button;
};
RoundButtonParts RoundButton(Object& parent, std::string name, Art icon, Color face, float diameter,
                             std::string caption = {});

// A rounded card with a soft shadow and a coloured title band holding its title and a close button.
struct SheetParts {
  Object& root;      // stretches over the screen
  Object& backdrop;  // dims the world behind the card
  Object& card;      // the card, anchored to the bottom
  Object& body;      // the card's room under the band
  Button& close;
};
SheetParts Sheet(Object& parent, std::string name, std::string title, Color band, float height);

}  // namespace kit
}  // namespace tarnbury
