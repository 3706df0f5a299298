/*
 * Parses JSON bundles into object templates, builds scene objects from them, and fetches bundles
 * by address and version. A request looks first among the bundles in memory, then in the cache
 * folder, and only then downloads. Text from either of the last two must parse before it is kept
 * in memory, and before a download is written to disk. Failures reach the caller through an error
 * string or callback, not as parse exceptions.
 */
#include "services/bundles/asset_bundle.h"

#include <nlohmann/json.hpp>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "services/web/download_cache.h"

namespace tarnbury {
namespace {

constexpr const char* kBundleFolder = "BundleCache";

// Shared by all loads and keyed by address and version. Only parsed bundles are put in, so an
// entry is not null.
std::map<std::string, std::shared_ptr<const AssetBundle>>& Loaded() {
  static std::map<std::string, std::shared_ptr<const AssetBundle>> loaded;
  return loaded;
}

// Reads one object and, by recursion, its children. A missing name or a member of the wrong type
// throws, which Parse turns into its error text, so one bad object rejects the whole bundle.
BundleTemplate ReadObject(const nlohmann::json& json) {
  BundleTemplate shape;
  shape.name = json.at("name").get<std::string>();
  shape.tag = json.value("tag", std::string());
  shape.active = json.value("active", true);
  if (const auto at = json.find("position"); at != json.end()) {
    const auto& p = at->get_ref<const nlohmann::json::array_t&>();
    // Checked before the elements are read, because indexing past the end of the array is
    // undefined.
    if (p.size() != 3) throw std::invalid_argument("a position has three numbers");
    shape.position = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }
  if (const auto children = json.find("children"); children != json.end()) {
    for (const auto& child : children->get_ref<const nlohmann::json::array_t&>()) {
      shape.children.push_back(ReadObject(child));
    }
  }
  return shape;
}

}  // namespace

// The position is local, so under a parent it counts from that parent. Children are built before
// this object's active flag is set, so an inactive template still gets its whole tree.
Object& BundleTemplate::Instantiate(Object* parent) const {
  Object& made = parent ? parent->AddChild(name) : Engine::Current().CreateObject(name);
  made.SetTag(tag);
  made.transform().SetLocalPosition(position);
  for (const BundleTemplate& child : children) child.Instantiate(&made);
  made.SetActive(active);
  return made;
}

std::shared_ptr<const AssetBundle> AssetBundle::Parse(std::string_view text, std::string& error) {
  try {
    const auto json = nlohmann::json::parse(text);
    // The default of 0 makes a document without a "bundle" member fail like one of another format.
    // The object test comes first because value() throws on anything else.
    if (!json.is_object() || json.value("bundle", 0) != kFormat) {
      error = "Not an asset bundle of format " + std::to_string(kFormat);
      return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>();
    for (const auto& [name, asset] : json.at("assets").items()) {
      // Other kinds are skipped before "object" is read, so a bundle may hold them without
      // failing.
      if (asset.value("kind", std::string()) != "template") continue;
      bundle->templates_.emplace(name, ReadObject(asset.at("object")));
    }
    return bundle;
  } catch (const std::exception& failure) {
    error = std::string("Not an asset bundle: ") + failure.what();
    return nullptr;
  }
}

// The pointer leads into the bundle and is good only while the bundle lives; nullptr means no such
// name.
const BundleTemplate* AssetBundle::FindTemplate(std::string_view name) const {
  const auto found = templates_.find(name);
  return found == templates_.end() ? nullptr : &found->second;
}

// The names come in the map's sorted order, not in that of the document.
std::vector<std::string> AssetBundle::names() const {
  std::vector<std::string> names;
  for (const auto& [name, shape] : templates_) names.push_back(name);
  return names;
}

// The version is part of the file name, so version 3 ends in _v3 and lies beside version 2 instead
// of replacing it.
std::string AssetBundleLoader::CachePath(const std::string& url, std::int32_t version) {
  return (download::DataFolder() / kBundleFolder / fmt::format("{}_v{}", download::AddressHash(url), version))
      .string();
}

// Cached files stay, so the next request reads from disk. A caller that still holds a bundle keeps
// it alive.
void AssetBundleLoader::ForgetLoaded() { Loaded().clear(); }

Routine AssetBundleLoader::DownloadAssetBundle(std::string url, std::int32_t version, OnBundle onComplete,
                                               OnText onError, OnProgress onProgress) {
  const std::string key = fmt::format("{}#{}", url, version);
  if (const auto held = Loaded().find(key); held != Loaded().end()) {
    if (onProgress) onProgress(1);
    if (onComplete) onComplete(held->second, url);
    co_return;
  }
  const std::string path = CachePath(url, version);
  std::optional<std::string> text = ReadFile(path);
  if (!text) {
    std::string failure;
    // The callbacks write to locals by reference; these live in the coroutine's frame, which lasts
    // while the download is awaited.
    co_await ZorFileLoader::DownloadFile(
        url, [&](const download::Bytes& bytes) { text = std::string(bytes.begin(), bytes.end()); },
        [&](const std::string& error) { failure = error; }, onProgress);
    // No text and no failure message means that nothing was delivered, so a message is made up
    // here.
    if (!text) {
      if (onError) onError(failure.empty() ? "Empty asset bundle: " + url : failure);
      co_return;
    }
  }
  std::string error;
  auto bundle = AssetBundle::Parse(*text, error);
  if (!bundle) {
    if (onError) onError(error);
    co_return;
  }
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  // Text that came from the cache file is not written back. A failed write is only a warning: the
  // bundle is still kept in memory and delivered.
  if (!std::filesystem::exists(path)) {
    if (const auto failed =
            download::WriteWhole(path, {reinterpret_cast<const std::uint8_t*>(text->data()), text->size()})) {
      LogWarning("{}", *failed);
    }
  }
  // Stored before the callbacks run, so a request made from inside onComplete finds it already
  // loaded.
  Loaded()[key] = bundle;
  if (onProgress) onProgress(1);
  if (onComplete) onComplete(bundle, url);
}

Routine AssetBundleLoader::DownloadObjectFromAssetBundle(std::string url, std::string name,
                                                         std::int32_t version, OnTemplate onComplete,
                                                         OnText onError, OnProgress onProgress) {
  std::shared_ptr<const AssetBundle> bundle;
  std::string from;
  co_await DownloadAssetBundle(
      url, version,
      [&](std::shared_ptr<const AssetBundle> loaded, const std::string& loadedUrl) {
        bundle = std::move(loaded);
        from = loadedUrl;
      },
      onError, onProgress);
  // Without a bundle the inner load has already reported its error, so a second report is avoided.
  if (!bundle) co_return;
  if (const BundleTemplate* shape = bundle->FindTemplate(name)) {
    // The template belongs to the bundle, which this routine holds during the call; a receiver
    // that needs it later must copy it.
    if (onComplete) onComplete(*shape, from, name);
  } else if (onError) {
    onError("Cannot find obj [" + name + "] in asset bundle: " + url);
  }
}

}  // namespace tarnbury
