// Downloadable asset bundles of our own format, and the loader that keeps them by address and version.
//
// A bundle is data only, a JSON document:
//   {"bundle": 1, "assets": {"NAME": {"kind": "template", "object": OBJECT}, ...}}
// where OBJECT is {"name": TEXT, "tag": TEXT, "active": BOOL, "position": [X, Y, Z], "children": [OBJECT...]}
// and every member but "name" may be left out. Nothing in a bundle runs: a template only lays out objects.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/routine.h"

namespace tarnbury {

class Object;

// An object tree described by a bundle.
struct BundleTemplate {
  std::string name;
  std::string tag;
  bool active = true;
  Vec3 position{0};
  std::vector<BundleTemplate> children;

  // A new object of this shape under `parent` (nullptr: the top of the active scene).
  Object& Instantiate(Object* parent = nullptr) const;
};

class AssetBundle {
 public:
  static constexpr int kFormat = 1;
  // Nothing when the text is not a bundle of this format; `error` then says why.
  static std::shared_ptr<const AssetBundle> Parse(std::string_view text, std::string& error);
  const BundleTemplate* FindTemplate(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, BundleTemplate, std::less<>> templates_;
};

class AssetBundleLoader {
 public:
  using OnBundle = std::function<void(std::shared_ptr<const AssetBundle>, const std::string& url)>;
  using OnText = std::function<void(const std::string&)>;
  using OnProgress = std::function<void(float)>;
  using OnTemplate =
      std::function<void(const BundleTemplate&, const std::string& url, const std::string& name)>;

  AssetBundleLoader() = delete;
  // Where version `version` of `url` is kept once downloaded.
  static std::string CachePath(const std::string& url, std::int32_t version);
  // From the cache when that version of the address is held, else downloaded and kept under it.
  static Routine DownloadAssetBundle(std::string url, std::int32_t version, OnBundle onComplete,
                                     OnText onError, OnProgress onProgress = {});
  static Routine DownloadObjectFromAssetBundle(std::string url, std::string name, std::int32_t version,
                                               OnTemplate onComplete, OnText onError,
                                               OnProgress onProgress = {});
  // Bundles stay loaded once loaded.
  static void ForgetLoaded();
};

}  // namespace tarnbury
