// The two tutorials of the special cars: one dialog when the first special car waits on the verge, and one
// when its bargaining game is first open.
#pragma once

#include "tutorial/guide.h"
#include "tutorial/guide_hints.h"

namespace tarnbury {

// Starts while no panel is open, once a special car has reached its waiting place.
class SpecialCarClickGameMoveToSpecialcarGuide : public Guide {
 public:
  bool Check() override;
};
class SpecialCarClickGameMoveToSpecialcarGuideStepStartDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};
// Looks at the waiting car while the dialog is shown.
class SpecialCarClickGameMoveToSpecialcarGuideStepStartDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;

 protected:
  void Start() override;
};

// The one tutorial that starts over a panel: the bargaining game's.
class SpecialCarClickGamePanelOpenedGuide : public Guide {
 public:
  bool Check() override;
};
class SpecialCarClickGamePanelOpenedGuideStepStartDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};
class SpecialCarClickGamePanelOpenedGuideStepStartDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;
};

}  // namespace tarnbury
