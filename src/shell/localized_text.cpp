#include "shell/localized_text.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "shell/localization.h"

namespace tarnbury {
namespace {

std::string Upper(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

void LocalizedText::Start() {
  if (key.empty()) return;
  if (Text* text = object().Get<Text>()) text->SetText(Localization::GetMultilineText(key));
}

void LocalizedText::ChangeKey(std::string newKey) {
  key = std::move(newKey);
  Start();
}

void LocalizedImage::Awake() {
  for (const LocalSprite& local : localSprites) sprites[Upper(local.language)] = local.sprite;
}

void LocalizedImage::Start() {
  const auto found = sprites.find(Localization::GetLanguage());
  if (found == sprites.end()) return;
  if (Image* image = object().Get<Image>()) image->SetSprite(found->second);
}

void ActiveByLanguage::Start() {
  const std::string current = Localization::GetLanguage();
  const bool shown =
      std::ranges::any_of(languages, [&](const std::string& code) { return Upper(code) == current; });
  object().SetActive(shown);
}

}  // namespace tarnbury
