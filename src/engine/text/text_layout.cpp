#include "engine/text/text_layout.h"

#include <algorithm>
#include <limits>

#include "engine/text/font_library.h"
#include "engine/text/glyph_preparer.h"
#include "engine/text/utf8.h"

namespace tarnbury {
namespace {

// Slack for sums of floats compared with a rectangle's side.
constexpr float kFitSlack = 0.01f;
// Shrinking stops refining when two sizes are this close.
constexpr float kShrinkPrecision = 0.25f;
constexpr char32_t kEllipsis = 0x2026;
// Marks where a long word may be split: unseen unless a line ends there, where it shows as a hyphen.
constexpr char32_t kSoftHyphen = 0x00AD;

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || InRange(c, 0x2000, 0x200A); }

// Scripts written without spaces, where a line may end between any two characters.
bool IsUnspaced(char32_t c) {
  return InRange(c, 0x2E80, 0x9FFF) || InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0xF900, 0xFAFF) ||
         InRange(c, 0xFF00, 0xFFEF) || InRange(c, 0x20000, 0x3FFFF) || InRange(c, 0x1F300, 0x1FAFF);
}

// Punctuation that may not begin a line, and what may not end one.
bool NeverStartsLine(char32_t c) {
  static constexpr std::u32string_view kClosing = U"、。，．！？）」』】〕〉》”’ー…・：；!?,.:;)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool NeverEndsLine(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『【〔〈《“‘([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Whether a line may end after character `i` of `text`.
bool BreakAfter(std::u32string_view text, std::size_t i) {
  if (i + 1 >= text.size()) return true;
  const char32_t c = text[i];
  const char32_t next = text[i + 1];
  if (IsBlank(c)) return !IsBlank(next);
  if (c == kSoftHyphen) return !IsBlank(next);
  if (NeverStartsLine(next) || NeverEndsLine(c) || next == 0x200D || c == 0x200D) return false;
  if (c == '-' || c == 0x2010 || c == '/') return !IsBlank(next);
  return IsUnspaced(c) || IsUnspaced(next);
}

// Characters `first` to `end` of the text as the layout measures them: a tab as a space, and so a carriage
// return that ends them.
std::u32string PlainRun(std::u32string_view text, std::size_t first, std::size_t end) {
  std::u32string chars(text.substr(first, end - first));
  if (!chars.empty() && chars.back() == '\r') chars.back() = ' ';
  std::replace(chars.begin(), chars.end(), U'\t', U' ');
  return chars;
}

// What the shaper is given: soft hyphens as the hyphens they show as, so that they break no run.
std::u32string ForShaping(std::u32string chars) {
  std::replace(chars.begin(), chars.end(), kSoftHyphen, U'-');
  return chars;
}

}  // namespace

// One line of the source text, shaped once at one em and kept for every size tried.
struct TextSystem::Paragraph {
  int start = 0, end = 0;
  TextDirection direction = TextDirection::LeftToRight;
  // For each character: its share of the advance in ems (the whole cluster's on its first character, zero on
  // the rest), whether a cluster starts there, whether a line may end after it.
  std::vector<float> advance;
  std::vector<bool> clusterStart, breakAfter;
};

struct TextSystem::LineRange {
  int paragraph = 0;
  int first = 0, end = 0;
  // Characters from `end` on shown as an ellipsis; -1 when the line is whole.
  int cut = -1;
  float width = 0, ascent = 0, descent = 0, gap = 0;
};

struct TextSystem::Fit {
  std::vector<LineRange> lines;
  float width = 0, height = 0;
  bool fits = true;
  // A line had to end inside a word, where no break was allowed.
  bool splitsWord = false;
};

TextSystem::TextSystem(HanStyle han)
    : fonts_(std::make_unique<FontLibrary>(han)),
      shaper_(std::make_unique<Shaper>(*fonts_)),
      glyphs_(std::make_unique<GlyphCache>(*fonts_)) {
  ellipsis_ = fonts_->Has(FontLibrary::kPrimary, kEllipsis) ? std::u32string(1, kEllipsis) : U"...";
}

