// Lays the interface's texts out with the real fonts, and keeps the glyph atlases on the graphics device so
// that the canvases can draw them.
#pragma once

#include <memory>

#include "engine/text/font_library.h"
#include "engine/widgets/text_layouter.h"

namespace tarnbury {

class GlyphAtlas;
class Texture;
class TextSystem;

class FontTextLayouter : public TextLayouter {
 public:
  // How sharply the distance field turns into coverage: the field's steps per pixel at the sizes the game
  // shows, so that edges are about one pixel soft.
  static constexpr float kEdgeSharpness = 7;

  // With `textures`, the atlases live on the current GL context; without, texts are only measured.
  explicit FontTextLayouter(bool textures, HanStyle han = HanStyle::Simplified);
  ~FontTextLayouter() override;

  TextResult Layout(std::string_view text, const TextRequest& request) override;
  // Only where glyphs are drawn: a layouter that only measures never shows them.
  void Prepare(std::vector<std::string> texts) override;
  // Copies the parts of the atlases that new glyphs went into onto the device, and shapes a few of the texts
  // waiting to be prepared. Before each draw.
  void Upload();

 private:
  const std::shared_ptr<Texture>& ColorTexture();

  std::unique_ptr<TextSystem> system_;
  std::shared_ptr<Texture> coverage_;
  std::shared_ptr<Texture> color_;
};

}  // namespace tarnbury
