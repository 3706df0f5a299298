// Effects that a designer puts on sprites and interface pictures: an outline switched on a sprite, a
// sprite's picture repeated over a stretched sprite, and the blur strength of an interface picture. Each
// writes its shader's properties from its settings every frame, so a changed setting shows at once.
#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Graphic;
class SpriteRenderer;

// Writes its sprite's own overrides, so that sprites sharing one outline material keep their own outline.
class SpriteGlow : public Component {
 public:
  Color GlowColor = kWhite;
  int OutlineWidth = 1;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Write(bool on);
  Ref<SpriteRenderer> sprite_;
};

// Stretches its object to `tilesX` by `tilesY` pictures and repeats the picture as often, through its
// sprite's own overrides; back to one picture when disabled.
class SpriteTile : public Component {
 public:
  float tilesX = 1;
  float tilesY = 1;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Apply(float x, float y);
};

// Sets "Size" on its picture's material: the material the picture uses, so every picture that shares it
// shows the same blur.
class UIBlur : public Component {
 public:
  static constexpr float kMaxSize = 20;
  float size = 1;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Apply();
  Ref<Graphic> image_;
};

}  // namespace tarnbury
