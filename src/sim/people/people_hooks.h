// What the yard's people ask of the indicators, the shops, the scenery and the panels, filled in when the
// game scene is built; empty hooks do nothing, so the people run on their own in tests.
#pragma once

#include <functional>

#include "engine/base/math.h"

namespace tarnbury {

class Object;
class Person;

struct PeopleHooks {
  // A mood bubble of `group` (number `id`, or a random one when id < 0) over `follow` for `seconds`.
  static inline std::function<void(Object* follow, int group, int id, float seconds)> showEmoticon;
  // The chance that a waiting customer shows a mood at a check.
  static inline std::function<float()> waitEmoticonRate;
  // A countdown circle of `seconds` over `target`, raised by `offset`, owned by the salesman `owner`.
  static inline std::function<void(float seconds, Object* target, Vec3 offset, Object* owner)>
      countdownCircle;
  // A puff of smoke at a point: customers arriving, salesmen appearing.
  static inline std::function<void(Vec3 position)> smoke;
  // A shop building is free for a newcomer, and handing him to it.
  static inline std::function<bool()> shopCanVisit;
  static inline std::function<void(Person& person)> shopSetPerson;
  // A panel is open: staff changes wait until it closes.
  static inline std::function<bool()> panelOpen;

  // How long the moods of leaving and waiting customers and of talks show; the indicators set them.
  static inline float leaveMoodSeconds = 5;
  static inline float waitMoodSeconds = 2;
  static inline float chatMoodSeconds = 2;
  static inline float saleMoodSeconds = 2;
  // Seconds between two mood checks, and the show and close animations around a bubble.
  static inline float moodCheckInterval = 2;
  static inline float moodAnimSeconds = 1.05f;
  static inline float chatMoodRate = 0.3f;

  static void Clear();
};

}  // namespace tarnbury
