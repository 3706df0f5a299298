// Two countdowns: a number that pops and fades once a second down to 1, and a clock of whole seconds that
// warns near its end.
#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Text;

class Countdown : public Component {
 public:
  int count = 5;
  float scaleRate = 1.5f;
  // Each second fades out after this much of it.
  float fadeDelay = 0.5f;
  std::string countSound;
  bool countOnStart = true;
  bool destoryOnFinish = false;
  Event<> onFinish;

  Countdown() = default;
  Countdown(const Countdown& other);

  // The share of the whole countdown still to run.
  float progress() const { return maxTime_ > 0 ? time_ / static_cast<float>(maxTime_) : 0; }
  void Count();
  void Pause();
  void Resume();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override { KillTweens(); }

 private:
  void OnCounted();
  void KillTweens();
  void SetAlpha(float alpha);

  Ref<Text> text_;
  int maxTime_ = 0;
  float time_ = 0;
  Vec3 scale_{1};
  ValueTweenHandle<Vec3> grow_;
  ValueTweenHandle<float> fade_;
};

class CountdownTime : public Component {
 public:
  int initSeconds = 300;
  std::string textFormat = "{0}";
  std::string textFormatKey;
  int warnSeconds = 10;
  Color warnColor{1, 0, 0, 1};
  std::string warnSound;
  bool launchOnAwake = true;
  // Hours even below an hour; seconds alone.
  bool showHours = false;
  bool onlyShowSecond = false;
  Event<> onFinish;

  int seconds() const { return seconds_; }
  int GetTimeRemaining() const { return seconds_; }
  bool running() const { return running_; }
  bool warning() const { return warning_; }
  void Launch();
  void Reset();
  void Pause() { running_ = false; }
  void Resume() { running_ = true; }
  void Stop();
  // More seconds to run, without a restart.
  void AddTime(int seconds);
  // What the text shows for a number of seconds.
  std::string TextOf(int seconds) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Tick();
  void Refresh();
  void SetColor(Color color);

  Ref<Text> text_;
  Color originColor_{1, 1, 1, 1};
  int seconds_ = 0;
  double countTime_ = 0;
  bool running_ = false;
  bool warning_ = false;
};

}  // namespace tarnbury
