// Pieces shared by the widget templates and the gallery: a reward row (icon over amount), a slider-free
// progress bar row and small helpers for placing children.
#pragma once

#include <string>

#include "engine/base/math.h"

namespace tarnbury {

class Object;
class RewardItem;
class Text;

namespace gallery {

// A child of `size` at `anchor`, `position` away from it.
Object& Put(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// An icon over its amount, as the reward panel, the wheel and the quest rows show a reward.
RewardItem& RewardRow(Object& parent, std::string name, Vec2 size);
// A plain text label of `size` placed like Put.
Text& Caption(Object& parent, std::string name, std::string text, Vec2 anchor, Vec2 position, Vec2 size,
              float fontSize = 36);

}  // namespace gallery
}  // namespace tarnbury
