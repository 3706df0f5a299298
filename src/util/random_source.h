// Where every draw of the utility library comes from: the running engine's generator, so that a seed and
// the same inputs give the same game. Integer draws leave out their maximum; float draws reach both ends.
#pragma once

#include "engine/base/random.h"

namespace tarnbury {

// The running engine's generator; outside an engine (tools, tests of pure functions), one of this
// process's own.
Random& GameRandom();

}  // namespace tarnbury
