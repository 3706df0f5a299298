// content/tutorial/guide_canvas_template.cpp: the tutorial canvas over everything, with its dimming mask,
// the lit frame a highlight is made from, and the room for the step's hint.
#include "content/kit/kit.h"
#include "content/kit/palette.h"
#include "content/kit/sprites.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "tutorial/guide_canvas.h"

namespace tarnbury {
namespace {

// Above the game's interface and its panels.
constexpr int kGuideSortOrder = 100;
const Color kDimColour{0.06f, 0.07f, 0.12f, 0.6f};
const Color kFrameColour = Color::Hex(0xF7C843);
const Color kFlashColour{1, 1, 1, 0.35f};

Object& Stretched(Object& parent, std::string name) {
  Object& child = AddUiChild(parent, std::move(name));
  RectOf(child).Stretch();
  return child;
}

Object& BuildGuideCanvas(Builder& b) {
  Object& root = b.Root("GuideCanvas");
  Canvas& canvas = MakeCanvas(root);
  canvas.SetSortOrder(kGuideSortOrder);

  Stretched(root, "Mask").Add<GuideMask>().SetColor(kDimColour);

  // The lit frame: a golden rim around the hole, with a pale flash while it closes in.
  Object& frame = AddUiChild(root, "HighlightTemplate");
  GuideHighlight& highlight = frame.Add<GuideHighlight>();
  highlight.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  highlight.SetType(Image::Type::Sliced);
  highlight.fillCenter = false;
  highlight.SetColor(kFrameColour);
  highlight.raycastTarget = false;
  Image& flash = Stretched(frame, "Mask").Add<Image>();
  flash.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  flash.SetType(Image::Type::Sliced);
  flash.SetColor(kFlashColour);
  flash.raycastTarget = false;
  frame.SetActive(false);

  Object& highlights = Stretched(root, "Highlights");
  Stretched(root, "Hints");

  GuideCanvas& guide = root.Add<GuideCanvas>();
  guide.prefab = frame;
  guide.rootTransform = highlights;
  // Hidden until a step shows it.
  root.SetActive(false);
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("GuideCanvas", BuildGuideCanvas);

}  // namespace tarnbury
