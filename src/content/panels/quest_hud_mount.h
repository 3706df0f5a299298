// content/panels/quest_hud_mount.h: puts the active quest's strip on the main page, wherever a main page
// stands without one.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace tarnbury {

class QuestHudMount : public Component {
 public:
  static constexpr std::string_view kMainPagePath = "Canvas/UIAdapter/SafeArea/MainPage";
  static constexpr double kInterval = 0.5;

 protected:
  void Update() override;

 private:
  double waited_ = kInterval;
};

}  // namespace tarnbury
