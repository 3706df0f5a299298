/*
 * Writes small picture files into the test's temporary folder and reads them back, checking that
 * good ones load at their own size and that bad ones give null and a log entry. The second test
 * builds objects step by step and asks after each step which mesh a saver on the object finds, so
 * the order in which components and meshes are added matters.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../engine/render/test_device.h"
#include "engine/base/log.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "util/ext/texture_extension.h"
#include "util/mesh_saver.h"
#include "util/zor_util.h"

namespace tarnbury {
namespace {

TEST(LoadTextureTest, ReadsPngAndJpegAtTheirSizeAndRefusesEverythingElse) {
  testing::TestDevice();
  const std::filesystem::path folder = ::testing::TempDir();
  Bitmap picture(5, 3);
  ASSERT_TRUE(Texture2DExtension::SaveToPNG(picture, folder / "photo.png"));
  ASSERT_TRUE(Texture2DExtension::SaveToJPG(picture, folder / "photo.jpg"));
  // A picture under a PNG name that is really an SVG is refused, as is a truncated PNG.
  std::ofstream(folder / "drawing.png") << "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
  // These eight bytes are the PNG signature with nothing behind it. Binary mode keeps the line-end
  // bytes as written on every platform.
  std::ofstream(folder / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n";

  for (const char* name : {"photo.png", "photo.jpg"}) {
    const auto texture = ZorUtil::LoadTexture(folder / name);
    ASSERT_NE(texture, nullptr) << name;
    EXPECT_EQ(texture->size(), (Vec2i{5, 3})) << name;
  }
  // The capture comes after the successful loads, so the counts below concern the refusals.
  LogCapture log;
  EXPECT_EQ(ZorUtil::LoadTexture(folder / "missing.png"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Cannot find image file: " + (folder / "missing.png").string()), 1);
  EXPECT_EQ(ZorUtil::LoadTexture(folder), nullptr);
  EXPECT_EQ(ZorUtil::LoadTexture(folder / "drawing.png"), nullptr);
  EXPECT_EQ(ZorUtil::LoadTexture(folder / "broken.png"), nullptr);
  // Four loads fail but two errors are logged: the missing file is reported as a warning.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(MeshSaverTest, FindsTheMeshItsObjectDraws) {
  testing::TestDevice();
  Engine engine;
  Object& object = engine.CreateObject("Shape");
  const auto& saver = object.Add<MeshSaver>();
  EXPECT_EQ(saver.FindMesh(), nullptr);
  auto& renderer = object.Add<MeshRenderer>();
  // A renderer alone is not enough; it must have a mesh.
  EXPECT_EQ(saver.FindMesh(), nullptr);
  renderer.mesh = std::make_shared<const Mesh>(MeshBuilder().Build());
  EXPECT_EQ(saver.FindMesh(), renderer.mesh);

  // A skinned renderer gives its shared mesh, the shape at rest, when no mesh renderer draws one.
  Object& figure = engine.CreateObject("Figure");
  const auto& finder = figure.Add<MeshSaver>();
  auto& skin = figure.Add<SkinnedMeshRenderer>();
  EXPECT_EQ(finder.FindMesh(), nullptr);
  skin.sharedMesh = std::make_shared<const Mesh>(MeshBuilder().Build());
  EXPECT_EQ(finder.FindMesh(), skin.sharedMesh);
  auto& plain = figure.Add<MeshRenderer>();
  EXPECT_EQ(finder.FindMesh(), skin.sharedMesh) << "a mesh renderer without a mesh";
  plain.mesh = std::make_shared<const Mesh>(MeshBuilder().Build());
  // The mesh renderer was added after the skinned one and still wins, so the order of adding does
  // not decide.
  EXPECT_EQ(finder.FindMesh(), plain.mesh);
}

}  // namespace
}  // namespace tarnbury
