/*
 * Fills and empties the recycled rows of the two test lists. Load looks up pictures from the row's
 * current identity, its object name in the grid or its index in the list, and Unload lets them go,
 * so no row may rely on what it showed before. A tap on a grid row writes its thumbnail path to
 * the social manager's avatar property.
 */
#include "devtools/test_panels/test_list_items.h"

#include "core/properties/persistent_property.h"
#include "devtools/test_panels/test_thumbs.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/social/social_manager.h"

namespace tarnbury {

std::string TestGridItem::thumbPath() const { return "thumbs/" + object().name(); }

void TestGridItem::Load() {
  ScrollListItem::Load();
  if (Text* text = nameText.TryGet()) text->SetText(object().name());
  if (Image* image = thumbImage.TryGet()) {
    image->SetSprite(FindTestThumb(thumbPath()));
    image->SetPreserveAspect(true);
  }
  if (!button) button = object().GetInChildren<Button>(true);
  // A recycled row loads again and again: the listener is replaced, not stacked, so that one tap picks once.
  if (Button* held = button.TryGet()) {
    held->onClick.Unsubscribe(this, &TestGridItem::OnClick);
    held->onClick.Subscribe(this, &TestGridItem::OnClick);
  }
}

void TestGridItem::Unload() {
  ScrollListItem::Unload();
  if (Image* image = thumbImage.TryGet()) image->SetSprite(nullptr);
}

void TestGridItem::OnClick() {
  SocialManager* social = SocialManager::instance();
  if (social && social->playerAvatarName) social->playerAvatarName->SetValue(thumbPath());
}

void TestListItem::Awake() {
  ScrollListItem::Awake();
  thumbs.clear();
  // The holder's own image, if it has one, is a background and not a slot. The order collected
  // here decides which number each thumbnail gets.
  if (Object* holder = thumbsTransform.TryGet())
    for (Image* image : holder->GetAllInChildren<Image>(true))
      if (&image->object() != holder) thumbs.push_back(*image);
}

void TestListItem::Load() {
  ScrollListItem::Load();
  if (Text* text = nameText.TryGet()) text->SetText(object().name());
  const int count = static_cast<int>(thumbs.size());
  for (int j = 0; j < count; ++j) {
    Image* image = thumbs[static_cast<std::size_t>(j)].TryGet();
    if (!image) continue;
    // Rows continue each other's numbering from 1: with four images, index 2 asks for thumbs/9 to
    // thumbs/12.
    auto sprite = FindTestThumb("thumbs/" + std::to_string(index * count + j + 1));
    // Set both ways on every load, since the row's previous use may have hidden this image.
    image->object().SetActive(sprite != nullptr);
    image->SetSprite(std::move(sprite));
  }
}

void TestListItem::Unload() {
  ScrollListItem::Unload();
  for (const Ref<Image>& thumb : thumbs)
    if (Image* image = thumb.TryGet()) image->SetSprite(nullptr);
}

}  // namespace tarnbury
