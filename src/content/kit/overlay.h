// The overlay canvases that world indicators stand on: under the main interface (sort order 0) and its
// panels, over the world, and the centred items placed on them.
#pragma once

#include "engine/base/math.h"
#include "engine/physics/layers.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

namespace tarnbury::kit {

inline constexpr int kIndicatorSortOrder = -10;

// A template's root that is a full-screen canvas at the indicators' sort order.
inline Object& OverlayRoot(Builder& b, const char* name) {
  Object& root = b.Root(name);
  Canvas& canvas = MakeCanvas(root);
  canvas.SetSortOrder(kIndicatorSortOrder);
  RectOf(root).Stretch();
  return root;
}

// A child on the interface layer, of `size`, centred on its parent.
inline Object& OverlayItem(Object& parent, const char* name, Vec2 size) {
  Object& item = parent.engine().CreateObject(name);
  item.SetParent(&parent);
  item.SetLayer(kUiLayer);
  item.Add<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, size);
  return item;
}

}  // namespace tarnbury::kit
