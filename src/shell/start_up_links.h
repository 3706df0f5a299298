// Start-up's wiring of the services and the interface to the shell: the main-thread queue, the language,
// the sounds, the texts, the audio switches and analytics.
#pragma once

namespace tarnbury {

class MessageManager;

// Fills the links that the services and the interface read. `debug` is the game's debug switch.
void ConnectStartUpLinks(MessageManager& queue, bool debug);

}  // namespace tarnbury
