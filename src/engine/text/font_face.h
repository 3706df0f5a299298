// A typeface that a text asks for by its family's name. It goes first in the chain of fonts for that text;
// what it lacks is drawn by the usual fonts behind it. An empty one is the game's own chain.
#pragma once

#include <string>

namespace tarnbury {

struct FontFace {
  std::string family;

  bool empty() const { return family.empty(); }
  bool operator==(const FontFace&) const = default;
};

}  // namespace tarnbury
