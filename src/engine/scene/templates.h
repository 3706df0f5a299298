// Templates and scenes are C++ builder functions registered under their resource paths, so that the
// compiler checks their wiring.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnbury {

class Engine;
class Object;
class Scene;

// Puts a template together. Objects it makes sleep until the template is copied into a running scene, so
// that every field is set before any component wakes.
class Builder {
 public:
  Builder(Engine& engine, Object& holder) : engine_(&engine), holder_(&holder) {}
  // The template's top object.
  Object& Root(std::string name);
  // A copy of another template under `parent`, asleep like the rest.
  Object& Include(std::string_view path, Object& parent);
  Engine& engine() const { return *engine_; }

 private:
  Engine* engine_;
  Object* holder_;
};

using TemplateFunction = std::function<Object&(Builder&)>;
using SceneFunction = std::function<void(Scene&, Builder&)>;

// Registration happens during static initialisation; a second registration of one path replaces the first.
bool RegisterTemplate(std::string path, TemplateFunction build);
bool RegisterScene(std::string name, SceneFunction build);
const TemplateFunction* FindTemplateFunction(std::string_view path);
// The paths registered directly inside `folder` ("Street"), in name order.
std::vector<std::string> TemplatesIn(std::string_view folder);
const SceneFunction* FindSceneFunction(std::string_view name);
bool HasScene(std::string_view name);

}  // namespace tarnbury

#define TARNBURY_CONCAT_INNER(a, b) a##b
#define TARNBURY_CONCAT(a, b) TARNBURY_CONCAT_INNER(a, b)
// At namespace scope in a content file: TARNBURY_TEMPLATE("Prefabs/Car", BuildCar);
#define TARNBURY_TEMPLATE(path, function)                                            \
  [[maybe_unused]] static const bool TARNBURY_CONCAT(templateRegistered, __LINE__) = \
      ::tarnbury::RegisterTemplate(path, function)
// A template named after a component type, one object holding a default one:
// TARNBURY_COMPONENT_TEMPLATE(GameData);
#define TARNBURY_COMPONENT_TEMPLATE(Type)                                            \
  TARNBURY_TEMPLATE(#Type, [](::tarnbury::Builder& builder) -> ::tarnbury::Object& { \
    ::tarnbury::Object& root = builder.Root(#Type);                                  \
    root.Add<Type>();                                                                \
    return root;                                                                     \
  })
#define TARNBURY_SCENE(name, function)                                            \
  [[maybe_unused]] static const bool TARNBURY_CONCAT(sceneRegistered, __LINE__) = \
      ::tarnbury::RegisterScene(name, function)
