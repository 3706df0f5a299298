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

// Shows the multi-line text of `key` on the object's Text when it starts (an empty key leaves the text
// alone), sets it in the current language's font, and lets a size fitter on the object fit it at once.
class LocalizedText : public Component {
 public:
  std::string key;
  // Fonts of this text alone, by language; where none is given for the current one, the resource
  // manager's font of the language stands in, and without that the text keeps its font.
  std::vector<LocalFont> fonts;

  void ChangeKey(std::string newKey);

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Language code in upper case -> font, made on waking when `fonts` is not empty.
  std::map<std::string, FontFace> localFonts;
};

// The same for a world text: the key's text always goes on the object's TextMesh, in the language's font
// as above, and the resource manager's world-text material of the language, when it has one, goes on the
// mesh renderer.
class Localized3dText : public Component {
 public:
  std::string key;
  std::vector<LocalFont> fonts;

  void ChangeKey(std::string newKey);

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::map<std::string, FontFace> localFonts;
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
