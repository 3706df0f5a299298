#include "app/game_session.h"

#include "core/core_reset.h"
#include "core/store/zor_prefs.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/platform/input.h"
#include "engine/platform/preference_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"

namespace tarnbury {

GameSession::GameSession(SessionOptions options)
    : options_(std::move(options)), engine_(std::make_unique<Engine>(options_.clock)) {
  const std::string scene = options_.scene.empty() ? kFirstScene : options_.scene;
  if (!HasScene(scene)) throw FatalError(fmt::format("There is no scene named \"{}\"", scene));
  // A game starts afresh, even after another in the same process.
  ResetCoreState();
  if (options_.seed) engine_->random().Seed(*options_.seed);
  PreferenceStore& store = engine_->Service<PreferenceService>().Open(options_.dataDir);
  if (store.recoveryMessage()) LogWarning("{}", *store.recoveryMessage());
  ZorPrefs::UseStore(&store);
  engine_->Service<Input>();
  if (options_.sound) engine_->Service<Audio>().OpenDevice();
  engine_->LoadScene(scene);
  // Scenes are put in place at the end of a frame; an empty first frame does that before anything runs.
  engine_->Step(0);
}

GameSession::~GameSession() {
  // Components see their objects go while the save is still open; then the save closes, synced.
  engine_.reset();
  ZorPrefs::UseStore(nullptr);
  ResetCoreState();
}

PreferenceStore& GameSession::store() const { return engine_->Service<PreferenceService>().store(); }

void GameSession::Frame(double realDelta) { engine_->Step(realDelta); }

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
      break;
    case LifeEvent::Resume:
      engine_->SendPause(false);
      break;
    case LifeEvent::Quit:
      engine_->SendQuit();
      break;
  }
}

}  // namespace tarnbury
