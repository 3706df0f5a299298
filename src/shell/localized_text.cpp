/*
 * Applies the current language to scene objects when their components start. Awake turns a
 * designer's list into a map keyed by upper-case code, and Start looks up the code from
 * Localization::GetLanguage in it, so waking has to come first. Nothing here listens for a change
 * of language; ChangeKey applies a label again by running its Start.
 */
#include "shell/localized_text.h"

#include <algorithm>
#include <cctype>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_mesh.h"
#include "shell/localization.h"

namespace tarnbury {
namespace {

std::string Upper(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

void LocalizedTextBase::Awake() {
  if (fonts.empty()) return;
  // When a language is listed twice, even in different case, the last font wins.
  for (const LocalFont& local : fonts) localFonts[Upper(local.language)] = local.font;
}

// A font of the component's own is returned as a pointer into localFonts, so it must not be kept
// beyond the component's life.
const FontFace* LocalizedTextBase::LanguageFont() const {
  const auto found = localFonts.find(Localization::GetLanguage());
  if (found != localFonts.end()) return &found->second;
  ResourceManager* resources = ResourceManager::instance();
  return resources ? resources->localFont() : nullptr;
}

void LocalizedTextBase::ChangeKey(std::string newKey) {
  key = std::move(newKey);
  // Start is virtual, so this redoes the derived label's whole setup, font included.
  Start();
}

void LocalizedText::Start() {
  Text* text = object().Get<Text>();
  if (!text) return;
  if (!key.empty()) text->SetText(Localization::GetMultilineText(key));
  if (const FontFace* font = LanguageFont()) text->SetFont(*font);
  // A fitter sizes the label to the new text at once, so that what is laid out beside it this frame
  // already sees its width.
  if (!object().Get<ContentSizeFitter>()) return;
  const Object* parent = object().parent();
  const RectTransform* frame = parent ? parent->Get<RectTransform>() : nullptr;
  if (frame) ApplySizeFitters(object(), frame->rect());
}

void Localized3dText::Start() {
  TextMesh* text = object().Get<TextMesh>();
  if (!text) return;
  text->SetText(Localization::GetMultilineText(key));
  if (const FontFace* font = LanguageFont()) text->SetFont(*font);
  MeshRenderer* renderer = object().Get<MeshRenderer>();
  ResourceManager* resources = renderer ? ResourceManager::instance() : nullptr;
  if (!resources) return;
  if (auto material = resources->localText3dMat()) renderer->material = std::move(material);
}

void LocalizedImage::Awake() {
  for (const LocalSprite& local : localSprites) sprites[Upper(local.language)] = local.sprite;
}

void LocalizedImage::Start() {
  const auto found = sprites.find(Localization::GetLanguage());
  // A language listed with a null picture still counts as found: a sprite renderer then loses its
  // texture instead of keeping it.
  if (found == sprites.end()) return;
  if (Image* image = object().Get<Image>()) {
    image->SetSprite(found->second);
  } else if (SpriteRenderer* renderer = object().Get<SpriteRenderer>()) {
    renderer->texture = found->second ? found->second->texture : nullptr;
  }
}

void ActiveByLanguage::Start() {
  const std::string current = Localization::GetLanguage();
  // GetLanguage returns upper-case codes, so "en" in the list matches EN, while a locale such as
  // "en_US" does not. An empty list hides the object.
  const bool shown =
      std::ranges::any_of(languages, [&](const std::string& code) { return Upper(code) == current; });
  object().SetActive(shown);
}

}  // namespace tarnbury
