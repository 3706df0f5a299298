// The sign over a side business's building site: shown only for the next store in line, green while the
// coins cover its build cost, and gone once the store is built.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Animator;
class Image;
class Sprite;

class GcScript : public Component {
 public:
  // The sign's picture; enabled, the sign shows.
  Ref<Image> unLock;
  std::shared_ptr<const Sprite> greenLock, normalLock;
  // The store n of "BuildStore" n.
  int id = 1;
  // Its integer "State": 1 while affordable.
  Ref<Animator> animator;

  bool affordable() const { return affordable_; }
  bool shown() const;

 protected:
  void Start() override;

 private:
  void CheckCoins();
  void CheckShown();

  bool affordable_ = false;
};

}  // namespace tarnbury
