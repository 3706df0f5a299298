// Start-up's wiring of the interface to the shell: sounds, texts, the audio switches, analytics and the
// update prompt.
#pragma once

namespace tarnbury {

// Fills the hooks that the interface reads; before its templates are built, since they read texts as they
// are. `debug` is the game's debug switch.
void ConnectStartUpLinks(bool debug);

}  // namespace tarnbury
