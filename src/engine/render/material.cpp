/*
 * Builds ready-made materials in a chain: each later factory starts from the one before and
 * overrides a few fields, so a change to Lit reaches all three.
 */
#include "engine/render/material.h"

namespace tarnbury {

std::shared_ptr<Material> Material::Lit(Color color, std::string name) {
  auto material = std::make_shared<Material>();
  material->name = std::move(name);
  material->properties.SetColor(property::kColor, color);
  return material;
}

std::shared_ptr<Material> Material::Unlit(Color color, std::string name) {
  auto material = Lit(color, std::move(name));
  material->shading = Shading::Unlit;
  material->receivesShadows = false;
  return material;
}

std::shared_ptr<Material> Material::Sprite(std::shared_ptr<const Texture> texture, Color color,
                                           std::string name) {
  auto material = Unlit(color, std::move(name));
  material->shading = Shading::Sprite;
  material->blend = Blend::Alpha;
  // Both sides are drawn, so a flat picture still shows when seen from behind.
  material->doubleSided = true;
  material->properties.SetTexture(property::kMainTexture, std::move(texture));
  return material;
}

}  // namespace tarnbury
