// The registry of named paths that followers take by name, and the scene component that makes one from
// its child objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/motion/path.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"

namespace tarnbury {

class Paths final : public EngineService {
 public:
  // Replaces a path of the same name. Followers already on the old one keep it to their end.
  void Add(std::string name, std::shared_ptr<const Path> path);
  void Add(std::string name, Path path) {
    Add(std::move(name), std::make_shared<const Path>(std::move(path)));
  }
  // Removes the path, but only if it is still `path` when one is given.
  void Remove(std::string_view name, const Path* path = nullptr);
  std::shared_ptr<const Path> Find(std::string_view name) const;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::shared_ptr<const Path>, NameHash, std::equal_to<>> paths_;
};

// A path laid out in a scene: its waypoints are the world positions of its children, in order, when it wakes.
// It is registered under `pathName` (the object's name when empty) while the component lives.
class WaypointPath : public Component {
 public:
  std::string pathName;
  PathShape shape = PathShape::Straight;
  bool closed = false;

  const std::shared_ptr<const Path>& path() const { return path_; }
  // Measures the children again, as after moving them; followers already on the path keep the old one.
  void Rebuild();

 protected:
  void Awake() override { Rebuild(); }
  void OnDestroy() override;

 private:
  std::string RegisteredName() const { return pathName.empty() ? name() : pathName; }

  std::shared_ptr<const Path> path_;
};

}  // namespace tarnbury
