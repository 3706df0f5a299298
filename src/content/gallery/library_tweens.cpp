// The library card's tweens: a badge whose template carries its own tweener, and buttons that play the
// one-line tweens on the car inside it.
#include <string>

#include "content/gallery/gallery_kit.h"
#include "content/gallery/library_cards.h"
#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "ui/ui_hooks.h"
#include "util/tweening/tweener.h"

namespace tarnbury::gallery {
namespace {

// Registers a badge template under a name, and the row builder instantiates it by that same name
// beneath the card's body. Three buttons then act on the badge's "Icon" child, while the badge's
// own looping tweener targets the root. Keeping the two on separate objects lets a tapped tween
// play on the car without competing with the loop for one transform.
constexpr std::string_view kBadgeTemplate = "Gallery/TweenBadge";

// A car badge that breathes by itself: the template carries its tweener, which scales it up and back for
// as long as it is shown.
Object& BuildTweenBadge(Builder& b) {
  Object& root = b.Root("TweenBadge");
  root.Add<RectTransform>();
  Image& disc = root.Add<Image>();
  disc.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  disc.SetColor(kit::kGold);
  // The row builder finds the car by this name, so a rename here must be matched there.
  Object& icon = AddUiChild(root, "Icon");
  RectOf(icon).Stretch({24, 24}, {24, 24});
  Image& picture = icon.Add<Image>();
  picture.SetSprite(kit::Icon("new_car"));
  picture.SetPreserveAspect(true);
  auto& tweener = root.Add<ZorTweener>();
  tweener.target.root = &disc;
  tweener.target.path = "Root/transform";
  // At full swell the 180-unit badge measures about 202 across (180 × 1.12).
  tweener.propertyItems = {{.name = "localScale",
                            .type = ZorTweener::PropertyType::Vector3,
                            .vector3Value = Vec3{1.12f, 1.12f, 1}}};
  tweener.duration = 0.9f;
  tweener.easeType = ZorEaseType::SineInOut;
  tweener.loops = -1;
  tweener.loopType = ZorLoopType::PingPong;
  return root;
}

TARNBURY_TEMPLATE(std::string(kBadgeTemplate), BuildTweenBadge);

}  // namespace

void TweenRow(Object& body) {
  Object* badge = body.engine().Instantiate(kBadgeTemplate, &body);
  // Without a badge or its icon the car stays null; the buttons are still built, but taps do
  // nothing.
  Object* car = badge ? badge->Find("Icon") : nullptr;
  if (badge) {
    badge->SetName("TweenBadge");
    RectOf(*badge).Place({0.5f, 1}, {-340, -100}, {180, 180});
  }
  const auto tween = [&](std::string name, const char* label, Vec2 at, Color face, auto play) {
    Ref<Object> target = car ? Ref<Object>(*car) : Ref<Object>();
    Button& button = kit::TextButton(body, std::move(name), {200, 110}, LocalizeUi(label), {.face = face});
    RectOf(button.object()).Place({0.5f, 1}, at, {200, 110});
    // The handler outlives this call, so it copies the target and the tween, and checks on each
    // tap that the car still exists.
    button.onClick.Subscribe([target, play] {
      if (Object* moved = target.TryGet()) play(*moved);
    });
  };
  // Centres 220 apart leave 20 between buttons 200 wide.
  tween("Shake", "GalleryShake", {-80, -100}, kit::kHaggle, [](Object& o) {
    ZorTweenExtensions::Shake(o, 0.6f, Vec3{0, 0, 18}, ZorShakeType::Rotation);
  });
  tween("Spin", "GallerySpin", {140, -100}, kit::kDiamond, [](Object& o) {
    // A full turn brings the car back to upright.
    ZorTweenExtensions::LocalRotationTo(o, 0.6f, Vec3{0, 0, 360}, true);
  });
  tween("Grow", "GalleryTweenGrow", {360, -100}, kit::kBuy, [](Object& o) {
    ZorTweenExtensions::ScaleFrom(o, 0.5f, Vec3{1.5f, 1.5f, 1});
  });
}

}  // namespace tarnbury::gallery
