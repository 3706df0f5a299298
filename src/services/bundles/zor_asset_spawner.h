// ZorAssetSpawner: object templates from asset bundles, kept in memory by bundle address and asset name, and
// new objects made from them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/scene/event.h"
#include "services/bundles/asset_bundle.h"

namespace tarnbury {

class ZorAssetSpawner : public Singleton<ZorAssetSpawner> {
 public:
  using OnCached = std::function<void(const BundleTemplate&)>;
  using OnProgress = std::function<void(float)>;

  std::map<std::string, BundleTemplate, std::less<>> templates;
  // Every load's completion and progress, whichever key it was for.
  Event<const BundleTemplate&> onCached;
  Event<float> onCacheProgress;

  static std::string GetKeyOfTemplate(const std::string& url, const std::string& name) {
    return url + ":" + name;
  }

  // Loads the template unless it is held already. The callbacks hear this key's load alone, once; a second
  // call while the first is loading joins it.
  void Cache(const std::string& url, const std::string& name, OnCached onComplete = {},
             OnProgress onProgress = {});
  bool IsCached(const std::string& url, const std::string& name) const;
  const BundleTemplate* GetCachedTemplate(const std::string& url, const std::string& name) const;
  // nullptr, and nothing made, when the template is not held.
  Object* Spawn(const std::string& url, const std::string& name, Object* parent = nullptr) const;
  template <class T>
  T* Spawn(const std::string& url, const std::string& name) const {
    Object* made = Spawn(url, name);
    return made ? made->Get<T>() : nullptr;
  }

 private:
  struct Waiting {
    std::vector<OnCached> onComplete;
    std::vector<OnProgress> onProgress;
  };
  Routine Load(std::string url, std::string name);
  std::map<std::string, Waiting, std::less<>> loading_;
};

}  // namespace tarnbury
