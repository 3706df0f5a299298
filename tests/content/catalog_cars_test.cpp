// Every model of the car catalog has a car template the yard's pools can copy, within the triangle budget.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "content/models/cars/car_icons.h"
#include "content/models/cars/catalog_cars.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/shell_data_fixture.h"
#include "sim/cars/car.h"

namespace tarnbury {
namespace {

class CatalogCarsTest : public testing::ShellDataTest {};

TEST_F(CatalogCarsTest, EveryCatalogModelHasADrivableCarWithinBudget) {
  StartGame();
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  ASSERT_NE(catalog, nullptr);
  ASSERT_EQ(catalog->catalog().size(), CatalogCarPrefabs().size());
  for (const auto& [id, item] : catalog->catalog()) {
    const Object* car = engine.LoadTemplate(catalog->GetPrefabPath(id));
    ASSERT_NE(car, nullptr) << id;
    EXPECT_NE(car->Get<Car>(), nullptr) << id;
    const Object* model = car->Find("Model");
    ASSERT_NE(model, nullptr) << id;
    const int triangles = model->Get<MeshRenderer>()->mesh->triangleCount();
    EXPECT_GE(triangles, 300) << id;
    EXPECT_LE(triangles, 600) << id;
  }
}

TEST_F(CatalogCarsTest, ModelsOfATypeDifferAndTheTypesDifferInOutline) {
  const CatalogCarLook cheap = LookOfCatalogCar("Sedan01");
  const CatalogCarLook dear = LookOfCatalogCar("Sedan12");
  EXPECT_NE(cheap.body.paint, dear.body.paint);
  EXPECT_LT(cheap.body.length, dear.body.length);
  EXPECT_TRUE(LookOfCatalogCar("Truck03").cargoBed);
  EXPECT_GT(LookOfCatalogCar("Suv01").body.cabinHeight, LookOfCatalogCar("SportCar01").body.cabinHeight);
  EXPECT_FALSE(LookOfCatalogCar("Roadster01").cargoBed);
}

// Each icon shows its car filling the square on a clear ground, and no two icons are alike. With
// CAR_ICON_SHEET set to a file name, the sheet of all icons is written there for a look.
TEST_F(CatalogCarsTest, EveryIconShowsItsOwnCar) {
  const auto& prefabs = CatalogCarPrefabs();
  constexpr int kPixels = 96;
  constexpr int kColumns = 12;
  const int rows = static_cast<int>(prefabs.size() + kColumns - 1) / kColumns;
  Bitmap sheet(kColumns * kPixels, rows * kPixels);
  std::set<std::vector<std::uint8_t>> seen;
  for (std::size_t i = 0; i < prefabs.size(); ++i) {
    const Bitmap icon = DrawCatalogCarIcon(prefabs[i], kPixels);
    int covered = 0;
    for (std::size_t p = 3; p < icon.rgba.size(); p += 4) covered += icon.rgba[p] > 128 ? 1 : 0;
    const double share = static_cast<double>(covered) / (kPixels * kPixels);
    EXPECT_GT(share, 0.2) << prefabs[i];
    EXPECT_LT(share, 0.8) << prefabs[i];
    EXPECT_EQ(icon.rgba[3], 0) << prefabs[i];
    EXPECT_TRUE(seen.insert(icon.rgba).second) << prefabs[i];
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    for (int y = 0; y < kPixels; ++y) {
      std::copy_n(icon.Row(y), kPixels * 4, sheet.Row(row * kPixels + y) + column * kPixels * 4);
    }
  }
  if (const char* file = std::getenv("CAR_ICON_SHEET")) {
    EXPECT_TRUE(sheet.SavePng(file));
  }
}

}  // namespace
}  // namespace tarnbury
