// The look of every car of the catalog, by its model name, and the car templates the yard's pools copy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/models/car_model.h"

namespace tarnbury {

// The template names of the catalog's cars: twelve ordinary models per type, then two special and two VIP.
const std::vector<std::string>& CatalogCarPrefabs();

struct CatalogCarLook {
  CarLook body;
  // Extras on top of the lofted body.
  bool rack = false;
  bool cargoBed = false;
  bool openTop = false;
  bool tallRoof = false;
};

// The look of a template name ("Truck07", "Special2101", "Vip3202"); shabby to splendid as the index rises.
CatalogCarLook LookOfCatalogCar(std::string_view prefab);

Mesh BuildCatalogCarMesh(const CatalogCarLook& look, ModelDetail detail = ModelDetail::Near);

}  // namespace tarnbury
