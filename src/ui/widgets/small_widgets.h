// Small widgets set up on their objects: a typewriter reveal of a label, a tap-timing ring, an underlined
// web link, the colour of a 3D text and a box that grows and shrinks in height.
#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Image;
class RectTransform;
class Text;

// Reveals its label's text one character at a time.
class TypewriterEffect : public Component {
 public:
  // Seconds between two revealed characters (at least 0.01), not a rate: 0.2 shows five a second.
  float charsPerSecond = 0.2f;

  bool isActive() const { return isActive_; }
  const std::string& words() const { return words_; }
  void StartEffect() { isActive_ = true; }
  // Starts revealing `text`; an empty text shows nothing and reveals nothing.
  void SetNewText(std::string text);
  // Ends a reveal at once, showing the whole text.
  void OnFinish();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowFirst(std::size_t characters);

  Ref<Text> contentText_;
  std::string words_;
  bool isActive_ = false;
  float timer_ = 0;
  std::size_t currentPos_ = 0;
};

// A ring that shrinks onto a target ring: a tap while the two nearly match is a hit.
class Tap : public Component {
 public:
  float allowance = 0.1f;
  float initTime = 2;
  Ref<RectTransform> outer;
  Ref<RectTransform> inner;
  Ref<Text> counter;
  Ref<Object> correct;
  Event<> onHit;
  Event<> onMiss;

  // Seconds the ring takes to shrink.
  float scaleTime() const { return scaleTime_; }
  float speed() const { return 1 / scaleTime_; }
  void SetSpeed(float speed) { scaleTime_ = 1 / speed; }
  int hits() const { return hits_; }
  float hitScale() const { return hitScale_; }

  void Show();
  // The tap, and the end of a shrink that nobody tapped.
  void OnTap();
  // A tutorial that ends with "Cancel" starts the shrink again.
  void OnGuideEnd(const std::string& action);
  void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override { shrink_.Kill(); }

 private:
  void MeasureRings();
  void StartShrink();
  void Finish();
  void ShowRings(bool shown);

  float hitScale_ = 1;
  float scaleTime_ = 2;
  int hits_ = 0;
  bool tapArea_ = false;
  ValueTweenHandle<Vec3> shrink_;
};

// A label of its child "Text", underlined, that opens `link` when tapped.
class LinkButton : public Component {
 public:
  std::string key;
  std::string link;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Ref<Text> linkText_;
};

// Colours the 3D text (or any model) on its object, for that object alone.
class TextMeshColor : public Component {
 public:
  Color color{1, 1, 1, 1};

 protected:
  void Start() override;
};

// A box whose height switches between two values, at once or with a tween.
class VerticalExpandLayout : public Component {
 public:
  float shrinkHeight = 0;
  // The height the box has when it starts.
  float expandHeight = 0;

  void SetExpanded(bool expanded) { ChangeHeightTo(expanded ? expandHeight : shrinkHeight, 0); }
  void Expand() { SetExpanded(true); }
  void Shrink() { SetExpanded(false); }
  void ChangeHeightTo(float height, float time);

 protected:
  void Start() override;
  void OnDestroy() override { tween_.Kill(); }

 private:
  void SetHeight(float height);
  ValueTweenHandle<float> tween_;
};

}  // namespace tarnbury
