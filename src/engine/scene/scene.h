// A scene: a named set of top-level objects that load and unload together.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/scene/object.h"

namespace tarnbury {

class Scene {
 public:
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  // The objects at the top of the scene, in order.
  std::span<Object* const> roots() const { return root_->children(); }
  // A new active object at the top of the scene.
  Object& CreateObject(std::string name) { return root_->AddChild(std::move(name)); }
  // Running scenes wake and update their objects; a scene that is loading with its activation held does not.
  bool running() const { return root_->activeSelf(); }

 private:
  friend class Engine;
  friend class Object;
  Scene(Engine& engine, std::string name, bool running);

  std::string name_;
  std::unique_ptr<Object> root_;
};

}  // namespace tarnbury
