#include "core/resource_manager.h"

#include "engine/scene/templates.h"

namespace tarnbury {

const Object* ResourceManager::Load(std::string_view path) {
  if (auto found = assets.find(path); found != assets.end()) return found->second;
  const Object* loaded = engine().LoadTemplate(path);
  if (loaded) assets.emplace(std::string(path), loaded);
  return loaded;
}

namespace {
Object& BuildResourceManager(Builder& builder) {
  Object& root = builder.Root("ResourceManager");
  root.Add<ResourceManager>();
  return root;
}
}  // namespace

// Every manager is made from the template named after its type; this one's is nothing but itself.
TARNBURY_TEMPLATE("ResourceManager", BuildResourceManager);

}  // namespace tarnbury
