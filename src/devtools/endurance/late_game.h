// A save as a player has it far into the game, made by play through the driver: six areas open, a
// renovation behind the first, the side businesses and the wharf built, cards from boxes, an investment
// filled. The tests keep one such save, to hold later versions to what an old one holds.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarnbury {

class Driver;

// Makes the save in `folder` (which should be empty); returns what went wrong, nothing when it was made.
std::vector<std::string> MakeLateGameSave(const std::filesystem::path& folder);

// Cards the player holds, copies counted.
int CardsHeld();

}  // namespace tarnbury
