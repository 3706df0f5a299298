// The booth at the yard's entrance: its look follows the highest unlocked area, and a red point tells that an
// unlock or a building can be afforded.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Object;

class TollStation : public Component {
 public:
  std::vector<Ref<Object>> models;
  std::vector<Ref<Object>> modelEffects;
  Ref<Object> redPoint;
  bool skill = false;
  bool build = false;

  void ShowTollStationForLevel(int level);
  void ShowTollStation();
  void ShowEffect(int index);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace tarnbury
