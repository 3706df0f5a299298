/*
 * Checks collections of tweens: chains, which play members one after another, and flows, which
 * place them at chosen times. Members are made paused and handed over, after which the collection
 * alone drives them. The tests then step frames of a tenth of a second and compare positions,
 * states and callback counts at times worked out from the members' durations.
 */
#include <gmock/gmock.h>

#include "tween_fixture.h"

namespace tarnbury {
namespace {

class CollectionTest : public TweenTest {
 protected:
  // A paused tween of `object` along x, ready to join a collection.
  std::shared_ptr<ZorTween> Leg(Object& object, float x, float duration = 1) {
    ZorTweenConfig config;
    return MoveX(object, x, duration, config);
  }
};

TEST_F(CollectionTest, ChainsPlaceTheirMembersOneAfterAnotherAndRefuseWhatCannotEnd) {
  auto chain = ZorTweenChain::Make();
  // The delay takes a place of its own in the list: starts are 0, 1, 2 for the delay and 2.5, and
  // the last leg ends at 3.5.
  chain->Append(Leg(box, 1)).Append(Leg(box, 2)).AppendDelay(0.5f).Append(Leg(box, 3));
  std::vector<float> starts;
  for (const auto& item : chain->flowItems()) starts.push_back(item.startTime);
  EXPECT_THAT(starts, ::testing::ElementsAre(0, 1, 2, 2.5f));
  EXPECT_EQ(chain->duration(), 3.5f);
  // Only the chain is left with the manager.
  EXPECT_EQ(ZorTweenManager::tweens().size(), 1u);

  // A leg of 2 s in front moves every later start by 2, and the duration from 3.5 to 5.5.
  chain->Prepend(Leg(box, 0, 2));
  EXPECT_EQ(chain->flowItems()[1].startTime, 2);
  EXPECT_EQ(chain->duration(), 5.5f);

  ZorTweenConfig endless;
  // -1 loops never end, so no later member could be given a start time.
  chain->Append(MoveX(box, 9, 1, endless.SetLoops(-1)));
  EXPECT_EQ(
      log.Count(LogLevel::Error, "adding a Tween with infinite iterations to a TweenChain is not permitted"),
      1);
  auto backward = Leg(box, 9);
  backward->Reverse();
  chain->Append(backward);
  EXPECT_EQ(log.Count(LogLevel::Error, "doesn't match the isReversed property of the TweenChain"), 1);
  // Both refusals left the chain as it was: four items and the prepended one.
  EXPECT_EQ(chain->flowItems().size(), 5u);
  EXPECT_EQ(chain->duration(), 5.5f);
}

TEST_F(CollectionTest, AChainMovesItsObjectLegByLegAndAPingPongChainEndsWhereItBegan) {
  Object& other = engine.CreateObject("Other");
  auto chain = ZorTweenChain::Make();
  chain->Append(Leg(box, 10)).Append(Leg(other, 10));
  chain->Play();
  // Five frames are 0.5 s, half of the first leg; the second has not begun to move its object.
  Frames(5);
  EXPECT_NEAR(At(box).x, 5, 1e-4);
  EXPECT_EQ(At(other).x, 0);
  Frames(10);
  EXPECT_EQ(At(box).x, 10);
  EXPECT_NEAR(At(other).x, 5, 1e-4);
  Frames(6);
  EXPECT_EQ(At(other).x, 10);
  EXPECT_EQ(chain->state(), ZorTweenBase::State::Completed);
  // A completed collection stays registered and can be played again.
  EXPECT_EQ(ZorTweenManager::tweens().size(), 1u);

  Object& rider = engine.CreateObject("Rider");
  ZorTweenCollectionConfig config;
  auto pingPong = ZorTweenChain::Make(config.SetLoops(2, ZorLoopType::PingPong));
  pingPong->Append(Leg(rider, 10)).Append(Leg(rider, 10, 1));
  pingPong->Play();
  // One pass takes 2 s, so the rider is out after 20 frames and back after 40; the rest run past
  // the end.
  Frames(20);
  EXPECT_EQ(At(rider).x, 10);
  Frames(25);
  EXPECT_EQ(pingPong->state(), ZorTweenBase::State::Completed);
  EXPECT_EQ(At(rider).x, 0);
}

TEST_F(CollectionTest, ARestartingChainResetsItsMembersSilentlyAndBeginsEachLoopOnce) {
  int memberStarts = 0;
  int loopBegins = 0;
  ZorTweenConfig first;
  auto leg = MoveX(box, 10, 1, first.OnStart([&](ZorTweenBase&) { ++memberStarts; }));
  ZorTweenCollectionConfig config;
  auto chain = ZorTweenChain::Make(config.SetLoops(2).OnLoopBegin([&](ZorTweenBase&) { ++loopBegins; }));
  chain->Append(leg);
  chain->Play();
  Frames(10);
  EXPECT_EQ(At(box).x, 10);
  Frames(1);
  // The reset to 0 shows in this frame, but its 0.1 s still counts: one frame later the loop is at
  // 0.2 s and x is 2.
  EXPECT_EQ(At(box).x, 0);
  Frames(1);
  EXPECT_NEAR(At(box).x, 2, 1e-4);
  Frames(8);
  EXPECT_EQ(At(box).x, 10);
  EXPECT_EQ(chain->state(), ZorTweenBase::State::Completed);
  EXPECT_EQ(loopBegins, 2);
  // One start per loop: resetting the member between loops calls nothing extra.
  EXPECT_EQ(memberStarts, 2);
}

TEST_F(CollectionTest, GoToSetsEachMemberForTheNewTime) {
  Object& a = engine.CreateObject("A");
  Object& b = engine.CreateObject("B");
  Object& c = engine.CreateObject("C");
  auto first = Leg(a, 10);
  auto second = Leg(b, 10);
  auto third = Leg(c, 10);
  auto chain = ZorTweenChain::Make();
  chain->Append(first).Append(second).Append(third);
  chain->Play();
  Frames(1);
  // 1.5 s lies behind the first leg, in the middle of the second and before the third. The skipped
  // leg must still be put at its end value.
  chain->GoTo(1.5f);
  EXPECT_EQ(At(a).x, 10);
  EXPECT_NEAR(At(b).x, 5, 1e-4);
  EXPECT_EQ(At(c).x, 0);
  EXPECT_EQ(first->state(), ZorTweenBase::State::Paused);
  EXPECT_EQ(second->state(), ZorTweenBase::State::Running);
  EXPECT_EQ(third->state(), ZorTweenBase::State::Paused);
}

TEST_F(CollectionTest, FlowsOverlapTheirMembersAndSurviveADestroyedTarget) {
  Object& a = engine.CreateObject("A");
  Object& b = engine.CreateObject("B");
  auto flow = ZorTweenFlow::Make();
  auto late = Leg(a, 10);
  auto early = Leg(b, 10, 2);
  // Items are kept by start time, not by order of insertion, so early comes first. The flow lasts
  // until its latest end: the larger of 0.5 + 1 and 0 + 2.
  flow->Insert(0.5f, late).Insert(0, early);
  EXPECT_EQ(flow->flowItems()[0].tween, early);
  EXPECT_EQ(flow->duration(), 2);
  // True also looks inside collections; false finds nothing, because the member itself is not with
  // the manager.
  EXPECT_EQ(ZorTweenManager::GetTweensByTarget(Of(a), true).size(), 1u);
  EXPECT_TRUE(ZorTweenManager::GetTweensByTarget(Of(a), false).empty());
  flow->Play();
  Frames(10);
  // After 1 s, late has run 0.5 s of 1 and early 1 s of 2, so both are halfway.
  EXPECT_NEAR(At(a).x, 5, 1e-4);
  EXPECT_NEAR(At(b).x, 5, 1e-4);
  // Losing one target must not stop the flow: the other member still finishes and no fault is
  // counted.
  DestroyImmediate(a);
  Frames(11);
  EXPECT_EQ(At(b).x, 10);
  EXPECT_EQ(flow->state(), ZorTweenBase::State::Completed);
  EXPECT_EQ(engine.faults(), 0);
}

}  // namespace
}  // namespace tarnbury
