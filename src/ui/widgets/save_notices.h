// Tells the player, on a toast that does not stop play, what the save could not do: that the game went on
// from the copy, that an entry was restored or reset, that progress is not being saved and why (again
// every minute while it lasts), and that saving works again.
#pragma once

#include <cstddef>
#include <deque>
#include <string_view>

#include "engine/platform/preference_store.h"
#include "engine/scene/component.h"

namespace tarnbury {

class SaveNotices : public Component {
 public:
  // Long enough for a toast to be read before the next one takes its place.
  static constexpr double kSecondsBetween = 2.5;
  static constexpr double kRepeatProblemSeconds = 60;

  // The text of each kind of notice.
  static std::string_view TextKey(SaveNotice::Kind kind);

 protected:
  void Update() override;

 private:
  std::size_t told_ = 0;
  std::deque<SaveNotice::Kind> waiting_;
  double lastShown_ = -kSecondsBetween;
  double lastProblemShown_ = 0;
};

}  // namespace tarnbury
