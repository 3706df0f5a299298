/*
 * Keeps one map from names to immutable shared shaders and makes materials from such shaders. Find
 * and Register reach the map through Shaders(), which fills it on the first call, and hold its
 * lock while they use it. MakeMaterial works on the shader it is handed and never looks at the
 * map.
 */
#include "engine/render/shader_library.h"

#include <map>
#include <mutex>

#include "engine/render/effect_shaders.h"

namespace tarnbury {
namespace {

struct Registry {
  Registry() {
    for (Shader& shader : effect_shaders::All()) Add(std::move(shader));
  }
  void Add(Shader shader) {
    // The name is copied out first, since the shader that holds it is moved away below.
    std::string key = shader.name;
    shaders.insert_or_assign(std::move(key), std::make_shared<const Shader>(std::move(shader)));
  }

  std::mutex lock;
  // The transparent comparison lets Find search by string_view without building a string.
  std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
};

// Starts with the engine's own effect shaders.
Registry& Shaders() {
  static Registry registry;
  return registry;
}

}  // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  Registry& registry = Shaders();
  std::scoped_lock hold(registry.lock);
  auto found = registry.shaders.find(name);
  return found == registry.shaders.end() ? nullptr : found->second;
}

void Shader::Register(Shader shader) {
  Registry& registry = Shaders();
  std::scoped_lock hold(registry.lock);
  registry.Add(std::move(shader));
}

std::shared_ptr<Material> MakeMaterial(std::shared_ptr<const Shader> shader, std::string name) {
  auto material = std::make_shared<Material>();
  material->name = std::move(name);
  // A null shader is allowed: the material then keeps its own default state and the name passed
  // in.
  if (shader) {
    if (material->name.empty()) material->name = shader->name;
    material->blend = shader->blend;
    material->queue = shader->queue;
    material->doubleSided = shader->cull == Cull::None;
    material->receivesShadows = false;
    material->properties = shader->defaults;
  }
  material->shader = std::move(shader);
  return material;
}

}  // namespace tarnbury
