/*
 * Holds two registries, one for each builder function type, and the Builder calls that put
 * templates together. The registration macros fill the maps during static initialisation; later
 * lookups by path or name return pointers into them, or nullptr when nothing is registered.
 */
#include "engine/scene/templates.h"

#include <map>

#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

template <class F>
std::map<std::string, F, std::less<>>& Registry() {
  // Created on first use, so registrations from other files' static initialisers find a
  // constructed map whatever order they run in; std::less<> allows lookups by string_view without
  // building a string.
  static std::map<std::string, F, std::less<>> registry;
  return registry;
}

}  // namespace

Object& Builder::Root(std::string name) { return holder_->AddChild(std::move(name)); }

Object& Builder::Include(std::string_view path, Object& parent) {
  const Object* original = engine_->LoadTemplate(path);
  if (!original) throw FatalError(fmt::format("There is no template \"{}\"", path));
  Object& copy = engine_->Instantiate(*original, &parent);
  copy.SetName(original->name());
  return copy;
}

bool RegisterTemplate(std::string path, TemplateFunction build) {
  Registry<TemplateFunction>()[std::move(path)] = std::move(build);
  return true;
}

bool RegisterScene(std::string name, SceneFunction build) {
  Registry<SceneFunction>()[std::move(name)] = std::move(build);
  return true;
}

const TemplateFunction* FindTemplateFunction(std::string_view path) {
  const auto& registry = Registry<TemplateFunction>();
  const auto found = registry.find(path);
  return found == registry.end() ? nullptr : &found->second;
}

std::vector<std::string> TemplatesIn(std::string_view folder) {
  const std::string prefix = std::string(folder) + "/";
  std::vector<std::string> paths;
  for (const auto& [path, build] : Registry<TemplateFunction>()) {
    // For "Street" this keeps "Street/Car" but drops "Street/Props/Lamp", which has another slash
    // after the prefix.
    if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos) paths.push_back(path);
  }
  return paths;
}

const SceneFunction* FindSceneFunction(std::string_view name) {
  const auto& registry = Registry<SceneFunction>();
  const auto found = registry.find(name);
  return found == registry.end() ? nullptr : &found->second;
}

bool HasScene(std::string_view name) { return FindSceneFunction(name) != nullptr; }

}  // namespace tarnbury
