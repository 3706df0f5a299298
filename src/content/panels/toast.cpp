// content/panels/toast.cpp: the message bubble that toasts are copies of.
#include "ui/widgets/toast.h"
#include "content/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

namespace tarnbury {
namespace {

Object& BuildToast(Builder& b) {
  Object& root = b.Root("Toast");
  root.SetLayer(kUiLayer);
  // A little above the middle of the screen, clear of the counters and of the bottom buttons.
  root.Add<RectTransform>().Place({0.5f, 0.5f}, {0, 260}, {820, 132});
  Image& bubble = root.Add<Image>();
  bubble.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  bubble.SetType(Image::Type::Sliced);
  bubble.SetColor(Color{kit::kInk.r, kit::kInk.g, kit::kInk.b, 0.92f});
  bubble.raycastTarget = false;
  Text& text = kit::Label(root, "Text", "", {.size = 44, .color = kit::kWhite});
  RectOf(text.object()).Stretch({36, 12}, {36, 12});

  Toast& toast = root.Add<Toast>();
  toast.alphas = {1, 1, 0};
  toast.alphaDurations = {0.15f, 1.6f, 0.35f};
  toast.scales = {1.08f, 1};
  toast.scaleDurations = {0.15f, 0.12f};
  toast.scaleEases = {Ease::BackOut, Ease::SineOut};
  // It drifts up a little while it shows.
  toast.viewPortPoses = {{0.5f, 0.5f + 300 / 1920.f}};
  toast.viewPortPosDurations = {2.1f};
  toast.viewPortPosEases = {Ease::SineOut};
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("Toast", BuildToast);

}  // namespace tarnbury
