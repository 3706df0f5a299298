// The renovation dialog of an area: what a renovation brings, a free button and a 100-diamond one, and the
// renovation itself, which trades the area's progress for a lasting bonus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Image;
struct Sprite;
class Text;

// Puts area n back to its start: three spaces, the upgrade levels and stage at their start, the parked cars
// gone, their buyers walking and the salesmen resting.
void RebuildArea(int areaId);

class RebuildPanel : public Panel {
 public:
  static constexpr const char* kPanelName = "RebuildPanel";
  static constexpr int kDiamondPrice = 100;

  Ref<Button> adsBtn;
  Ref<Image> adsBtnIcon;
  Ref<Text> adsBtnText;
  Ref<Text> adsBtnClaimText;
  int areaId = 1;
  Ref<Image> flag;
  // The flag each renovation earns, by the count of renovations made before it.
  std::vector<std::shared_ptr<const Sprite>> flagSprites;
  Ref<Text> desTitle, des1, des2;
  Ref<Button> close;
  std::vector<std::string> desTitleLocalKey;
  Ref<Text> title;
  Ref<Button> diamonBuy;

  // Called right after opening.
  void Init(int areaId);
  // The renovation, from either button.
  void WatchComplete();
  void ReBuild();

 protected:
  void Start() override;
  void Update() override;

 private:
  void DiamondBuy();
};

}  // namespace tarnbury
