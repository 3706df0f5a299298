// The smallest complete tutorial on the guide framework: five steps across two scenes (open a panel, press
// its button, go to the second scene and back, tint a sprite white), run once per player.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "tutorial/guide.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;

inline constexpr const char* kTestGuideSceneName = "TestGuide";
inline constexpr const char* kTestGuideSecondSceneName = "TestGuideScene";
inline constexpr const char* kTestGuidePanelName = "TestGuidePanel";

class TestGuide : public Guide {
 public:
  // Only in its own scene, and only until the player has finished it once.
  bool Check() override;
};

class TestGuidePanel : public Panel {
 public:
  Ref<Button> yesButton;

  // Pays 100 coins, reports the click "Yes" and closes.
  void OnYes();

 protected:
  void Awake() override;
};

// Marks the second scene of the example.
class TestGuideScene : public Component {};

class TestGuideStep1 : public GuideStep {
 public:
  bool IsCompleted() override;
};
class TestGuideStep2 : public GuideStep {
 public:
  // Exactly the starting coins plus the panel's 100: coins earned otherwise keep the step waiting.
  bool IsCompleted() override;
};
class TestGuideStep3 : public GuideStep {
 public:
  bool IsCompleted() override;
};
class TestGuideStep4 : public GuideStep {
 public:
  bool IsCompleted() override;
};
class TestGuideStep5 : public GuideStep {
 public:
  // The first sprite in the scene has been tinted white.
  bool IsCompleted() override;
};

// Turns its sprite opaque white when the primary pointer presses on it.
class TestTint : public Component {
 protected:
  void Update() override;
};

}  // namespace tarnbury
