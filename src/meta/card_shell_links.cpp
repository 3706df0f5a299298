// The cards' side of the shell's links: the bonus that prices and costs read, and the card table handed over
// when the game state has loaded it.
#include "meta/card_manager.h"
#include "shell/data/game_tables.h"
#include "shell/data/shell_links.h"

namespace tarnbury {

void CardManager::ConnectShellLinks() {
  Links().cardBonus = [](int id) {
    const CardManager* cards = HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr : instance();
    return cards ? cards->GetCardPropertyForID(id) : 0;
  };
  Links().cardConfigLoaded = [](const CardConfig& table) {
    if (CardManager* cards = instance()) cards->InitCardConfig(table);
  };
}

}  // namespace tarnbury
