/*
 * Loads object templates from asset bundles and makes objects from those held. Requests wait under
 * their key in loading_, and the first for a key starts the Load coroutine. When the download
 * succeeds, the template goes into templates and the waiters are called; Spawn reads templates and
 * starts no load.
 */
#include "services/bundles/zor_asset_spawner.h"

#include "engine/base/log.h"
#include "engine/scene/object.h"

namespace tarnbury {

void ZorAssetSpawner::Cache(const std::string& url, const std::string& name, OnCached onComplete,
                            OnProgress onProgress) {
  const std::string key = GetKeyOfTemplate(url, name);
  // A template already held ends the call here, with neither callback called.
  if (templates.contains(key)) return;
  // Read before loading_[key], which creates the entry and would make every load look started.
  const bool started = loading_.contains(key);
  Waiting& waiting = loading_[key];
  if (onComplete) waiting.onComplete.push_back(std::move(onComplete));
  if (onProgress) waiting.onProgress.push_back(std::move(onProgress));
  if (!started) StartRoutine(Load(url, name));
}

// Takes its texts by value, since the coroutine can outlive the caller's strings.
Routine ZorAssetSpawner::Load(std::string url, std::string name) {
  const std::string key = GetKeyOfTemplate(url, name);
  co_await AssetBundleLoader::DownloadObjectFromAssetBundle(
      url, name, 0,
      [&](const BundleTemplate& shape, const std::string&, const std::string&) {
        const BundleTemplate& held = templates.insert_or_assign(key, shape).first->second;
        onCached.Invoke(held);
        // The list is taken out and its entry erased before these listeners run, so they may
        // change loading_.
        const Waiting waiting = std::move(loading_[key]);
        loading_.erase(key);
        for (const OnCached& listener : waiting.onComplete) listener(held);
      },
      [&](const std::string& error) {
        LogError("{}", error);
        // The waiters are dropped uncalled; the next Cache for this key starts a new load.
        loading_.erase(key);
      },
      [&](float progress) {
        onCacheProgress.Invoke(progress);
        // Uses find because [] would create an entry that passes for a running load.
        if (const auto found = loading_.find(key); found != loading_.end()) {
          for (const OnProgress& listener : found->second.onProgress) listener(progress);
        }
      });
}

bool ZorAssetSpawner::IsCached(const std::string& url, const std::string& name) const {
  return templates.contains(GetKeyOfTemplate(url, name));
}

const BundleTemplate* ZorAssetSpawner::GetCachedTemplate(const std::string& url,
                                                         const std::string& name) const {
  const auto found = templates.find(GetKeyOfTemplate(url, name));
  return found == templates.end() ? nullptr : &found->second;
}

Object* ZorAssetSpawner::Spawn(const std::string& url, const std::string& name, Object* parent) const {
  const BundleTemplate* shape = GetCachedTemplate(url, name);
  return shape ? &shape->Instantiate(parent) : nullptr;
}

}  // namespace tarnbury
