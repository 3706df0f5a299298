// Every model of the car catalog has a car template the yard's pools can copy, within the triangle budget.
#include <gtest/gtest.h>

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
    EXPECT_LE(triangles, 700) << id;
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

}  // namespace
}  // namespace tarnbury
