// Components that apply the current language to their object: a label's text, a picture per language, and
// objects shown only in some languages.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tarnbury {

struct Sprite;

// Shows the multi-line text of `key` on the object's Text when it starts, and lets a size fitter on the
// object fit it at once; an empty key leaves the text alone.
class LocalizedText : public Component {
 public:
  std::string key;

  void ChangeKey(std::string newKey);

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
