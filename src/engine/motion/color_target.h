// What a component that shows a colour (an image, a text, a mesh's tint) offers so that tweens can fade it.
#pragma once

#include "engine/base/color.h"

namespace tarnbury {

class ColorTarget {
 public:
  virtual Color color() const = 0;
  virtual void SetColor(Color color) = 0;

 protected:
  ~ColorTarget() = default;
};

}  // namespace tarnbury
