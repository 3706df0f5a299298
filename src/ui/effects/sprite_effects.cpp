/*
 * Pushes component settings into shader properties. The two sprite effects write to their
 * renderer's overrides, while the blur writes to the picture's shared material. Enabling, updating
 * and disabling all end in one writing method per class, which does nothing when its target is
 * missing.
 */
#include "ui/effects/sprite_effects.h"

#include <algorithm>

#include "engine/render/effect_shaders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"

namespace tarnbury {

void SpriteGlow::OnEnable() {
  sprite_ = Ref<SpriteRenderer>(object().Get<SpriteRenderer>());
  Write(true);
}

void SpriteGlow::Update() { Write(true); }

void SpriteGlow::OnDisable() { Write(false); }

void SpriteGlow::Write(bool on) {
  SpriteRenderer* sprite = sprite_.TryGet();
  if (!sprite) return;
  // The overrides are copied, changed and put back, so properties set by another effect on the
  // same sprite survive.
  MaterialProperties own = sprite->overrides;
  own.SetFloat(effect_shaders::kOutline, on ? 1.f : 0.f)
      .SetColor(effect_shaders::kOutlineColor, GlowColor)
      .SetFloat(effect_shaders::kOutlineSize, static_cast<float>(OutlineWidth));
  sprite->overrides = std::move(own);
}

void SpriteTile::OnEnable() { Apply(tilesX, tilesY); }

void SpriteTile::Update() { Apply(tilesX, tilesY); }

void SpriteTile::OnDisable() { Apply(1, 1); }

void SpriteTile::Apply(float x, float y) {
  SpriteRenderer* sprite = object().Get<SpriteRenderer>();
  if (!sprite) return;
  // Scaled from the sprite's size, not from the current scale, so calling this each frame does not
  // accumulate: size 2 by 1 with 3 by 2 tiles stays at scale 6 by 2.
  transform().SetLocalScale({sprite->size.x * x, sprite->size.y * y, 1});
  MaterialProperties own = sprite->overrides;
  own.SetFloat(effect_shaders::kRepeatX, x).SetFloat(effect_shaders::kRepeatY, y);
  sprite->overrides = std::move(own);
}

void UIBlur::OnEnable() {
  Graphic* image = object().Get<Image>();
  if (!image) image = object().Get<RawImage>();
  image_ = Ref<Graphic>(image);
  Apply();
}

void UIBlur::Update() { Apply(); }

void UIBlur::OnDisable() { Apply(); }

void UIBlur::Apply() {
  Graphic* image = image_.TryGet();
  if (!image || !image->material) return;
  image->material->properties.SetFloat(effect_shaders::kBlurSize, std::clamp(size, 0.f, kMaxSize));
}

}  // namespace tarnbury
