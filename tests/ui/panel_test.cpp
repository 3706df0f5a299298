/*
 * Drives panels by template name through Panel's static calls and checks the stack, the callbacks,
 * the queue of pending requests and the back button. Three templates come from one builder and
 * differ only in their show and hide controller: none, one that takes no time, and one that takes
 * 0.2 seconds. Lookups change as soon as a panel closes, while its object goes later, so tests run
 * a frame or more before they count children or test a reference. The fixture's lists of sounds,
 * clicks and events are the record of what a call reported.
 */
#include "ui/panels/panel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/templates.h"
#include "ui/panels/panel_controller.h"
#include "ui/panels/ui_controller.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

// A panel with a child control and a backdrop, counting how it is opened and closed.
class CountingPanel : public Panel {
 public:
  // Counts repeated openings of the same panel too, so it can exceed one while closes is still
  // zero.
  int opens = 0;
  int closes = 0;

 protected:
  // The base runs first, so an opening is counted only once Panel's own work has returned.
  void OnOpen() override {
    Panel::OnOpen();
    ++opens;
  }
  void OnClose() override {
    Panel::OnClose();
    ++closes;
  }
};

// Without animated there is no UIController and times is ignored. The child named "Button" is what
// the backdrop test looks up as something other than the panel itself.
Object& BuildCountingPanel(Builder& b, const char* name, bool animated, float times = 0) {
  Object& root = b.Root(name);
  root.Add<RectTransform>();
  root.Add<CountingPanel>();
  if (animated) {
    auto& ui = root.Add<UIController>();
    ui.showTime = ui.hideTime = times;
  }
  AddUiChild(root, "Button");
  return root;
}

TARNBURY_TEMPLATE("TestPanelA",
                  [](Builder& b) -> Object& { return BuildCountingPanel(b, "TestPanelA", false); });
// Has a controller whose show and hide last zero seconds, so a single frame is enough for a closed
// panel to go.
TARNBURY_TEMPLATE("TestPanelB",
                  [](Builder& b) -> Object& { return BuildCountingPanel(b, "TestPanelB", true); });
// The 0.2 seconds leave a stretch in which a closed panel still exists, which the hiding test
// relies on.
TARNBURY_TEMPLATE("TestPanelC",
                  [](Builder& b) -> Object& { return BuildCountingPanel(b, "TestPanelC", true, 0.2f); });

using PanelTest = testing::UiTest;

TEST_F(PanelTest, OpeningStacksPanelsAndClosingUnstacksThem) {
  Panel* a = Panel::Open("TestPanelA");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Panel::top(), a);
  Panel* b = Panel::Open("TestPanelB");
  EXPECT_EQ(Panel::top(), b);
  // Indexing the parent pointer with 0 and taking the address gives the pointer back, so this
  // compares the parent itself with safeArea.
  EXPECT_EQ(&b->object().parent()[0], safeArea);
  EXPECT_TRUE(Panel::IsOpened("TestPanelB"));

  Panel::Close("TestPanelB");
  EXPECT_EQ(Panel::top(), a);
  EXPECT_FALSE(Panel::IsOpened("TestPanelB"));
  Panel::Close("TestPanelA");
  EXPECT_EQ(Panel::top(), nullptr);
  // Destroyed objects go at the end of the frame, so the children are counted after one has run.
  Frame();
  EXPECT_EQ(safeArea->childCount(), 0);
  EXPECT_EQ(sounds,
            (std::vector<std::string>{"ui_open_popup", "ui_open_popup", "ui_close_popup", "ui_close_popup"}));
}

TEST_F(PanelTest, ReopeningAnOpenPanelRepeatsItsOpeningAndReplacesItsCallbacks) {
  int firstCloses = 0, secondCloses = 0;
  auto* a = static_cast<CountingPanel*>(Panel::Open("TestPanelA", {}, [&] { ++firstCloses; }));
  Panel::Open("TestPanelB");
  // Opening a name that is already open returns the same object, lifts it above TestPanelB and
  // runs OnOpen again. The first close callback is dropped without being called.
  EXPECT_EQ(Panel::Open("TestPanelA", {}, [&] { ++secondCloses; }), a);
  EXPECT_EQ(a->opens, 2);
  EXPECT_EQ(Panel::top(), a);
  EXPECT_EQ(a->closes, 0);
  a->Close();
  EXPECT_EQ(firstCloses, 0);
  EXPECT_EQ(secondCloses, 1);
  EXPECT_EQ(events.front(), "TestPanelA/Open/1");
}

