// The yard's indicators, each on an overlay canvas of its own under the panels: the countdown circles,
// the rising money labels and the mood bubbles with their pictures.
#include "content/kit/kit.h"
#include "content/kit/overlay.h"
#include "content/kit/sprites.h"
#include "engine/physics/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "ui/indicators/countdown_circle.h"
#include "ui/indicators/emoticon_controller.h"
#include "ui/indicators/money_indicator.h"

namespace tarnbury {
namespace {

constexpr Vec2 kCircleSize{96, 96};
constexpr Vec2 kLabelSize{420, 90};
constexpr Vec2 kBubbleSize{120, 120};
constexpr float kLabelFontSize = 52;
// The main page's counters and quest strip, from the top of the screen.
constexpr float kCountersHeight = 300;
const Color kGroove{0.18f, 0.19f, 0.26f, 0.55f};

Image& Disc(Object& object, Color colour) {
  Image& image = object.Add<Image>();
  image.SetSprite(kit::Icon("ring"));
  image.SetColor(colour);
  image.raycastTarget = false;
  return image;
}

Object& BuildCircles(Builder& b) {
  Object& root = kit::OverlayRoot(b, "CountdownCirclePool");
  Object& circle = kit::OverlayItem(root, "CountdownCircle", kCircleSize);
  CountdownCircle& countdown = circle.Add<CountdownCircle>();
  countdown.bgImage = Disc(circle, kGroove);
  Object& fillObject = kit::OverlayItem(circle, "Fill", kCircleSize);
  Image& fill = Disc(fillObject, kit::kBuy);
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Radial360);
  fill.SetFillOrigin(2);
  fill.SetFillAmount(0);
  countdown.fillImage = fill;
  circle.SetActive(false);
  CountdownCirclePool& pool = root.Add<CountdownCirclePool>();
  pool.poolInfo.push_back({CountdownCircle::kPoolName, &circle, 8, false});
  return root;
}

Object& BuildMoneyLabels(Builder& b) {
  Object& root = kit::OverlayRoot(b, "MoneyIndicatorPoolManager");
  Object& label = kit::OverlayItem(root, "Indicator", kLabelSize);
  Text& text =
      kit::Label(label, "Text", "+0",
                 {.size = kLabelFontSize, .color = kit::kWhite, .outline = 6, .outlineColor = kit::kInk});
  label.Add<MoneyIndicator>().moneyText = text;
  label.SetActive(false);
  MoneyIndicatorPoolManager& pool = root.Add<MoneyIndicatorPoolManager>();
  pool.poolInfo.push_back({MoneyIndicator::kPoolName, &label, 8, false});
  return root;
}

Object& BuildMoods(Builder& b) {
  Object& root = kit::OverlayRoot(b, "EmoticonContorller");
  // The counters on top are see-through: a bubble passing behind them is cut off at their lower edge
  // instead of showing through. The frame inside the cut keeps the whole screen's size, so the bubbles
  // stand where the controller puts them.
  Object& field = AddUiChild(root, "Field");
  RectOf(field).Stretch({0, 0}, {0, kCountersHeight});
  field.Add<RectMask2D>();
  Object& frame = AddUiChild(field, "Frame");
  RectOf(frame).Stretch({0, 0}, {0, -kCountersHeight});
  Object& bubble = kit::OverlayItem(frame, "Emoticon", kBubbleSize);
  Image& picture = bubble.Add<Image>();
  picture.SetSprite(kit::Icon("mood_happy"));
  picture.SetPreserveAspect(true);
  picture.raycastTarget = false;
  bubble.Add<Emoticon>().image = picture;
  bubble.SetActive(false);
  EmoticonContorller& moods = root.Add<EmoticonContorller>();
  moods.prefab = &bubble;
  moods.rootTransform = &frame;
  // 0 a salesman's sale, 1 a customer's sale and leaving, 2 a talking salesman, 3 a customer talking or
  // waiting, 4 a car sent away and the booth's two moods.
  moods.animGroups = {
      {{"money"}},
      {{"heart", "angry"}},
      {{"happy", "money", "think"}},
      {{"happy", "think", "heart", "angry"}},
      {{"angry", "think", "money"}},
  };
  for (const char* state : {"money", "heart", "angry", "happy", "think"}) {
    moods.stateSprites.emplace(state, kit::Icon(std::string("mood_") + state));
  }
  moods.followOffset = Vec3{0, 7, 0};
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("CountdownCirclePool", BuildCircles);
TARNBURY_TEMPLATE("MoneyIndicatorPoolManager", BuildMoneyLabels);
TARNBURY_TEMPLATE("EmoticonContorller", BuildMoods);

}  // namespace tarnbury
