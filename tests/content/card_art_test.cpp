// The cards' pictures: a texture lives while something shows it and comes back when shown again.
#include "content/cards/card_art.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/test_device.h"
#include "engine/render/texture.h"

namespace tarnbury {
namespace {

TEST(CardArt, IsSharedWhileShownAndMadeAgainAfter) {
  testing::TestDevice();
  std::shared_ptr<const Sprite> shown = cards::CardPicture(3);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->texture, nullptr);
  EXPECT_EQ(cards::CardPicture(3), shown);
  EXPECT_NE(cards::CardPicture(4), shown);
  const std::weak_ptr<const Texture> texture = shown->texture;
  const Vec2i size = shown->texture->size();
  shown.reset();
  EXPECT_TRUE(texture.expired());
  const std::shared_ptr<const Sprite> again = cards::CardPicture(3);
  ASSERT_NE(again->texture, nullptr);
  EXPECT_EQ(again->texture->size(), size);
}

}  // namespace
}  // namespace tarnbury
