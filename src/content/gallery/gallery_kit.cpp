/*
 * Builds the small objects that gallery cards are made of, and keeps the remote settings that some
 * of them ask for. Put makes and places a child; RewardRow and Caption go through it, and Card
 * makes its title with Caption before handing back the body for the caller to fill. The settings
 * sit in one static dictionary: UseRemoteSetting adds a key and notes it on the owner, and the
 * owner's destruction takes it out again.
 */
#include "content/gallery/gallery_kit.h"

#include <cmath>

#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "services/remote/zor_remote_config.h"
#include "ui/widgets/reward_rows.h"

namespace tarnbury::gallery {
namespace {

// The gallery's remote settings, one dictionary for every card; each holder takes its own keys out again.
ZorRemoteConfig::Dictionary& RemoteSettings() {
  static ZorRemoteConfig::Dictionary settings;
  return settings;
}

class RemoteSettingsHolder : public Component {
 public:
  std::vector<std::string> keys;

 protected:
  void OnDestroy() override {
    for (const std::string& key : keys) RemoteSettings().erase(key);
    // The dictionary is shared, so the reset waits until no other holder has a key left in it.
    if (RemoteSettings().empty()) ZorRemoteConfig::ResetForRun();
  }
};

}  // namespace

void UseRemoteSetting(Object& owner, std::string key, ZorVariant value) {
  RemoteSettingsHolder* holder = owner.Get<RemoteSettingsHolder>();
  if (!holder) holder = &owner.Add<RemoteSettingsHolder>();
  // The key is copied into the holder first, because the next statement moves it away.
  holder->keys.push_back(key);
  RemoteSettings().insert_or_assign(std::move(key), std::move(value));
  // Asks nothing: the routine that would ask the service is never run.
  Routine unused = ZorRemoteConfig::Init(nullptr, RemoteSettings());
}

Object& Put(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  Object& child = AddUiChild(parent, std::move(name));
  RectOf(child).Place(anchor, position, size);
  return child;
}

RewardItem& RewardRow(Object& parent, std::string name, Vec2 size) {
  Object& row = Put(parent, std::move(name), {0.5f, 0.5f}, {0, 0}, size);
  auto& item = row.Add<RewardItem>();
  Object& icon = Put(row, "Icon", {0.5f, 1}, {0, -size.x * 0.4f}, Vec2{size.x * 0.8f});
  Image& picture = icon.Add<Image>();
  picture.SetPreserveAspect(true);
  picture.raycastTarget = false;
  item.iconImage = picture;
  Object& count = Put(row, "Count", {0.5f, 0}, {0, 30}, {size.x + 40, 60});
  item.countText = kit::Label(count, "Text", "", {.size = 44, .color = kit::kInk});
  return item;
}

Text& Caption(Object& parent, std::string name, std::string text, Vec2 anchor, Vec2 position, Vec2 size,
              float fontSize) {
  Object& holder = Put(parent, std::move(name), anchor, position, size);
  return kit::Label(holder, "Text", std::move(text), {.size = fontSize, .color = kit::kInk});
}

Object& Card(Object& page, std::string name, std::string title, float height) {
  constexpr float kPageWidth = 1000;
  Object& holder = AddUiChild(page, name);
  holder.Add<LayoutElement>().preferredSize = {kPageWidth, height};
  Object& frame = kit::Frame(holder, "Card", {kPageWidth, height});
  RectOf(frame).Stretch();
  Text& heading = Caption(frame, "Title", std::move(title), {0.5f, 1}, {0, -44}, {kPageWidth - 60, 70}, 48);
  heading.SetAlignment(Alignment::MiddleLeft);
  Object& body = AddUiChild(frame, "Body");
  // The 96 at the top clears the title, whose box ends 79 below the edge (44 + 70 / 2). A card 620
  // high leaves a body of 500.
  RectOf(body).Stretch({30, 24}, {30, 96});
  return body;
}

ClaimableReward Reward(std::string name, std::string_view icon, double count) {
  ClaimableReward reward;
  reward.name = std::move(name);
  reward.icon = kit::Icon(icon);
  reward.count = count;
  // Compares reward.name, since name itself has been moved from by now.
  reward.countType = reward.name == "DCoins" ? NumberType::BigNumber : NumberType::Integer;
  // Rounded up, so that a small count still gives a piece of at least one: 250 / 8 = 31.25 becomes
  // 32, and 3 / 8 becomes 1.
  reward.countPerEffect = std::ceil(count / 8);
  reward.countFormat = "+{0}";
  return reward;
}

}  // namespace tarnbury::gallery