TextSystem::~TextSystem() = default;

void TextSystem::Prepare(std::vector<std::string> texts) {
  if (!preparer_) {
    preparer_ = std::make_unique<GlyphPreparer>();
    glyphs_->UsePrepared(preparer_.get());
  }
  for (std::string& text : texts) toPrepare_.push_back(std::move(text));
}

bool TextSystem::PrepareSome(std::chrono::microseconds budget) {
  const auto start = std::chrono::steady_clock::now();
  while (!toPrepare_.empty() && std::chrono::steady_clock::now() - start < budget) {
    const RichText rich = ParseRichText(toPrepare_.front(), true);
    toPrepare_.pop_front();
    // Paragraph by paragraph as Layout shapes them, so that its shaping finds these in the cache.
    for (std::size_t first = 0; first <= rich.text.size();) {
      const std::size_t end = std::min(rich.text.find('\n', first), rich.text.size());
      const std::u32string plain = PlainRun(rich.text, first, end);
      const TextDirection direction = ParagraphDirection(plain);
      const std::u32string chars = ForShaping(plain);
      for (const ShapedGlyph& g : shaper_->Shape(chars, direction).glyphs) {
        if (g.font == kNoFont || g.cluster >= chars.size()) continue;
        const Font& font = fonts_->font(g.font);
        // Colour glyphs are scaled pictures, quick to make.
        if (font.color) continue;
        const bool bold = rich.styles[rich.styleOf[first + g.cluster]].bold;
        if (glyphs_->Has(g.font, g.glyph, bold)) continue;
        preparer_->Add({.font = g.font,
                        .file = font.file,
                        .faceIndex = font.index,
                        .pixelsPerEm = font.pixelsPerEm,
                        .glyph = g.glyph,
                        .bold = bold});
      }
      first = end + 1;
    }
  }
  return !toPrepare_.empty();
}

std::vector<Rect> TextLayout::RangeBoxes(int first, int end) const {
  std::vector<Rect> boxes;
  int boxLine = -1;
  for (int i = std::max(first, 0); i < std::min(end, static_cast<int>(chars.size())); ++i) {
    const CharPlace& place = chars[static_cast<std::size_t>(i)];
    if (place.line < 0 || place.rect.width <= 0) continue;
    if (place.line != boxLine) {
      boxes.push_back(place.rect);
      boxLine = place.line;
    } else {
      Rect& box = boxes.back();
      box = Rect::FromCorners(glm::min(box.min(), place.rect.min()), glm::max(box.max(), place.rect.max()));
    }
  }
  return boxes;
}

