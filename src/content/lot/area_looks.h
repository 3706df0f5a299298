// What an area of the yard shows of its growth, built with the modelling kit from the lot's plan: the bays'
// floor, plain or upgraded, in the look of each renovation count; the flag each renovation earns; the
// marker where the next space will come; the arrow that says an upgrade is affordable; and the bursts of
// its opening and of a renovation.
#pragma once

#include "engine/render/mesh.h"

namespace tarnbury {
class Object;
class ParkingSpaceManager;
class Scene;
}  // namespace tarnbury

namespace tarnbury::lot {

// Renovation counts an area can show, 0 to 3.
inline constexpr int kFloorLooks = 4;
// Flags earned by the first, second and third renovation.
inline constexpr int kFlagLooks = 3;

// The bays of `area` (0..5) after `renovations`: painted bays, or with `upgraded` a tiled showroom floor.
Mesh BayFloorMesh(int area, int renovations, bool upgraded);
// The flag's pole, and the cloth of look `look` (0..2) on it.
Mesh FlagPoleMesh(int area);
Mesh FlagClothMesh(int area, int look);
// A bay's outline and a plus, drawn where the next space will come.
Mesh NextSpaceMarkerMesh(int area);
// An arrow pointing down at the area.
Mesh UpgradeArrowMesh();

// Puts these under the area's object and hands them to its manager.
void BuildAreaLooks(Object& areaRoot, ParkingSpaceManager& manager, int area);

// Makes `board` the sign of the yard's parked cars over its spaces, its count written over its face on a
// canvas of its own under the interface.
void BuildSpaceBoard(Scene& scene, Object& board);

}  // namespace tarnbury::lot
