// A button that opens a panel by name, and says so in a toast when the game has no such panel yet.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tarnbury {

class OpenPanelButton : public Component {
 public:
  std::string panelName;
  // The text key of the toast shown when the panel cannot be opened.
  std::string missingKey = "ToastComingSoon";

 protected:
  void Start() override;
};

}  // namespace tarnbury
