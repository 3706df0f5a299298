// The car photo: the new car turning on a studio stand with its name, price and ratings, the snap button,
// then the picture in a white frame with the share button.
#include "areas/screenshot_panel.h"

#include <memory>

#include "areas/display_stage.h"
#include "areas/unlock_car_panel.h"
#include "content/kit/kit.h"
#include "content/kit/palette.h"
#include "content/kit/ui_kit.h"
#include "content/panels/car_chart.h"
#include "content/panels/panel_models.h"
#include "engine/base/assets.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_model.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

const Color kStudio = Color::Hex(0xDDEFF8);
const Color kFloor = Color::Hex(0xB9DCEB);
const Color kMuted = Color::Hex(0x6B7085);

// A child placed by its centre at `y` below the parent's top edge, `x` right of its middle.
Object& Slot(Object& parent, std::string name, float y, Vec2 size, float x = 0) {
  // Only the vertical offset is negated, since positions grow upwards from the parent's top edge:
  // a `y` of 1200 becomes -1200, while a positive `x` still moves right.
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0.5f, 1}, {x, -y}, size);
  return slot;
}

// Draws an SVG asset once into a bitmap of the given pixel size. Returns null both when the asset
// is not found and when the SVG cannot be drawn, so whoever uses the result has to allow for a
// null watermark.
std::shared_ptr<const Bitmap> Watermark(std::string_view file, int width, int height) {
  const std::optional<std::string> svg = FindAsset(std::string("sprites/") + std::string(file) + ".svg");
  if (!svg) return nullptr;
  std::optional<Bitmap> drawn = Bitmap::FromSvg(*svg, width, height);
  return drawn ? std::make_shared<const Bitmap>(std::move(*drawn)) : nullptr;
}

Button& WideButton(Object& parent, std::string name, float y, float x, std::string_view icon,
                   std::string text, Color face) {
  // The slot and the button share this size, so the button fills its slot. The icon's centre is 70
  // from the left and it is 88 wide, so it ends at 114; the label's left inset of 124 leaves 10
  // between them. Move one and the other has to follow.
  const Vec2 size{420, 150};
  Button& button = kit::KitButton(Slot(parent, std::move(name), y, size, x), "Button", size, {.face = face});
  Object& faceObject = kit::FaceOf(button);
  Image& picture = kit::Picture(faceObject, "Icon", icon);
  RectOf(picture.object()).Place({0, 0.5f}, {70, 0}, Vec2{88});
  Text& label = kit::Label(faceObject, "Label", std::move(text), kit::OnColour(46));
  RectOf(label.object()).Stretch({124, 8}, {20, 8});
  return button;
}

// The stage pops up from small to a little over its size and settles, when "Show" is set.
std::shared_ptr<const AnimatorController> StageAppearance() {
  // Built on the first call and shared by every stage after that, so a change to the clips or
  // states through this pointer would reach them all.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    using Key = AnimationClip::Key<Vec3>;
    auto hidden = std::make_shared<AnimationClip>();
    hidden->name = "Hidden";
    hidden->length = 0.1f;
    // Holds the scale that the Show clip starts from, 0.6, so the switch between the two states
    // makes no jump.
    hidden->transforms = {
        {.path = "", .channel = AnimationClip::Channel::Scale, .keys = {Key{0, Vec3{0.6f}}}}};
    auto show = std::make_shared<AnimationClip>();
    show->name = "Show";
    show->length = 0.5f;
    // The scale goes from 0.6 to 1.06 in the first 0.3 s, then back to 1 at 0.5 s. The last key
    // has to be 1, or the stage would rest at another size, and its time has to agree with the
    // clip's length.
    show->transforms = {{.path = "",
                         .channel = AnimationClip::Channel::Scale,
                         .keys = {Key{0, Vec3{0.6f}, Ease::SineOut}, Key{0.3f, Vec3{1.06f}, Ease::SineInOut},
                                  Key{0.5f, Vec3{1}}}}};
    auto made = std::make_shared<AnimatorController>();
    made->parameters = {{.name = DisplayStage::Show}};
    made->states = {{.name = "Hidden", .clip = hidden}, {.name = "Show", .clip = show}};
    // The single transition: no condition leads back to Hidden, so clearing the parameter does not
    // shrink the stage again.
    made->transitions = {{.from = "Hidden", .to = "Show", .conditions = {{.parameter = DisplayStage::Show}}}};
    made->defaultState = "Hidden";
    return made;
  }();
  return controller;
}

