// A text in the world: laid out by the interface's text layouter, then drawn as a mesh of glyph quads over
// the glyph atlas by the object's mesh renderer, like any other world mesh. It lies in its object's xy
// plane, reading along +x and facing -z, as a flat sprite does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/text/font_face.h"
#include "engine/widgets/alignment.h"
#include "engine/widgets/text_layouter.h"

namespace tarnbury {

class TextMesh : public Component {
 public:
  // The shader of world texts: the atlas's coverage (or distance field) sharpened to about a pixel at
  // whatever size the text is seen, times the vertex colour and "color".
  static constexpr std::string_view kShader = "WorldText";
  // A float that moves the glyphs' edges out (above 0) or in, as a share of the atlas's soft edge.
  static constexpr std::string_view kWeight = "_Weight";
  // Layout units to the em that world texts are laid out at; their world size scales from it.
  static constexpr float kLayoutSize = 64;

  TextMesh() = default;
  // A copy draws its own mesh, made when it wakes.
  TextMesh(const TextMesh& other);

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // World units to the em.
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float size);
  // The rectangle that the text is laid out in, in world units; 0 leaves that side unbounded.
  Vec2 box() const { return box_; }
  void SetBox(Vec2 box);
  // Which point of the rectangle stands at the object's origin, and how the lines sit in it.
  Alignment alignment() const { return request_.alignment; }
  void SetAlignment(Alignment alignment);
  // Shrinks down to `minSize` world units to the em until it fits its rectangle.
  void SetBestFit(bool fit, float minSize);
  Color color() const { return request_.color; }
  void SetColor(Color color);
  const FontFace& font() const { return request_.font; }
  void SetFont(FontFace font);

  // Quads of the glyphs drawn from the outline atlas; colour pictures (emoji) are left out of world texts.
  const Mesh& mesh() const;
  // True when the text does not fit its rectangle, even at its smallest size.
  bool overflow() const { return overflow_; }

  // A fresh material of kShader: unlit and blended, that a caller may change alone.
  static std::shared_ptr<Material> NewMaterial(std::string name = "WorldText");
  // The one that a text mesh's renderer takes when it has none.
  static const std::shared_ptr<const Material>& DefaultMaterial();

 protected:
  void Awake() override;
  // Lays out again when the glyph atlas was emptied or the layouter changed, so that no quad points into
  // pictures that are gone.
  void LateUpdate() override;

 private:
  void Build();

  std::string text_;
  float characterSize_ = 1;
  Vec2 box_{0};
  float minSize_ = 0;
  TextRequest request_{.size = kLayoutSize, .color = kWhite};
  bool overflow_ = false;
  std::shared_ptr<Mesh> mesh_;
  const TextLayouter* layouter_ = nullptr;
  std::uint64_t generation_ = 0;
};

}  // namespace tarnbury
