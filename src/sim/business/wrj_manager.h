// WrjManager: plays the flights of the five delivery drones of the side businesses.
#pragma once

#include <array>
#include <memory>

#include "core/singleton.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Animator;
class Object;

// The flight kinds; each drives one animator boolean of the same order ("hanbao", "coffee", ...).
enum class WrjAnimaTYPE { HANBAN = 0, COFFEE = 1, WASH = 2, REPAIR = 3, GAS = 4 };

class WrjManager : public Singleton<WrjManager> {
 public:
  static constexpr int kDroneCount = 5;
  static constexpr double kFlightSeconds = 5;

  // The drone objects, set in the scene; their animators are taken when the manager starts.
  std::array<Ref<Object>, kDroneCount> Wrj;

  // Flies drone `wrjId` (1 to 5) in the given kind; any other id does nothing.
  void Fly(WrjAnimaTYPE kind, int wrjId);
  // The animator boolean a kind drives.
  static const char* BoolName(WrjAnimaTYPE kind);

 protected:
  void Start() override;

 private:
  void WrjFlyAnima(Animator& animator, WrjAnimaTYPE kind);
  std::array<Ref<Animator>, kDroneCount> animators_;
};

}  // namespace tarnbury
