// The lot's scenery models, built with the modelling kit from the lot's plan: the ground and roads, the
// areas' floors and showrooms, building sites, the toll station's looks, the buyer's booth, the advert
// tablet, the side businesses' plots, the waterfront, and the greenery and houses round about.
#pragma once

#include <memory>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/mesh.h"

namespace tarnbury {
class Material;
}  // namespace tarnbury

namespace tarnbury::lot {

// The one material of the lot's scenery: static pieces merge by material, so they all share it.
std::shared_ptr<const Material> LotMaterial();

// Grass, water, the street with its pavements, kerbs and crossings, and the lot's roads.
Mesh GroundMesh();
// Trees, lamps, hedges, benches and the fences round the lot.
Mesh GreeneryMesh();
// What stays of an area's floor as it grows: the wheel stops, the aisle's arrows and the showroom's
// pavement.
Mesh AreaFloorMesh(int area);
// The area's showroom pavilion and flags, in its accent.
Mesh ShowroomMesh(int area);
// A fenced building site over the area's ground; the obstacle is the barrier that closes the next area's
// gate.
Mesh SiteMesh(int area);
Mesh SiteBarrierMesh(int area);
// Where the site's sign is lettered: the middle of the lettering just in front of its face, which looks
// towards -z, and the room on the face for it.
Vec3 SiteSignLettering(int area);
inline constexpr Vec2 kSiteSignLetteringSize{6.4f, 1.5f};
// The toll station at `level` 1..6: each unlocked area adds to it.
Mesh TollStationMesh(int level);
Mesh BuyerBoothMesh();
// The red point that floats beside the toll station when an unlock or a building can be afforded.
Mesh RedPointMesh();
Mesh AdvertTabletMesh();
// A plot waiting for side business `id` (1..5): a fenced lot with a sign.
Mesh BusinessPlotMesh(int id);
Mesh WaterfrontMesh();
// A neighbour's house, front towards -z.
Mesh HouseMesh(Color walls, Color roof);
// The sparkle ring over the buy point.
Mesh BuyPointMarkerMesh();
// The parking board: a sign on two posts.
Mesh SpaceBoardMesh();

}  // namespace tarnbury::lot
