// A field the player types into: it takes the keyboard focus when tapped and receives typed text through
// the event system (the platform's input passes typed text and editing keys to UiEvents).
#pragma once

#include <string>

#include "engine/scene/event.h"
#include "engine/widgets/selectable.h"

namespace tarnbury {

class Text;

class InputField : public Selectable, public PointerClickHandler, public TextInputSink {
 public:
  enum class Content { Standard, Integer, Decimal, Alphanumeric };

  Ref<Text> textComponent;
  // Shown while the field is empty.
  Ref<Text> placeholder;
  Content contentType = Content::Standard;
  // In characters; 0 is no limit.
  int characterLimit = 0;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool focused() const { return focused_; }
  // In characters from the start.
  int caret() const { return caret_; }
  void Focus();
  void EndEdit();

  void OnPointerClick(PointerEvent& event) override;
  void OnTextInput(std::string_view utf8) override;
  void OnTextKey(TextKey key) override;
  void OnFocusLost() override;

 protected:
  void Start() override { Show(); }

 private:
  bool Accepts(char32_t character, int at) const;
  void Show();
  void Changed();

  std::u32string chars_;
  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace tarnbury
