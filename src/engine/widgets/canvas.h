// A canvas: the root of an interface drawn over the screen. It scales a 1080 x 1920 reference layout to the
// window, lays out its rectangles when something marked them dirty, finds what a pointer hits and turns its
// graphics into a draw list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Graphic;
class Object;
class RectTransform;
class Text;

// Fades a subtree and decides whether it takes pointers and whether its controls respond.
class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable = true;
  bool blocksRaycasts = true;
  // Takes no alpha, interactability or blocking from groups above it.
  bool ignoreParentGroups = false;

 private:
  float alpha_ = 1;
};

// What a pointer lands on in one canvas.
struct UiHit {
  Graphic* graphic = nullptr;
  Object* object = nullptr;
  // The point in the graphic's own plane.
  Vec2 local{0};
};

class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceSize{1080, 1920};

  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  Vec2 referenceSize() const { return referenceSize_; }
  void SetReferenceSize(Vec2 size);
  // 0 scales by width alone, 1 by height alone, between them a blend in log space.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

  // Window pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in its units.
  Vec2 size() const;
  // The part of the window it covers, in pixels, origin bottom left.
  Rect pixelRect() const;
  Vec2 ScreenToCanvas(Vec2 pixel) const;
  Vec2 CanvasToScreen(Vec2 point) const;
  // From an object's own space to the canvas's units.
  Mat4 LocalToCanvas(const Object& object) const;

  void MarkLayoutDirty() { layoutDirty_ = true; }
  void MarkMeshDirty() { meshDirty_ = true; }
  // Lays out now if anything (a mark, a new window size, an object switched on or off) asks for it.
  void EnsureLayout();
  // Lays out where needed and notes whether the draw list has to be rebuilt. The event system calls it
  // once a frame; the draw list itself is built only when it is asked for, so a frame not drawn builds none.
  void Settle();
  // Settles and rebuilds the draw list where needed.
  void Refresh();
  // The draw list in the canvas's units; its scale and offset place it in the window.
  const DrawList& drawList();

  // The topmost graphic under a window pixel that takes hits, honouring groups, masks and hit filters.
  std::optional<UiHit> Raycast(Vec2 screenPoint) const;
  // Active texts whose rectangle shows at least in part, in draw order.
  std::vector<Text*> VisibleTexts() const;

  // How often the layout and the draw list have been rebuilt.
  int layoutBuilds() const { return layoutBuilds_; }
  int meshBuilds() const { return meshBuilds_; }

 protected:
  void OnEnable() override;

 private:
  void RunLayout();
  void LayoutChildren(Object& node);
  void BuildDrawList();
  std::size_t StructureSignature() const;
  std::size_t PoseSignature() const;

  int sortOrder_ = 0;
  Vec2 referenceSize_ = kReferenceSize;
  float match_ = 0.5f;
  bool layoutDirty_ = true;
  bool meshDirty_ = true;
  Rect laidOutFor_;
  std::size_t structure_ = 0;
  std::size_t pose_ = 0;
  DrawList list_;
  int layoutBuilds_ = 0;
  int meshBuilds_ = 0;
};

// A top-level object holding a canvas and its rectangle, on the interface layer.
Canvas& MakeCanvas(Object& object);

// The effective state of the groups above an object.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupsAbove(const Object& object);

}  // namespace tarnbury
