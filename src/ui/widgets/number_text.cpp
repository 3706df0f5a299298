/*
 * Turns eased numbers and observed strings into label text. Each step of the easing reaches
 * UpdateText, which asks the concrete class for its string through GetTextOfValue; a formatter,
 * when set, replaces all the formatting done there.
 */
#include "ui/widgets/number_text.h"

#include "engine/base/format.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"

namespace tarnbury {

template <class Lerp, class T>
void NumberText<Lerp, T>::UpdateText() {
  Text* text = text_.TryGet();
  if (!text) return;
  std::string shown = GetTextOfValue();
  // Many eased values format alike, such as 1.001 and 1.004 with two decimals, and need no new
  // text.
  if (shown != text->text()) text->SetText(std::move(shown));
}

template <class Lerp, class T>
void NumberText<Lerp, T>::Awake() {
  Lerp::Awake();
  if (!formatKey.empty()) {
    format = LocalizeUi(formatKey);
    formatKey.clear();
  }
  if (Text* text = this->object().template Get<Text>()) text_ = *text;
  UpdateText();
}

// The template bodies are in this source file, so each base used elsewhere must be instantiated
// here.
template class NumberText<LerpDouble, double>;
template class NumberText<LerpFloat, float>;
template class NumberText<LerpInt, int>;

std::string BigNumberText::GetTextOfValue() const {
  if (formatter) return formatter(value());
  std::string number = Digit::Format(value(), pointNum);
  // The sign joins the number before the format is applied, so it stands at {0} and not in front
  // of the whole text.
  if (displayPositiveSymbol && value() > 0) number.insert(0, "+");
  return Format(format, number);
}

std::string FloatText::GetTextOfValue() const {
  if (formatter) return formatter(value());
  return Format(format, value());
}

std::string IntText::GetTextOfValue() const {
  if (formatter) return formatter(value());
  return Format(format, value());
}

// The maximum must not be negative, since std::clamp needs ordered bounds.
void ProgressText::SetProgress(float current) { SetValue(std::clamp(current, 0.f, maxValue)); }

void ProgressText::SetProgress(float current, float max) {
  // Set first, because the clamp uses it: going from a maximum of 10 to 20, a current of 15 stays
  // 15.
  maxValue = max;
  SetProgress(current);
}

std::string ProgressText::GetTextOfValue() const {
  if (formatter) return formatter(value());
  return Format(format, value(), maxValue);
}

void ObserverText::Awake() {
  if (Text* text = object().Get<Text>()) text_ = *text;
  Observer<std::string>::Awake();
}

void ObserverText::UpdateValue(const std::string& value) {
  if (value.empty() && !allowEmpty) return;
  if (Text* text = text_.TryGet()) text->SetText(value);
}

}  // namespace tarnbury
