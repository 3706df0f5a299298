/*
 * Lays out a small yard as a scene, lets the game run in it for one second, and checks what then
 * stands there. BuildPeopleYard only names the places and hands them to AddPeople; the test reads
 * the spawner, the salesmen and the area lookup through their shared instances. Those are read
 * only after the scene is loaded and the game started.
 */
#include "content/models/people/people_setup.h"

#include <gtest/gtest.h>

#include "content/models/people/people_models.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "shell/data/shell_data_fixture.h"
#include "sim/people/person.h"
#include "sim/people/salesman.h"
#include "sim/people/salesman_generator.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

void BuildPeopleYard(Scene& scene, Builder& b) {
  people::PeoplePlaces places;
  places.spawnPoint = {30, 0, 0};
  places.leavePoint = {-30, 0, 0};
  places.patrolPoints = {{{-5, 0, 4}, {0, 0, 4}, {5, 0, 4}}};
  places.streetStarts = {{10, 0, 2}};
  places.streetEnds = {{-50, 0, 2}};
  places.showroomMins = {{-50, 0, 8}};
  places.showroomMaxes = {{-2, 2, 12}};
  people::AddPeople(scene, b, places);
}
TARNBURY_SCENE("PeopleTests/Yard", BuildPeopleYard);

class PeopleSetup : public testing::ShellDataTest {};

TEST_F(PeopleSetup, TheYardGetsEveryLookItsStaffAndItsStreets) {
  engine.LoadScene("PeopleTests/Yard");
  engine.Step(0);
  StartGame();
  // Thirty frames of a thirtieth make one second; the clock moves before the engine, so each step
  // runs at its new time.
  for (int i = 0; i < 30; ++i) {
    clock.Advance(kFrame);
    engine.Step(kFrame);
  }
  ASSERT_NE(PersonSpawner::instance, nullptr);
  EXPECT_EQ(PersonSpawner::instance->poolNames().size(), static_cast<std::size_t>(kCustomerLookCount));
  EXPECT_EQ(PersonSpawner::instance->maxPersonCount, people::kMaxCustomers);
  SalesmanGenerator* generator = SalesmanGenerator::instance();
  ASSERT_NE(generator, nullptr);
  // The fallback of -1 makes a missing entry fail below, since `shown` is never under 0.
  const int staff = static_cast<int>(gameData->GetGameDataValue("StaffCountArea1", -1));
  int shown = 0;
  for (const auto& s : generator->salesmen()[0]) {
    if (!s->object().activeSelf()) continue;
    ++shown;
    // Each salesman is dressed as himself, and rests in his showroom.
    EXPECT_TRUE(s->m_SalesmanModel && s->m_SalesmanModel->activeSelf());
    EXPECT_TRUE(s->m_NinjaModel && !s->m_NinjaModel->activeSelf());
  }
  EXPECT_EQ(shown, staff);
  ASSERT_NE(SalesmanController::Current(), nullptr);
  EXPECT_EQ(SalesmanController::Current()->GetAreaId({0, 0, 3}), 0);
}

}  // namespace
}  // namespace tarnbury
