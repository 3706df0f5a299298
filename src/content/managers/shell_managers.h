// The shell's managers as a designer sets them up.
#pragma once

namespace tarnbury {

class GameManager;
class Object;

// A GameManager on `root` with the settings of settings.json.
GameManager& AddGameManager(Object& root);

}  // namespace tarnbury
