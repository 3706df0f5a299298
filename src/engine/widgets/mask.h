// Masks: a subtree shows, and takes pointers, only inside its root's shape (Mask, by the graphic there,
// through the stencil) or inside its root's rectangle (RectMask2D, a cheap clip).
#pragma once

#include "engine/scene/component.h"

namespace tarnbury {

class Graphic;

class Mask : public Component {
 public:
  // Whether the shape itself is drawn, or only cuts.
  bool showMaskGraphic = true;
  // The graphic on the same object that gives the shape; without one nothing is masked.
  Graphic* graphic() const;
};

class RectMask2D : public Component {};

}  // namespace tarnbury
