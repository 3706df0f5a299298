// A burst of little pictures drawn on the interface: stars or dots that fly out from the object's middle,
// fall, shrink and fade. It makes its pieces on the first burst and reuses them after; between bursts it
// shows nothing and does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Image;
struct Sprite;

class UiSparks : public Component {
 public:
  int count = 12;
  // Seconds a piece lives, between the two ends.
  Vec2 lifetime{0.45f, 0.8f};
  // Canvas units a second.
  Vec2 speed{380, 620};
  // Degrees either side of straight up; 180 sends pieces every way.
  float spread = 180;
  float gravity = -900;
  // A piece's size at its start and at its end.
  Vec2 size{44, 10};
  Color startColor = kWhite;
  Color endColor = kWhite.WithAlpha(0);
  // A soft disc when none is given.
  std::shared_ptr<const Sprite> sprite;
  // Bursts whenever the object is switched on, as well as on Play.
  bool playOnEnable = false;

  void Play();
  // Pieces still flying.
  int live() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Piece {
    Ref<Image> image;
    Vec2 position{0}, velocity{0};
    float age = 0, life = 1, spin = 0;
  };
  void Make();
  std::vector<Piece> pieces_;
  std::mt19937 random_{7};
  double last_ = -1;
};

}  // namespace tarnbury
