/*
 * Edits a line of text as whole code points and publishes it as UTF-8. chars_ is what gets edited,
 * and caret_ indexes into it; text_ is its encoded copy, rebuilt by Changed before the shown text
 * and the listeners see it. Typed text and keys count only while focused_ is set, and an edit ends
 * through EndEdit or OnFocusLost, which both report the final text.
 */
#include "engine/widgets/input_field.h"

#include "engine/scene/engine.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_events.h"

namespace tarnbury {

namespace {

// Malformed bytes are dropped: typed text comes from outside.
std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
    // character.
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    if (length == 0 || i + length > utf8.size()) {
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: for length 3, 0x7F >> 3 leaves the low
    // four.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = valid && (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // A broken sequence skips just its first byte, so a good character right after it is still
    // read.
    i += valid ? length : 1;
    // Control characters are dropped, line breaks and tabs among them, as are surrogates and
    // values beyond Unicode.
    if (valid && code >= 0x20 && code != 0x7F && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF))
      out += code;
  }
  return out;
}

std::string Encode(std::u32string_view chars) {
  std::string out;
  for (char32_t c : chars) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

void InputField::SetText(std::string text) {
  std::u32string chars = Decode(text);
  if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit) chars.resize(characterLimit);
  // Setting the same text raises no event, so a listener may write the value back without looping.
  if (chars == chars_) return;
  chars_ = std::move(chars);
  // Insert and erase index with the caret, so it must stay within 0 and the length.
  caret_ = std::min(caret_, static_cast<int>(chars_.size()));
  Changed();
}

void InputField::Changed() {
  text_ = Encode(chars_);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Show() {
  if (Text* shown = textComponent.TryGet()) shown->SetText(text_);
  if (Text* hint = placeholder.TryGet()) hint->SetEnabled(chars_.empty());
}

bool InputField::Accepts(char32_t c, int at) const {
  const bool digit = c >= U'0' && c <= U'9';
  switch (contentType) {
    case Content::Standard:
      return true;
    case Content::Integer:
      // The sign fits only at the very front and once. The search sees characters accepted earlier
      // in the same input.
      return digit || (c == U'-' && at == 0 && chars_.find(U'-') == std::u32string::npos);
    case Content::Decimal:
      return digit || (c == U'-' && at == 0 && chars_.find(U'-') == std::u32string::npos) ||
             (c == U'.' && chars_.find(U'.') == std::u32string::npos);
    case Content::Alphanumeric:
      return digit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  }
  return false;
}

void InputField::Focus() {
  if (!IsInteractable()) return;
  focused_ = true;
  caret_ = static_cast<int>(chars_.size());
  engine().Service<UiEvents>().SetFocus(this);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the focus is released, so that an OnFocusLost call during SetFocus returns
  // early and onEndEdit fires once.
  focused_ = false;
  auto& events = engine().Service<UiEvents>();
  // When the focus has already moved to another field it is left there.
  if (events.focus() == this) events.SetFocus(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::OnFocusLost() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEvent&) {
  if (!focused_) Focus();
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_) return;
  bool changed = false;
  for (char32_t c : Decode(utf8)) {
    // Checked per character because every insertion grows the text; the rest of the input is
    // dropped.
    if (characterLimit > 0 && static_cast<int>(chars_.size()) >= characterLimit) break;
    if (!Accepts(c, caret_)) continue;
    chars_.insert(chars_.begin() + caret_, c);
    ++caret_;
    changed = true;
  }
  // One notification covers the whole input, and none is sent if every character was refused.
  if (changed) Changed();
}

void InputField::OnTextKey(TextKey key) {
  if (!focused_) return;
  const int length = static_cast<int>(chars_.size());
  switch (key) {
    case TextKey::Backspace:
      if (caret_ > 0) {
        chars_.erase(--caret_, 1);
        Changed();
      }
      break;
    case TextKey::Delete:
      if (caret_ < length) {
        chars_.erase(caret_, 1);
        Changed();
      }
      break;
    case TextKey::Left:
      caret_ = std::max(0, caret_ - 1);
      break;
    case TextKey::Right:
      caret_ = std::min(length, caret_ + 1);
      break;
    case TextKey::Home:
      caret_ = 0;
      break;
    case TextKey::End:
      caret_ = length;
      break;
    case TextKey::Enter:
      // Submit listeners run first, while the field still has its focus; onEndEdit follows.
      onSubmit.Invoke(text_);
      EndEdit();
      break;
    case TextKey::Escape:
      EndEdit();
      break;
  }
}

}  // namespace tarnbury
