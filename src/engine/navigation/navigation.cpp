/*
 * Owns the current surface and moves the registered agents over it once per update. A surface
 * comes from a given source or from the marked colliders of the scene, and both ways end in Build,
 * which swaps it in and has the agents find their place again.
 */
#include "engine/navigation/navigation.h"

#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"

namespace tarnbury {

bool Navigation::Build(const NavMeshSource& source, const NavMeshSettings& settings) {
  // Built aside first, so a failure leaves the old surface and the agents' paths in place.
  std::optional<NavMesh> built = NavMesh::Build(source, settings);
  if (!built) return false;
  mesh_ = std::move(built);
  // Must follow the swap: Forget searches for a new path at once and looks up the current mesh to
  // do so.
  for (NavAgent* agent : agents_) agent->Forget();
  return true;
}

bool Navigation::BuildFromScene(const NavMeshSettings& settings, NavMeshSource extra) {
  NavMeshSource source = CollectScene(*engine_);
  // Extra ground goes after the scene's, its indices moved past the scene's vertices.
  const int offset = static_cast<int>(source.vertices.size());
  source.vertices.insert(source.vertices.end(), extra.vertices.begin(), extra.vertices.end());
  for (int index : extra.triangles) source.triangles.push_back(index + offset);
  source.obstacles.insert(source.obstacles.end(), extra.obstacles.begin(), extra.obstacles.end());
  return Build(source, settings);
}

NavMeshSource Navigation::CollectScene(const Engine& engine) {
  NavMeshSource source;
  for (const NavMeshStatic* marker : engine.FindAllByType<NavMeshStatic>()) {
    if (!marker->enabled()) continue;
    for (const Collider* collider : marker->object().GetAll<Collider>()) {
      if (!collider->enabled()) continue;
      // Kept in a local because the box pointers below point into it.
      const Shape shape = collider->worldShape();
      if (marker->role == NavMeshStatic::Role::Ground) {
        // Only boxes can be ground; another shape with this role adds nothing.
        if (const auto* box = std::get_if<OrientedBox>(&shape)) source.AddGround(*box);
      } else if (const auto* box = std::get_if<OrientedBox>(&shape)) {
        source.AddObstacle(*box);
      } else {
        // Round shapes stand in as the boxes round them.
        const Bounds bounds = BoundsOf(shape);
        source.AddObstacle({bounds.center, bounds.extents(), kNoRotation});
      }
    }
  }
  return source;
}

void Navigation::Update() {
  if (!mesh_) return;
  const auto deltaTime = static_cast<float>(engine_->time().deltaTime);
  // Step divides by the frame time to get a velocity, so a paused frame must not reach it.
  if (deltaTime <= 0) return;
  for (NavAgent* agent : agents_) agent->Step(*mesh_, deltaTime);
}

}  // namespace tarnbury