TEST_F(PanelTest, CancelReportsThenClosesAndAClosingPanelTakesNoMore) {
  std::vector<std::string> reported;
  int closes = 0;
  Panel* a = Panel::Open(
      "TestPanelA", [&](const std::string& button) { reported.push_back(button); }, [&] { ++closes; });
  a->Cancel();
  // Three more attempts, directly and by name, follow the first Cancel. The single report, close
  // and click below show that a closing panel ignores them all.
  a->Cancel();
  a->Close();
  Panel::Cancel("TestPanelA");
  EXPECT_EQ(reported, std::vector<std::string>{"Cancel"});
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(clicks, std::vector<std::string>{"TestPanelA/Cancel"});
}

TEST_F(PanelTest, OpeningTheNameOfAClosingPanelMakesANewOne) {
  Panel* first = Panel::Open("TestPanelA");
  Panel* second = nullptr;
  // The new panel is opened from inside the old one's close callback, when the old one is already
  // closing but its object still exists. The lookup has to pass over it, or Open would hand back a
  // panel about to be destroyed.
  first->onClose = [&] { second = Panel::Open("TestPanelA"); };
  first->Close();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(controller->GetPanel("TestPanelA"), second);
  Frame();
  EXPECT_EQ(safeArea->childCount(), 1);
  EXPECT_TRUE(Panel::IsOpened("TestPanelA"));
}

TEST_F(PanelTest, AShowHideControllerIsShownOnOpenAndDestroysOnClose) {
  Panel* b = Panel::Open("TestPanelB");
  UIController* ui = b->uiController.TryGet();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->isShow());
  EXPECT_EQ(ui->onHideAction, UIController::OnHideAction::Destroy);
  // The reference turns false once the object is destroyed, whereas the plain pointer b must not
  // be used after the frame below.
  Ref<Object> object = b->object();
  b->Close();
  Frame();
  EXPECT_FALSE(object);
}

TEST_F(PanelTest, AHidingPanelIsPassedByUntilItGoes) {
  bool shown = false;
  Panel* c = Panel::Open("TestPanelC");
  // Subscribing after Open is early enough because the show takes 0.2 seconds and no frame has run
  // yet.
  c->uiController->onShow.Subscribe([&] { shown = true; });
  EXPECT_TRUE(c->uiController->isPlaying());
  Run(0.3);
  EXPECT_TRUE(shown);
  Ref<Object> first = c->object();
  c->Close();
  Frame();
  // Still drawn, shrinking, but no longer open by any lookup.
  ASSERT_TRUE(first);
  EXPECT_EQ(Panel::top(), nullptr);
  EXPECT_FALSE(Panel::IsOpened("TestPanelC"));
  Panel::Cancel("TestPanelC");
  EXPECT_EQ(clicks, std::vector<std::string>{});
  // The first panel is still hiding, so both objects exist at once and their addresses can be
  // compared. The 0.3 seconds that follow outlast its 0.2 second hide and remove it.
  Panel* again = Panel::Open("TestPanelC");
  EXPECT_NE(again, c);
  Run(0.3);
  EXPECT_FALSE(first);
  EXPECT_EQ(Panel::top(), again);
}

// A routine waits on a show and a hide as they play; the wait on a controller destroyed meanwhile fails,
// naming the object, instead of waiting for ever.
TEST_F(PanelTest, ShowAndHideMayBeAwaitedAndAWaitOnADestroyedControllerFails) {
  Object& card = AddUiChild(*safeArea, "Card");
  auto& ui = card.Add<UIController>();
  ui.showOnAwake = false;
  // With None the card survives its own hide, which the second half needs in order to show it
  // again.
  ui.onHideAction = UIController::OnHideAction::None;
  ui.showTime = ui.hideTime = 0.2f;
  std::vector<std::string> steps;
  // The coroutine takes what it uses as parameters, which are kept in its own frame; captures
  // would stay in the lambda object. The references still have to outlive the routine.
  auto both = [](UIController& controller, std::vector<std::string>& out) -> Routine {
    out.push_back("showing");
    co_await controller.ShowAsync();
    out.push_back("shown");
    co_await controller.HideAsync();
    out.push_back("hidden");
  };
  ui.StartRoutine(both(ui, steps));
  Frame();
  EXPECT_EQ(steps, std::vector<std::string>{"showing"});
  Run(0.3);
  EXPECT_EQ(steps, (std::vector<std::string>{"showing", "shown"}));
  // The hide has begun by now, so isShow is already false although "hidden" has not been recorded.
  EXPECT_FALSE(ui.isShow());
  Run(0.3);
  EXPECT_EQ(steps, (std::vector<std::string>{"showing", "shown", "hidden"}));

  // The waiter lives elsewhere; the card goes while its show plays.
  Object& watcher = AddUiChild(*safeArea, "Watcher");
  RectTransform& holder = RectOf(watcher);
  bool failed = false;
  auto wait = [](UIController& controller, bool& out) -> Routine {
    try {
      co_await controller.ShowAsync();
    } catch (const std::runtime_error& error) {
      out = std::string_view(error.what()) == "Card is be destroy, you can't keep waiting.";
    }
  };
  // The routine runs on the watcher, so destroying the card does not end it along with its owner.
  // The frame before Destroy lets the wait begin.
  holder.StartRoutine(wait(ui, failed));
  Frame();
  Destroy(card);
  Run(0.3);
  EXPECT_TRUE(failed);
}

