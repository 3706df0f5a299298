/*
 * Looks up shared paths by name, and builds one from the positions of an object's children. A
 * built path is const, so Rebuild makes a new one and registers it in place of the last. The
 * component keeps its own pointer to know its entry again.
 */
#include "engine/motion/paths.h"

#include "engine/scene/object.h"

namespace tarnbury {

void Paths::Add(std::string name, std::shared_ptr<const Path> path) {
  paths_[std::move(name)] = std::move(path);
}

void Paths::Remove(std::string_view name, const Path* path) {
  const auto found = paths_.find(name);
  if (found != paths_.end() && (!path || found->second.get() == path)) paths_.erase(found);
}

std::shared_ptr<const Path> Paths::Find(std::string_view name) const {
  const auto found = paths_.find(name);
  return found == paths_.end() ? nullptr : found->second;
}

void WaypointPath::Rebuild() {
  std::vector<Vec3> points;
  points.reserve(object().children().size());
  for (const Object* child : object().children()) points.push_back(child->transform().position());
  auto built = std::make_shared<const Path>(std::move(points), shape, closed);
  Paths& paths = engine().Service<Paths>();
  if (path_) paths.Remove(RegisteredName(), path_.get());
  path_ = std::move(built);
  paths.Add(RegisteredName(), path_);
}

void WaypointPath::OnDestroy() {
  // Another path may have taken the name since; passing the pointer leaves that one registered.
  if (path_) engine().Service<Paths>().Remove(RegisteredName(), path_.get());
}

}  // namespace tarnbury
