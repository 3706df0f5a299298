/*
 * Runs two text countdowns that keep time in different ways. The popping number is driven by its
 * tweens: Count starts a one-second growth with a fade, and the end of the growth lowers the
 * number and starts the next round, so pausing the tweens pauses the count. The clock adds up
 * frame time itself, takes one second off per tick and stops at zero. Both raise onFinish at the
 * end.
 */
#include "ui/widgets/countdown.h"

#include "engine/base/format.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

constexpr float kSecond = 1;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr int kHoursPerDay = 24;

}  // namespace

// The popping number.

Countdown::Countdown(const Countdown& other)
    : Component(other),
      count(other.count),
      scaleRate(other.scaleRate),
      fadeDelay(other.fadeDelay),
      countSound(other.countSound),
      countOnStart(other.countOnStart),
      destoryOnFinish(other.destoryOnFinish),
      onFinish(other.onFinish),
      text_(other.text_),
      maxTime_(other.maxTime_),
      time_(other.time_),
      scale_(other.scale_) {}

void Countdown::Awake() {
  // The full length is fixed here, so a count changed later does not alter what progress() divides
  // by.
  maxTime_ = count;
  time_ = static_cast<float>(count);
  if (Text* text = object().Get<Text>()) text_ = *text;
  scale_ = {scaleRate, scaleRate, 1};
}

void Countdown::Start() {
  if (countOnStart) Count();
}

void Countdown::Update() {
  // The time runs down while a second is being counted, and stands while the count is paused.
  if (grow_.playing()) time_ -= static_cast<float>(engine().time().deltaTime);
  if (Text* text = text_.TryGet()) {
    std::string shown = std::to_string(count);
    // Compared first, because this runs every frame and the number changes only once a second.
    if (shown != text->text()) text->SetText(std::move(shown));
  }
}

void Countdown::SetAlpha(float alpha) {
  if (Text* text = text_.TryGet()) {
    Color c = text->color();
    c.a = alpha;
    text->SetColor(c);
  }
}

void Countdown::Count() {
  if (!countSound.empty()) PlayUiSound(countSound, 1);
  Tweens& tweens = engine().Service<Tweens>();
  Transform& pose = transform();
  // Grows from whatever scale the object has now, which is why OnCounted puts it back to 1 before
  // the next round.
  grow_ = tweens
              .To<Vec3>([&pose] { return pose.localScale(); },
                        [&pose](const Vec3& s) { pose.SetLocalScale(s); }, scale_, kSecond)
              .SetEase(Ease::CubicOut)
              .SetOwner(*this)
              .OnComplete([this] { OnCounted(); });
  // Delay and fade add up to the second of the growth: a fadeDelay of 0.25 leaves 0.75 for the
  // fade.
  fade_ = tweens
              .To<float>([this] { return text_ ? text_->color().a : 1.f; },
                         [this](const float& a) { SetAlpha(a); }, 0, kSecond - fadeDelay)
              .SetDelay(fadeDelay)
              .SetOwner(*this);
}

void Countdown::OnCounted() {
  // Both tweens end before scale and alpha are restored, so a fade with a last step to go cannot
  // overwrite the alpha.
  KillTweens();
  transform().SetLocalScale(Vec3{1});
  SetAlpha(1);
  --count;
  // From 2, the rounds show 2 and 1, then the count reaches 0 and finishes. A count that starts at
  // 0 still runs one round first.
  if (count > 0) {
    Count();
    return;
  }
  onFinish.Invoke();
  if (destoryOnFinish) Destroy(object());
}

void Countdown::KillTweens() {
  grow_.Kill();
  fade_.Kill();
}

void Countdown::Pause() {
  grow_.Pause();
  fade_.Pause();
}

void Countdown::Resume() {
  grow_.Play();
  fade_.Play();
}

// The clock.

void CountdownTime::Awake() {
  if (Text* text = object().Get<Text>()) {
    text_ = *text;
    // Read before Launch, whose Reset paints the text in this colour.
    originColor_ = text->color();
  }
  if (!textFormatKey.empty()) textFormat = LocalizeUi(textFormatKey);
  if (launchOnAwake) Launch();
}

void CountdownTime::Launch() {
  Reset();
  running_ = true;
}

// Leaves running_ alone: a running clock goes on from initSeconds, and a halted one stays halted.
void CountdownTime::Reset() {
  seconds_ = initSeconds;
  warning_ = false;
  SetColor(originColor_);
  Refresh();
  countTime_ = 0;
}

void CountdownTime::Stop() {
  running_ = false;
  Reset();
}

void CountdownTime::AddTime(int seconds) {
  seconds_ += seconds;
  Refresh();
}

void CountdownTime::Update() {
  if (!running_) return;
  countTime_ += engine().time().deltaTime;
  // One tick a frame at most: a long frame is caught up on the next ones.
  if (countTime_ < kSecond) return;
  // Keeps the remainder, so no time is lost: 1.25 seconds give one tick and leave 0.25 towards the
  // next.
  countTime_ -= kSecond;
  Tick();
  if (seconds_ > 0) return;
  // Cleared before the event, so a listener that calls Launch leaves the clock running.
  running_ = false;
  SetColor(originColor_);
  onFinish.Invoke();
}

void CountdownTime::Tick() {
  --seconds_;
  // The comparison is strict, so a warnSeconds of 10 starts the warning at 9. Once set, the flag
  // is cleared only by Reset.
  if (seconds_ < warnSeconds) warning_ = true;
  if (warning_) {
    if (!warnSound.empty()) PlayUiSound(warnSound, 1);
    SetColor(warnColor);
  }
  Refresh();
}

// 125 gives 02:05, which is then put into textFormat; 3725 gives 01h02m05, a form that does not
// use textFormat.
std::string CountdownTime::TextOf(int total) const {
  const int hours = (total / kSecondsPerHour) % kHoursPerDay;
  const int minutes = (total / kSecondsPerMinute) % kSecondsPerMinute;
  const int secs = total % kSecondsPerMinute;
  if (onlyShowSecond) return Format(textFormat, Format("{0:D2}", secs));
  if (total >= kSecondsPerHour || showHours) return Format("{0:D2}h{1:D2}m{2:D2}", hours, minutes, secs);
  return Format(textFormat, Format("{0:D2}:{1:D2}", minutes, secs));
}

void CountdownTime::Refresh() {
  if (Text* text = text_.TryGet()) text->SetText(TextOf(seconds_));
}

void CountdownTime::SetColor(Color color) {
  if (Text* text = text_.TryGet()) text->SetColor(color);
}

}  // namespace tarnbury
