// The manager that loads the game's resources by path (object templates, sprites, textures and sound
// clips), keeps what it loaded, and makes named copies of templates.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/base_manager.h"
#include "engine/text/font_face.h"

namespace tarnbury {

struct AudioClip;
struct Material;
struct Sprite;
class Texture;

// The typeface that a language's texts are set in, and the material that its world texts are drawn with;
// either may be left empty.
struct LocalFont {
  std::string language;
  FontFace font;
  std::shared_ptr<const Material> text3dMat;
};

// Where the resources of a kind that is made above the foundation are found. The shell's sound library
// registers the clips here.
template <class T>
struct ResourceSource {
  using Load = std::function<std::shared_ptr<const T>(std::string_view path)>;
  // The paths directly inside a folder.
  using List = std::function<std::vector<std::string>(std::string_view folder)>;
  static Load& load() {
    static Load function;
    return function;
  }
  static List& list() {
    static List function;
    return function;
  }
};

class ResourceManager : public BaseManager<ResourceManager> {
 public:
  // Sprites and textures live in this folder; "Sprites/coin" is the picture assets/sprites/coin.svg (or
  // .png or .jpg).
  static constexpr std::string_view kSpriteFolder = "Sprites";

  // Templates stay the engine's for the whole run; the other kinds are shared with whoever uses them.
  using Asset = std::variant<const Object*, std::shared_ptr<const Sprite>, std::shared_ptr<const Texture>,
                             std::shared_ptr<const AudioClip>>;
  template <class T>
  using Handle = std::conditional_t<std::is_same_v<T, Object>, const Object*, std::shared_ptr<const T>>;

  // Without lazyLoad every sprite of kSpriteFolder is loaded at start-up. The panels draw their pictures at
  // the size each one is shown, so by default nothing is loaded ahead.
  bool lazyLoad = true;
  // Per language: the font of its texts and the material of its world texts.
  std::vector<LocalFont> fonts;
  // How the current language's code is read, once, on the first ask for its font or material.
  std::function<std::string()> currentLanguage;

  // The template at `path`, kept in `assets` after its first load; nullptr when there is none.
  const Object* Load(std::string_view path) { return Load<Object>(path); }
  // The asset at `path`, loaded and kept under `path` on first use. nullptr, without loading, when the path
  // holds an asset of another kind; nullptr also when there is none. Pictures need a graphics context: made
  // without one, a sprite has its size but no texture and is not kept, and a texture is nullptr.
  template <class T>
  Handle<T> Load(std::string_view path);
  // Loads every asset of kind T directly inside `folder` and keeps each under its own name (a template's
  // last path segment, a file's name without extension). A name already kept is warned of and keeps its
  // first asset. Returns how many were added.
  template <class T>
  int LoadAll(std::string_view folder);
  // A kept asset goes to `onLoad` at once (nullptr when it is of another kind). Otherwise it is loaded in
  // the next frame, kept, and passed on; a missing one calls nothing.
  template <class T>
  void LoadAsync(std::string path, std::function<void(Handle<T>)> onLoad);

  // Forgets `path`. A shared asset lives on while others hold it. With `unloadUnused`, every kept asset that
  // nothing else holds is forgotten too. Templates are never freed: the engine keeps them for the run.
  // Always false, as callers expect.
  bool Unload(std::string_view path, bool unloadUnused);
  void UnloadAll();

  // A copy of the template at `path`, bearing the template's own name; nullptr when there is none.
  Object* Instantiate(std::string_view path, Object* parent = nullptr) {
    const Object* original = Load(path);
    if (!original) return nullptr;
    Object& copy = engine().Instantiate(*original, parent);
    copy.SetName(original->name());
    return &copy;
  }
  // The same, returning the copy's component of type T; nullptr also when the copy has no T.
  template <class T>
  T* Instantiate(std::string_view path, Object* parent = nullptr) {
    Object* copy = Instantiate(path, parent);
    return copy ? copy->Get<T>() : nullptr;
  }

  // The font and the world-text material of the current language; nullptr when `fonts` gives none.
  const FontFace* localFont();
  std::shared_ptr<const Material> localText3dMat();

  std::map<std::string, Asset, std::less<>> assets;
  // Filled from `fonts` when the manager starts, by language code in upper case.
  std::map<std::string, FontFace, std::less<>> localFonts;
  std::map<std::string, std::shared_ptr<const Material>, std::less<>> localText3dMats;
  // The current code, read on first use and kept for the run.
  std::optional<std::string> language;

 protected:
  void Initialize() override;

 private:
  template <class T>
  Handle<T> Make(std::string_view path);
  void ReleaseUnused();
  const std::string& Language();
};

}  // namespace tarnbury
