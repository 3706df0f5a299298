/*
 * Checks the component that plays a tween from settings on an object, and the path that leads from
 * its root to the thing it moves. A test adds a ZorTweener through Make, sets its fields before
 * the first frame, and lets it play by itself or calls Play. The tween it makes goes through the
 * shared ZorTweenManager, so the fixture's frames drive both the delay and the movement.
 */
#include <gmock/gmock.h>

#include "engine/render/mesh_renderer.h"
#include "tween_fixture.h"
#include "util/tweening/tweener.h"

namespace tarnbury {
namespace {

struct Dial : Component {
  float level = 0;
  Ref<Dial> next;
  Ref<Object> needle;
};

// There are two registrations: Reflect lets a tween reach level by name, while
// TargetObject::Member makes next and needle usable as steps of a target path.
const bool kDialRegistered = [] {
  Reflect<Dial>("Dial").Member("level", &Dial::level);
  TargetObject::Member("next", &Dial::next);
  TargetObject::Member("needle", &Dial::needle);
  return true;
}();

class TweenerTest : public TweenTest {
 protected:
  ZorTweener& Make(Object& object, Component& root, std::vector<ZorTweener::PropertyItem> items) {
    // No frame runs between adding the component and filling it in, so a tweener that plays on
    // start finds its root and items in place.
    auto& tweener = object.Add<ZorTweener>();
    tweener.target.root = &root;
    tweener.propertyItems = std::move(items);
    return tweener;
  }
};

TEST_F(TweenerTest, PlaysItsItemsAfterItsDelayAndRelaysTheTweensEvents) {
  ASSERT_TRUE(kDialRegistered);
  auto& dial = box.Add<Dial>();
  ZorTweener::PropertyItem level{.name = "level", .type = ZorTweener::PropertyType::Float, .floatValue = 4};
  // An item of unknown type adds no property, which is why the tween holds one property and not
  // two.
  ZorTweener::PropertyItem unknown{.name = "level", .type = ZorTweener::PropertyType::Unknown};
  auto& tweener = Make(box, dial, {level, unknown});
  tweener.playDelay = 0.5f;
  tweener.duration = -2;
  int completions = 0;
  tweener.onComplete.Subscribe([&] { ++completions; });
  // Resuming during the delay does not cut it short: there is no tween after 0.4 s, and there is
  // one after 0.6 s.
  tweener.Resume();
  Frames(4);
  EXPECT_FALSE(tweener.tween());
  Frames(2);
  ASSERT_TRUE(tweener.tween());
  EXPECT_EQ(tweener.tween()->AllTweenProperties().size(), 1u);
  // The duration of -2 was replaced by 1 in the component itself, so the later Play finds a valid
  // value and does not warn again.
  EXPECT_EQ(tweener.duration, 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Duration must be greater than 0."), 1);
  Frames(11);
  EXPECT_EQ(dial.level, 4);
  EXPECT_EQ(completions, 1);
  tweener.Play();
  EXPECT_EQ(log.Count(LogLevel::Warning, "Duration must be greater than 0."), 1);
}

TEST_F(TweenerTest, ATweenerWithoutARootOrWhoseObjectIsGoneDoesNothing) {
  auto& orphan = box.Add<ZorTweener>();
  orphan.playOnStart = false;
  orphan.Play();
  EXPECT_FALSE(orphan.tween());
  EXPECT_EQ(log.Count(LogLevel::Warning, "no root"), 1);

  Object& doomed = engine.CreateObject("Doomed");
  auto& dial = doomed.Add<Dial>();
  ZorTweener::PropertyItem level{.name = "level", .type = ZorTweener::PropertyType::Float, .floatValue = 4};
  auto& tweener = Make(doomed, dial, {level});
  tweener.playDelay = 0.3f;
  Frames(1);
  // The object goes after 0.1 s of a 0.3 s delay, so the waiting play must end with it and never
  // make a tween.
  Destroy(doomed);
  Frames(10);
  EXPECT_TRUE(ZorTweenManager::tweens().empty());
  EXPECT_EQ(engine.faults(), 0);
}

TEST_F(TweenerTest, TheTargetPathLeadsFromTheRootToItsTransformOrRenderer) {
  auto& dial = box.Add<Dial>();
  auto& renderer = box.Add<MeshRenderer>(nullptr, Material::Unlit(kWhite));
  TargetObject target{.root = &dial};
  EXPECT_EQ(target.target(), TweenTarget::OfComponent(dial));
  target.path = "Root";
  EXPECT_EQ(target.target(), TweenTarget::OfComponent(dial));
  target.path = "Root/nothing";
  EXPECT_EQ(target.target(), TweenTarget::OfComponent(dial));
  target.path = "Root/transform";
  EXPECT_EQ(target.target(), TweenTarget::OfTransform(box));
  target.path = "Root/renderer";
  EXPECT_EQ(target.target(), TweenTarget::OfComponent(renderer));
  target.path = "Root/renderer/material";
  // A material step stays at the renderer.
  EXPECT_EQ(target.target(), TweenTarget::OfComponent(renderer));

  // Members that a type registers lead on, through as many steps as they hold; a step that holds nothing
  // ends at the root.
  Object& second = engine.CreateObject("Second");
  auto& next = second.Add<Dial>();
  Object& needle = engine.CreateObject("Needle");
  dial.next = &next;
  next.needle = &needle;
  target.path = "Root/next";
  EXPECT_EQ(target.target(), TweenTarget::OfComponent(next));
  target.path = "Root/next/needle/transform";
  EXPECT_EQ(target.target(), TweenTarget::OfTransform(needle));
  // Only the second dial had its needle set, so this step from the first dial holds nothing.
  target.path = "Root/needle";
  EXPECT_EQ(target.target(), TweenTarget::OfComponent(dial));
  EXPECT_EQ(target.type(), nullptr);
  target.typeName = "Dial";
  ASSERT_NE(target.type(), nullptr);
  EXPECT_EQ(target.type()->name(), "Dial");
  // The name must match the registered one as a whole; a prefix is not stripped.
  target.typeName = "Game.Dial";
  EXPECT_EQ(target.type(), nullptr);

  ZorTweener::PropertyItem grow{
      .name = "localScale", .type = ZorTweener::PropertyType::Vector3, .vector3Value = Vec3{2}};
  auto& tweener = Make(box, dial, {grow});
  tweener.target.path = "Root/transform";
  tweener.playBackward = true;
  tweener.playOnStart = false;
  // Playing backward jumps to the end value, 2, at once and then runs towards the starting scale
  // of 1, so half the time gives 1.5.
  tweener.Play();
  EXPECT_TRUE(tweener.tween()->reversed());
  EXPECT_EQ(box.transform().localScale(), Vec3{2});
  Frames(5);
  EXPECT_THAT(box.transform().localScale(), Near3(Vec3{1.5f}));
  // For a backward tween, resetting means going back to the far end, 2. It is also left paused, so
  // it does not write over the ScaleTo that follows.
  tweener.Reset();
  EXPECT_EQ(tweener.tween()->state(), ZorTweenBase::State::Paused);
  EXPECT_EQ(box.transform().localScale(), Vec3{2});
  ZorTweenExtensions::ScaleTo(box, 1, 3);
  Frames(11);
  EXPECT_EQ(box.transform().localScale(), Vec3{3});
}

}  // namespace
}  // namespace tarnbury
