// Lays out the interface's texts with the engine's text system: real fonts, shaping and glyph atlases.
#pragma once

#include <functional>
#include <memory>

#include "engine/text/text_layout.h"
#include "engine/widgets/text_layouter.h"

namespace tarnbury {

class TextSystemLayouter : public TextLayouter {
 public:
  // The renderer's textures for the two glyph atlases, kept up to date with their pixels by the renderer.
  using AtlasTextures = std::function<std::shared_ptr<const Texture>(GlyphAtlasKind)>;

  // Uses `system`, which must outlive this; without one, makes its own.
  explicit TextSystemLayouter(TextSystem* system = nullptr, AtlasTextures textures = {});
  ~TextSystemLayouter() override;

  TextResult Layout(std::string_view text, const TextRequest& request) override;
  std::uint64_t generation() const override;

  TextSystem& system() { return *system_; }

 private:
  std::unique_ptr<TextSystem> owned_;
  TextSystem* system_;
  AtlasTextures textures_;
};

}  // namespace tarnbury
