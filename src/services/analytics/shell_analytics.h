// Lets the game data report through the analytics facade: its skill upgrades, downloads and scores.
#pragma once

namespace tarnbury {

// Fills the shell's analytics links; start-up calls it before the managers are made.
void ConnectAnalyticsToShell();

}  // namespace tarnbury
