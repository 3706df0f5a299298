#include "content/gallery/gallery_kit.h"

#include "content/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "ui/widgets/reward_rows.h"

namespace tarnbury::gallery {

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

}  // namespace tarnbury::gallery
