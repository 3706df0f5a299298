#include "ui/widgets/small_widgets.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/text/utf8.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

constexpr float kMinCharInterval = 0.01f;
constexpr double kResetDelay = 0.5;
// The underline sits this far below its label.
constexpr float kUnderlineDrop = 5;

}  // namespace

// Typewriter.

void TypewriterEffect::Awake() {
  timer_ = 0;
  if (Text* text = object().Get<Text>()) contentText_ = *text;
  charsPerSecond = std::max(charsPerSecond, kMinCharInterval);
  if (Text* text = contentText_.TryGet()) {
    words_ = text->text();
    text->SetText("");
  }
}

void TypewriterEffect::ShowFirst(std::size_t characters) {
  if (Text* text = contentText_.TryGet()) text->SetText(std::string(CharSubstring(words_, 0, characters)));
}

void TypewriterEffect::SetNewText(std::string text) {
  words_ = std::move(text);
  currentPos_ = 0;
  timer_ = 0;
  isActive_ = !words_.empty();
  ShowFirst(1);
}

void TypewriterEffect::Update() {
  if (!isActive_) return;
  timer_ += static_cast<float>(engine().time().deltaTime);
  if (timer_ < charsPerSecond) return;
  timer_ = 0;
  ++currentPos_;
  ShowFirst(currentPos_);
  if (currentPos_ >= CharCount(words_)) OnFinish();
}

void TypewriterEffect::OnFinish() {
  isActive_ = false;
  timer_ = 0;
  currentPos_ = 0;
  ShowFirst(std::string::npos);
}

// Tap-timing ring.

void Tap::Awake() {
  MeasureRings();
  scaleTime_ = initTime;
  hits_ = 0;
}

void Tap::MeasureRings() {
  // The rings may wake after this component, before they are laid out, and switching an object on does not
  // ask its canvas for a new layout: so it is asked for here, and the rings are measured again when shown.
  if (Canvas* canvas = outer ? outer->canvas() : nullptr) {
    canvas->MarkLayoutDirty();
    canvas->EnsureLayout();
  }
  const float outerWidth = outer ? outer->rect().width : 0;
  hitScale_ = outerWidth > 0 && inner ? inner->rect().width / outerWidth : 1;
}

void Tap::ShowRings(bool shown) {
  if (RectTransform* ring = outer.TryGet()) ring->object().SetActive(shown);
  if (RectTransform* ring = inner.TryGet()) ring->object().SetActive(shown);
}

void Tap::Show() {
  LogInfo("Show: speed={}", speed());
  ShowRings(true);
  MeasureRings();
  if (RectTransform* ring = outer.TryGet()) ring->transform().SetLocalScale(Vec3{1});
  shrink_.Kill();
  tapArea_ = true;
  StartShrink();
}

void Tap::StartShrink() {
  RectTransform* ring = outer.TryGet();
  if (!ring) return;
  Transform& pose = ring->transform();
  shrink_ = engine()
                .Service<Tweens>()
                .To<Vec3>([&pose] { return pose.localScale(); },
                          [&pose](const Vec3& s) { pose.SetLocalScale(s); }, Vec3{0}, scaleTime_)
                .SetEase(Ease::SineIn)
                .SetOwner(*this)
                .OnComplete([this] { OnTap(); });
}

void Tap::OnTap() {
  if (!tapArea_) return;
  tapArea_ = false;
  LogInfo("OnTap");
  const float scale = outer ? outer->transform().localScale().x : 0;
  shrink_.Kill();
  if (std::abs(scale - hitScale_) < allowance) {
    ++hits_;
    if (Object* shown = correct.TryGet()) shown->SetActive(true);
    if (Text* text = counter.TryGet()) {
      text->SetText(std::to_string(hits_));
      text->object().SetActive(true);
      if (Animator* animator = text->object().Get<Animator>()) animator->SetTrigger("Hit");
    }
    onHit.Invoke();
  } else {
    Finish();
    onMiss.Invoke();
  }
  engine().timers().After(this, kResetDelay, [this] { Reset(); });
}

void Tap::Finish() {
  hits_ = 0;
  scaleTime_ = initTime;
  if (Text* text = counter.TryGet()) {
    text->SetText("0");
    text->object().SetActive(false);
  }
}

void Tap::Reset() {
  LogInfo("Reset");
  ShowRings(false);
  if (Object* shown = correct.TryGet()) shown->SetActive(false);
  if (RectTransform* ring = outer.TryGet()) ring->transform().SetLocalScale(Vec3{1});
}

void Tap::OnGuideEnd(const std::string& action) {
  if (action == "Cancel") StartShrink();
}

// Underlined link.

void LinkButton::Awake() {
  Object* label = object().Find("Text");
  if (Text* text = label ? label->Get<Text>() : nullptr) {
    linkText_ = *text;
    text->SetText(LocalizeUi(key));
  }
}

void LinkButton::Start() {
  Text* text = linkText_.TryGet();
  if (!text) return;
  const float width = text->PreferredSize().value_or(Vec2{0}).x;
  Object& underline = AddUiChild(text->object(), "Underline");
  RectOf(underline).Stretch({0, kUnderlineDrop}, {0, -kUnderlineDrop});
  Text& line = underline.Add<Text>();
  line.SetFontSize(text->fontSize());
  line.SetColor(text->color());
  line.SetAlignment(text->alignment());
  line.raycastTarget = false;
  line.SetText("_");
  const float unit = line.PreferredSize().value_or(Vec2{1}).x;
  const int count = std::max(1, RoundToInt(unit > 0 ? width / unit : 1));
  LogInfo("link width {}, underscore width {}, {} underscores", width, unit, count);
  line.SetText(std::string(static_cast<std::size_t>(count), '_'));
  Button& button =
      text->object().Get<Button>() ? *text->object().Get<Button>() : text->object().Add<Button>();
  button.onClick.Subscribe(this, [this] {
    LogInfo("onClick");
    // The address is the designer's, set on the object; the platform opens it in the browser.
    if (SDL_OpenURL(link.c_str()) != 0) LogWarning("Could not open {}: {}", link, SDL_GetError());
  });
}

// 3D text colour.

void TextMeshColor::Start() {
  if (auto* mesh = object().Get<MeshRenderer>()) mesh->color = color;
}

// Expanding box.

void VerticalExpandLayout::Start() {
  if (Canvas* canvas = object().GetInParent<Canvas>()) canvas->EnsureLayout();
  if (RectTransform* rect = object().Get<RectTransform>()) expandHeight = rect->rect().height;
}

void VerticalExpandLayout::SetHeight(float height) {
  if (RectTransform* rect = object().Get<RectTransform>()) {
    const Vec2 size = rect->sizeDelta();
    rect->SetSizeDelta({size.x, size.y + height - rect->rect().height});
  }
}

void VerticalExpandLayout::ChangeHeightTo(float height, float time) {
  tween_.Kill();
  RectTransform* rect = object().Get<RectTransform>();
  if (!rect) return;
  if (time <= 0) {
    SetHeight(height);
    return;
  }
  tween_ = engine()
               .Service<Tweens>()
               .To<float>([rect] { return rect->rect().height; }, [this](const float& h) { SetHeight(h); },
                          height, time)
               .SetEase(Ease::BackIn)
               .SetOwner(*this);
}

}  // namespace tarnbury