TextLayout TextSystem::Layout(std::string_view source, const TextSettings& settings) {
  const RichText rich = ParseRichText(source, settings.markup);
  rich_ = &rich;
  face_ = settings.font.empty() ? FontLibrary::kPrimary
                                : std::max(fonts_->FamilyFont(settings.font.family), FontLibrary::kPrimary);
  hyphenEm_ = shaper_->Shape(U"-", TextDirection::LeftToRight, face_).width;
  TextLayout out;
  out.text = rich.text;
  out.sourceIndex = rich.sourceIndex;
  out.chars.resize(rich.text.size());
  out.fontSize = settings.size;
  if (!(settings.size > 0)) return out;

  std::vector<Paragraph> paragraphs;
  for (int start = 0; start <= static_cast<int>(rich.text.size());) {
    int end = start;
    while (end < static_cast<int>(rich.text.size()) && rich.text[static_cast<std::size_t>(end)] != '\n')
      ++end;
    Paragraph p{.start = start, .end = end};
    const std::u32string chars =
        PlainRun(rich.text, static_cast<std::size_t>(start), static_cast<std::size_t>(end));
    p.direction = ParagraphDirection(chars);
    p.advance.assign(chars.size(), 0);
    p.clusterStart.assign(chars.size(), false);
    p.breakAfter.resize(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) p.breakAfter[i] = BreakAfter(chars, i);
    for (const ShapedGlyph& g : shaper_->Shape(ForShaping(chars), p.direction, face_).glyphs) {
      if (g.cluster >= chars.size()) continue;
      p.advance[g.cluster] +=
          g.advance +
          (rich.styles[rich.styleOf[start + g.cluster]].bold && g.font != kNoFont ? 2 * kBoldWidening : 0);
      p.clusterStart[g.cluster] = true;
    }
    // Soft hyphens take no room until a line ends at one.
    for (std::size_t i = 0; i < chars.size(); ++i) {
      if (chars[i] == kSoftHyphen) p.advance[i] = 0;
    }
    paragraphs.push_back(std::move(p));
    start = end + 1;
  }
  if (rich.text.empty()) {
    rich_ = nullptr;
    return out;
  }

  const float minSize = std::min(settings.minSize, settings.size);
  float size = settings.size;
  Fit fit = Break(paragraphs, out, 1, settings);
  if ((!fit.fits || fit.splitsWord) && settings.overflow == TextOverflow::Shrink) {
    Fit smallest = Break(paragraphs, out, minSize / settings.size, settings);
    // A shrinking text also shrinks to keep its words whole, where some size down to the smallest does.
    const bool wholeWords = !smallest.splitsWord;
    const auto good = [wholeWords](const Fit& f) { return f.fits && (!wholeWords || !f.splitsWord); };
    if (good(fit)) {
      // It fits as it is, and no size would keep its words whole.
    } else if (!good(smallest)) {
      size = minSize;
      fit = std::move(smallest);
    } else {
      // The largest good size lies between one that is good and one that is not.
      float low = minSize, high = settings.size;
      fit = std::move(smallest);
      while (high - low > kShrinkPrecision) {
        const float middle = (low + high) / 2;
        Fit tried = Break(paragraphs, out, middle / settings.size, settings);
        if (good(tried)) {
          low = middle;
          fit = std::move(tried);
        } else {
          high = middle;
        }
      }
      size = low;
    }
  }
  const float scale = size / settings.size;
  out.fontSize = size;
  out.overflow = !fit.fits;
  if (!fit.fits && settings.overflow != TextOverflow::Wrap) {
    Cut(fit, paragraphs, scale, settings);
    out.truncated = true;
  }
  if (!Emit(paragraphs, fit, scale, settings, out)) {
    // An atlas filled up: it was emptied, and every glyph of this text now fits in it.
    Emit(paragraphs, fit, scale, settings, out);
  }
  out.distanceGeneration = glyphs_->atlas(GlyphAtlasKind::Distance).generation();
  out.colorGeneration = glyphs_->atlas(GlyphAtlasKind::Color).generation();
  rich_ = nullptr;
  return out;
}

