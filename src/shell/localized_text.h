// Components that apply the current language to their object: a label's text, a picture per language, and
// objects shown only in some languages.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_manager.h"
#include "engine/scene/component.h"

namespace tarnbury {

struct Sprite;

// What the language's texts share: a key, and fonts by language. The font of the current language is the
// component's own, or where it gives none the resource manager's; without either the text keeps its font.
class LocalizedTextBase : public Component {
 public:
  std::string key;
  std::vector<LocalFont> fonts;

  // Stores the key and applies it again, as on starting.
  void ChangeKey(std::string newKey);

 protected:
  void Awake() override;
  const FontFace* LanguageFont() const;

 private:
  // Language code in upper case -> font, made on waking when `fonts` is not empty.
  std::map<std::string, FontFace> localFonts;
};

// Shows the multi-line text of `key` on the object's Text when it starts (an empty key leaves the text
// alone), in the language's font, and lets a size fitter on the object fit it at once.
class LocalizedText : public LocalizedTextBase {
 protected:
  void Start() override;
};

// The same for a world text: the key's text always goes on the object's TextMesh, in the language's font,
// and the resource manager's world-text material of the language, when it has one, on the mesh renderer.
class Localized3dText : public LocalizedTextBase {
 protected:
  void Start() override;
};

// Puts the picture given for the current language on the object's Image, or, without one, on its sprite
// renderer; without a picture for the language, leaves it alone.
class LocalizedImage : public Component {
 public:
  struct LocalSprite {
    std::string language;
    std::shared_ptr<const Sprite> sprite;
  };
  std::vector<LocalSprite> localSprites;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Language code in upper case -> picture.
  std::map<std::string, std::shared_ptr<const Sprite>> sprites;
};

// Keeps its object active exactly when the current language is one of `languages`.
class ActiveByLanguage : public Component {
 public:
  std::vector<std::string> languages;

 protected:
  void Start() override;
};

}  // namespace tarnbury
