// The game's fonts: Quicksand Bold first, then fonts for the scripts and emoji that it lacks, found through
// fontconfig and opened with FreeType.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace tarnbury {

// Glyph outlines are loaded and shaped at this many pixels to the em; everything else scales from it.
inline constexpr int kFontDesignSize = 48;

// Chinese characters are drawn differently in simplified and traditional Chinese, Japanese and Korean: the
// reader's form is the one looked up for them.
enum class HanStyle : std::uint8_t { Simplified, Traditional, Japanese, Korean };

struct Font {
  FT_FaceRec_* face = nullptr;
  std::string family;
  std::string file;
  // The face's place in its file, for files that hold several.
  int index = 0;
  // Pictures in colour at fixed sizes, scaled to the text size, rather than outlines.
  bool color = false;
  // Pixels to the em of the size the face is set to.
  float pixelsPerEm = kFontDesignSize;
  // In ems, from the face's own metrics; descent is positive below the baseline.
  float ascent = 0, descent = 0, lineGap = 0;
};

class FontLibrary {
 public:
  // Throws FatalError when Quicksand Bold cannot be found or opened. A missing fallback is only a warning.
  explicit FontLibrary(HanStyle han = HanStyle::Simplified);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  static constexpr int kPrimary = 0;

  // The first font of the chain that has a glyph for `c`, starting from `first` when that one has it; a
  // character that none has sends fontconfig looking for one more font, which joins the chain. The primary
  // font when nothing has it.
  int FontFor(char32_t c, int first = kPrimary);
  // The font of `family` (its bold face when it has one), opened on the first ask; -1, warned of once, when
  // it is not installed.
  int FamilyFont(const std::string& family);
  bool Has(int font, char32_t c) const;
  // The colour emoji font, or -1 when there is none.
  int emojiFont() const { return emoji_; }

  const Font& font(int index) const { return fonts_[static_cast<std::size_t>(index)]; }
  int fontCount() const { return static_cast<int>(fonts_.size()); }
  const Font& primary() const { return fonts_.front(); }
  FT_LibraryRec_* freetype() const { return library_; }

 private:
  void Load();
  void Release();
  int Open(const std::string& file, int index, bool required);
  int FindWithFontconfig(char32_t c);

  FT_LibraryRec_* library_ = nullptr;
  std::vector<Font> fonts_;
  int emoji_ = -1;
  HanStyle han_;
  std::unordered_map<char32_t, int> chosen_;
  std::unordered_map<std::string, int> families_;
};

}  // namespace tarnbury
