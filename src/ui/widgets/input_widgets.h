// Small helpers of input controls: a field bound to a global text, fields that keep one letter case, a
// slider handle that shows its value, tab toggles that show their pages, and random tips.
#pragma once

#include <string>
#include <vector>

#include "core/properties/observer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class InputField;
class Slider;
class Text;
class Toggle;

// Shows a global text in its field and writes edits back: at the end of each edit, or on every keystroke.
class ObserverInputField : public Observer<std::string> {
 public:
  bool syncOnInput = false;
  void UpdateValue(const std::string& value) override;
  void UpdateObservable(const std::string& text);

 protected:
  void Awake() override;

 private:
  Ref<InputField> inputField_;
};

// Turns what is typed into lower (or upper) case letters.
class LowerCaseInput : public Component {
 protected:
  void Awake() override;
};
class UpperCaseInput : public Component {
 protected:
  void Awake() override;
};

class SliderHandleText : public Component {
 public:
  std::string format = "{0:F0}";

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<Text> text_;
  Ref<Slider> slider_;
};

// A tab: pressable only while off, showing its pages exactly while on.
class TabToggle : public Component {
 public:
  std::vector<Ref<Object>> contents;
  void OnValueChanged(bool on);

 protected:
  void Start() override;

 private:
  Ref<Toggle> toggle_;
};

// Shows one of the tips "Tips1" ... "Tips{maxTips}" at random each time it is shown.
class Tips : public Component {
 public:
  std::string tipsPrefix = "Tips";
  int maxTips = 1;

 protected:
  void OnEnable() override;
};

}  // namespace tarnbury
