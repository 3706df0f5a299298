// Picture widgets: filled images that follow an eased value (and take colours by thresholds of it), a bar
// that eases its length, a count-down of sprites that pop and fade, a rarity badge and the image that
// lights up while a rewarded video is ready.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/lerp_scalar.h"
#include "engine/base/color.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/widgets/image.h"
#include "util/section.h"

namespace tarnbury {

struct Material;
class RectTransform;
class Text;
struct Sprite;

class ProgressImage : public LerpFloat {
 public:
  Image& image();
  Color color();
  void SetColor(Color color);
  std::shared_ptr<const Sprite> sprite();
  void SetSprite(std::shared_ptr<const Sprite> sprite);

 protected:
  void Awake() override;
  void OnValueChanging() override;
  void OnValueChanged() override;
  virtual void Show(float value);

 private:
  Ref<Image> image_;
};

using ColorSection = Section<Color, float>;

// Coloured by the first row, in order, whose threshold the value reaches; its own colour below them all.
class ColorProgressImage : public ProgressImage {
 public:
  std::vector<ColorSection> colorSections;
  Color originColor() const { return originColor_; }

 protected:
  void Awake() override;
  void Show(float value) override;

 private:
  Color originColor_;
};

class ProgressBar : public Component {
 public:
  enum class Direction { Horizontal = 0, Vertical = 1 };
  Ref<Text> progressText;
  Direction direction = Direction::Horizontal;
  float maxSize = 100;
  float minProgress = 0.2f;
  std::string progressFormat = "{0:0%}";
  float updateSpeed = 5;

  float progress() const;
  void SetProgress(float value);
  Vec2 targetSize() const { return targetSize_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  Ref<RectTransform> bar_;
  Vec2 targetSize_{0};
};

// Shows its sprites one a second, each popping up and fading out.
class CountdownImage : public Component {
 public:
  std::vector<std::shared_ptr<const Sprite>> sprites;
  float scaleRate = 1.5f;
  float fadeDelay = 0.5f;
  std::string countSound;
  bool destoryOnFinish = false;
  Event<> onFinish;

  int index() const { return index_; }
  // Counts down again from the first sprite.
  void Restart();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Count();
  void EndCount();
  Ref<Image> image_;
  int index_ = 0;
  ValueTweenHandle<Vec3> pop_;
  ValueTweenHandle<float> fade_;
};

class RarityTag : public Component {
 public:
  // The badge colours by rarity; the wallet's rarityColors in the game.
  static inline std::function<std::vector<Color>()> rarityColors;
  Ref<Image> bg;
  Ref<Image> star;
  Ref<Text> text;

  int rarity() const { return rarity_; }
  void SetRarity(int rarity);
  void UpdateUI();

 protected:
  void Start() override { UpdateUI(); }

 private:
  int rarity_ = 0;
};

// An ordinary image, of a type of its own so that the advert light finds it.
class AdLightImage : public Image {};

// Pulses its AdLightImage and draws it with `lightMaterial` while a rewarded video is ready, and with
// `grayMaterial`, still, otherwise.
class AdLightImageSupport : public Component {
 public:
  static inline std::function<bool()> videoReady;
  float maxScale = 1.05f;
  float scaleTime = 0.25f;
  std::shared_ptr<Material> lightMaterial;
  std::shared_ptr<Material> grayMaterial;

  bool pulsing() const { return pulse_.active(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override { pulse_.Kill(); }

 private:
  void UseMaterial(const std::shared_ptr<Material>& material);

  Ref<AdLightImage> image_;
  ValueTweenHandle<Vec3> pulse_;
};

}  // namespace tarnbury
