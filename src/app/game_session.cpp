#include "app/game_session.h"

#include "engine/base/log.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"

namespace tarnbury {

GameSession::GameSession(SessionOptions options)
    : options_(std::move(options)),
      store_(std::make_unique<PreferenceStore>(options_.dataDir)),
      engine_(std::make_unique<Engine>(options_.clock)) {
  if (store_->recoveryMessage()) LogWarning("{}", *store_->recoveryMessage());
  const std::string scene = options_.scene.empty() ? kFirstScene : options_.scene;
  if (!HasScene(scene)) throw FatalError(fmt::format("There is no scene named \"{}\"", scene));
  engine_->LoadScene(scene);
  // The scene is built at the end of a frame; an empty first frame puts it in place before anything runs.
  engine_->Step(0);
}

GameSession::~GameSession() {
  engine_.reset();
  store_->Commit(PreferenceStore::Sync::Yes);
}

void GameSession::Frame(double realDelta) {
  engine_->Step(realDelta);
  store_->Commit();
}

void GameSession::Deliver(LifeEvent event) {
  switch (event) {
    case LifeEvent::FocusLost:
      engine_->SendFocus(false);
      break;
    case LifeEvent::FocusGained:
      engine_->SendFocus(true);
      break;
    case LifeEvent::Pause:
      engine_->SendPause(true);
      store_->Commit(PreferenceStore::Sync::Yes);
      store_->Backup();
      break;
    case LifeEvent::Resume:
      engine_->SendPause(false);
      break;
    case LifeEvent::Quit:
      engine_->SendQuit();
      store_->Commit(PreferenceStore::Sync::Yes);
      break;
  }
}

}  // namespace tarnbury
