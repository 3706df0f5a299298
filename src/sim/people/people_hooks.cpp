/*
 * Empties every hook, so callers that test them skip the calls; mood timings stay.
 */
#include "sim/people/people_hooks.h"

namespace tarnbury {

void PeopleHooks::Clear() {
  showEmoticon = nullptr;
  waitEmoticonRate = nullptr;
  countdownCircle = nullptr;
  smoke = nullptr;
  shopCanVisit = nullptr;
  shopSetPerson = nullptr;
  panelOpen = nullptr;
}

}  // namespace tarnbury
