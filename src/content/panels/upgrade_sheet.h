// The pieces that the lot's upgrade sheets share: the sheet that rises from the bottom and leaves the lot in
// view, boxes placed from a top-left corner, the two page tabs and the price on a buy button.
#pragma once

#include <string>
#include <string_view>

#include "content/kit/kit.h"
#include "engine/base/math.h"

namespace tarnbury {

class Builder;
class Button;
class ManagmentSwitchButton;
class Object;
class Text;

namespace sheet {

inline constexpr float kWidth = 1040;

struct Parts {
  Object& root;
  Object& window;
  Object& body;
  Button& close;
};
// A card of `height` anchored to the bottom of the screen, under a band of `band` with the title.
Parts UpgradeSheet(Builder& b, std::string name, std::string title, float height, Color band);

// A child of `size` whose top-left corner is `at` below and right of the parent's top-left corner.
Object& At(Object& parent, std::string name, Vec2 at, Vec2 size);

// A text box placed as At places a box.
Text& TextAt(Object& parent, std::string name, Vec2 at, Vec2 size, kit::LabelStyle style,
             std::string text = {});

// A tab of a two-page sheet, bright while its page shows.
ManagmentSwitchButton& PageTab(Object& parent, std::string name, Vec2 at, Vec2 size, std::string_view icon,
                               std::string titleKey, int index);

// A buy button's face: its word over the price, with the currency's icon beside the price. Returns the
// price text.
Text& PriceFace(Button& button, std::string word, std::string_view currency, Text** wordText = nullptr);

// Paints a buy button in its colour while it can be pressed, grey otherwise.
void PaintBuy(Button& button, bool available, Color face);

}  // namespace sheet
}  // namespace tarnbury
