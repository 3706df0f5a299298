// Reads the custom patterns of dates and time spans: runs of one letter, 'quoted' or "quoted" literals, a
// backslash before a literal character, and a '%' that lets a single letter stand alone.
#pragma once

#include <string_view>

namespace tarnbury {

// Calls `field(letter, count)` for each run of one character and `literal(text)` for quoted or escaped text.
// False when `field` refuses a run or a quote is not closed.
template <class Field, class Literal>
bool ReadPattern(std::string_view pattern, Field&& field, Literal&& literal) {
  std::size_t at = 0;
  while (at < pattern.size()) {
    const char c = pattern[at];
    if (c == '\'' || c == '"') {
      const std::size_t end = pattern.find(c, at + 1);
      if (end == std::string_view::npos) return false;
      literal(pattern.substr(at + 1, end - at - 1));
      at = end + 1;
    } else if (c == '\\') {
      if (at + 1 >= pattern.size()) return false;
      literal(pattern.substr(at + 1, 1));
      at += 2;
    } else if (c == '%') {
      ++at;
    } else {
      std::size_t end = at;
      while (end < pattern.size() && pattern[end] == c) ++end;
      if (!field(c, static_cast<int>(end - at))) return false;
      at = end;
    }
  }
  return true;
}

}  // namespace tarnbury