TextSystem::Fit TextSystem::Break(const std::vector<Paragraph>& paragraphs, const TextLayout& out,
                                  float scale, const TextSettings& settings) const {
  const RichText& rich = *rich_;
  const Font& primary = fonts_->font(face_);
  const auto sizeOf = [&](int i) {
    return rich.styles[rich.styleOf[static_cast<std::size_t>(i)]].size.value_or(settings.size) * scale;
  };
  const float maxWidth = settings.box.x > 0 ? settings.box.x : std::numeric_limits<float>::infinity();
  const bool wrap = settings.wrap && settings.box.x > 0;

  Fit fit;
  for (int pi = 0; pi < static_cast<int>(paragraphs.size()); ++pi) {
    const Paragraph& p = paragraphs[static_cast<std::size_t>(pi)];
    const auto local = [&](int i) { return static_cast<std::size_t>(i - p.start); };
    int i = p.start;
    do {
      const int lineStart = i;
      float width = 0;
      int lastBreak = -1;
      int j = lineStart;
      for (; j < p.end; ++j) {
        const float w = p.advance[local(j)] * sizeOf(j);
        if (wrap && j > lineStart && p.clusterStart[local(j)] &&
            !IsBlank(out.text[static_cast<std::size_t>(j)]) && width + w > maxWidth + kFitSlack) {
          break;
        }
        width += w;
        // A line may end at a soft hyphen only if the hyphen it then shows still fits.
        if (p.breakAfter[local(j)] && j + 1 < p.end && p.clusterStart[local(j + 1)] &&
            (out.text[static_cast<std::size_t>(j)] != kSoftHyphen || !wrap ||
             width + hyphenEm_ * sizeOf(j) <= maxWidth + kFitSlack)) {
          lastBreak = j + 1;
        }
      }
      int end = j;
      int next = j;
      if (j < p.end && lastBreak > lineStart) end = next = lastBreak;
      if (j < p.end && lastBreak <= lineStart) fit.splitsWord = true;
      while (end > lineStart && IsBlank(out.text[static_cast<std::size_t>(end - 1)])) --end;

      LineRange line{.paragraph = pi, .first = lineStart, .end = end};
      float biggest = 0;
      for (int k = lineStart; k < end; ++k) {
        line.width += p.advance[local(k)] * sizeOf(k);
        biggest = std::max(biggest, sizeOf(k));
      }
      if (end > lineStart && end < p.end && out.text[static_cast<std::size_t>(end - 1)] == kSoftHyphen) {
        line.width += hyphenEm_ * sizeOf(end - 1);
      }
      if (biggest == 0) biggest = (lineStart < p.end ? sizeOf(lineStart) : settings.size * scale);
      line.ascent = primary.ascent * biggest;
      line.descent = primary.descent * biggest;
      line.gap = primary.lineGap * biggest;
      fit.width = std::max(fit.width, line.width);
      fit.lines.push_back(line);
      i = next;
    } while (i < p.end);
  }
  for (std::size_t k = 0; k < fit.lines.size(); ++k) {
    const LineRange& line = fit.lines[k];
    fit.height += k + 1 < fit.lines.size() ? (line.ascent + line.descent + line.gap) * settings.lineSpacing
                                           : line.ascent + line.descent;
  }
  fit.fits =
      fit.width <= maxWidth + kFitSlack && (settings.box.y <= 0 || fit.height <= settings.box.y + kFitSlack);
  return fit;
}

void TextSystem::Cut(Fit& fit, const std::vector<Paragraph>& paragraphs, float scale,
                     const TextSettings& settings) {
  const RichText& rich = *rich_;
  const float maxWidth = settings.box.x > 0 ? settings.box.x : std::numeric_limits<float>::infinity();
  // As many lines as the height holds, and always the first.
  std::size_t kept = 1;
  float height = fit.lines[0].ascent + fit.lines[0].descent;
  while (kept < fit.lines.size()) {
    const LineRange& previous = fit.lines[kept - 1];
    const LineRange& line = fit.lines[kept];
    const float grown = height - (previous.ascent + previous.descent) +
                        (previous.ascent + previous.descent + previous.gap) * settings.lineSpacing +
                        line.ascent + line.descent;
    if (settings.box.y > 0 && grown > settings.box.y + kFitSlack) break;
    height = grown;
    ++kept;
  }
  const bool linesDropped = kept < fit.lines.size();
  fit.lines.resize(kept);
  fit.height = height;

  const float ellipsisEm = shaper_->Shape(ellipsis_, TextDirection::LeftToRight, face_).width;
  fit.width = 0;
  for (std::size_t k = 0; k < fit.lines.size(); ++k) {
    LineRange& line = fit.lines[k];
    const Paragraph& p = paragraphs[static_cast<std::size_t>(line.paragraph)];
    const bool last = k + 1 == fit.lines.size();
    if (line.width > maxWidth + kFitSlack || (last && linesDropped)) {
      const auto sizeOf = [&](int i) {
        return rich.styles[rich.styleOf[static_cast<std::size_t>(i)]].size.value_or(settings.size) * scale;
      };
      // The ellipsis takes the size of the last character that stays.
      int end = line.end;
      float width = line.width;
      const auto ellipsisWidth = [&] { return ellipsisEm * sizeOf(std::max(line.first, end - 1)); };
      // Whole clusters go, so that a ligature or an emoji sequence is never split by the ellipsis.
      while (end > line.first && width + ellipsisWidth() > maxWidth + kFitSlack) {
        do {
          --end;
          width -= p.advance[static_cast<std::size_t>(end - p.start)] * sizeOf(end);
        } while (end > line.first && !p.clusterStart[static_cast<std::size_t>(end - p.start)]);
      }
      while (end > line.first && IsBlank(rich.text[static_cast<std::size_t>(end - 1)])) {
        --end;
        width -= p.advance[static_cast<std::size_t>(end - p.start)] * sizeOf(end);
      }
      line.cut = line.end = end;
      line.width = width + ellipsisWidth();
    }
    fit.width = std::max(fit.width, line.width);
  }
}

