/*
 * Tests how the resource manager loads pictures and templates by path, keeps them in its asset
 * map, and forgets them again. The fixture writes small pictures to a folder, makes that the asset
 * root and fetches the manager; templates come from the registrations below. A kept entry has one
 * kind, and asking for its path as another kind gives null. Pictures are shared pointers, so
 * dropping an entry frees one only when nobody else holds it, while templates are plain pointers
 * that outlive the map. The font test builds its own engine and manager, because it must set
 * fields before the manager starts.
 */
#include "core/resource_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../engine/render/test_device.h"
#include "core_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"

namespace tarnbury {
namespace {

// Has no behaviour; it gives Instantiate a component type to look for on the copy.
class Crate : public Component {};

Object& BuildCrate(Builder& builder) {
  Object& root = builder.Root("Crate");
  root.Add<Crate>();
  return root;
}
Object& BuildPallet(Builder& builder) { return builder.Root("Pallet"); }
// Both pallets have a root of the same name, and one lies a folder deeper, so loading "Yard" shows
// whether inner folders are left out.
TARNBURY_TEMPLATE("Yard/Crate", BuildCrate);
TARNBURY_TEMPLATE("Yard/Pallet", BuildPallet);
TARNBURY_TEMPLATE("Yard/Deeper/Pallet", BuildPallet);
// The game's own template, with its fonts, is made above the foundation.
TARNBURY_TEMPLATE("ResourceManager", [](Builder& builder) -> Object& {
  Object& root = builder.Root("ResourceManager");
  root.Add<ResourceManager>();
  return root;
});

class ResourceManagerTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The tests ask for "Sprites/crate", with a capital and no extension, and reach crate.png in
    // this lower-case folder.
    std::filesystem::create_directories(folder / "assets" / "sprites");
    // The two pictures differ in size, 3 by 2 and 8 by 4, so a size check also shows which one was
    // loaded.
    Bitmap picture(3, 2);
    ASSERT_TRUE(picture.SavePng(folder / "assets" / "sprites" / "crate.png"));
    std::ofstream(folder / "assets" / "sprites" / "flag.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'><rect width='8' height='4'/></svg>";
    // A real picture outside the sprite folder: when loading it gives null, the path was refused
    // and the file was not simply missing.
    std::ofstream(folder / "assets" / "secret.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='2' "
                                                       "height='2'/>";
    SetAssetRoot(folder / "assets");
    resources = ResourceManager::instance();
    ASSERT_NE(resources, nullptr);
  }
  void TearDown() override {
    // The asset root is global, so it is cleared before the folder's fixture is torn down.
    SetAssetRoot({});
    CoreTest::TearDown();
  }
  ResourceManager* resources = nullptr;
};

TEST_F(ResourceManagerTest, APictureMadeWithoutAGraphicsContextIsNotKept) {
  // The drawing tests share one window and never close it; until one exists there is no context.
  if (gl::ContextAlive()) GTEST_SKIP() << "a context is already current";
  // The file is still decoded, so the size is known though there is no texture. Were this sprite
  // kept, loads made after a context exists would go on getting one without a texture.
  const auto sprite = resources->Load<Sprite>("Sprites/crate");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture, nullptr);
  EXPECT_EQ(sprite->size, Vec2(3, 2));
  EXPECT_EQ(resources->Load<Texture>("Sprites/crate"), nullptr);
  EXPECT_TRUE(resources->assets.empty());
}

TEST_F(ResourceManagerTest, LoadsEachKindOnceAndNeverAsAnotherKind) {
  // Textures need a graphics context, which the shared test device supplies.
  testing::TestDevice();
  const Object* crate = resources->Load("Yard/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(resources->Load<Object>("Yard/Crate"), crate);
  // The path holds a template: it is not looked for as a picture.
  EXPECT_EQ(resources->Load<Sprite>("Yard/Crate"), nullptr);

  const auto sprite = resources->Load<Sprite>("Sprites/crate");
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->texture, nullptr);
  EXPECT_EQ(sprite->size, Vec2(3, 2));
  // The same pointer comes back, so the second load was served from the kept assets.
  EXPECT_EQ(resources->Load<Sprite>("Sprites/crate"), sprite);
  const auto texture = resources->Load<Texture>("Sprites/flag");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->size(), (Vec2i{8, 4}));
  // This path is already kept as a sprite, so it is not loaded a second time as a texture.
  EXPECT_EQ(resources->Load<Texture>("Sprites/crate"), nullptr);

