// content/tutorial/special_car_guide_templates.cpp: the special cars' two tutorials: Penny points the camera
// at the first special car waiting on the verge, and explains the tapping game the first time it is open.
#include "content/tutorial/guide_hint_templates.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "tutorial/guide_hints.h"
#include "tutorial/special_car_guides.h"

namespace tarnbury {
namespace {

// Builds the tree both guides share: a root carrying the guide component G and one child carrying
// the step S. The root is returned, so the template hands out the whole guide.
template <class G, class S>
Object& OneDialogGuide(Builder& b, const char* guide, const char* step, const char* hint) {
  Object& root = b.Root(guide);
  root.Add<G>();
  Object& object = root.AddChild(step);
  S& first = object.Add<S>();
  // The step holds its hint as a name, not as an object. The names passed in by the two guides
  // equal those the hint templates are registered under at the end of the file, so a rename must
  // change both places.
  first.hintPrefabPath = hint;
  return root;
}

// Dialog makes the hint's object and returns its animation component. H is then added to that same
// object, so the dialog's animation and the step's own hint component sit side by side.
template <class H>
Object& HintWith(Builder& b, const char* name, const char* key) {
  HintDialogAnim& anim = guide_content::Dialog(b, name, key);
  anim.object().Add<H>();
  return anim.object();
}

Object& BuildParkedGuide(Builder& b) {
  return OneDialogGuide<SpecialCarClickGameMoveToSpecialcarGuide,
                        SpecialCarClickGameMoveToSpecialcarGuideStepStartDialog>(
      b, "SpecialCarClickGameMoveToSpecialcarGuide",
      "SpecialCarClickGameMoveToSpecialcarGuideStepStartDialog",
      "SpecialCarClickGameMoveToSpecialcarGuideStepStartDialogHint");
}
Object& BuildGameGuide(Builder& b) {
  return OneDialogGuide<SpecialCarClickGamePanelOpenedGuide,
                        SpecialCarClickGamePanelOpenedGuideStepStartDialog>(
      b, "SpecialCarClickGamePanelOpenedGuide", "SpecialCarClickGamePanelOpenedGuideStepStartDialog",
      "SpecialCarClickGamePanelOpenedGuideStepStartDialogHint");
}
Object& BuildParkedHint(Builder& b) {
  return HintWith<SpecialCarClickGameMoveToSpecialcarGuideStepStartDialogHint>(
      b, "SpecialCarClickGameMoveToSpecialcarGuideStepStartDialogHint", "GuideSpecialCarDialog");
}
Object& BuildGameHint(Builder& b) {
  return HintWith<SpecialCarClickGamePanelOpenedGuideStepStartDialogHint>(
      b, "SpecialCarClickGamePanelOpenedGuideStepStartDialogHint", "GuideSpecialCarGameDialog");
}

}  // namespace

TARNBURY_TEMPLATE("SpecialCarClickGameMoveToSpecialcarGuide", BuildParkedGuide);
TARNBURY_TEMPLATE("SpecialCarClickGamePanelOpenedGuide", BuildGameGuide);
TARNBURY_TEMPLATE("SpecialCarClickGameMoveToSpecialcarGuideStepStartDialogHint", BuildParkedHint);
TARNBURY_TEMPLATE("SpecialCarClickGamePanelOpenedGuideStepStartDialogHint", BuildGameHint);

}  // namespace tarnbury
