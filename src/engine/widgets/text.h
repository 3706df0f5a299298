// A label: a string laid out in its rectangle by the interface's text layouter, with alignment, wrapping,
// shrinking to fit, colour, an outline and markup. It tells when it does not fit.
#pragma once

#include <string>

#include "engine/widgets/graphic.h"
#include "engine/widgets/text_layouter.h"

namespace tarnbury {

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return request_.size; }
  void SetFontSize(float size);
  Alignment alignment() const { return request_.alignment; }
  void SetAlignment(Alignment alignment);
  bool wrap() const { return request_.wrap; }
  void SetWrap(bool wrap);
  // Shrinks from the font size down to `minSize` until it fits.
  bool bestFit() const { return request_.bestFit; }
  void SetBestFit(bool fit, float minSize);
  bool richText() const { return request_.richText; }
  void SetRichText(bool rich);
  float lineSpacing() const { return request_.lineSpacing; }
  void SetLineSpacing(float spacing);
  // The typeface put first for this text; empty for the usual chain of fonts.
  const FontFace& font() const { return request_.font; }
  void SetFont(FontFace font);
  // Drawn under the glyphs, this many units out; 0 draws none.
  Color outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  void SetOutline(Color color, float width);

  // True when the text does not fit its rectangle, even at its smallest size.
  bool overflow() const { return Laid().overflow; }
  // How many of its characters no font could draw.
  int missingGlyphs() const { return Laid().missingGlyphs; }
  // The size it is drawn at, after any shrinking.
  float shownFontSize() const { return Laid().fontSize; }

  void Emit(GraphicSink& sink) const override;
  std::optional<Vec2> PreferredSize() const override;

 protected:
  const TextResult& Laid() const;

 private:
  void Changed();

  std::string text_;
  TextRequest request_;
  Color outlineColor_ = kBlack;
  float outlineWidth_ = 0;
  // The last layout and what it was made for.
  mutable TextResult laid_;
  mutable Vec2 laidBox_{-1};
  mutable Color laidColor_;
  mutable std::uint64_t laidGeneration_ = 0;
  mutable bool stale_ = true;
};

}  // namespace tarnbury
