// An endless background of rectangular tiles that follow the camera: each tile knows its four neighbours,
// creates a missing one ahead of the camera and hands over to the one the camera enters, giving the tile
// behind back to its pool. The spawner owns the tile pools, keeps the current tile and can shift its layer
// by a share of the camera's movement.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "util/pool/zor_pool.h"

namespace tarnbury {

class Camera;
class ZorMapSpawner;

class ZorMap : public Component {
 public:
  bool autoSize = false;
  float width = 0;
  float height = 0;

  ZorMap* left() const { return left_.TryGet(); }
  ZorMap* right() const { return right_.TryGet(); }
  ZorMap* under() const { return under_.TryGet(); }
  ZorMap* upper() const { return upper_.TryGet(); }
  void SetLeft(ZorMap* map) { left_ = map; }
  void SetRight(ZorMap* map) { right_ = map; }
  void SetUnder(ZorMap* map) { under_ = map; }
  void SetUpper(ZorMap* map) { upper_ = map; }

  // In the parent's space, centred on the tile.
  Rect rect() const;
  Vec3 leftPosition() const;
  Vec3 rightPosition() const;
  Vec3 underPosition() const;
  Vec3 upperPosition() const;
  ZorMapSpawner* mapSpawner();

  // Run when the spawner takes the tile from its pool.
  virtual void OnCreate() {}
  // Run once a new tile is linked to its neighbours.
  virtual void OnLink() {}
  virtual void Recycle();
  void Unlink();
  // One hand-over and extension step in a direction; the tile the camera is now in.
  ZorMap* MoveLeft();
  ZorMap* MoveRight();
  ZorMap* MoveUnder();
  ZorMap* MoveUpper();

 protected:
  void Awake() override;
  // The main camera's position in the space of the tile's parent.
  Vec3 cameraPosition() const;

 private:
  Ref<ZorMap> left_, right_, under_, upper_;
  Ref<ZorMapSpawner> mapSpawner_;
};

class ZorMapSpawner : public ZorTransformPools<ZorMapSpawner> {
 public:
  bool moveLeft = true;
  bool moveRight = true;
  bool moveUnder = true;
  bool moveUpper = true;
  int randomMinIndex = 0;
  // Pool indices of the first tiles, one per tile made, in order.
  std::vector<int> mapIndices;
  Ref<ZorMap> currentMap;
  // Share of the camera's movement added to the layer; 0: none.
  float parallax = 0;
  // Rate at which the layer eases towards its parallax offset; 0 or less: it follows at once.
  float smooth = 0;

  ZorTransformPool* randomPool() const override;
  virtual ZorMap* CreateMap();

  // The camera the tiles follow: the one tagged "MainCamera", else the first that draws to the window.
  static Camera* MainCamera();

 protected:
  void Start() override;
  void Update() override;
  virtual void MoveParallax();
  virtual void MoveLeft();
  virtual void MoveRight();
  virtual void MoveUnder();
  virtual void MoveUpper();

 private:
  Vec3 lastCameraPos_{0};
  // Where the layer stood before any parallax, and the offset it eases towards.
  Vec3 origin_{0};
  Vec3 parallaxOffset_{0};
};

}  // namespace tarnbury
