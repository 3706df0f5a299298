/*
 * Covers the extension helpers for text, time, rectangles, boxes and object trees. The text and
 * time tests compare parsed or converted values and the fallbacks given for bad input. The
 * geometry tests mix worked shapes with random sampling from a seeded source, so their counts
 * repeat from run to run. The transform tests build small object trees in an engine of their own,
 * change them in bulk and check which descendants were reached.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/base/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "util/ext/geometry_extension.h"
#include "util/ext/string_extension.h"
#include "util/ext/time_extension.h"
#include "util/ext/transform_extension.h"
#include "util/random_source.h"

namespace tarnbury {
namespace {

TEST(StringExtensionTest, ConvertsOrFallsBack) {
  using S = StringExtension;
  EXPECT_EQ(S::ToInt("-42", 7), -42);
  // The whole text must be a number; a good start such as "12" is not kept.
  EXPECT_EQ(S::ToInt("12a", 7), 7);
  EXPECT_EQ(S::ToInt("", 7), 7);
  // Spaces around the number are allowed, and the value is too large for 32 bits.
  EXPECT_EQ(S::ToLong(" 9000000000 ", 0), 9000000000);
  EXPECT_EQ(S::ToDouble("1.5", 0), 1.5);
  EXPECT_EQ(S::ToDouble("1,5", 9), 9);
  EXPECT_EQ(S::ToFloat("+2.25", 0), 2.25f);
  EXPECT_TRUE(S::ToBool("True", false));
  EXPECT_FALSE(S::ToBool(" false ", true));
  // "yes" is not recognised, so the true seen here is the fallback.
  EXPECT_TRUE(S::ToBool("yes", true));

  EXPECT_EQ(S::ToVector2("(1.5, -2)"), (Vec2{1.5f, -2}));
  // The number of parts must fit the type exactly: three numbers do not make a Vec2, and three
  // channels below do not make a colour.
  EXPECT_EQ(S::ToVector2("(1, 2, 3)", {9, 9}), (Vec2{9, 9}));
  EXPECT_EQ(S::ToVector2("(1, x)", {9, 9}), (Vec2{9, 9}));
  EXPECT_EQ(S::ToVector3("(1, 2, 3)"), (Vec3{1, 2, 3}));
  EXPECT_EQ(S::ToColor("RGBA(1.000, 0.500, 0.250, 1.000)", kBlack), (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(S::ToColor("RGBA(1.000, 0.500, 0.250)", kBlack), kBlack);
  EXPECT_EQ(S::ToColor("#FF0000", kBlack), kBlack);

  // The suffix is removed as often as it occurs at the end, which matters for clones of clones.
  EXPECT_EQ(S::RemoveGameObjectCloneString("Car(Clone)(Clone)"), "Car");
  // The fraction is cut off, not rounded, or this would end in 568.
  EXPECT_EQ(DoubleExtension::ToSeparated(1234567.9), "1,234,567");
  EXPECT_EQ(DoubleExtension::ToSeparated(100), "100");
  EXPECT_EQ(DoubleExtension::ToSeparated(1000), "1,000");
  EXPECT_EQ(DoubleExtension::ToSeparated(0), "0");
}

TEST(TimeExtensionTest, UnixSecondsRoundTripThroughLocalTime) {
  for (std::int64_t seconds : {0ll, 1799053200ll, -86401ll}) {
    EXPECT_EQ(DateTimeExtension::ToUnixTimeStamp(LongExtension::ToDateTime(seconds)), seconds);
  }
  // With ticks of 100 nanoseconds this is 1.5 s before the base. Cutting toward zero gives -1,
  // where rounding down would give -2.
  EXPECT_EQ(DateTimeExtension::ToUnixTimeStamp(ZorTime::localBaseTime() + TimeSpan{-15'000'000}), -1);
  EXPECT_EQ(StringExtension::ToTimeSpan("01:30:00").ticks(), TimeSpan::FromMinutes(90).ticks());
  EXPECT_EQ(StringExtension::ToTimeSpan("soon", TimeSpan::FromSeconds(5)).ticks(),
            TimeSpan::FromSeconds(5).ticks());
}

TEST(GeometryExtensionTest, RectanglesAndBoxes) {
  const Rect square{0, 0, 2, 2};
  // Zooming adds 1 on each side, and scaling doubles about the centre (1, 1). Both turn this 2 by
  // 2 square into the same 4 by 4 one.
  EXPECT_EQ(RectExtension::GetZoomed(square, 1.f), (Rect{-1, -1, 4, 4}));
  EXPECT_EQ(RectExtension::GetScaled(square, 2.f), (Rect{-1, -1, 4, 4}));
  // A rectangle lying wholly inside the other does not count as intersecting; the pair below
  // overlaps only in part.
  EXPECT_FALSE(RectExtension::Intersects({0, 0, 10, 10}, {2, 2, 3, 3}));
  EXPECT_TRUE(RectExtension::Intersects({0, 0, 10, 10}, {8, 8, 5, 5}));
  // The point (3, -1) stretches x to 0..3 and y to -1..2, giving a 3 by 3 result.
  EXPECT_EQ(RectExtension::GetMerged(square, Vec2{3, -1}), (Rect{0, -1, 3, 3}));
  const Bounds box{{1, 2, 3}, {2, 2, 2}};
  const Bounds scaled = BoundsExtension::GetScaled(box, Vec3{2, 1, 1});
  EXPECT_EQ(scaled.center, box.center);
  EXPECT_EQ(scaled.size, (Vec3{4, 2, 2}));
  EXPECT_EQ(BoundsExtension::GetZoomed(box, 1.f).size, (Vec3{4, 4, 4}));
  EXPECT_EQ(BoundsExtension::GetVertices(box)[6], box.max());
  EXPECT_TRUE(BoundsExtension::Contains(box, BoundsExtension::GetScaled(box, 0.5f)));
}

TEST(GeometryExtensionTest, RandomPointsLieOnTheOutlineInProportion) {
  GameRandom().Seed(2);
  const Rect rect{0, 0, 3, 1};
  int sides = 0;
  for (int i = 0; i < 4000; ++i) {
    const Vec2 p = RectExtension::RandomPositionOnEdge(rect);
    const bool onX = p.x == 0 || p.x == 3, onY = p.y == 0 || p.y == 1;
    ASSERT_TRUE((onX && p.y >= 0 && p.y <= 1) || (onY && p.x >= 0 && p.x <= 3)) << p.x << "," << p.y;
    // Corners belong to two edges and are left out of the count.
    if (onX && !onY) ++sides;
  }
  // The left and right edges are 2 of the outline's 8.
  EXPECT_NEAR(sides, 1000, 120);
  // An outline of no length has no point to choose, so this throws instead of returning one.
  EXPECT_THROW(RectExtension::RandomPositionOnEdge({1, 1, 0, 0}), std::logic_error);

  const Bounds box{{0, 0, 0}, {2, 4, 8}};
  std::map<int, int> faces;
  for (int i = 0; i < 6000; ++i) {
    const Vec3 p = BoundsExtension::RandomPositionOnEdge(box);
    const Vec3 e = box.extents();
    const int face = std::abs(p.x) == e.x ? 0 : std::abs(p.y) == e.y ? 1 : 2;
    ASSERT_TRUE(box.Contains(p));
    ++faces[face];
  }
  // Each pair of opposite faces gets a third of the points, whatever its area. Sharing by area
  // would give the x faces 32 of every 56 points, about 3429 here.
  for (const auto& [face, count] : faces) EXPECT_NEAR(count, 2000, 200) << face;
}

TEST(TransformExtensionTest, ChildSearchesAndBulkChanges) {
  Engine engine;
  Object& root = engine.CreateObject("Root");
  Object& a = root.AddChild("A");
  Object& b = root.AddChild("B");
  Object& grandchild = b.AddChild("C");
  a.SetActive(false);
  EXPECT_EQ(TransformExtension::FindFirstInactiveChild(root), &a);
  EXPECT_EQ(TransformExtension::FindFirstActiveChild(root), &b);
  // The child of b is active, so the search finds nothing and returns null.
  EXPECT_EQ(TransformExtension::FindFirstInactiveChild(b), nullptr);
  root.SetActive(false);
  // Only the child's own flag counts.
  EXPECT_EQ(TransformExtension::FindFirstActiveChild(root), &b);
  root.SetActive(true);

  TransformExtension::SetActiveAllChildren(root, false, true);
  // The parent keeps its own state even when the change goes down through the whole tree.
  EXPECT_TRUE(root.activeSelf());
  EXPECT_FALSE(grandchild.activeSelf());
  TransformExtension::SetLayerAllChildren(root, 5, false);
  EXPECT_EQ(b.layer(), 5);
  // Without the recursive flag only direct children change, and they do so even while inactive.
  EXPECT_EQ(grandchild.layer(), 0);
  LogCapture log;
  TransformExtension::SetLayerAllChildren(root, "No Such Layer", true);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No Such Layer"), 1);
  // An unknown layer name warns and leaves the layers as they were.
  EXPECT_EQ(b.layer(), 5);
  EXPECT_EQ(ExtendTransform::GetChildren(root, "B").size(), 1u);
  EXPECT_TRUE(ExtendTransform::GetChildren(root, "Missing").empty());

  TransformExtension::DestroyAllChildren(root);
  // Destruction is given a frame to finish before counting. References to the children must not be
  // used after this.
  engine.Step(0.1);
  EXPECT_EQ(root.childCount(), 0);
}

TEST(TransformExtensionTest, ShowHideAndBlinkReachTheRenderersOfActiveObjectsOnly) {
  Engine engine;
  Object& root = engine.CreateObject("Root");
  auto& own = root.Add<MeshRenderer>();
  auto& sprite = root.AddChild("Sprite").Add<SpriteRenderer>();
  Object& asleep = root.AddChild("Asleep");
  auto& hidden = asleep.Add<ParticleSystem>();
  asleep.SetActive(false);

  TransformExtension::Hide(root);
  EXPECT_FALSE(own.enabled());
  EXPECT_FALSE(sprite.enabled());
  EXPECT_TRUE(hidden.enabled()) << "an inactive descendant is left alone";
  TransformExtension::Blink(root);
  EXPECT_TRUE(own.enabled());
  EXPECT_TRUE(sprite.enabled());
  // The two renderers now differ, which shows that Blink flips each by its own state and doesn't
  // set them all alike.
  sprite.SetEnabled(false);
  TransformExtension::Blink(root);
  EXPECT_FALSE(own.enabled());
  EXPECT_TRUE(sprite.enabled());
  TransformExtension::Show(root);
  EXPECT_TRUE(own.enabled());
}

}  // namespace
}  // namespace tarnbury
