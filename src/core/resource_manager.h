// The manager that loads object templates by path, keeps what it loaded, and makes named copies of them.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/base_manager.h"

namespace tarnbury {

class ResourceManager : public BaseManager<ResourceManager> {
 public:
  // The template at `path`, kept in `assets` after its first load; nullptr when there is none.
  const Object* Load(std::string_view path);

  // A copy of the template at `path`, bearing the template's own name, and its component of type T. Nothing
  // is made when there is no template; nullptr also when the copy has no T.
  template <class T>
  T* Instantiate(std::string_view path, Object* parent = nullptr) {
    const Object* original = Load(path);
    if (!original) return nullptr;
    Object& copy = engine().Instantiate(*original, parent);
    copy.SetName(original->name());
    return copy.Get<T>();
  }

  std::map<std::string, const Object*, std::less<>> assets;
};

}  // namespace tarnbury
