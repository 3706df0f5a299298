/*
 * Shows a signed amount over a point in the world and sets off a burst of coins near it. Each Show
 * call goes the same way: Take draws a label from the pool and places its tracked point, then
 * Setup writes the text, restarts the age and puts the label on the canvas. From then on Update
 * raises and fades the text inside the label, while LateUpdate moves the label itself if it
 * tracks. Recycle undoes what Update did to the text before the label goes back.
 */
#include "ui/indicators/money_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "ui/indicators/money_effect.h"
#include "ui/indicators/world_anchor.h"
#include "ui/widgets/digit.h"

namespace tarnbury {

namespace {

constexpr const char* kTrackedContainer = "MoneyIndicatorTracked";
constexpr float kRiseTo = 50;
constexpr float kRiseSeconds = 1.9f;
constexpr float kFadeDelay = 0.5f;
// Delay and fade add up to 2.5 s, which is kLifetime: the text reaches zero alpha just as the
// label is recycled. Change one and the others must follow.
constexpr float kFadeSeconds = 2.0f;
constexpr float kLabelLift = 150;  // canvas units above the tracked point
constexpr float kSpecialLift = 8;
// World units above the tracked point where the coins burst.
constexpr float kEffectLift = 6;
// Two to three, as a plain sale to a special one; on the 1080-wide canvas, above the smallest text.
constexpr float kFontSize = 52;
constexpr float kSpecialFontSize = 78;

int trackedIndex = 0;

Object& TrackedContainer(Engine& engine) {
  if (Object* found = engine.FindByPath(kTrackedContainer)) return *found;
  return engine.CreateObject(kTrackedContainer);
}

}  // namespace

std::string MoneyIndicator::LabelText(double amount) {
  return (amount < 0 ? "-" : "+") + Digit::Format(std::abs(amount));
}

MoneyIndicator* MoneyIndicator::Take(Object& track, Vec3 trackOffset) {
  auto* pool = EnsureIndicatorPool<MoneyIndicatorPoolManager>("MoneyIndicatorPoolManager");
  if (!pool) return nullptr;
  SamplePool::PoolObject* item = pool->GetObjectFromPool(kPoolName, Vec3{0}, kNoRotation);
  if (!item) return nullptr;
  MoneyIndicator* label = item->object().Get<MoneyIndicator>();
  if (!label) label = &item->object().Add<MoneyIndicator>();
  // The point is made once per label and kept when the label is recycled, so a reused label only
  // has it moved. That move must come before Setup, which projects the point onto the canvas.
  if (!label->tracked_) {
    Object& point = label->engine().CreateObject("TrackTransform " + std::to_string(trackedIndex++));
    point.SetParent(&TrackedContainer(label->engine()));
    label->tracked_ = &point;
  }
  label->tracked_->transform().SetPosition(track.transform().position() + trackOffset);
  return label;
}

MoneyIndicator* MoneyIndicator::ShowMoneyIndicator(double money, Object& track, Vec3 offset, bool isTrack) {
  MoneyIndicator* label = Take(track, offset);
  if (!label) return nullptr;
  label->Setup(money, isTrack);
  label->object().SetAsFirstSibling();
  MoneyEffectSpawner::ShowAt(track.transform().position() + offset + Vec3{0, kEffectLift, 0});
  return label;
}

MoneyIndicator* MoneyIndicator::ShowMoneyIndicator(double money, Object& track, bool isTrack, bool isSpe) {
  MoneyIndicator* label = Take(track, Vec3{0});
  if (!label) return nullptr;
  label->Setup(money, isTrack);
  label->object().SetAsFirstSibling();
  if (label->moneyText) label->moneyText->SetFontSize(isSpe ? kSpecialFontSize : kFontSize);
  // A tracking label follows the lifted point from the next frame; a resting one stays where it started.
  MoneyEffectSpawner::ShowAt(track.transform().position() + Vec3{0, isSpe ? kSpecialLift : kEffectLift, 0});
  if (isSpe)
    label->tracked_->transform().SetPosition(track.transform().position() + Vec3{0, kSpecialLift, 0});
  return label;
}

// Setup first places the label over the object itself; the tracked point then moves by `pos`,
// which a tracking label picks up in its next LateUpdate.
MoneyIndicator* MoneyIndicator::ShowMoneyIndicatorAddPos(double money, Object& track, Vec3 pos, bool isTrack,
                                                         bool /*isSpe*/) {
  MoneyIndicator* label = Take(track, Vec3{0});
  if (!label) return nullptr;
  label->Setup(money, isTrack);
  label->object().SetAsFirstSibling();
  if (label->moneyText) label->moneyText->SetFontSize(kSpecialFontSize);
  label->tracked_->transform().SetPosition(track.transform().position() + pos);
  MoneyEffectSpawner::ShowAt(track.transform().position() + pos);
  return label;
}

void MoneyIndicator::Setup(double amount, bool isTrack) {
  m_IsTrack = isTrack;
  age_ = 0;
  if (moneyText) {
    if (RectTransform* rect = moneyText->object().Get<RectTransform>()) m_DefPos = rect->anchoredPosition();
    moneyText->SetText(LabelText(amount));
    Color color = moneyText->color();
    color.a = 1;
    moneyText->SetColor(color);
  }
  InitPosition();
}

void MoneyIndicator::InitPosition() {
  if (!tracked_) return;
  Camera* camera = FindMainCamera(engine());
  if (!camera) return;
  const std::optional<Vec2> viewport = WorldToViewport(*camera, tracked_->transform().position());
  if (!viewport) return;
  Vec2 size = Canvas::kReferenceSize;
  if (const Canvas* canvas = object().GetInParent<Canvas>()) size = canvas->size();
  // For example, a point at viewport (0.75, 0.5) on a canvas 1080 wide lands at x = 0.25 * 1080 =
  // 270 and y = 0 + 150.
  const Vec2 point = ViewportToCentred(*viewport, size) + Vec2{0, kLabelLift};
  if (RectTransform* rect = object().Get<RectTransform>()) {
    rect->SetAnchoredPosition(point);
  } else {
    transform().SetLocalPosition(Vec3{point, 0});
  }
  transform().SetLocalRotation(kNoRotation);
}

void MoneyIndicator::Recycle() {
  if (moneyText) {
    Color color = moneyText->color();
    color.a = 1;
    moneyText->SetColor(color);
    // Setup reads the resting place from the text itself. Left at its risen y of 50, the text
    // would have no rise left on its next use, as kRiseTo is also 50.
    if (RectTransform* rect = moneyText->object().Get<RectTransform>()) rect->SetAnchoredPosition(m_DefPos);
  }
  if (auto* pool = MoneyIndicatorPoolManager::instance; pool && object().Get<SamplePool::PoolObject>()) {
    pool->ReturnObjectToPool(object());
  } else {
    object().SetActive(false);
  }
}

void MoneyIndicator::Update() {
  age_ += static_cast<float>(engine().time().deltaTime);
  if (moneyText) {
    // Eases out as it rises, then fades after half a second.
    const float rise = std::min(age_ / kRiseSeconds, 1.0f);
    // At 0.95 s rise is 0.5 and eased 0.75, so a text resting at y = 0 stands at 37.5; at 1.5 s
    // its alpha is 0.5.
    const float eased = 1 - (1 - rise) * (1 - rise);
    if (RectTransform* rect = moneyText->object().Get<RectTransform>()) {
      rect->SetAnchoredPosition(Vec2{m_DefPos.x, m_DefPos.y + (kRiseTo - m_DefPos.y) * eased});
    }
    Color color = moneyText->color();
    color.a = 1 - std::clamp((age_ - kFadeDelay) / kFadeSeconds, 0.0f, 1.0f);
    moneyText->SetColor(color);
  }
  // Comes last, so that this frame's position and alpha do not overwrite what Recycle resets.
  if (age_ >= kLifetime) Recycle();
}

// Nothing here moves the point after the Show call, so tracking makes up for the camera's
// movement, not for that of the object passed as `track`.
void MoneyIndicator::LateUpdate() {
  if (m_IsTrack) InitPosition();
}

}  // namespace tarnbury
