/*
 * Turns resource paths into assets of four kinds and keeps them in one map, assets, which the
 * loading, unloading and releasing code share. An asset is looked up there before it is made; on a
 * miss Make builds it from a template, a registered sound source or a picture file, and Keep
 * decides whether it may be stored. Load and LoadAsync store under the full path, LoadAll under
 * the last path segment. Fonts and materials are separate: Initialize fills their maps, and the
 * lookups read them by the current language code.
 */
#include "core/resource_manager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/audio/audio_clip.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/render/bitmap.h"
#include "engine/render/gl.h"
#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"

namespace tarnbury {
namespace {

constexpr std::string_view kPictureExtensions[] = {".svg", ".png", ".jpg", ".jpeg"};

template <class T>
constexpr std::string_view kKindName = "Object";
template <>
constexpr std::string_view kKindName<Sprite> = "Sprite";
template <>
constexpr std::string_view kKindName<Texture> = "Texture";
template <>
constexpr std::string_view kKindName<AudioClip> = "AudioClip";

std::string_view LastSegment(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The folder under assets/ that holds the pictures of a resource folder: "Sprites" is "sprites".
std::filesystem::path PictureFolder(std::string_view folder) {
  std::string lower(folder);
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return AssetRoot() / lower;
}

// Pictures lie in a folder under assets/. A path without one, or one that could reach outside the assets,
// finds nothing.
std::optional<Bitmap> LoadPicture(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return std::nullopt;
  const std::string_view folder = path.substr(0, slash), name = path.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." || folder.find("..") != std::string_view::npos ||
      folder.starts_with('/'))
    return std::nullopt;
  // The first extension with a regular file decides the result; later ones are not tried even when
  // that file fails to load. For Sprites/ui/coin the first candidate is sprites/ui/coin.svg: the
  // folder is lowered, the name is not.
  for (std::string_view extension : kPictureExtensions) {
    const std::filesystem::path file = PictureFolder(folder) / (std::string(name) + std::string(extension));
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return Bitmap::Load(file);
  }
  return std::nullopt;
}

template <class T>
std::vector<std::string> PathsIn(std::string_view folder) {
  if constexpr (std::is_same_v<T, Object>) {
    return TemplatesIn(folder);
  } else if constexpr (std::is_same_v<T, AudioClip>) {
    const auto& list = ResourceSource<AudioClip>::list();
    return list ? list(folder) : std::vector<std::string>{};
  } else {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(PictureFolder(folder), error)) {
      const std::string extension = entry.path().extension().string();
      if (std::ranges::find(kPictureExtensions, extension) == std::end(kPictureExtensions)) continue;
      paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    // unique removes only neighbours, so the sort must come first. coin.svg and coin.png both give
    // Sprites/coin, which stays once.
    std::ranges::sort(paths);
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
  }
}

template <class T>
bool Keep(const ResourceManager::Handle<T>& handle) {
  // A sprite made without a graphics context has no texture. Storing it would keep handing out
  // that bare sprite even after a context exists.
  if constexpr (std::is_same_v<T, Sprite>) {
    return handle && handle->texture;
  } else {
    return handle != nullptr;
  }
}

}  // namespace

template <class T>
ResourceManager::Handle<T> ResourceManager::Make(std::string_view path) {
  if constexpr (std::is_same_v<T, Object>) {
    return engine().LoadTemplate(path);
  } else if constexpr (std::is_same_v<T, AudioClip>) {
    const auto& load = ResourceSource<AudioClip>::load();
    return load ? load(path) : nullptr;
  } else {
    std::optional<Bitmap> picture = LoadPicture(path);
    if (!picture) return nullptr;
    std::shared_ptr<const Texture> texture = gl::ContextAlive() ? Texture::FromImage(*picture) : nullptr;
    if constexpr (std::is_same_v<T, Texture>) {
      return texture;
    } else {
      auto sprite = std::make_shared<Sprite>();
      sprite->texture = std::move(texture);
      sprite->size = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
      return sprite;
    }
  }
}

template <class T>
ResourceManager::Handle<T> ResourceManager::Load(std::string_view path) {
  // The key is the path alone, not the kind, so a path held as a Sprite gives a Texture request
  // nullptr through get_if.
  if (const auto found = assets.find(path); found != assets.end()) {
    const Handle<T>* held = std::get_if<Handle<T>>(&found->second);
    return held ? *held : nullptr;
  }
  Handle<T> loaded = Make<T>(path);
  if (Keep<T>(loaded)) assets.emplace(std::string(path), loaded);
  return loaded;
}

template <class T>
int ResourceManager::LoadAll(std::string_view folder) {
  int added = 0;
  for (const std::string& path : PathsIn<T>(folder)) {
    const std::string name(LastSegment(path));
    // Checked before Make, so a duplicate costs no loading. Names are shared by all kinds and
    // folders: A/coin and B/coin collide on coin.
    if (assets.contains(name)) {
      LogWarning("{} of {} has already been loaded", kKindName<T>, name);
      continue;
    }
    Handle<T> loaded = Make<T>(path);
    if (!Keep<T>(loaded)) continue;
    assets.emplace(name, std::move(loaded));
    ++added;
  }
  return added;
}

template <class T>
void ResourceManager::LoadAsync(std::string path, std::function<void(Handle<T>)> onLoad) {
  if (const auto found = assets.find(path); found != assets.end()) {
    const Handle<T>* held = std::get_if<Handle<T>>(&found->second);
    if (onLoad) onLoad(held ? *held : nullptr);
    return;
  }
  // The routine's values are parameters, not captures: parameters live in the coroutine frame,
  // while captures would die with this temporary lambda at the end of the statement.
  StartRoutine([](ResourceManager* self, std::string path, std::function<void(Handle<T>)> onLoad) -> Routine {
    co_await NextFrame();
    Handle<T> loaded = self->Make<T>(path);
    if (!loaded) co_return;
    // Another load may have filled the path while this one waited for the frame. The first asset
    // then stays in the map, and onLoad still gets the new one.
    if (self->assets.contains(path)) {
      LogWarning("{} of {} has already been loaded", kKindName<T>, path);
    } else if (Keep<T>(loaded)) {
      self->assets.emplace(path, loaded);
    }
    if (onLoad) onLoad(std::move(loaded));
  }(this, std::move(path), std::move(onLoad)));
}

bool ResourceManager::Unload(std::string_view path, bool unloadUnused) {
  if (const auto found = assets.find(path); found != assets.end()) assets.erase(found);
  if (unloadUnused) ReleaseUnused();
  return false;
}

void ResourceManager::UnloadAll() {
  assets.clear();
  ReleaseUnused();
}

void ResourceManager::ReleaseUnused() {
  std::erase_if(assets, [](const auto& entry) {
    return std::visit(
        [](const auto& asset) {
          if constexpr (std::is_pointer_v<std::decay_t<decltype(asset)>>) {
            return false;
          } else {
            // A count of 1 means that only the map holds the asset. It is visited by reference
            // because a copy would raise the count to 2.
            return asset.use_count() == 1;
          }
        },
        entry.second);
  });
}

void ResourceManager::Initialize() {
  for (const LocalFont& local : fonts) {
    std::string code = local.language;
    std::ranges::transform(code, code.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Empty fields are skipped, so they neither add an entry nor overwrite one; for a repeated
    // language the last filled field wins.
    if (!local.font.empty()) localFonts.insert_or_assign(code, local.font);
    if (local.text3dMat) localText3dMats.insert_or_assign(code, local.text3dMat);
  }
  if (!lazyLoad) LoadAll<Sprite>(kSpriteFolder);
}

// The code is used as given, while the map keys are upper case: en in fonts is stored as EN, so
// currentLanguage has to return EN. The first answer is kept, even an empty one.
const std::string& ResourceManager::Language() {
  if (!language) language = currentLanguage ? currentLanguage() : std::string();
  return *language;
}

const FontFace* ResourceManager::localFont() {
  const auto found = localFonts.find(Language());
  return found == localFonts.end() ? nullptr : &found->second;
}

std::shared_ptr<const Material> ResourceManager::localText3dMat() {
  const auto found = localText3dMats.find(Language());
  return found == localText3dMats.end() ? nullptr : found->second;
}

// The template bodies are in this source file, so other sources can link only against the kinds
// instantiated here. A new kind also needs a place in the Asset variant.
#define TARNBURY_RESOURCE_KIND(T)                                                 \
  template ResourceManager::Handle<T> ResourceManager::Load<T>(std::string_view); \
  template int ResourceManager::LoadAll<T>(std::string_view);                     \
  template void ResourceManager::LoadAsync<T>(std::string, std::function<void(ResourceManager::Handle<T>)>)
TARNBURY_RESOURCE_KIND(Object);
TARNBURY_RESOURCE_KIND(Sprite);
TARNBURY_RESOURCE_KIND(Texture);
TARNBURY_RESOURCE_KIND(AudioClip);
#undef TARNBURY_RESOURCE_KIND

}  // namespace tarnbury
