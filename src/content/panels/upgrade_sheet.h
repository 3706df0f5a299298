// The pieces that the lot's upgrade sheets share: the sheet that rises from the bottom and leaves the lot in
// view, boxes placed from a top-left corner, the two page tabs, the price on a buy button and the parts of
// an upgrade row.
#pragma once

#include <string>
#include <string_view>

#include "content/kit/kit.h"
#include "engine/base/math.h"

namespace tarnbury {

class Builder;
class Button;
class Image;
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

// The pieces of an upgrade row of a sheet, each at its place in the row.
// The dark pill under the row's icon; returns its level text.
Text& LevelBadge(Object& row);
struct BuySlot {
  Button& button;
  Text& price;
  Text& word;
};
// The buy button of `size` at the row's right, `word` over its price in coins.
BuySlot UpgradeSlot(Object& row, Vec2 size, std::string word);
// The tick that stands in the button's place once the last level is bought; hidden until then.
Image& FinishedMark(Object& row);
// The "+1" that pops over a button `width` wide as a level is bought; hidden until then.
Object& PlusOne(Object& row, float width);

}  // namespace sheet
}  // namespace tarnbury
