// Pieces shared by the widget templates and the gallery: the page's cards, a reward and a reward row (icon
// over amount), and small helpers for placing children.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "ui/rewards/claimable_reward.h"
#include "util/zor_variant.h"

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
// A card of the gallery's page: a title over a body of `height`; returns the body.
Object& Card(Object& page, std::string name, std::string title, float height);
// `count` of the wallet's `name`, flown in from `icon` in eight parts: coins as a big number, diamonds as a
// whole one.
ClaimableReward Reward(std::string name, std::string_view icon, double count);
// Puts `key` among the remote settings in force while `owner` lives (the game ships without a service to
// give them); the cards' settings are kept together, so that one card's do not push out another's.
void UseRemoteSetting(Object& owner, std::string key, ZorVariant value);

}  // namespace gallery
}  // namespace tarnbury
