#include "ui/widgets/toast.h"

#include "core/resource_manager.h"
#include "engine/base/log.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tarnbury {
namespace {

template <class T>
T StepOr(const std::vector<T>& values, int index, T fallback) {
  return index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)] : fallback;
}

Color WithAlpha(Color color, float alpha) {
  color.a = alpha;
  return color;
}

float CurrentAlpha(const Ref<Image>& bg) {
  const Image* image = bg.TryGet();
  return image ? image->color().a : 1;
}

}  // namespace

Toast::Toast(const Toast& other)
    : Component(other),
      alphas(other.alphas),
      alphaDurations(other.alphaDurations),
      alphaEases(other.alphaEases),
      scales(other.scales),
      scaleDurations(other.scaleDurations),
      scaleEases(other.scaleEases),
      viewPortPoses(other.viewPortPoses),
      viewPortPosDurations(other.viewPortPosDurations),
      viewPortPosEases(other.viewPortPosEases),
      bg_(other.bg_),
      text_(other.text_),
      localPosition_(other.localPosition_) {}

void Toast::Show(std::string_view message) {
  ToastManager* manager = ToastManager::GetInstance();
  Toast* toast = manager ? manager->Create() : nullptr;
  if (!toast) return;
  toast->SetMessage(message);
  toast->Play();
}

void Toast::Awake() {
  if (Image* image = object().Get<Image>()) bg_ = *image;
  if (Text* text = object().GetInChildren<Text>(true)) text_ = *text;
  if (RectTransform* rect = object().Get<RectTransform>()) localPosition_ = rect->anchoredPosition();
}

void Toast::SetMessage(std::string_view message) {
  if (Text* text = text_.TryGet()) text->SetText(std::string(message));
}

void Toast::Play() {
  KillTweens();
  currentAlphaStep_ = currentScaleStep_ = currentViewPortPosStep_ = 0;
  AlphaStep();
  ScaleStep();
  PositionStep();
}

void Toast::UpdateAlpha(float alpha) {
  if (Image* image = bg_.TryGet()) image->SetColor(WithAlpha(image->color(), alpha));
  if (Text* text = text_.TryGet()) text->SetColor(WithAlpha(text->color(), alpha));
}

void Toast::AlphaStep() {
  const int k = currentAlphaStep_;
  if (k >= static_cast<int>(alphas.size())) {
    Recycle();
    return;
  }
  alphaTween_ = engine()
                    .Service<Tweens>()
                    .To<float>([this] { return CurrentAlpha(bg_); }, [this](const float& a) { UpdateAlpha(a); },
                               alphas[static_cast<std::size_t>(k)], StepOr(alphaDurations, k, 0.f))
                    .SetEase(StepOr(alphaEases, k, Ease::Linear))
                    .SetOwner(*this)
                    .OnComplete([this] {
                      ++currentAlphaStep_;
                      AlphaStep();
                    });
}

void Toast::ScaleStep() {
  const int k = currentScaleStep_;
  if (k >= static_cast<int>(scales.size())) return;
  scaleTween_ = engine()
                    .Service<Tweens>()
                    .Scale(object(), scales[static_cast<std::size_t>(k)], StepOr(scaleDurations, k, 0.f))
                    .SetEase(StepOr(scaleEases, k, Ease::Linear))
                    .OnComplete([this] {
                      ++currentScaleStep_;
                      ScaleStep();
                    });
}

void Toast::PositionStep() {
  const int k = currentViewPortPosStep_;
  if (k >= static_cast<int>(viewPortPoses.size())) return;
  // Viewport fractions of the canvas the toast is laid out in, from its centre.
  Vec2 size = Canvas::kReferenceSize;
  if (const Canvas* canvas = object().GetInParent<Canvas>()) size = canvas->size();
  const Vec2 at = viewPortPoses[static_cast<std::size_t>(k)] * size - size * 0.5f;
  RectTransform* rect = object().Get<RectTransform>();
  if (!rect) return;
  positionTween_ = engine()
                       .Service<Tweens>()
                       .To<Vec2>([rect] { return rect->anchoredPosition(); },
                                 [rect](const Vec2& p) { rect->SetAnchoredPosition(p); }, at,
                                 StepOr(viewPortPosDurations, k, 0.f))
                       .SetOwner(*this)
                       .SetEase(StepOr(viewPortPosEases, k, Ease::Linear))
                       .OnComplete([this] {
                         ++currentViewPortPosStep_;
                         PositionStep();
                       });
}

void Toast::KillTweens() {
  alphaTween_.Kill();
  scaleTween_.Kill();
  positionTween_.Kill();
}

void Toast::Recycle() {
  KillTweens();
  if (RectTransform* rect = object().Get<RectTransform>()) rect->SetAnchoredPosition(localPosition_);
  object().SetActive(false);
  if (ToastManager* manager = object().GetInParent<ToastManager>()) manager->Recycle(*this);
}

ToastManager* ToastManager::GetInstance() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  if (ToastManager* found = engine->FindByType<ToastManager>()) return found;
  Object* parent = engine->FindByPath(parentName);
  if (!parent) return nullptr;
  return &parent->Add<ToastManager>();
}

Toast* ToastManager::Create() {
  while (!toasts_.empty()) {
    Ref<Toast> idle = toasts_.back();
    toasts_.pop_back();
    if (Toast* toast = idle.TryGet()) {
      toast->object().SetActive(true);
      toast->object().SetAsLastSibling();
      return toast;
    }
  }
  ResourceManager* resources = ResourceManager::instance();
  Toast* made = resources ? resources->Instantiate<Toast>(kTemplate, &object()) : nullptr;
  if (!made) LogWarning("Cannot find toast prefab in resources");
  return made;
}

void ToastManager::Recycle(Toast& toast) {
  for (const Ref<Toast>& idle : toasts_) {
    if (idle.TryGet() == &toast) return;
  }
  toasts_.emplace_back(toast);
}

}  // namespace tarnbury