// Later children are drawn over earlier ones, so the order of creation matters: the picture area
// covers the stage, name and ratings, while the share button, title and back button come after it
// and stay visible.
Object& BuildScreenshotPanel(Builder& b) {
  Object& root = b.Root(ScreenshotPanel::kPanelName);
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>().Stretch();
  root.Add<Image>().SetColor(kStudio);
  ScreenshotPanel& panel = root.Add<ScreenshotPanel>();

  // The studio floor the car stands on.
  Object& floor = Slot(root, "Floor", 1010, {1240, 380});
  Image& floorImage = floor.Add<Image>();
  floorImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  floorImage.SetColor(kFloor);
  // Decoration only: pointer hits go through it to whatever lies behind.
  floorImage.raycastTarget = false;

  Object& stageObject = Slot(root, "Stage", 760, {1040, 760});
  UiModel& view = stageObject.Add<UiModel>();
  view.raycastTarget = false;
  view.viewAngles = {-18, -20, 0};
  stageObject.Add<Animator>().SetController(StageAppearance());
  // The model turns under a sideways drag only.
  DisplayStage& stage = stageObject.Add<DisplayStage>();
  stage.lockY = true;
  panel.m_Stage = stage;

  panel.carNameText = kit::Label(Slot(root, "Name", 1200, {980, 96}), "Text", "", {.size = 68});
  panel.priceText = kit::Label(Slot(root, "Price", 1290, {980, 70}), "Text", "",
                               {.size = 50, .color = kit::kBuy.Darker(0.2f)});
  // CarChart has to name its object "Ratings", because the next line finds it by that name and
  // uses the result without a null check.
  panel.m_Chart = CarChart(root, "Ratings", 1340, 500);
  // Puts the chart's position at 1340 + 250 = 1590 below the top, the same height as the snap
  // area's centre, with the chart 250 to the left and the snap area 250 to the right.
  RectOf(*root.Find("Ratings")).SetAnchoredPosition({-250, -1340 - 250});

  Object& shot = Slot(root, "ShotArea", 1590, {500, 360}, 250);
  panel.shotBtnArea = shot;
  // 180 is half the area's height of 360, which centres the button in it.
  panel.screenshotBtn =
      WideButton(shot, "Snap", 180, 0, "camera", LocalizeUi("ScreenshotShoot"), kit::kHaggle);
  // A child of the root, not of the snap area, so hiding that area leaves the guide as it was. It
  // ends at 1500, and the button's top edge is at 1590 - 75 = 1515.
  Object& guide = Slot(root, "Guide", 1450, {460, 100}, 250);
  kit::Label(guide, "Text", LocalizeUi("ScreenshotGuide"), {.size = 32, .color = kMuted}).SetWrap(true);
  panel.guideArea = guide;

  // The picture, once taken, in a white frame over a clean studio wall.
  Object& display = AddUiChild(root, "DisplayArea");
  // Covers the whole panel with the studio colour, so the live stage does not show around the
  // framed picture.
  RectOf(display).Stretch();
  display.Add<Image>().SetColor(kStudio);
  Object& frame = kit::Frame(Slot(display, "Holder", 980, {700, 1160}), "Frame", {700, 1160}, kit::kWhite);
  Object& pictureObject = AddUiChild(frame, "Picture");
  // The inset of 32 on each side is the visible white border; it leaves 636 by 1096 of the 700 by
  // 1160 frame for the picture.
  RectOf(pictureObject).Stretch({32, 32}, {32, 32});
  RawImage& picture = pictureObject.Add<RawImage>();
  picture.raycastTarget = false;
  panel.displayImg = picture;
  panel.displayArea = display;

  // The frame above ends at 980 + 580 = 1560 and this area begins at 1600, so the two do not
  // overlap.
  Object& share = Slot(root, "ShareArea", 1700, {1000, 200});
  panel.shareBtn = WideButton(share, "Share", 100, 0, "share", LocalizeUi("ScreenshotShare"), kit::kBuy);
  panel.shareArea = share;

  // Over everything: the title, which says when the picture is taken, and the way back.
  panel.titleText = kit::Label(Slot(root, "Title", 170, {820, 110}), "Text", "", kit::OnColour(72));
  // Level with the title, which reaches 410 to each side of the middle; this centre lies 440 to
  // the left.
  Object& back = Slot(root, "Back", 170, Vec2{kit::kMinTarget}, -540 + 100);
  panel.backBtn = kit::IconButton(back, "Button", kit::kMinTarget, "chevron_left",
                                  {.face = kit::kDiamond, .shape = kit::Shape::Disc});

  // Both watermarks are drawn 96 high, so they can stand side by side without scaling.
  panel.logoTex = Watermark("watermark_logo", 240, 96);
  panel.barCodeTex = Watermark("watermark_code", 184, 96);
  InstallPanelModels(b.engine());
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("ScreenshotPanel", BuildScreenshotPanel);

}  // namespace tarnbury
