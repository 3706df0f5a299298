/*
 * Chooses the generator anew on each call; the fallback is built on first use.
 */
#include "util/random_source.h"

#include "engine/scene/engine.h"

namespace tarnbury {

Random& GameRandom() {
  if (Engine* engine = Engine::CurrentOrNull()) return engine->random();
  static Random outside;
  return outside;
}

}  // namespace tarnbury
