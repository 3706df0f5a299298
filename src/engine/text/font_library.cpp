/*
 * Builds an ordered chain of open fonts and answers which of them draws a character. Load opens
 * the primary font, the fallbacks and the emoji font; FontFor and FamilyFont may append more
 * later. A font is known by its index in fonts_, which stays valid until Release because nothing
 * is taken out before then, whereas a reference to a Font may dangle once Open grows the vector.
 * Both lookups remember their answers, failures included, so fontconfig is asked once for a given
 * character or family.
 */
#include "engine/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>

#include "engine/base/assets.h"
#include "engine/base/log.h"

namespace tarnbury {
namespace {

// Tried in this order after the primary font for a character that it lacks.
constexpr const char* kFallbackFamilies[] = {"Noto Sans", "Noto Sans Arabic",     "Noto Sans Hebrew",
                                             nullptr,     "Noto Sans Devanagari", "Noto Sans Thai"};
// The family that stands in the empty place above, by reader.
const char* HanFamily(HanStyle style) {
  switch (style) {
    case HanStyle::Traditional:
      return "Noto Sans CJK TC";
    case HanStyle::Japanese:
      return "Noto Sans CJK JP";
    case HanStyle::Korean:
      return "Noto Sans CJK KR";
    case HanStyle::Simplified:
      break;
  }
  return "Noto Sans CJK SC";
}
constexpr const char* kEmojiFamily = "Noto Color Emoji";
constexpr const char* kPrimaryFamily = "Quicksand";

// fontconfig's state is the process's: the last library to close releases it, so that nothing is left behind.
int openLibraries = 0;

struct Match {
  std::string file;
  int index = 0;
  std::string family;
};

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The strings that fontconfig returns belong to the pattern, so they are copied into the Match
// before the caller destroys it. A file name is required; a missing index stays 0 and a missing
// family becomes empty.
std::optional<Match> ReadMatch(FcPattern* found) {
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int index = 0;
  if (FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetInteger(found, FC_INDEX, 0, &index);
  FcPatternGetString(found, FC_FAMILY, 0, &family);
  return Match{reinterpret_cast<const char*>(file), index,
               family ? reinterpret_cast<const char*>(family) : ""};
}

// The best font for `pattern`, which this call completes and matches.
std::optional<Match> Best(FcPattern* pattern) {
  // Both substitutions have to come before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  const Pattern found(FcFontMatch(nullptr, pattern, &result));
  if (!found || result != FcResultMatch) return std::nullopt;
  return ReadMatch(found.get());
}

// The bold face of `family` itself; fontconfig's nearest substitute is not good enough here.
std::optional<Match> FindFamily(const char* family, bool bold) {
  const Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (bold) FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
  const Pattern copy(FcPatternDuplicate(pattern.get()));
  auto match = Best(copy.get());
  // fontconfig answers with its nearest font even for a family that is not installed, so the name
  // decides. The weight is not compared: a family without a bold face yields another of its faces.
  if (!match || match->family != family) return std::nullopt;
  return match;
}

}  // namespace

// A constructor that throws gets no destructor call, so a failed Load is undone here. The count
// rises only after FcInit succeeds and before Load runs, which keeps it in step with the one
// Release that follows either way.
FontLibrary::FontLibrary(HanStyle han) : han_(han) {
  if (!FcInit()) throw FatalError("The font configuration could not be read");
  ++openLibraries;
  try {
    Load();
  } catch (...) {
    Release();
    throw;
  }
}

FontLibrary::~FontLibrary() { Release(); }

void FontLibrary::Load() {
  if (FT_Init_FreeType(&library_) != 0) throw FatalError("The font renderer could not start");
  const auto primary = FindFamily(kPrimaryFamily, true);
  if (!primary) throw FatalError("The font Quicksand Bold is not installed");
  // Opened before the others so that it lands at index kPrimary.
  if (Open(primary->file, primary->index, true) < 0) {
    throw FatalError(fmt::format("The font Quicksand Bold could not be opened from {}", primary->file));
  }
  // FindFamily does not compare weights, so the opened face itself has to confirm that it is bold.
  if (fonts_.front().face->style_flags & FT_STYLE_FLAG_BOLD) {
    fonts_.front().family = kPrimaryFamily;
  } else {
    throw FatalError(fmt::format("{} is not the bold face of Quicksand", primary->file));
  }
  for (const char* listed : kFallbackFamilies) {
    const char* family = listed ? listed : HanFamily(han_);
    if (const auto match = FindFamily(family, true)) {
      Open(match->file, match->index, false);
    } else {
      LogWarning("The font {} is not installed; its script falls back further", family);
    }
  }
  if (const auto match = FindFamily(kEmojiFamily, false)) {
    // Joins the chain behind the script fonts, so a plain search reaches it only for characters
    // that they lack.
    emoji_ = Open(match->file, match->index, false);
  } else {
    LogWarning("The font {} is not installed; emoji show as outlines or boxes", kEmojiFamily);
  }
}

// Runs once for each time openLibraries was raised. Faces go before the FreeType library that owns
// them, and fontconfig goes when the last library is released.
void FontLibrary::Release() {
  for (Font& font : fonts_) FT_Done_Face(font.face);
  fonts_.clear();
  if (library_) FT_Done_FreeType(library_);
  library_ = nullptr;
  if (--openLibraries == 0) FcFini();
}

// Returns the new font's index, or -1 with nothing added. With `required` the warning is left out,
// because the caller throws its own error.
int FontLibrary::Open(const std::string& file, int index, bool required) {
  FT_Face face = nullptr;
  if (FT_New_Face(library_, file.c_str(), index, &face) != 0) {
    if (!required) LogWarning("The font {} could not be opened", file);
    return -1;
  }
  Font font{.face = face, .family = face->family_name ? face->family_name : "", .file = file, .index = index};
  if (FT_IS_SCALABLE(face)) {
    FT_Set_Pixel_Sizes(face, 0, kFontDesignSize);
    const float units = face->units_per_EM;
    // Font units divided by units per em give ems: with 1000 units, an ascender of 950, a
    // descender of -250 and a height of 1300 make 0.95, 0.25 and a gap of 0.1.
    font.ascent = face->ascender / units;
    font.descent = -face->descender / units;
    font.lineGap = std::max(0.f, face->height / units - font.ascent - font.descent);
  } else if (face->num_fixed_sizes > 0) {
    // Only pictures: take the largest, which scales down cleanly.
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
      if (face->available_sizes[i].y_ppem > face->available_sizes[best].y_ppem) best = i;
    }
    // The size must be selected before its metrics are read. They come in 64ths of a pixel: 6400
    // at 100 pixels to the em is 100 pixels, or 1 em.
    FT_Select_Size(face, best);
    font.pixelsPerEm = face->size->metrics.y_ppem;
    font.ascent = face->size->metrics.ascender / 64.f / font.pixelsPerEm;
    font.descent = -face->size->metrics.descender / 64.f / font.pixelsPerEm;
  } else {
    // The face is not in fonts_ yet, so Release would not close it.
    FT_Done_Face(face);
    if (!required) LogWarning("The font {} has neither outlines nor pictures", file);
    return -1;
  }
  font.color = FT_HAS_COLOR(face);
  fonts_.push_back(std::move(font));
  return static_cast<int>(fonts_.size() - 1);
}

bool FontLibrary::Has(int font, char32_t c) const {
  // FreeType gives index 0 for a character that the face does not map.
  return FT_Get_Char_Index(fonts_[static_cast<std::size_t>(font)].face, c) != 0;
}

int FontLibrary::FontFor(char32_t c, int first) {
  // The lower bound also turns away the -1 that FamilyFont gives for a missing family. An answer
  // from `first` is not stored in chosen_, which holds for any `first`.
  if (first > kPrimary && first < fontCount() && Has(first, c)) return first;
  if (Has(kPrimary, c)) return kPrimary;
  if (const auto it = chosen_.find(c); it != chosen_.end()) return it->second;
  int chosen = -1;
  for (int i = 1; i < fontCount() && chosen < 0; ++i) {
    if (Has(i, c)) chosen = i;
  }
  if (chosen < 0) chosen = FindWithFontconfig(c);
  if (chosen < 0) chosen = kPrimary;
  // A character that no font has is stored as the primary font, so the costly search is not
  // repeated.
  chosen_.emplace(c, chosen);
  return chosen;
}

int FontLibrary::FamilyFont(const std::string& family) {
  if (family == kPrimaryFamily) return kPrimary;
  if (const auto it = families_.find(family); it != families_.end()) return it->second;
  int index = -1;
  if (const auto match = FindFamily(family.c_str(), true)) {
    // A family already in the chain is recognised by file and face index and not opened twice. A
    // newly opened one joins the end of the chain, where FontFor can also pick it for other texts.
    for (int i = 0; i < fontCount() && index < 0; ++i) {
      const Font& font = fonts_[static_cast<std::size_t>(i)];
      if (font.file == match->file && font.index == match->index) index = i;
    }
    if (index < 0) index = Open(match->file, match->index, false);
  } else {
    LogWarning("The font {} is not installed; its texts keep the usual fonts", family);
  }
  families_.emplace(family, index);
  return index;
}

int FontLibrary::FindWithFontconfig(char32_t c) {
  const Pattern pattern(FcPatternCreate());
  FcCharSet* charset = FcCharSetCreate();
  FcCharSetAddChar(charset, c);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, charset);
  // The pattern holds its own reference to the set, so this one can go at once.
  FcCharSetDestroy(charset);
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
  const auto match = Best(pattern.get());
  if (!match) return -1;
  for (int i = 0; i < fontCount(); ++i) {
    if (fonts_[static_cast<std::size_t>(i)].file == match->file) return Has(i, c) ? i : -1;
  }
  const int opened = Open(match->file, match->index, false);
  // The match is only fontconfig's nearest, so the opened face is asked whether it really has the
  // character.
  return opened >= 0 && Has(opened, c) ? opened : -1;
}

}  // namespace tarnbury
