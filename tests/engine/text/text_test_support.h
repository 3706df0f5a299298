// One text system for all the text tests: opening the fonts is the slow part.
#pragma once

#include "engine/text/text_layout.h"

namespace tarnbury {

inline TextSystem& SharedText() {
  static TextSystem text;
  return text;
}

}  // namespace tarnbury
