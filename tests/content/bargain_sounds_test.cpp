#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "shell/sound_library.h"

namespace tarnbury {
namespace {

// Every sound the haggling, the sale and the cards ask for is there, short, below full scale and silent at
// both ends; a sale rings its till twice at once, so that stays below full scale too.
TEST(BargainSounds, EachIsShortSoftAndClickFree) {
  for (const char* name :
       {"click", "gaizhang", "gaizhang2", "AngryChatter01", "AngryChatter02", "AngryChatter03", "horn3",
        "cash_register_1", "Cardbox_falling_down", "cardbox_clicked", "Cardbox_click_open", "Card_click_turn",
        "Card_click_stash", "card_upgrade", "Card_click_open", "Card_click_close"}) {
    const auto clip = LoadSound(std::string("Sounds/") + name);
    ASSERT_NE(clip, nullptr) << name;
    ASSERT_FALSE(clip->samples.empty()) << name;
    EXPECT_LT(clip->length(), 1.0) << name;
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f) << name;
    EXPECT_LT(peak, 0.5f) << name;
    EXPECT_LT(std::abs(clip->samples.front()), 0.01f) << name;
    EXPECT_LT(std::abs(clip->samples.back()), 0.01f) << name;
  }
}

}  // namespace
}  // namespace tarnbury
