/*
 * Checks the value helpers for colours, vectors and bitmaps, mostly with exact inputs and results
 * worked out by hand. The nearest-collider tests build a small scene and query it without stepping
 * the engine. The bitmap tests paint a picture with Filled, change it through Texture2DExtension
 * and read single pixels or the whole buffer back. Sizes and positions that leave nothing to work
 * on must give false or an empty optional, not an altered picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "util/ext/color_extension.h"
#include "util/ext/hsv_color.h"
#include "util/ext/texture_extension.h"
#include "util/ext/vector_extension.h"

namespace tarnbury {
namespace {

MATCHER_P(Near2, expected, "") { return glm::distance(arg, expected) < 1e-5f; }
MATCHER_P(Near3, expected, "") { return glm::distance(arg, expected) < 1e-5f; }

TEST(HSVColorTest, ConvertsRoundsAndWraps) {
  const HSVColor red(Color{1, 0, 0, 0.5f});
  EXPECT_EQ(red.ToString(), "(0, 255, 255)");
  // The HSV form has no alpha, so the 0.5 comes back as 1.
  EXPECT_EQ(red.ToRGB(), (Color{1, 0, 0, 1}));
  // The hue scale has 359 steps: its top is the colour of its bottom.
  EXPECT_EQ(HSVColor(359, 255, 255).rgb(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(HSVColor(Color::Hex(0x00FF00)).h, 120);

  HSVColor hsv;
  hsv.SetH(0.5f);  // 179.5 goes to the even neighbour
  EXPECT_EQ(hsv.h, 180);

  struct Case {
    int start, delta, expected;
  };
  // The period is 359: 350 + 30 = 380 gives 21, 5 - 10 = -5 gives 354, and a step of 360 from 0
  // gives 1. The last case goes round three times.
  for (const Case& c : {Case{350, 30, 21}, Case{5, -10, 354}, Case{0, 360, 1}, Case{10, 20, 30},
                        Case{100, 359 * 3 + 1, 101}}) {
    HSVColor wrapped(c.start, 0, 0);
    wrapped.LoopH(c.delta);
    EXPECT_EQ(wrapped.h, c.expected) << c.start << " + " << c.delta;
  }
  // A range without a period settles on its one value instead of looping for ever.
  HSVColor single(7, 0, 0);
  single.LoopH(1, 3, 3);
  EXPECT_EQ(single.h, 3);

  HSVColor pingpong(100, 0, 0);
  pingpong.PingpongS(300);  // once over 255, so it runs back by the rest
  EXPECT_EQ(pingpong.signS, -1);
  EXPECT_EQ(pingpong.s, -45);
  // A copy takes the components and starts its signs afresh.
  EXPECT_EQ(HSVColor(pingpong).signS, 1);
}

TEST(ColorExtensionTest, ReplacesFadesTintsAndEditsHue) {
  const Color c{0.2f, 0.4f, 0.6f, 0.8f};
  const Color a = ColorExtension::NewA(c, 0.1f);
  EXPECT_EQ((Color{a.r, a.g, a.b, 0.1f}), (Color{0.2f, 0.4f, 0.6f, 0.1f}));
  // Halfway from 0.8 to 0 is 0.4. The amount is held between 0 and 1, so 3 fades fully and the -1
  // of the tint below changes nothing.
  EXPECT_FLOAT_EQ(ColorExtension::Fade(c, 0, 0.5f).a, 0.4f);
  EXPECT_EQ(ColorExtension::Fade(c, 0, 3).a, 0);
  EXPECT_EQ(ColorExtension::Tint(c, kWhite, -1), c);
  const Color blue = ColorExtension::NewH(Color{1, 0, 0, 0.25f}, 240);
  // The tolerance is needed because step 240 of 359 is about 240.7 degrees, which leaves roughly
  // 0.011 of red. Alpha becomes 1 on the way through HSV.
  EXPECT_NEAR(blue.b, 1, 2e-2);
  EXPECT_NEAR(blue.r, 0, 2e-2);
  EXPECT_EQ(blue.a, 1);
  EXPECT_EQ(ColorExtension::NewV(kWhite, 0), kBlack);
  EXPECT_EQ(ColorExtension::ToHSV(kWhite).s, 0);
}

TEST(VectorExtensionTest, AnglesRotationsAndArcs) {
  using V2 = Vector2Extension;
  EXPECT_FLOAT_EQ(V2::Angle({0, 1}), 90);
  EXPECT_FLOAT_EQ(V2::Angle({0, -1}), -90);
  // Straight left reads as -180, not 180, and a vector without length reads as 0.
  EXPECT_FLOAT_EQ(V2::Angle({-1, 0}), -180);
  EXPECT_EQ(V2::Angle({0, 0}), 0);
  EXPECT_THAT(V2::RotateBy({1, 0}, 90), Near2(Vec2{0, 1}));
  EXPECT_THAT(V2::RotateBy({0, 0}, 90), Near2(Vec2{0, 0}));
  EXPECT_THAT(V2::PositionOnArc({0, 0}, 2, 180), Near2(Vec2{-2, 0}));
  // A negative radius goes the opposite way from the centre: 1 - 1 = 0 for x.
  EXPECT_THAT(V2::PositionOnArc({1, 1}, -1, 0), Near2(Vec2{0, 1}));
  // Unlike the tweenables' Lerp, this one holds the time between 0 and 1.
  EXPECT_EQ(V2::Lerp({0, 0}, {2, 4}, 1.5f), (Vec2{2, 4}));
  EXPECT_EQ(V2::Lerp({0, 0}, {2, 4}, -1), (Vec2{0, 0}));
  // 7 / 5 = 1.4 rounds to one step of 5, and a step of 0 leaves the 3 as it is. Below, 7.5 / 5 =
  // 1.5 rounds up to two steps, 10.
  EXPECT_EQ(V2::SnapBy({7, 3}, {5, 0}), (Vec2{5, 3}));
  EXPECT_EQ(V2::SnapBy({7.5f, 0}, {5, 1}).x, 10);
  // A minimum above the maximum: below it gives the minimum, anything else the maximum.
  EXPECT_EQ(V2::Clamp({-1, 5}, {2, 2}, {0, 0}), (Vec2{2, 0}));
  EXPECT_TRUE(V2::IsUniformScale({2, 2.000001f}));
  EXPECT_FALSE(V2::IsUniformScale({2, 2.1f}));

  using V3 = Vector3Extension;
  EXPECT_FLOAT_EQ(V3::AngleOnXZ({0, 5, 1}), 90);
  EXPECT_FLOAT_EQ(V3::AngleOnXZ({0, 0, -1}), -90);
  // The axis decides the sign: from x to y is 90 degrees about +z, so about -z it is -90.
  EXPECT_FLOAT_EQ(V3::AngleTo({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -90);
  EXPECT_THAT(V3::RotateBy({1, 0, 0}, 90, {0, 1, 0}), Near3(Vec3{0, 0, -1}));
  // The second vector of the bounds is the full size, so a size of 2 reaches 1 to each side of the
  // centre.
  EXPECT_EQ(V3::Clamp({5, -5, 0}, Bounds{{0, 0, 0}, {2, 2, 2}}), (Vec3{1, -1, 0}));
  // The positions are random, so repeated draws are checked against limits instead of fixed
  // values. The sector and the arc keep the centre's height, and the sphere leaves its inner
  // radius of 1 free.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(V3::RandomPositionInSectorXZ({1, 7, 1}, 3, 1, 0, 90).y, 7);
    const Vec3 p = V3::RandomPositionOnArcXZ({0, 2, 0}, 2, 0, 90);
    EXPECT_NEAR(glm::length(Vec2{p.x, p.z}), 2, 1e-5);
    EXPECT_GE(p.x, -1e-5);
    EXPECT_GE(p.z, -1e-5);
    const Vec3 s = V3::RandomPositionInSphere({0, 0, 0}, 2, 1);
    EXPECT_GE(glm::length(s), 1 - 1e-5);
    EXPECT_LE(glm::length(s), 2 + 1e-5);
  }
}

TEST(VectorExtensionTest, NearestColliderIsTheFirstOfEquallyNearOnes) {
  Engine engine;
  const auto body = [&](const char* name, Vec3 at) -> Object& {
    Object& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.Add<SphereCollider>();
    return o;
  };
  Object& first = body("First", {2, 0, 0});
  body("Same", {-2, 0, 0});
  Object& near3 = body("Near", {0, 0, 1.5f});
  body("Far", {30, 0, 0});
  EXPECT_EQ(Vector3Extension::GetNearest(engine, {0, 0, 0}, 5), &near3);
  EXPECT_EQ(Vector3Extension::GetNearest(engine, {0, 0, 10}, 1), nullptr);
  // The caller's buffer bounds the colliders examined.
  Collider* buffer[1] = {};
  // The single slot is taken by the first body, so the nearer one at 1.5 is never compared.
  EXPECT_EQ(Vector3Extension::GetNearestNonAlloc(engine, {0, 0, 0}, 5, buffer), &first);

  // The plane's search sees the plane's colliders only: the bodies above stand in another world.
  EXPECT_EQ(Vector2Extension::GetNearest(engine, {0, 0}, 5), nullptr);
  const auto flat = [&](const char* name, Vec2 at) -> Object& {
    Object& o = engine.CreateObject(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.Add<CircleCollider2D>();
    return o;
  };
  Object& left = flat("Left", {-3, 0});
  flat("Right", {3, 0});
  Object& close = flat("Close", {0, 1});
  flat("Away", {20, 0});
  EXPECT_EQ(Vector2Extension::GetNearest(engine, {0, 0}, 5), &close);
  EXPECT_EQ(Vector2Extension::GetNearest(engine, {0, -20}, 1), nullptr);
  Collider2D* flatBuffer[1] = {};
  EXPECT_EQ(Vector2Extension::GetNearestNonAlloc(engine, {0, 0}, 5, flatBuffer), &left);
  Collider2D* roomy[8] = {};
  // With room for all, distance decides: Left is 1 away and Close about 2.2.
  EXPECT_EQ(Vector2Extension::GetNearestNonAlloc(engine, {-2, 0}, 5, roomy), &left);
}

Bitmap Filled(int width, int height, Color color) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Texture2DExtension::SetPixel(b, x, y, color);
  return b;
}

TEST(TextureExtensionTest, SavesByExtensionAndReadsBack) {
  const auto folder = std::filesystem::temp_directory_path() / "texture-extension-test";
  std::filesystem::create_directories(folder);
  Bitmap picture = Filled(8, 4, Color{1, 0, 0, 1});
  // One odd pixel in a corner would give away a picture that came back flipped.
  Texture2DExtension::SetPixel(picture, 0, 0, kBlack);
  const auto magic = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed first, so a file that cannot be read gives 0 and matches neither signature.
    unsigned char bytes[2] = {};
    in.read(reinterpret_cast<char*>(bytes), 2);
    return bytes[0] * 256 + bytes[1];
  };
  ASSERT_TRUE(Texture2DExtension::Save(picture, folder / "photo.JPG"));
  // FF D8 opens a JPEG, so the extension is matched whatever its case. A name without an extension
  // is written as PNG, whose first bytes are 89 50.
  EXPECT_EQ(magic(folder / "photo.JPG"), 0xFFD8);
  ASSERT_TRUE(Texture2DExtension::Save(picture, folder / "photo"));
  EXPECT_EQ(magic(folder / "photo"), 0x8950);
  const std::optional<Bitmap> back = Bitmap::Load(folder / "photo");
  ASSERT_TRUE(back);
  // PNG is lossless, so the bytes can be compared exactly; the JPEG is checked by its signature
  // alone.
  EXPECT_EQ(back->rgba, picture.rgba);
  EXPECT_EQ(back->At(0, 0), kBlack);
  // Saving does not create a missing folder.
  EXPECT_FALSE(Texture2DExtension::Save(picture, folder / "missing" / "photo.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
  EXPECT_FALSE(Texture2DExtension::Save(Bitmap{}, folder / "empty.png"));
  std::filesystem::remove_all(folder);
}

TEST(TextureExtensionTest, ResizesAndRefusesEmptySizes) {
  Bitmap picture = Filled(2, 2, kBlack);
  Texture2DExtension::SetPixel(picture, 1, 0, kWhite);
  const std::optional<Bitmap> same = Texture2DExtension::GetResized(picture, 2, 2);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->rgba, picture.rgba);
  // The two factors scale width and height separately: 2 * 2 = 4 and 2 * 2.5 = 5.
  const std::optional<Bitmap> bigger = Texture2DExtension::GetScaled(picture, 2, 2.5f);
  ASSERT_TRUE(bigger);
  EXPECT_EQ(bigger->width, 4);
  EXPECT_EQ(bigger->height, 5);
  // The left column stays black, the far right of the bottom row white, and the middle blends.
  EXPECT_EQ(bigger->At(0, 0), kBlack);
  EXPECT_EQ(bigger->At(3, 0), kWhite);
  EXPECT_GT(bigger->At(2, 0).r, 0.2f);
  EXPECT_LT(bigger->At(2, 0).r, 0.8f);
  for (auto [w, h] : {std::pair{0, 2}, {2, -1}}) EXPECT_FALSE(Texture2DExtension::GetResized(picture, w, h));
  EXPECT_FALSE(Texture2DExtension::GetResized(Bitmap{}, 2, 2));
}

TEST(TextureExtensionTest, OverlaysAndCapturesWithinBounds) {
  const Color grey = Color::Hex(0x808080);
  Bitmap photo = Filled(4, 4, grey);
  EXPECT_TRUE(Texture2DExtension::Overlay(photo, Filled(4, 4, Color{1, 0, 0, 1}), 0, 0));
  EXPECT_EQ(photo.At(3, 3), (Color{1, 0, 0, 1}));
  photo = Filled(4, 4, grey);
  EXPECT_TRUE(Texture2DExtension::Overlay(photo, Filled(2, 2, kClear), 1, 1));
  // A fully transparent overlay succeeds but changes no pixel.
  EXPECT_EQ(photo.rgba, Filled(4, 4, grey).rgba);

  // Hanging over the corner: only the covered pixels change, and nothing is written past the bounds.
  EXPECT_TRUE(Texture2DExtension::Overlay(photo, Filled(3, 3, kWhite), 2, -1));
  EXPECT_EQ(photo.At(3, 0), kWhite);
  EXPECT_EQ(photo.At(2, 1), kWhite);
  EXPECT_EQ(photo.At(1, 1), grey);
  EXPECT_EQ(photo.At(2, 2), grey);
  EXPECT_FALSE(Texture2DExtension::Overlay(photo, Filled(2, 2, kWhite), 10, 10));
  EXPECT_FALSE(Texture2DExtension::Overlay(photo, Filled(2, 2, kWhite), 0, 0, 0, 2));
  // Position plus size is 2^31, one more than a 32-bit int can hold, so the bounds check must not
  // rely on that sum in an int.
  EXPECT_FALSE(Texture2DExtension::Overlay(photo, Filled(2, 2, kWhite), 1 << 30, 1 << 30, 1 << 30, 1 << 30));

  Bitmap screen = Filled(3, 3, kBlack);
  Texture2DExtension::SetPixel(screen, 2, 2, kWhite);
  Bitmap into = Filled(2, 2, grey);
  // The region asks for 5 x 5 pixels from (1, 1), but the screen has 2 x 2 left there. They land
  // at the origin, so the white screen pixel (2, 2) ends up at (1, 1).
  EXPECT_TRUE(Texture2DExtension::CaptureScreen(into, screen, {1, 1, 5, 5}, 0, 0));
  EXPECT_EQ(into.At(1, 1), kWhite);
  EXPECT_EQ(into.At(0, 0), kBlack);
  // A destination outside the target and a negative width both leave nothing to copy.
  EXPECT_FALSE(Texture2DExtension::CaptureScreen(into, screen, {0, 0, 3, 3}, 5, 5));
  EXPECT_FALSE(Texture2DExtension::CaptureScreen(into, screen, {0, 0, -1, 3}, 0, 0));
}

}  // namespace
}  // namespace tarnbury