  // Nothing is found outside the picture folder, nor kept when missing.
  const std::size_t kept = resources->assets.size();
  for (const char* path : {"Sprites/../secret", "../secret", "Sprites/none", "/secret", "secret"})
    EXPECT_EQ(resources->Load<Sprite>(path), nullptr) << path;
  EXPECT_EQ(resources->Load("Yard/None"), nullptr);
  EXPECT_EQ(resources->assets.size(), kept);

  // The type names a component on the new copy, and the copy keeps the template's name with
  // nothing added.
  Crate* copy = resources->Instantiate<Crate>("Yard/Crate");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->object().name(), "Crate");
  EXPECT_EQ(resources->Instantiate("Yard/None"), nullptr);
}

TEST_F(ResourceManagerTest, LoadAllKeepsEachUnderItsNameAndTheFirstOfAName) {
  testing::TestDevice();
  LogCapture log;
  // The result counts what was newly kept. Entries go under the bare name, "crate", where a single
  // load uses the whole path.
  EXPECT_EQ(resources->LoadAll<Sprite>(ResourceManager::kSpriteFolder), 2);
  EXPECT_NE(resources->assets.count("crate"), 0u);
  EXPECT_NE(resources->assets.count("flag"), 0u);
  // Kept under "Yard/Pallet", which does not clash with the "Pallet" that the folder load adds;
  // both lead to the same template.
  const Object* first = resources->Load("Yard/Pallet");
  // Only the folder's own templates, not those of folders inside it.
  EXPECT_EQ(resources->LoadAll<Object>("Yard"), 2);
  // Both names are taken now, so nothing is added and each draws a warning.
  EXPECT_EQ(resources->LoadAll<Object>("Yard"), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Object of Pallet has already been loaded"), 1);
  ASSERT_NE(resources->assets.count("Pallet"), 0u);
  EXPECT_EQ(std::get<const Object*>(resources->assets.at("Pallet")), first);
  EXPECT_EQ(resources->LoadAll<AudioClip>("Nothing"), 0);
}

TEST_F(ResourceManagerTest, LoadAsyncAnswersAKeptAssetAtOnceAndLoadsTheRestNextFrame) {
  resources->Load("Yard/Crate");
  std::vector<std::string> answers;
  const auto record = [&](std::string what) {
    // The label is captured by copy because the callback outlives this call, in which it is a
    // parameter.
    return [&, what](const Object* o) { answers.push_back(what + (o ? "+" : "-")); };
  };
  resources->LoadAsync<Object>("Yard/Crate", record("kept"));
  // The path is kept as a template, so the answer is known without loading: null, at once.
  resources->LoadAsync<Sprite>(
      "Yard/Crate", [&](std::shared_ptr<const Sprite> s) { answers.push_back(s ? "sprite+" : "sprite-"); });
  resources->LoadAsync<Object>("Yard/Pallet", record("later"));
  // No answer comes for this one, not even null, within the two steps below. A caller cannot count
  // on the callback to learn that a path is missing.
  resources->LoadAsync<Object>("Yard/None", record("missing"));
  EXPECT_EQ(answers, (std::vector<std::string>{"kept+", "sprite-"}));
  EXPECT_EQ(resources->assets.count("Yard/Pallet"), 0u);
  engine.Step(0.1);
  engine.Step(0.1);
  EXPECT_EQ(answers, (std::vector<std::string>{"kept+", "sprite-", "later+"}));
  EXPECT_NE(resources->assets.count("Yard/Pallet"), 0u);
}

TEST_F(ResourceManagerTest, UnloadForgetsButNeverFreesWhatOthersStillHold) {
  testing::TestDevice();
  const Object* crate = resources->Load("Yard/Crate");
  std::shared_ptr<const Sprite> held = resources->Load<Sprite>("Sprites/crate");
  // Held weakly, so the manager's map is the flag's only owner and the pointer shows when it is
  // freed.
  std::weak_ptr<const Texture> dropped = resources->Load<Texture>("Sprites/flag");
  ASSERT_FALSE(dropped.expired());

  // False although the entry is gone, so the result must not be read as whether the path was kept.
  EXPECT_FALSE(resources->Unload("Sprites/crate", false));
  EXPECT_EQ(resources->assets.count("Sprites/crate"), 0u);
  ASSERT_NE(held->texture, nullptr);
  EXPECT_FALSE(dropped.expired());

  // Loaded afresh and held here: forgetting the unused leaves it, and the template, alone.
  held = resources->Load<Sprite>("Sprites/crate");
  // The path matches nothing; it is the second argument that drops entries nobody else holds. The
  // flag goes, and the crate stays because the local pointer holds it.
  EXPECT_FALSE(resources->Unload("Nothing", true));
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(resources->assets.count("Sprites/crate"), 1u);
  EXPECT_EQ(resources->assets.count("Yard/Crate"), 1u);

  resources->UnloadAll();
  EXPECT_TRUE(resources->assets.empty());
  // Emptying the map does not touch the templates, so the same address comes back.
  EXPECT_EQ(resources->Load("Yard/Crate"), crate);
}

// The language table is filled when the manager starts, by code in upper case; the language is read once,
// on the first ask, and a language without an entry has neither font nor material.
TEST(ResourceManagerFonts, ByUpperCaseCodeWithTheLanguageReadOnce) {
  ResetCoreState();
  Engine engine;
  Object& holder = engine.CreateObject("ResourceManager");
  // An inactive object holds back the manager's start, which reads the font list. Activating it
  // first would fill the table before the fonts below are set.
  holder.SetActive(false);
  auto& resources = holder.Add<ResourceManager>();
  const auto thin = std::make_shared<const Material>(Material{.name = "Thin"});
  // One code in lower case, one in mixed case, and one with neither font nor material.
  resources.fonts = {{"ja", {"Noto Sans CJK JP"}, thin}, {"Ru", {"Noto Sans"}, nullptr}, {"fr", {}, nullptr}};
  std::string spoken = "JA";
  int reads = 0;
  resources.currentLanguage = [&] {
    ++reads;
    return spoken;
  };
  holder.SetActive(true);
  ASSERT_EQ(ResourceManager::instance(), &resources);

  // The entry for "fr" has no family and so gets no place. Only "ja" brought a material, hence one
  // below.
  EXPECT_EQ(resources.localFonts, (std::map<std::string, FontFace, std::less<>>{{"JA", {"Noto Sans CJK JP"}},
                                                                                {"RU", {"Noto Sans"}}}));
  EXPECT_EQ(resources.localText3dMats.size(), 1u);
  ASSERT_NE(resources.localFont(), nullptr);
  EXPECT_EQ(resources.localFont()->family, "Noto Sans CJK JP");
  EXPECT_EQ(resources.localText3dMat(), thin);
  // Kept for the run, even when the device's language changes.
  spoken = "RU";
  EXPECT_EQ(resources.localFont()->family, "Noto Sans CJK JP");
  EXPECT_EQ(reads, 1);

  // Setting the field takes the place of the language that was read, without asking the device
  // again.
  resources.language = "FR";
  EXPECT_EQ(resources.localFont(), nullptr);
  EXPECT_EQ(resources.localText3dMat(), nullptr);
  ResetCoreState();
}

}  // namespace
}  // namespace tarnbury
