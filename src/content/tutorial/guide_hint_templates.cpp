// content/tutorial/guide_hint_templates.cpp: the hints the tutorial steps show: Penny's dialogs, which
// slide up from the bottom with her beside them, and the pointing hand with a short caption.
#include "content/tutorial/guide_hint_templates.h"

#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "tutorial/guide_hints.h"
#include "ui/ui_hooks.h"

namespace tarnbury::guide_content {
namespace {

constexpr Vec2 kDialogSize{1000, 400};
constexpr float kDialogBottom = 170;
constexpr float kSlide = 220;
constexpr Vec2 kHostSize{340, 425};
// Where the dialog's words start, clear of Penny, who leans over its left end.
constexpr float kTextLeft = 320;
constexpr Vec2 kCaptionSize{880, 150};
constexpr float kCaptionTop = 250;
// The top edge's caption fits the strip that a tall panel leaves above its title on a squarer screen.
constexpr Vec2 kEdgeCaptionSize{880, 124};
constexpr float kCaptionEdge = 16;
constexpr Vec2 kHandSize{150, 150};
const Color kNameColour = Color::Hex(0x27AE60);
const Color kMuted = Color::Hex(0x8A8FA3);

Object& At(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  Object& child = AddUiChild(parent, std::move(name));
  RectOf(child).Place(anchor, position, size);
  return child;
}

Image& Card(Object& object, Color colour) {
  Image& card = object.Add<Image>();
  card.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  card.SetType(Image::Type::Sliced);
  card.SetColor(colour);
  card.raycastTarget = false;
  return card;
}

// A short line from Penny near the top or the bottom of the screen; it takes no taps.
Object& CaptionCard(Object& root, const std::string& captionKey, CaptionAt at = CaptionAt::Top) {
  const bool edge = at == CaptionAt::TopEdge;
  const Vec2 size = edge ? kEdgeCaptionSize : kCaptionSize;
  Object& caption =
      At(root, "Caption", {0.5f, 1}, {0, -(edge ? kCaptionEdge : kCaptionTop) - size.y / 2}, size);
  Card(caption, kit::kWhite);
  Object& host = At(caption, "Host", {0, 0.5f}, {80, 8}, Vec2{130, 160} * (size.y / kCaptionSize.y));
  kit::Picture(host, "Face", "guide_host");
  Object& words = AddUiChild(caption, "Words");
  RectOf(words).Stretch({160, 10}, {30, 10});
  kit::Label(words, "Text", LocalizeUi(captionKey), {.size = 42, .alignment = Alignment::MiddleLeft});
  return caption;
}

// A hint covers the tutorial canvas.
Object& HintRoot(Builder& b, std::string name) {
  Object& root = b.Root(std::move(name));
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>().Stretch();
  return root;
}

}  // namespace

HintDialogAnim& Dialog(Builder& b, std::string name, std::string textKey) {
  Object& root = HintRoot(b, std::move(name));
  // The whole screen takes the taps that type the text out and pass the dialog.
  Image& catcher = root.Add<Image>();
  catcher.SetColor(Color{0, 0, 0, 0});
  Button& button = root.Add<Button>();
  button.targetGraphic = catcher;

  Object& label = AddUiChild(root, "Label");
  RectOf(label).Stretch();
  const Vec2 end{0, kDialogBottom + kDialogSize.y / 2};
  Object& dialog = At(label, "Dialog", {0.5f, 0}, end, kDialogSize);
  Card(dialog, kit::kWhite);
  Text& speaker = kit::Label(dialog, "NameText", LocalizeUi("GuideName"),
                             {.size = 40, .color = kNameColour, .alignment = Alignment::MiddleLeft});
  RectOf(speaker.object()).Place({0, 1}, {kTextLeft + 260, -52}, {520, 60});
  Object& rule = At(dialog, "Line", {0, 1}, {kTextLeft + 320, -92}, {640, 6});
  Card(rule, kNameColour);
  Text& text = kit::Label(dialog, "Text", "", {.size = 42, .alignment = Alignment::MiddleLeft});
  RectOf(text.object()).Place({0, 0.5f}, {kTextLeft + 320, -24}, {640, 230});
  Object& more = At(dialog, "TapHint", {1, 0}, {-150, 44}, {260, 44});
  kit::Label(more, "Text", LocalizeUi("GuideTapToGoOn"),
             {.size = 30, .color = kMuted, .alignment = Alignment::MiddleRight});

  At(label, "DialogStartPos", {0.5f, 0}, end - Vec2{0, kSlide}, {10, 10});
  At(label, "DialogEndPos", {0.5f, 0}, end, {10, 10});
  // Penny leans in from the left, over the dialog's corner.
  Object& host =
      At(label, "People", {0, 0}, {kHostSize.x / 2 + 10, kDialogBottom + kDialogSize.y + 60}, kHostSize);
  Image& picture = host.Add<Image>();
  picture.SetSprite(kit::Icon("guide_host", 512));
  picture.SetPreserveAspect(true);
  picture.raycastTarget = false;

  HintDialogAnim& anim = root.Add<HintDialogAnim>();
  anim.localizedKey = std::move(textKey);
  return anim;
}

GuideUiTargetHint& Pointer(Builder& b, std::string name, std::string captionKey, std::string targetPath,
                           CaptionAt at) {
  Object& root = HintRoot(b, std::move(name));
  Object* caption = captionKey.empty() ? nullptr : &CaptionCard(root, captionKey, at);
  // The hand's fingertip rests on the target and bobs there.
  Object& put = At(root, "Put", {0.5f, 0.5f}, {0, 0}, {10, 10});
  Object& hand = AddUiChild(put, "Hand");
  RectTransform& handRect = RectOf(hand);
  handRect.SetPivot({0.39f, 0.94f});
  handRect.SetSizeDelta(kHandSize);
  Image& finger = hand.Add<Image>();
  finger.SetSprite(kit::Icon("guide_hand", 256));
  finger.raycastTarget = false;
  hand.Add<HandAnim>();

  GuideUiTargetHint& pointer = root.Add<GuideUiTargetHint>();
  pointer.targetPath = std::move(targetPath);
  pointer.put = put;
  if (caption) pointer.caption = *caption;
  return pointer;
}

Object& Caption(Builder& b, std::string name, const std::string& captionKey) {
  Object& root = HintRoot(b, std::move(name));
  CaptionCard(root, captionKey);
  return root;
}

}  // namespace tarnbury::guide_content
