// A scene on a manual clock for the tween engine's tests, stepped a frame at a time.
#pragma once

#include <gtest/gtest.h>

#include "core/core_reset.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "util/tweening/tween_collection.h"
#include "util/tweening/tween_config.h"
#include "util/tweening/tween_manager.h"

namespace tarnbury {

// Puts the shared core state back to its defaults before and after a test. The constructor body
// runs once the members exist, and the destructor body runs before they go, so both resets happen
// while the engine is alive.
class TweenTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.1;

  TweenTest() { ResetCoreState(); }
  ~TweenTest() override { ResetCoreState(); }

  void Frames(int count, double frame = kFrame) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(frame);
      engine.Step(frame);
    }
  }
  Vec3 At(const Object& object) const { return object.transform().localPosition(); }
  static TweenTarget Of(Object& object) { return TweenTarget::OfTransform(object); }
  std::shared_ptr<ZorTween> MoveX(Object& object, float x, float duration, ZorTweenConfig config = {}) {
    return ZorTweenManager::To(Of(object), duration, config.LocalPosition({x, 0, 0}));
  }

  // The order of these members matters: the engine keeps the clock's address and the box is made
  // by the engine.
  ManualClock clock;
  Engine engine{&clock};
  Object& box = engine.CreateObject("Box");
  LogCapture log;
};

MATCHER_P(Near3, expected, "") { return glm::distance(arg, Vec3(expected)) < 1e-4f; }

}  // namespace tarnbury