bool TextSystem::Emit(const std::vector<Paragraph>& paragraphs, const Fit& fit, float scale,
                      const TextSettings& settings, TextLayout& out) {
  const RichText& rich = *rich_;
  out.glyphs.clear();
  out.lines.clear();
  std::fill(out.chars.begin(), out.chars.end(), CharPlace{});
  out.size = {fit.width, fit.height};

  const float boxWidth = settings.box.x > 0 ? settings.box.x : fit.width;
  const float boxHeight = settings.box.y > 0 ? settings.box.y : fit.height;
  float top = boxHeight;
  if (settings.vertical == VerticalAlign::Middle) top = (boxHeight + fit.height) / 2;
  if (settings.vertical == VerticalAlign::Bottom) top = fit.height;

  float baseline = top - (fit.lines.empty() ? 0 : fit.lines[0].ascent);
  for (std::size_t k = 0; k < fit.lines.size(); ++k) {
    const LineRange& range = fit.lines[k];
    const Paragraph& p = paragraphs[static_cast<std::size_t>(range.paragraph)];
    const int lineIndex = static_cast<int>(k);
    if (k > 0) {
      const LineRange& previous = fit.lines[k - 1];
      baseline -= (previous.ascent + previous.descent + previous.gap) * settings.lineSpacing -
                  previous.ascent + range.ascent;
    }

    const std::u32string plain =
        PlainRun(rich.text, static_cast<std::size_t>(range.first), static_cast<std::size_t>(range.end));
    const int shown = static_cast<int>(plain.size());
    // Soft hyphens show only where the line ends at one; the others are shaped as hyphens and left out.
    std::vector<bool> unseen(plain.size(), false);
    for (std::size_t i = 0; i < plain.size(); ++i) {
      unseen[i] = plain[i] == kSoftHyphen && !(i + 1 == plain.size() && range.cut < 0 && range.end < p.end);
    }
    std::u32string chars = ForShaping(plain);
    if (range.cut >= 0) chars += ellipsis_;
    // Copied, since shaping the next line may drop the cache entry.
    const ShapedLine& shapedLine = shaper_->Shape(chars, p.direction, face_);
    out.missingGlyphs += shapedLine.missing;
    const std::vector<ShapedGlyph> shaped = shapedLine.glyphs;

    const auto styleAt = [&](std::uint32_t cluster) -> const TextStyle& {
      const int i = std::min(range.first + static_cast<int>(cluster), std::max(range.first, range.end - 1));
      return rich.styles[rich.styleOf[static_cast<std::size_t>(
          std::min(i, static_cast<int>(rich.text.size()) - 1))]];
    };
    const auto sizeOf = [&](const TextStyle& style) { return style.size.value_or(settings.size) * scale; };
    const auto isUnseen = [&](const ShapedGlyph& g) {
      return g.cluster < unseen.size() && unseen[g.cluster];
    };
    const auto advanceOf = [&](const ShapedGlyph& g) {
      if (isUnseen(g)) return 0.0f;
      const TextStyle& style = styleAt(g.cluster);
      return (g.advance + (style.bold && g.font != kNoFont ? 2 * kBoldWidening : 0)) * sizeOf(style);
    };
    float width = 0;
    for (const ShapedGlyph& g : shaped) width += advanceOf(g);

    TextLine line{.first = range.first,
                  .end = range.end,
                  .baseline = baseline,
                  .width = width,
                  .ascent = range.ascent,
                  .descent = range.descent,
                  .direction = p.direction,
                  .ellipsis = range.cut >= 0};
    if (settings.horizontal == HorizontalAlign::Center) line.left = (boxWidth - width) / 2;
    if (settings.horizontal == HorizontalAlign::Right) line.left = boxWidth - width;

    float pen = line.left;
    for (const ShapedGlyph& g : shaped) {
      const TextStyle& style = styleAt(g.cluster);
      const float size = sizeOf(style);
      const float advance = advanceOf(g);
      const bool isEllipsis = static_cast<int>(g.cluster) >= shown;
      const int charIndex = range.first + std::min(static_cast<int>(g.cluster), shown);
      int quad = -1;
      if (g.font != kNoFont && !isUnseen(g)) {
        const auto picture = glyphs_->Get(g.font, g.glyph, style.bold);
        if (!picture) {
          glyphs_->Clear(fonts_->font(g.font).color ? GlyphAtlasKind::Color : GlyphAtlasKind::Distance);
          return false;
        }
        if (picture->visible) {
          const Vec2 origin{pen + g.xOffset * size, baseline + g.yOffset * size};
          const Color color = picture->atlas == GlyphAtlasKind::Color
                                  ? kWhite.WithAlpha(style.color.value_or(settings.color).a)
                                  : style.color.value_or(settings.color);
          quad = static_cast<int>(out.glyphs.size());
          out.glyphs.push_back(
              GlyphQuad{.rect = {origin.x + picture->box.x * size, origin.y + picture->box.y * size,
                                 picture->box.width * size, picture->box.height * size},
                        .uv = picture->uv,
                        .color = color,
                        .atlas = picture->atlas,
                        .charIndex = charIndex,
                        .distanceRange = static_cast<float>(kDistanceSpread) / kFontDesignSize * size});
        }
      }
      if (!isEllipsis) {
        CharPlace& place = out.chars[static_cast<std::size_t>(charIndex)];
        const Rect box{pen, baseline - range.descent, advance, range.ascent + range.descent};
        if (place.line < 0) {
          place = {box, lineIndex, quad};
        } else {
          place.rect =
              Rect::FromCorners(glm::min(place.rect.min(), box.min()), glm::max(place.rect.max(), box.max()));
          if (place.glyph < 0) place.glyph = quad;
        }
      }
      pen += advance;
    }
    // Characters inside a cluster share its place; blanks cut from the end sit at the line's end.
    const int nextStart = k + 1 < fit.lines.size() && fit.lines[k + 1].paragraph == range.paragraph
                              ? fit.lines[k + 1].first
                              : (range.cut >= 0 ? range.end : p.end);
    for (int i = range.first; i < nextStart; ++i) {
      CharPlace& place = out.chars[static_cast<std::size_t>(i)];
      if (place.line >= 0) continue;
      if (i < range.end && i > range.first) {
        place = out.chars[static_cast<std::size_t>(i - 1)];
      } else {
        const float x = p.direction == TextDirection::RightToLeft ? line.left : line.left + line.width;
        place = {{x, baseline - range.descent, 0, range.ascent + range.descent}, lineIndex, -1};
      }
    }
    out.lines.push_back(line);
  }
  return true;
}

}  // namespace tarnbury
