// content/tutorial/card_guide_template.cpp: the card tutorial's steps and hints: Penny's two dialogs, the
// copy of the cards button that flies onto the real one, and the hands on the button, the free box, the
// reveal and the collection tab.
#include "content/kit/kit.h"
#include "content/tutorial/guide_hint_templates.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "tutorial/card_guide.h"
#include "tutorial/guide_hints.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// Paths walk the object tree by name, one slash for each level. This prefix already ends in a
// slash, so whatever is joined to it must start with a child's name.
constexpr std::string_view kSafeArea = "Canvas/UIAdapter/SafeArea/";
// Taken from the first dialog's step so that the path is spelled in one place. Below it is both
// the target of the open-panel step and the target path of the flying copy's hint.
const std::string kCardsButton = CardGuideStepFirstDialog::kCardsButton;
const std::string kFreeBox =
    std::string(kSafeArea) + "CardsPanel/Layout/Center/BoxesArea/Box0/Card/ButtonSlot/Button";
// The reveal takes its taps anywhere: the whole panel is the step's target.
const std::string kReveal = std::string(kSafeArea) + "CardFlipPanel";
const std::string kCollectionTab = std::string(kSafeArea) + "CardsPanel/Layout/Tabs/CollectionTab";

// Hangs a child object with the step component S under the guide and returns the step, so that a
// caller can still change a field. An empty target list or hint leaves the step without one.
template <class S>
S& Step(Object& guide, std::string name, std::vector<std::string> targets, std::string hint) {
  Object& object = guide.AddChild(std::move(name));
  S& step = object.Add<S>();
  step.targetPaths = std::move(targets);
  step.hintPrefabPath = std::move(hint);
  // True for each step as it is made, since all but the last are followed by another; the last one
  // clears it on the returned reference.
  step.hasNextGuide = true;
  return step;
}

// Adds the steps in the order the player meets them. A hint is named by the string its template is
// registered under further down; the two strings must stay equal, and the compiler won't notice
// when they differ.
Object& BuildCardGuide(Builder& b) {
  Object& root = b.Root("CardGuide");
  root.Add<CardGuide>();
  Step<CardGuideStepWaitToStart>(root, "CardGuideStepWaitToStart", {}, {});
  Step<CardGuideStepFirstDialog>(root, "CardGuideStepFirstDialog", {}, "CardGuideStepFirstDialogHint");
  Step<CardGuideButtonScaleDown>(root, "CardGuideButtonScaleDown", {}, "CardGuideButtonScaleDownHint");
  Step<CardGuideStepOpenPanel>(root, "CardGuideStepOpenPanel", {kCardsButton}, "CardGuideStepOpenPanelHint");
  Step<CardGuideStepGetFreeCard>(root, "CardGuideStepGetFreeCard", {kFreeBox},
                                 "CardGuideStepGetFreeCardHint");
  // This step lights a target but names no hint, so no hand or caption goes with it.
  Step<CardGuideStepWaitToGet>(root, "CardGuideStepWaitToGet", {kReveal}, {});
  Step<CardGuideStepOpenCollection>(root, "CardGuideStepOpenCollection", {kCollectionTab},
                                    "CardGuideStepOpenCollectionHint");
  Step<CardGuideStepFinishDialog>(root, "CardGuideStepFinishDialog", {}, "CardGuideStepFinishDialogHint")
      .hasNextGuide = false;
  return root;
}

Object& BuildButtonScaleDownHint(Builder& b) {
  Object& root = b.Root("CardGuideButtonScaleDownHint");
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>().Stretch();
  // StartPos and Put are bare markers without an image. Both begin at the centre, and the hint
  // component receives them by reference at the end.
  Object& start = AddUiChild(root, "StartPos");
  RectOf(start).Place({0.5f, 0.5f}, {0, 0}, Vec2{10});
  Object& put = AddUiChild(root, "Put");
  RectOf(put).Place({0.5f, 0.5f}, {0, 0}, Vec2{10});
  // The copy: the cards button at twice its size, shrinking onto the real one.
  Object& fake = AddUiChild(root, "FakeButton");
  RectOf(fake).Place({0.5f, 0.5f}, {0, 0}, Vec2{300});
  Image& disc = fake.Add<Image>();
  disc.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  disc.SetColor(kit::kCream);
  // The copy is only for show and must not catch taps. The flag belongs to one image, so the
  // picture inside has to switch off its own as well.
  disc.raycastTarget = false;
  Object& icon = kit::Box(fake, "Icon", 40);
  kit::Picture(icon, "Picture", "cards").raycastTarget = false;
  auto& hint = root.Add<CardGuideButtonScaleDownHint>();
  hint.targetPath = kCardsButton;
  hint.put = put;
  hint.startPos = start;
  hint.fakeButton = disc;
  hint.targetColor = kit::kCream;
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("CardGuide", BuildCardGuide);
TARNBURY_TEMPLATE("CardGuideButtonScaleDownHint", BuildButtonScaleDownHint);
// The dialog builder returns its animation component; the step's own hint joins it on the same
// root object, where the button that takes the taps also sits.
TARNBURY_TEMPLATE("CardGuideStepFirstDialogHint", [](Builder& b) -> Object& {
  HintDialogAnim& anim = guide_content::Dialog(b, "CardGuideStepFirstDialogHint", "GuideCardFirstDialog");
  anim.object().Add<CardGuideStepFirstDialogHint>();
  return anim.object();
});
// No target path is passed, so the hand goes to the step's first highlight, here the cards button.
TARNBURY_TEMPLATE("CardGuideStepOpenPanelHint", [](Builder& b) -> Object& {
  return guide_content::Pointer(b, "CardGuideStepOpenPanelHint", "GuideCardOpenPanel").object();
});
TARNBURY_TEMPLATE("CardGuideStepGetFreeCardHint", [](Builder& b) -> Object& {
  return guide_content::Pointer(b, "CardGuideStepGetFreeCardHint", "GuideCardGetFree").object();
});
TARNBURY_TEMPLATE("CardGuideStepOpenCollectionHint", [](Builder& b) -> Object& {
  return guide_content::Pointer(b, "CardGuideStepOpenCollectionHint", "GuideCardOpenCollection").object();
});
TARNBURY_TEMPLATE("CardGuideStepFinishDialogHint", [](Builder& b) -> Object& {
  HintDialogAnim& anim = guide_content::Dialog(b, "CardGuideStepFinishDialogHint", "GuideCardFinishDialog");
  anim.object().Add<CardGuideStepFinishDialogHint>();
  return anim.object();
});

}  // namespace tarnbury
