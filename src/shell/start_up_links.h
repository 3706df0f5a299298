// Start-up's wiring of the interface and the game data to the shell: sounds, texts, the audio switches,
// red points and analytics.
#pragma once

namespace tarnbury {

// Fills the links that the interface and the game data read; before the managers are made, since they use
// them as they wake. `debug` is the game's debug switch.
void ConnectStartUpLinks(bool debug);

}  // namespace tarnbury
