// The templates of the shell's managers, each named after its type. GameManager's settings, among them the
// list of managers it makes, are in settings.json.
#include <nlohmann/json.hpp>

#include "content/managers/shell_managers.h"
#include "engine/base/assets.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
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

TARNBURY_TEMPLATE("GameManager", BuildGameManager);
TARNBURY_TEMPLATE("AudioManager", BuildAudioManager);
TARNBURY_TEMPLATE("MessageManager",
                  [](Builder& b) -> Object& { return Plain<MessageManager>(b, "MessageManager"); });
TARNBURY_TEMPLATE("SceneManager",
                  [](Builder& b) -> Object& { return Plain<SceneManager>(b, "SceneManager"); });
TARNBURY_TEMPLATE("NotifyEventManager",
                  [](Builder& b) -> Object& { return Plain<NotifyEventManager>(b, "NotifyEventManager"); });

}  // namespace
}  // namespace tarnbury
