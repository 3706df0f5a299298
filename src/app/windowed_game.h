// Plays a game session in a window of its own until the player closes it, on the machine's clock.
#pragma once

#include "app/game_session.h"
#include "engine/platform/window.h"

namespace tarnbury {

// Fills in the session's clock, seed and size from the window and the machine; returns the exit code: 0, or 1
// after printing why the window or the game could not start.
int RunWindowedGame(const WindowOptions& window, SessionOptions session);

}  // namespace tarnbury
