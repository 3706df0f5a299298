// The rows of the two test lists: a grid of portraits that picks the player's avatar, and rows that each
// show a run of numbered thumbnails. Both are recycled by their list and fill themselves from their index.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "ui/widgets/scroll_list.h"

namespace tarnbury {

class Button;
class Image;
class Object;
class Text;

class TestGridItem : public ScrollListItem {
 public:
  Ref<Text> nameText;
  Ref<Image> thumbImage;
  Ref<Button> button;

  // The thumbnail this row shows, and the avatar a tap on it picks.
  std::string thumbPath() const;
  void Load() override;
  void Unload() override;
  void OnClick();
};

class TestListItem : public ScrollListItem {
 public:
  Ref<Text> nameText;
  Ref<Object> thumbsTransform;
  std::vector<Ref<Image>> thumbs;

  void Load() override;
  void Unload() override;

 protected:
  void Awake() override;
};

}  // namespace tarnbury
