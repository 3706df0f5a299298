// content/tutorial/guide_templates.cpp: the tutorials as the player meets them, step by step: what each step
// lights up, which hint it shows, and the guide manager that starts them in this order.
#include <string>
#include <vector>

#include "content/lot/lot_plan.h"
#include "content/tutorial/guide_hint_templates.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "tutorial/first_guides.h"
#include "tutorial/guide.h"
#include "tutorial/guide_hints.h"
#include "tutorial/later_guides.h"

namespace tarnbury {
namespace {

using guide_content::Caption;
using guide_content::CaptionAt;
using guide_content::Dialog;
using guide_content::Pointer;

// What the steps point at.
constexpr std::string_view kSafeArea = "Canvas/UIAdapter/SafeArea/";
// Both buttons belong to the buying offer. The body's children Haggle and Buy each hold a child
// called Button, and it is that inner object the step targets.
const std::string kHaggleButton = std::string(kSafeArea) + "BuyCarPanel/Window/Body/Haggle/Button";
const std::string kBuyButton = std::string(kSafeArea) + "BuyCarPanel/Window/Body/Buy/Button";
// Paths under Lot lead to things standing in the scene rather than on the canvas, so they do
// without the safe-area prefix. The target is the object's Tap child, not the booth itself.
const std::string kBuyerBooth = "Lot/Props/BuyerBooth/Tap";
const std::string kAdvertTablet = "Lot/Props/AdvertTablet/Tap";
// The path depends on the layout of the zone panel: it names the label slot UpgradeItemLabel2
// under Center1. If those objects are renamed or rearranged, this string has to follow.
const std::string kZoneHire =
    std::string(kSafeArea) + "ZonePanel/Sheet/Card/Body/Center1/UpgradeItemLabel2/Buy/Button";
const std::string kZoneClose = std::string(kSafeArea) + "ZonePanel/Sheet/Card/Band/Close/Face";
const std::string kHireAgent =
    std::string(kSafeArea) + "AcquisitionPanel/Window/Body/Rows/Buyer/HireSlot/HireButton";
const std::string kAcquisitionClose = std::string(kSafeArea) + "AcquisitionPanel/Window/Close";
// The advertising rows differ only in the row's name, CarCome here and CustomerCome below; the
// slot and button under them are named alike.
const std::string kCarComeButton =
    std::string(kSafeArea) + "AdvertisingPanel/Window/Body/Rows/CarCome/UpgradeSlot/UpgradeButton";
const std::string kCustomerComeButton =
    std::string(kSafeArea) + "AdvertisingPanel/Window/Body/Rows/CustomerCome/UpgradeSlot/UpgradeButton";
const std::string kAdvertisingClose = std::string(kSafeArea) + "AdvertisingPanel/Window/Close";

// The seconds the selling tutorial waits before it pays for and points at the first salesman.
constexpr float kStepDelay = 0.5f;

// What sets one step apart from another, written as a braced list in this order: targets, hint,
// next flag. A list that stops early keeps the defaults, so {{}, "SomeHint"} means no targets,
// that hint, and hasNextGuide false. The last step of each guide relies on this.
struct StepPlan {
  std::vector<std::string> targets;
  std::string hint;
  bool hasNextGuide = false;
};

// Makes a child object with the step component S and moves the plan's fields into it. The plan is
// taken by value, so the strings built for the call are handed on without another copy. The name
// is the child object's name, which other settings may refer to as a string.
template <class S>
S& Step(Object& guide, std::string name, StepPlan plan) {
  Object& object = guide.AddChild(std::move(name));
  S& step = object.Add<S>();
  step.targetPaths = std::move(plan.targets);
  step.hintPrefabPath = std::move(plan.hint);
  // Comes straight from the plan, so a step put in after the present last one also means adding
  // true to the plan before it.
  step.hasNextGuide = plan.hasNextGuide;
  return step;
}

// Makes the template's root and puts the guide component G on it. It returns the component rather
// than the object, so a builder can set the guide's own fields and reach the root through
// object().
template <class G>
G& GuideRoot(Builder& b, std::string name) {
  return b.Root(std::move(name)).Add<G>();
}

// ---- buying

Object& BuildBuyCarGuide(Builder& b) {
  // The steps run from the arrival, through haggling, to the purchase. The first two and the two
  // later dialogs have no target; the ones that wait for a tap on something carry a path.
  auto& guide = GuideRoot<BuyCarGuide>(b, "BuyCarGuide");
  Object& root = guide.object();
  Step<BuyCarGuideStepBorn>(root, "BuyCarGuideStepBorn", {{}, "BuyCarGuideStepBornHint", true});
  Step<BuyCarGuideStepBornDialog>(root, "BuyCarGuideStepBornDialog",
                                  {{}, "BuyCarGuideStepBornDialogHint", true});
  // Neither target nor hint, but the flag is still true: the step shows nothing of its own and the
  // guide goes on to the waiting car.
  Step<BuyCarGuideStepBornDialog2>(root, "BuyCarGuideStepBornDialog2", {{}, {}, true});
  // The path of the car is a constant of the step's own class, so the step and this plan can't
  // drift apart. It is turned into a string here because the target list holds strings.
  Step<BuyCarGuideStepClickCar>(
      root, "BuyCarGuideStepClickCar",
      {{std::string(BuyCarGuideStepClickCar::kWaitingCar)}, "BuyCarGuideStepClickCarHint", true});
  Step<BuyCarGuideStepDiscount>(root, "BuyCarGuideStepDiscount",
                                {{kHaggleButton}, "BuyCarGuideStepDiscountHint", true});
  Step<BuyCarGuideStepDiscountFinishDialog>(root, "BuyCarGuideStepDiscountFinishDialog",
                                            {{}, "BuyCarGuideStepDiscountFinishDialogHint", true});
  Step<BuyCarGuideStepBuy>(root, "BuyCarGuideStepBuy", {{kBuyButton}, "BuyCarGuideStepBuyHint", true});
  // The flag is left out and stays false, which ends the buying guide here.
  Step<BuyCarGuideStepBoughtDialog>(root, "BuyCarGuideStepBoughtDialog",
                                    {{}, "BuyCarGuideStepBoughtDialogHint"});
  return root;
}

// ---- selling

Object& BuildSaleCarGuide(Builder& b) {
  // Besides its steps this guide carries three delay settings, filled in at the end. They refer to
  // a step by name, so they belong with the step list when it changes.
  auto& guide = GuideRoot<SaleCarGuide>(b, "SaleCarGuide");
  Object& root = guide.object();
  // The hint's name doesn't follow the step's name here: it says SaleCarStartDialog where the step
  // says ParkingBoughtCar. The hint is found by this string, not derived from the step.
  Step<SaleCarGuideStepParkingBoughtCar>(root, "SaleCarGuideStepParkingBoughtCar",
                                         {{}, "SaleCarGuideStepSaleCarStartDialogHint", true});
  Step<SaleCarGuideStepClickZone>(
      root, "SaleCarGuideStepClickZone",
      {{std::string(SaleCarGuideStepClickZone::kBoughtCar)}, "SaleCarGuideStepClickZoneHint", true});
  // This hint ends in UiHint, unlike its neighbours. The same spelling is used where the template
  // is registered.
  Step<SaleCarGuideStepClickHireButton>(root, "SaleCarGuideStepClickHireButton",
                                        {{kZoneHire}, "SaleCarGuideStepClickHireButtonUiHint", true});
  Step<SaleCarGuideStepClickCloseZoneButton>(
      root, "SaleCarGuideStepClickCloseZoneButton",
      {{kZoneClose}, "SaleCarGuideStepClickCloseZoneButtonHint", true});
  Step<SaleCarGuideStepGenerateGuestDialog>(root, "SaleCarGuideStepGenerateGuestDialog",
                                            {{}, "SaleCarGuideStepGenerateGuestDialogHint", true});
  // The player has nothing to tap while the sale goes on, so there is no target, and the hint is a
  // caption without a hand.
  Step<SaleCarGuideStepSellingCar>(root, "SaleCarGuideStepSellingCar",
                                   {{}, "SaleCarGuideStepSellingCarHint", true});
  Step<SaleCarGuideStepSaledCarDialog>(root, "SaleCarGuideStepSaledCarDialog",
                                       {{}, "SaleCarGuideStepSaledCarDialogHint"});
  // The salesman the player hires here is paid for by the tutorial.
  guide.delayGuideStepNames = {"SaleCarGuideStepClickHireButton"};
  // This list goes with the step list above it: one step name and one cost name. The step name
  // must match the child object's name given to Step, or the setting points at no step.
  guide.delayGuideCostNames = {"StaffCountArea1"};
  guide.delayGuideTime = kStepDelay;
  return root;
}

// ---- hiring

Object& BuildHireAgentGuide(Builder& b) {
  // Leads from the buyer's booth in the scene to the acquisition panel, hires there, closes the
  // panel and ends with a dialog.
  auto& guide = GuideRoot<HireAgentGuide>(b, "HireAgentGuide");
  // No car and no customer comes between selling and hiring, so the hiring tutorial follows the selling one
  // at once.
  guide.unlockAreaLevel = 0;
  Object& root = guide.object();
  Step<HireAgentGuideStepStartDialog>(root, "HireAgentGuideStepStartDialog",
                                      {{}, "HireAgentGuideStepStartDialogHint", true});
  // The target is the booth on the lot. Only the following steps point into the panel on the
  // canvas.
  Step<HireAgentGuideStepClickMainBuilding>(root, "HireAgentGuideStepClickMainBuilding",
                                            {{kBuyerBooth}, "HireAgentGuideStepClickMainBuildingHint", true});
  Step<HireAgentGuideStepClickHireButton>(root, "HireAgentGuideStepClickHireButton",
                                          {{kHireAgent}, "HireAgentGuideStepClickHireButtonHint", true});
  Step<HireAgentGuideStepClosePanel>(root, "HireAgentGuideStepClosePanel",
                                     {{kAcquisitionClose}, "HireAgentGuideStepClosePanelHint", true});
  Step<HireAgentGuideStepHiredDialog>(root, "HireAgentGuideStepHiredDialog",
                                      {{}, "HireAgentGuideStepHiredDialogHint"});
  return root;
}

// ---- the advertising tablet, the side businesses and the last word

Object& BuildAdTabletGuide(Builder& b) {
  // Goes from the tablet on the lot into the advertising panel, through one upgrade in each of its
  // two rows, then out through the close button to a last dialog.
  auto& guide = GuideRoot<AdTabletGuide>(b, "AdTabletGuide");
  Object& root = guide.object();
  Step<AdTabletGuideStepStartDialog>(root, "AdTabletGuideStepStartDialog",
                                     {{}, "AdTabletGuideStepStartDialogHint", true});
  Step<AdTabletGuideStepShowTabletAndClick>(
      root, "AdTabletGuideStepShowTabletAndClick",
      {{kAdvertTablet}, "AdTabletGuideStepShowTabletAndClickHint", true});
  // This step and the next point at the same panel, first at the row for cars and then at the one
  // for customers. The panel's close button is lit only after both.
  Step<AdTabletGuideStepUpgradeCarInterval>(
      root, "AdTabletGuideStepUpgradeCarInterval",
      {{kCarComeButton}, "AdTabletGuideStepUpgradeCarIntervalHint", true});
  Step<AdTabletGuideStepUpgradeCustomerInterval>(
      root, "AdTabletGuideStepUpgradeCustomerInterval",
      {{kCustomerComeButton}, "AdTabletGuideStepUpgradeCustomerIntervalHint", true});
  Step<AdTabletGuideStepClosePanel>(root, "AdTabletGuideStepClosePanel",
                                    {{kAdvertisingClose}, "AdTabletGuideStepClosePanelHint", true});
  Step<AdTabletGuideStepFinishDialog>(root, "AdTabletGuideStepFinishDialog",
                                      {{}, "AdTabletGuideStepFinishDialogHint"});
  return root;
}

Object& BuildCollectCoinGuide(Builder& b) {
  auto& guide = GuideRoot<CollectCoinGuide>(b, "CollectCoinGuide");
  Object& root = guide.object();
  Step<CollectCoinGuideStepDialog>(root, "CollectCoinGuideStepDialog",
                                   {{}, "CollectCoinGuideStepDialogHint"});
  // An empty plan: no target, no hint, and the flag at its default of false.
  Step<CollectCoinGuideStepClick>(root, "CollectCoinGuideStepClick", {});
  return root;
}

// A guide of a single dialog, so its one step is also the last and leaves the flag false.
Object& BuildFinalGuide(Builder& b) {
  auto& guide = GuideRoot<FinalGuide>(b, "FinalGuide");
  Step<FinalGuideStepFinishDialog>(guide.object(), "FinalGuideStepFinishDialog",
                                   {{}, "FinalGuideStepFinishDialogHint"});
  return guide.object();
}

// ---- the manager

Object& BuildGuideManager(Builder& b) {
  Object& root = b.Root("GuideManager");
  GuideManager& manager = root.Add<GuideManager>();
  // Each entry is the name of a guide template, spelled just as it is registered. The order of the
  // list is the order of the tutorials, so moving an entry changes when the player meets it.
  manager.guidePaths = {"BuyCarGuide",
                        "SaleCarGuide",
                        "HireAgentGuide",
                        "AdTabletGuide",
                        "CollectCoinGuide",
                        "FinalGuide",
                        "CardGuide",
                        "SpecialCarClickGameMoveToSpecialcarGuide",
                        "SpecialCarClickGamePanelOpenedGuide"};
  // Where the camera looks during the tutorials.
  Object& anchors = root.AddChild("Anchors");
  // Adds a named empty child at the given spot. The names are plain strings, so a renamed anchor
  // must be renamed wherever it is looked up.
  const auto anchor = [&anchors](const char* name, Vec3 position) {
    anchors.AddChild(name).transform().SetPosition(position);
  };
  // Three anchors share the buying point. They keep separate names so that each can be moved
  // without touching the others.
  anchor("bornPos", lot::kBuyPoint);
  anchor("entrancePos", lot::kBuyPoint);
  // The first customer steps out beside the truck yard's first space, in view of the sale.
  anchor("firstGuestBornPos", lot::PatrolPoints(0).front());
  // Takes the first patrol point of area 0, so that list must not be empty: front() on an empty
  // one is undefined.
  anchor("carParkingPos", lot::kBuyPoint);
  // Between the buyer's booth and the truck yard's first space, where the first car stands and is sold, so
  // that the view holds both.
  anchor("mainBuildingPos", (lot::kBuyerBooth + lot::SlotPosition(0, 0)) / 2.f);
  // The same spots the lot plan uses, so the anchors follow when the tablet or the gold car is
  // moved there.
  anchor("adTabletPos", lot::kAdvertTablet);
  anchor("specialCarPos", lot::kGoldCarSpot);
  return root;
}

// ---- hints

template <class H>
Object& DialogHintTemplate(Builder& b, const char* name, const char* key) {
  // The name becomes the root object's name and the key is kept by the animation as the text to
  // type. H is then added to that root, so the step's behaviour and the dialog share one object.
  HintDialogAnim& anim = Dialog(b, name, key);
  anim.object().Add<H>();
  return anim.object();
}

// Builds a pointing hand with a caption and adds H to its root. Pass void for H when the step
// needs nothing beyond the hand and the caption.
template <class H>
Object& PointerHint(Builder& b, const char* name, const char* key, CaptionAt at = CaptionAt::Top) {
  // The empty braces fill the target path, which stands before the caption's place in the
  // parameter list. Left empty, it sends the hand to the step's first highlight, so the target is
  // written only in the step's plan.
  GuideUiTargetHint& pointer = Pointer(b, name, key, {}, at);
  // The test has to be made while compiling: with H as void, an ordinary if would still have to
  // compile Add<void>(). Here that branch is dropped.
  if constexpr (!std::is_same_v<H, void>) pointer.object().Add<H>();
  return pointer.object();
}

}  // namespace

// The names registered here are the strings the manager's list uses for its first six guides.
// Change one and the other must change with it.
TARNBURY_TEMPLATE("GuideManager", BuildGuideManager);
TARNBURY_TEMPLATE("BuyCarGuide", BuildBuyCarGuide);
TARNBURY_TEMPLATE("SaleCarGuide", BuildSaleCarGuide);
TARNBURY_TEMPLATE("HireAgentGuide", BuildHireAgentGuide);
TARNBURY_TEMPLATE("AdTabletGuide", BuildAdTabletGuide);
TARNBURY_TEMPLATE("CollectCoinGuide", BuildCollectCoinGuide);
TARNBURY_TEMPLATE("FinalGuide", BuildFinalGuide);

// Only a component on a bare root: this hint has no canvas rectangle, dialog or hand of its own.
TARNBURY_TEMPLATE("BuyCarGuideStepBornHint", [](Builder& b) -> Object& {
  Object& root = b.Root("BuyCarGuideStepBornHint");
  root.Add<BuyCarGuideStepBornHint>();
  return root;
});
TARNBURY_TEMPLATE("BuyCarGuideStepBornDialogHint", [](Builder& b) -> Object& {
  return DialogHintTemplate<BuyCarGuideStepBornDialogHint>(b, "BuyCarGuideStepBornDialogHint",
                                                           "GuideBornDialog");
});
// A pointer hint with a component of its own, added beside the pointer on the same root.
TARNBURY_TEMPLATE("BuyCarGuideStepClickCarHint", [](Builder& b) -> Object& {
  return PointerHint<BuyCarGuideStepClickCarHint>(b, "BuyCarGuideStepClickCarHint", "GuideClickCar");
});
TARNBURY_TEMPLATE("BuyCarGuideStepDiscountHint", [](Builder& b) -> Object& {
  // The offer fills the screen's middle and the buttons it points at lie at its foot: the caption stands over
  // the counters, clear of the panel's title whatever the screen's shape.
  return PointerHint<void>(b, "BuyCarGuideStepDiscountHint", "GuideDiscount", CaptionAt::TopEdge);
});
TARNBURY_TEMPLATE("BuyCarGuideStepDiscountFinishDialogHint", [](Builder& b) -> Object& {
  return DialogHintTemplate<BuyCarGuideStepDiscountFinishDialogHint>(
      b, "BuyCarGuideStepDiscountFinishDialogHint", "GuideDiscountFinishDialog");
});
// Points into the same offer panel as the haggling hint, so its caption goes to the top edge for
// the same reason.
TARNBURY_TEMPLATE("BuyCarGuideStepBuyHint", [](Builder& b) -> Object& {
  return PointerHint<void>(b, "BuyCarGuideStepBuyHint", "GuideBuy", CaptionAt::TopEdge);
});
TARNBURY_TEMPLATE("BuyCarGuideStepBoughtDialogHint", [](Builder& b) -> Object& {
  return DialogHintTemplate<BuyCarGuideStepBoughtDialogHint>(b, "BuyCarGuideStepBoughtDialogHint",
                                                             "GuideBoughtDialog");
});

TARNBURY_TEMPLATE("SaleCarGuideStepSaleCarStartDialogHint", [](Builder& b) -> Object& {
  return DialogHintTemplate<SaleCarGuideStepSaleCarStartDialogHint>(
      b, "SaleCarGuideStepSaleCarStartDialogHint", "GuideSaleStartDialog");
});
TARNBURY_TEMPLATE("SaleCarGuideStepClickZoneHint", [](Builder& b) -> Object& {
  return PointerHint<void>(b, "SaleCarGuideStepClickZoneHint", "GuideClickZone");
});
TARNBURY_TEMPLATE("SaleCarGuideStepClickHireButtonUiHint", [](Builder& b) -> Object& {
  return PointerHint<SaleCarGuideStepClickHireButtonUiHint>(b, "SaleCarGuideStepClickHireButtonUiHint",
                                                            "GuideClickHire");
});
TARNBURY_TEMPLATE("SaleCarGuideStepClickCloseZoneButtonHint", [](Builder& b) -> Object& {
  return PointerHint<void>(b, "SaleCarGuideStepClickCloseZoneButtonHint", "GuideCloseZone");
});
TARNBURY_TEMPLATE("SaleCarGuideStepGenerateGuestDialogHint", [](Builder& b) -> Object& {
  return DialogHintTemplate<SaleCarGuideStepGenerateGuestDialogHint>(
      b, "SaleCarGuideStepGenerateGuestDialogHint", "GuideGuestDialog");
});
// Built straight from the caption shape, since there is nothing to point at and no step component
// to add.
TARNBURY_TEMPLATE("SaleCarGuideStepSellingCarHint", [](Builder& b) -> Object& {
  return Caption(b, "SaleCarGuideStepSellingCarHint", "GuideSelling");
});
TARNBURY_TEMPLATE("SaleCarGuideStepSaledCarDialogHint", [](Builder& b) -> Object& {
  return DialogHintTemplate<SaleCarGuideStepSaledCarDialogHint>(b, "SaleCarGuideStepSaledCarDialogHint",
                                                                "GuideSaledDialog");
});

TARNBURY_TEMPLATE("HireAgentGuideStepStartDialogHint", [](Builder& b) -> Object& {
  return DialogHintTemplate<HireAgentGuideStepStartDialogHint>(b, "HireAgentGuideStepStartDialogHint",
                                                               "GuideHireStartDialog");
});
TARNBURY_TEMPLATE("HireAgentGuideStepClickMainBuildingHint", [](Builder& b) -> Object& {
  return PointerHint<void>(b, "HireAgentGuideStepClickMainBuildingHint", "GuideClickMainBuilding");
});
TARNBURY_TEMPLATE("HireAgentGuideStepClickHireButtonHint", [](Builder& b) -> Object& {
  return PointerHint<void>(b, "HireAgentGuideStepClickHireButtonHint", "GuideClickHireAgent");
});
// Shares its caption key with the advertising panel's closing hint further down, so a change to
// that text shows in both tutorials.
TARNBURY_TEMPLATE("HireAgentGuideStepClosePanelHint", [](Builder& b) -> Object& {
  return PointerHint<void>(b, "HireAgentGuideStepClosePanelHint", "GuideClosePanel");
});
TARNBURY_TEMPLATE("HireAgentGuideStepHiredDialogHint", [](Builder& b) -> Object& {
  return DialogHintTemplate<HireAgentGuideStepHiredDialogHint>(b, "HireAgentGuideStepHiredDialogHint",
                                                               "GuideHiredDialog");
});

TARNBURY_TEMPLATE("AdTabletGuideStepStartDialogHint", [](Builder& b) -> Object& {
  return DialogHintTemplate<AdTabletGuideStepStartDialogHint>(b, "AdTabletGuideStepStartDialogHint",
                                                              "GuideTabletStartDialog");
});
TARNBURY_TEMPLATE("AdTabletGuideStepShowTabletAndClickHint", [](Builder& b) -> Object& {
  return PointerHint<AdTabletGuideStepShowTabletAndClickHint>(b, "AdTabletGuideStepShowTabletAndClickHint",
                                                              "GuideClickTablet");
});
TARNBURY_TEMPLATE("AdTabletGuideStepUpgradeCarIntervalHint", [](Builder& b) -> Object& {
  return PointerHint<AdTabletGuideStepUpgradeCarIntervalHint>(b, "AdTabletGuideStepUpgradeCarIntervalHint",
                                                              "GuideUpgradeCarCome");
});
TARNBURY_TEMPLATE("AdTabletGuideStepUpgradeCustomerIntervalHint", [](Builder& b) -> Object& {
  return PointerHint<AdTabletGuideStepUpgradeCustomerIntervalHint>(
      b, "AdTabletGuideStepUpgradeCustomerIntervalHint", "GuideUpgradeCustomerCome");
});
TARNBURY_TEMPLATE("AdTabletGuideStepClosePanelHint", [](Builder& b) -> Object& {
  return PointerHint<void>(b, "AdTabletGuideStepClosePanelHint", "GuideClosePanel");
});
TARNBURY_TEMPLATE("AdTabletGuideStepFinishDialogHint", [](Builder& b) -> Object& {
  return DialogHintTemplate<AdTabletGuideStepFinishDialogHint>(b, "AdTabletGuideStepFinishDialogHint",
                                                               "GuideTabletFinishDialog");
});

// Like the arrival hint, a bare root whose component does all the work.
TARNBURY_TEMPLATE("CollectCoinGuideStepDialogHint", [](Builder& b) -> Object& {
  Object& root = b.Root("CollectCoinGuideStepDialogHint");
  root.Add<CollectCoinGuideStepDialogHint>();
  return root;
});
TARNBURY_TEMPLATE("FinalGuideStepFinishDialogHint", [](Builder& b) -> Object& {
  return DialogHintTemplate<FinalGuideStepFinishDialogHint>(b, "FinalGuideStepFinishDialogHint",
                                                            "GuideFinalDialog");
});

}  // namespace tarnbury
