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

// The font of the current language: the component's own, else the resource manager's; none without either.
const FontFace* FontOfLanguage(const std::map<std::string, FontFace>& own) {
  if (const auto found = own.find(Localization::GetLanguage()); found != own.end()) return &found->second;
  ResourceManager* resources = ResourceManager::instance();
  return resources ? resources->localFont() : nullptr;
}

std::map<std::string, FontFace> FontsByCode(const std::vector<LocalFont>& fonts) {
  std::map<std::string, FontFace> byCode;
  for (const LocalFont& local : fonts) byCode[Upper(local.language)] = local.font;
  return byCode;
}

}  // namespace

void LocalizedText::Awake() {
  if (!fonts.empty()) localFonts = FontsByCode(fonts);
}

void LocalizedText::Start() {
  Text* text = object().Get<Text>();
  if (!text) return;
  if (!key.empty()) text->SetText(Localization::GetMultilineText(key));
  if (const FontFace* font = FontOfLanguage(localFonts)) text->SetFont(*font);
  // A fitter sizes the label to the new text at once, so that what is laid out beside it this frame
  // already sees its width.
  if (!object().Get<ContentSizeFitter>()) return;
  const Object* parent = object().parent();
  const RectTransform* frame = parent ? parent->Get<RectTransform>() : nullptr;
  if (frame) ApplySizeFitters(object(), frame->rect());
}

void LocalizedText::ChangeKey(std::string newKey) {
  key = std::move(newKey);
  Start();
}

void Localized3dText::Awake() {
  if (!fonts.empty()) localFonts = FontsByCode(fonts);
}

void Localized3dText::Start() {
  TextMesh* text = object().Get<TextMesh>();
  if (!text) return;
  text->SetText(Localization::GetMultilineText(key));
  if (const FontFace* font = FontOfLanguage(localFonts)) text->SetFont(*font);
  MeshRenderer* renderer = object().Get<MeshRenderer>();
  ResourceManager* resources = renderer ? ResourceManager::instance() : nullptr;
  if (!resources) return;
  if (auto material = resources->localText3dMat()) renderer->material = std::move(material);
}

void Localized3dText::ChangeKey(std::string newKey) {
  key = std::move(newKey);
  Start();
}

void LocalizedImage::Awake() {
  for (const LocalSprite& local : localSprites) sprites[Upper(local.language)] = local.sprite;
}

void LocalizedImage::Start() {
  const auto found = sprites.find(Localization::GetLanguage());
  if (found == sprites.end()) return;
  if (Image* image = object().Get<Image>()) {
    image->SetSprite(found->second);
  } else if (SpriteRenderer* renderer = object().Get<SpriteRenderer>()) {
    renderer->texture = found->second ? found->second->texture : nullptr;
  }
}

void ActiveByLanguage::Start() {
  const std::string current = Localization::GetLanguage();
  const bool shown =
      std::ranges::any_of(languages, [&](const std::string& code) { return Upper(code) == current; });
  object().SetActive(shown);
}

}  // namespace tarnbury