TEST_F(PanelTest, MissingTemplateOpensNothing) {
  EXPECT_EQ(Panel::Open("NoSuchPanel"), nullptr);
  EXPECT_FALSE(Panel::IsOpened("NoSuchPanel"));
  Panel::Close("NoSuchPanel");
  EXPECT_FALSE(Panel::CancelByBack());
}

TEST_F(PanelTest, PendingRequestOpensAtOnceWhenItCanElseWaitsItsDelayAfterItCould) {
  // Nothing is open, so the request is met at once and its delay of 2 seconds plays no part.
  Panel::OpenPending("TestPanelA", {}, true, 2);
  EXPECT_TRUE(Panel::IsOpened("TestPanelA"));
  Panel::Close("TestPanelA");
  Frame();

  Panel::Open("TestPanelB");
  int closes = 0;
  std::vector<std::string> reported;
  Panel::OpenPending(
      "TestPanelA", {}, true, 2, false, [&](const std::string& b) { reported.push_back(b); },
      [&] { ++closes; });
  ASSERT_EQ(controller->pendingPanels.size(), 1u);
  // Three seconds exceed the delay, but time spent behind TestPanelB does not count. The 2 seconds
  // start when it closes: 1.9 is too short, and 0.2 more makes 2.1.
  Run(3);
  EXPECT_FALSE(Panel::IsOpened("TestPanelA"));
  Panel::Close("TestPanelB");
  Run(1.9);
  EXPECT_FALSE(Panel::IsOpened("TestPanelA"));
  Run(0.2);
  ASSERT_TRUE(Panel::IsOpened("TestPanelA"));
  EXPECT_TRUE(controller->pendingPanels.empty());
  // The request kept its click callback and no close callback.
  Panel::Cancel("TestPanelA");
  EXPECT_EQ(reported, std::vector<std::string>{"Cancel"});
  EXPECT_EQ(closes, 0);
}

TEST_F(PanelTest, RepeatedPendingNameOpensAtOnceAndTheWaitingEntryStays) {
  Panel::Open("TestPanelB");
  Panel::OpenPending("TestPanelA", {}, true, 0);
  Panel::OpenPending("TestPanelA", {}, true, 0);
  EXPECT_TRUE(Panel::IsOpened("TestPanelA"));
  EXPECT_EQ(controller->pendingPanels.size(), 1u);
  // With the flag set, a name already waiting is queued a second time instead of being opened at
  // once.
  Panel::OpenPending("TestPanelA", {}, true, 0, true);
  EXPECT_EQ(controller->pendingPanels.size(), 2u);
}

TEST_F(PanelTest, OnlyTheHeadOfThePendingListIsServed) {
  bool headMay = false, secondMay = false;
  Panel::OpenPending(
      "TestPanelA", [&] { return headMay; }, false, 0);
  Panel::OpenPending(
      "NoSuchPanel", [&] { return secondMay; }, false, 0);
  secondMay = true;
  // The second request could open now, but waits behind the head.
  Run(1);
  EXPECT_EQ(controller->pendingPanels.size(), 2u);
  headMay = true;
  Frame();
  EXPECT_TRUE(Panel::IsOpened("TestPanelA"));
  // A request whose name has no template is dropped when it comes due.
  Frame();
  EXPECT_TRUE(controller->pendingPanels.empty());
}

TEST_F(PanelTest, BackCancelsTheTopmostPanelThatAllowsIt) {
  Panel* a = Panel::Open("TestPanelA");
  Panel* b = Panel::Open("TestPanelB");
  // The top panel refuses, so back reaches TestPanelA beneath it. The second back finds only the
  // refusing panel and reports false.
  b->cancelByBack = false;
  EXPECT_TRUE(Panel::CancelByBack());
  EXPECT_FALSE(Panel::IsOpened("TestPanelA"));
  EXPECT_TRUE(b->IsOpened());
  EXPECT_FALSE(Panel::CancelByBack());
  (void)a;
}

TEST_F(PanelTest, PressOnTheBackdropCancelsAndOnAChildDoesNot) {
  Panel* a = Panel::Open("TestPanelA");
  a->cancelByClickBlank = true;
  PointerEvent press;
  // OnPointerDown is called directly, and only the hovered object differs between the two presses:
  // first a child, then the panel's own object.
  press.hovered = *a->object().Find("Button");
  a->OnPointerDown(press);
  EXPECT_TRUE(a->IsOpened());
  press.hovered = a->object();
  a->OnPointerDown(press);
  EXPECT_TRUE(a->closing());
}

}  // namespace
}  // namespace tarnbury
