// The navigation service: the walkable surface of the running scenes and the agents that walk on it.
#pragma once

#include <optional>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/engine.h"

namespace tarnbury {

class NavAgent;

// Marks an object's colliders as part of the surface when it is built from the scene: box tops as ground,
// or every collider as something walkers go round.
class NavMeshStatic : public Component {
 public:
  enum class Role { Ground, Obstacle };
  Role role = Role::Obstacle;
};

class Navigation : public EngineService {
 public:
  explicit Navigation(Engine& engine) : engine_(&engine) {}

  // Replaces the surface; agents find their place on the new one. False, keeping the old surface, when
  // the build fails.
  bool Build(const NavMeshSource& source, const NavMeshSettings& settings = {});
  // As Build, from the colliders of the active objects marked NavMeshStatic, plus `extra`.
  bool BuildFromScene(const NavMeshSettings& settings = {}, NavMeshSource extra = {});
  static NavMeshSource CollectScene(const Engine& engine);

  // Nullptr until a surface is built.
  const NavMesh* mesh() const { return mesh_ ? &*mesh_ : nullptr; }
  int agentCount() const { return static_cast<int>(agents_.size()); }

  // Moves every enabled agent on an active object by the frame's time, in the order they were enabled.
  void Update() override;

 private:
  friend class NavAgent;
  void Register(NavAgent& agent) { agents_.push_back(&agent); }
  void Unregister(NavAgent& agent) { std::erase(agents_, &agent); }

  Engine* engine_;
  std::optional<NavMesh> mesh_;
  // Agents join while enabled on an active object and leave when turned off, so these stay valid.
  std::vector<NavAgent*> agents_;
};

}  // namespace tarnbury
