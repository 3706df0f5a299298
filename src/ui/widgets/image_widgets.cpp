/*
 * Drives several small picture widgets: filled progress images, a bar resized through its
 * rectangle, a countdown of sprites, a rarity tag and an icon that pulses while a video is ready.
 * The progress images take their value from LerpFloat, whose change callbacks end in Show, where
 * the colour variant adds its tint. The sprite countdown is a chain of one-second tweens, while
 * the bar and the icon are brought up to date every frame.
 */
#include "ui/widgets/image_widgets.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {

// Found or added on the first call and then kept, so colour and sprite can be set before Awake has
// run.
Image& ProgressImage::image() {
  if (!image_) {
    Image* own = object().Get<Image>();
    image_ = own ? *own : object().Add<Image>();
  }
  return *image_;
}

Color ProgressImage::color() { return image().color(); }
void ProgressImage::SetColor(Color color) { image().SetColor(color); }
std::shared_ptr<const Sprite> ProgressImage::sprite() { return image().sprite(); }
void ProgressImage::SetSprite(std::shared_ptr<const Sprite> sprite) { image().SetSprite(std::move(sprite)); }

void ProgressImage::Awake() { image().SetType(Image::Type::Filled); }

void ProgressImage::OnValueChanging() {
  // The picture is updated before the base class does its part, so whatever that sets off finds
  // the new fill in place.
  Show(value_);
  LerpFloat::OnValueChanging();
}

void ProgressImage::OnValueChanged() {
  Show(value_);
  LerpFloat::OnValueChanged();
}

void ProgressImage::Show(float value) { image().SetFillAmount(value); }

void ColorProgressImage::Awake() {
  ProgressImage::Awake();
  // Has to be read before the first Show, which paints over it.
  originColor_ = image().color();
  Show(value_);
}

void ColorProgressImage::Show(float value) {
  image().SetColor(ColorSection::GetValue(colorSections, value, FloatCondition::NoLess, originColor_));
  ProgressImage::Show(value);
}

void ProgressBar::Awake() {
  bar_ = RectOf(object());
  // Starting from the present size keeps the bar still until SetProgress is called.
  targetSize_ = bar_->sizeDelta();
}

float ProgressBar::progress() const {
  if (!bar_ || maxSize == 0) return 0;
  // direction serves as an index into the size, so its values have to match the axes of Vec2.
  return bar_->sizeDelta()[static_cast<int>(direction)] / maxSize;
}

void ProgressBar::SetProgress(float value) {
  // With a maxSize of 200 and a minProgress of 0.1, a value of 0.05 aims at 20, not 10. There is
  // no upper limit.
  targetSize_[static_cast<int>(direction)] = std::max(value, minProgress) * maxSize;
}

void ProgressBar::Update() {
  if (Text* text = progressText.TryGet()) text->SetText(Format(progressFormat, progress()));
  // The share of the remaining way covered this frame: a speed of 5 and a frame of 0.1 s cover
  // half. The cap at 1 makes a long frame land on the target instead of passing it.
  const float k = std::clamp(updateSpeed * static_cast<float>(engine().time().deltaTime), 0.f, 1.f);
  const Vec2 size = bar_->sizeDelta();
  bar_->SetSizeDelta(size + (targetSize_ - size) * k);
}

void CountdownImage::Start() {
  Image* own = object().Get<Image>();
  image_ = own ? *own : object().Add<Image>();
  if (!sprites.empty()) Count();
}

void CountdownImage::Restart() {
  // Killed first, so the old round's completion cannot move index_ on after the restart.
  pop_.Kill();
  fade_.Kill();
  index_ = 0;
  if (!sprites.empty()) Count();
}

void CountdownImage::Count() {
  if (!countSound.empty()) PlayUiSound(countSound, 1);
  Tweens& tweens = engine().Service<Tweens>();
  pop_ = tweens.Scale(object(), Vec3{scaleRate, scaleRate, 1}, 1);
  pop_.SetEase(Ease::CubicOut).OnComplete([this] { EndCount(); });
  CanvasGroup* group = object().Get<CanvasGroup>();
  if (!group) group = &object().Add<CanvasGroup>();
  group->SetAlpha(1);
  fade_ = tweens.To<float>([group] { return group->alpha(); },
                           [group](const float& a) { group->SetAlpha(a); }, 0.f, 1 - fadeDelay);
  // Delay and fade together last one second, as the pop does.
  fade_.SetDelay(fadeDelay).SetOwner(*this);
}

void CountdownImage::Update() {
  // After the last round index_ equals the number of sprites, and the last picture stays.
  if (index_ < static_cast<int>(sprites.size())) image_->SetSprite(sprites[static_cast<std::size_t>(index_)]);
}

void CountdownImage::EndCount() {
  fade_.Kill();
  transform().SetLocalScale(Vec3{1});
  if (auto* group = object().Get<CanvasGroup>()) group->SetAlpha(1);
  ++index_;
  // With 3 sprites, rounds run for indexes 0, 1 and 2; at 3 the countdown finishes.
  if (index_ < static_cast<int>(sprites.size())) {
    Count();
    return;
  }
  onFinish.Invoke();
  if (destoryOnFinish) Destroy(object());
}

void CountdownImage::OnDestroy() {
  // The pop's completion calls EndCount on this widget, so it must not outlive it.
  pop_.Kill();
  fade_.Kill();
}

void RarityTag::SetRarity(int rarity) {
  if (rarity == rarity_) return;
  rarity_ = rarity;
  UpdateUI();
}

void RarityTag::UpdateUI() {
  const std::vector<Color> colours = rarityColors ? rarityColors() : std::vector<Color>{};
  // A rarity without a colour, or an unset rarityColors, leaves the old colours in place while the
  // text still changes.
  if (rarity_ >= 0 && rarity_ < static_cast<int>(colours.size())) {
    const Color colour = colours[static_cast<std::size_t>(rarity_)];
    if (bg) bg->SetColor(colour);
    if (star) star->SetColor(colour);
  }
  if (text) text->SetText(LocalizeUi("Rarity") + std::to_string(rarity_));
}

void AdLightImageSupport::Awake() {
  if (AdLightImage* image = object().Get<AdLightImage>()) image_ = *image;
}

void AdLightImageSupport::UseMaterial(const std::shared_ptr<Material>& material) {
  AdLightImage* image = image_.TryGet();
  // Update calls this every frame, so an unchanged material returns before the vertices are marked
  // dirty.
  if (!image || image->material == material) return;
  image->material = material;
  image->SetVerticesDirty();
}

void AdLightImageSupport::Update() {
  if (videoReady && videoReady()) {
    UseMaterial(lightMaterial);
    // Started only when none is active; a new tween every frame would never get past its first
    // step.
    if (!pulse_.active()) {
      pulse_ = engine().Service<Tweens>().Scale(object(), Vec3{maxScale, maxScale, 1}, scaleTime);
      pulse_.SetEase(Ease::SineInOut).SetLoops(-1, LoopMode::Yoyo);
    }
    return;
  }
  UseMaterial(grayMaterial);
  transform().SetLocalScale(Vec3{1});
  if (pulse_.active()) pulse_.Kill();
  // The emptied handle lets a new pulse start the next time a video is ready.
  pulse_ = {};
}

}  // namespace tarnbury
