// The templates of the shell's managers, each named after its type. GameManager's settings, among them the
// list of managers it makes, are in settings.json.
#include <nlohmann/json.hpp>

#include "content/managers/shell_managers.h"
#include "core/resource_manager.h"
#include "engine/base/assets.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/text_mesh.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/localization.h"
#include "shell/message_manager.h"
#include "shell/notify_event_manager.h"
#include "shell/scene_manager.h"

namespace tarnbury {
namespace {

template <class T>
Object& Plain(Builder& builder, std::string name) {
  Object& root = builder.Root(std::move(name));
  root.Add<T>();
  return root;
}

}  // namespace

GameManager& AddGameManager(Object& root) {
  auto& manager = root.Add<GameManager>();
  manager.debug = Setting<bool>("gameManager/debug");
  manager.frameRate = Setting<int>("gameManager/frameRate");
  manager.testLanguage = Setting<std::string>("gameManager/testLanguage");
  const nlohmann::json& managers = Settings().at("gameManager").at("managers");
  if (!managers.is_array()) throw FatalError("settings.json: gameManager/managers is not a list of names");
  for (const auto& name : managers) {
    if (!name.is_string())
      throw FatalError("settings.json: gameManager/managers holds a name that is not text");
    manager.managers.push_back(name.get<std::string>());
  }
  return manager;
}

namespace {

Object& BuildGameManager(Builder& builder) {
  Object& root = builder.Root("GameManager");
  AddGameManager(root);
  return root;
}

Object& BuildAudioManager(Builder& builder) {
  Object& root = builder.Root("AudioManager");
  auto& audio = root.Add<AudioManager>();
  // Effects are quick to make; the first of each is made as it is first played.
  audio.lazyLoad = true;
  audio.music = "Music/Lot";
  return root;
}

// Quicksand has Latin letters only. A language of another script is set in a face made for it, so that
// its digits and punctuation match its letters and its lines are as tall as its marks need.
struct LanguageFace {
  std::string_view language;
  std::string_view family;
  // Chinese, Japanese and Korean characters pack many strokes into a small sign: drawn a little thinner,
  // they stay apart.
  bool dense = false;
};
constexpr LanguageFace kLanguageFaces[] = {
    {Localization::LANGUAGE_RUSSIA, "Noto Sans"},
    {Localization::LANGUAGE_ARABIC, "Noto Sans Arabic"},
    {Localization::LANGUAGE_HINDI, "Noto Sans Devanagari"},
    {Localization::LANGUAGE_THAI, "Noto Sans Thai"},
    {Localization::LANGUAGE_CHINESE, "Noto Sans CJK SC", true},
    {Localization::LANGUAGE_CHINESE_TRADITIONAL, "Noto Sans CJK TC", true},
    {Localization::LANGUAGE_JAPANESE, "Noto Sans CJK JP", true},
    {Localization::LANGUAGE_KOREA, "Noto Sans CJK KR", true},
};
constexpr float kDenseWeight = -0.25f;

Object& BuildResourceManager(Builder& builder) {
  Object& root = builder.Root("ResourceManager");
  auto& resources = root.Add<ResourceManager>();
  resources.currentLanguage = [] { return Localization::GetLanguage(); };
  const auto dense = [] {
    auto material = TextMesh::NewMaterial("WorldTextDense");
    material->properties.SetFloat(TextMesh::kWeight, kDenseWeight);
    return std::shared_ptr<const Material>(std::move(material));
  }();
  for (const LanguageFace& face : kLanguageFaces) {
    resources.fonts.push_back({.language = std::string(face.language),
                               .font = {std::string(face.family)},
                               .text3dMat = face.dense ? dense : nullptr});
  }
  return root;
}

TARNBURY_TEMPLATE("GameManager", BuildGameManager);
TARNBURY_TEMPLATE("ResourceManager", BuildResourceManager);
TARNBURY_TEMPLATE("AudioManager", BuildAudioManager);
TARNBURY_TEMPLATE("MessageManager",
                  [](Builder& b) -> Object& { return Plain<MessageManager>(b, "MessageManager"); });
TARNBURY_TEMPLATE("SceneManager",
                  [](Builder& b) -> Object& { return Plain<SceneManager>(b, "SceneManager"); });
TARNBURY_TEMPLATE("NotifyEventManager",
                  [](Builder& b) -> Object& { return Plain<NotifyEventManager>(b, "NotifyEventManager"); });

}  // namespace
}  // namespace tarnbury
