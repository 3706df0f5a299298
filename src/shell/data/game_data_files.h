// The check of every file of game data (the fifteen tables, the car catalog and the rarity table) that
// start-up runs before anything is written, so that a damaged file stops the game with the save as it was.
#pragma once

namespace tarnbury {

// Throws FatalError, naming the file and the column, at the first missing or damaged file.
void CheckGameDataFiles();

}  // namespace tarnbury
