// The wharf beside the lot: up to four spots each make a cargo box, a crane carries ready boxes one at a
// time onto the docked ship and is paid per box, and the ship sails out with twelve boxes and comes back.
// Its four skills set the pay, the pace, the number of spots and the scenery.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Animator;
class CircleUI;
class Object;
class PathFollower;
class ProgressUI;
class WharfDisplay;

enum class WharfCraneState { Idle = 0, Work = 1, Move = 2 };
enum class WharfShipState { Enter = 0, Wait = 1, Exit = 2 };

// Relays the crane animation's pick and put events to the crane.
class WharfCraneAnimatorEvent : public Component {
 public:
  std::function<void()> OnPickAction, OnPutAction;
  Ref<Object> BoxRoot;

  void OnPick();
  void OnPut();

 protected:
  void Start() override;
};

// One open spot and the box it is making.
class WharfBox {
 public:
  WharfBox(WharfDisplay& display, Animator& animator);

  Vec3 uiOffset{0, 3, 0};
  Ref<Animator> animator;
  Ref<Object> box;
  float animationDur = 1;
  bool ready = false;
  Ref<Object> CranePos;
  WharfDisplay* display = nullptr;
  ProgressUI* progressUI = nullptr;

  // Starts the next box.
  void Play();
  // Drops the bar, running its completion.
  void ForceDestroy();
  Object* Box() const { return box.TryGet(); }
  bool Ready() const { return ready; }
};

class WharfShip;

class WharfCrane {
 public:
  WharfCrane(WharfDisplay& display, Animator& animator);

  static constexpr float kSpeed = 28;

  // Just over the gantry's beam, low enough to stay clear of the side buttons when the quay is in view.
  Vec3 uiOffset{0, 16, 0};
  float workAnimationDur = 4;
  std::string openTrigger = "Open";
  Ref<Animator> animator;
  Ref<WharfCraneAnimatorEvent> _event;
  WharfCraneState state = WharfCraneState::Idle;
  WharfBox* curBox = nullptr;
  Ref<Object> boxRoot;
  WharfDisplay* display = nullptr;
  CircleUI* circleUI = nullptr;

  void Move(WharfBox& box);
  void Work();
  // Drops the cycle in progress unpaid, and whatever it still holds.
  void ForceDestroy();
  void OnPick();
  void OnPut();
  WharfCraneState State() const { return state; }
  // Moves on the drive to the spot.
  void Tick(float seconds);

 private:
  void Paid();
  Object* Body() const;
  Vec3 from_{0}, to_{0};
  float moveTime_ = 0, moved_ = 0;
};

class WharfShip {
 public:
  WharfShip(WharfDisplay& display, Object& ship, std::string enterPath, std::string exitPath);

  Vec3 uiOffset{5, 10, 0};
  int maxBoxCount = 12;
  Ref<PathFollower> gps;
  std::string enterPath, exitPath;
  WharfShipState state = WharfShipState::Wait;
  int boxCount = 0;
  std::map<int, Ref<Object>> boxPoints;
  std::vector<Ref<Object>> boxes;
  WharfDisplay* display = nullptr;
  ProgressUI* progressUI = nullptr;

  void AddBox(Object& box);
  void SetPath(const std::string& path, std::function<void()> onComplete);
  // Drops its bar and its voyage; the boxes it carries stay for the caller to take.
  void ForceDestroy();
  WharfShipState State() const { return state; }

 private:
  void Unloaded();
};

class WharfDisplay : public Component {
 public:
  static inline WharfDisplay* instance = nullptr;
  // How long after a style is bought the scenery changes, so the panel has closed by then.
  static constexpr double kRebuildDelay = 0.65;

  std::map<int, std::vector<Ref<Object>>> boxPool;
  std::vector<Ref<Object>> displayObjs;
  std::vector<Ref<Object>> countObjs;
  std::vector<Ref<Object>> boxPrefabs;
  Ref<Object> effect;
  std::vector<std::shared_ptr<WharfBox>> boxes;
  std::shared_ptr<WharfCrane> crane;
  std::shared_ptr<WharfShip> ship;
  std::string enterPath, exitPath;
  std::vector<Ref<Object>> savedBoxes;
  Ref<Object> boxPoolRoot;
  Ref<Object> curObj;

  Object* GetBox();
  void RecycleBox(Object& box);
  // Builds crane, ship and spots on the scenery of the current style.
  void RefreshDisplay();
  // Opens the spot numbered by the current count.
  void OpenSpot();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  double pendingRebuild_ = -1;
};

// The skill values the wharf reads, as whole numbers where they count things.
double WharfValue(std::string_view skill);
int WharfLevel(std::string_view skill);

}  // namespace tarnbury
