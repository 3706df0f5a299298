#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "shell/sound_library.h"

namespace tarnbury {
namespace {

// An area's opening and a new model's announcement each have a clip of their own: short, below full scale,
// silent at both ends and centred on zero.
TEST(AreaSounds, EachIsItsOwnShortSoftClip) {
  std::shared_ptr<const AudioClip> previous;
  for (const char* name : {"AreaUnlock", "UnlockNewCarPanel"}) {
    const auto clip = LoadSound(std::string("Sounds/") + name);
    ASSERT_NE(clip, nullptr) << name;
    ASSERT_FALSE(clip->samples.empty()) << name;
    EXPECT_LT(clip->length(), 1.5) << name;
    float peak = 0;
    double sum = 0;
    for (float s : clip->samples) {
      peak = std::max(peak, std::abs(s));
      sum += s;
    }
    EXPECT_GT(peak, 0.05f) << name;
    EXPECT_LT(peak, 1.0f) << name;
    EXPECT_LT(std::abs(sum / static_cast<double>(clip->samples.size())), 0.01) << name;
    EXPECT_LT(std::abs(clip->samples.front()), 0.01f) << name;
    EXPECT_LT(std::abs(clip->samples.back()), 0.01f) << name;
    if (previous) {
      EXPECT_NE(previous->samples, clip->samples);
    }
    previous = clip;
  }
}

}  // namespace
}  // namespace tarnbury
