// The new-car announcement: the model's name and catalog price, its five-value chart, and the button that
// takes the player to the car photo.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Animator;
class Button;
class RawImage;
class Object;
class Text;
class RadarChart;

enum class Car5DTableType { Speed = 0, Horsepower = 1, Capacity = 2, Security = 3, Comfort = 4 };

struct Car5DTableValue {
  Car5DTableType type{};
  double value = 0;
};

struct Car5DTableInfo {
  Car5DTableType type{};
  std::string groupLocalizationKey;
};

// A car's five catalog dimensions, in chart order.
std::vector<Car5DTableValue> CarDimensions(int carId);

class UnlockCar5DTable : public Component {
 public:
  std::vector<Car5DTableInfo> infos;
  Ref<RadarChart> m_RadarChart;
  std::string m_Category = "Car";
  // Axis names, in insertion order.
  std::vector<std::pair<Car5DTableType, std::string>> m_GroupDict;
  // The axis names, index-aligned with `infos`.
  std::vector<Ref<Text>> axisLabels;

  void Setup(const std::vector<Car5DTableValue>& values);

 protected:
  void Awake() override;
};

class UnlockCarPanel : public Panel {
 public:
  static constexpr const char* kPanelName = "UnlockCarPanel";
  static constexpr float kCloseButtonDelay = 2;

  Ref<Text> titleText;
  std::string titleKey = "UnlockCarTitle";
  Ref<Text> carNameText, carPriceText;
  // The model's catalog picture.
  Ref<RawImage> carIcon;
  std::string carPricePrefixKey = "UnlockCarPrice";
  Ref<Button> closeBtn, screenShotBtn;
  Ref<Animator> uiAnimator;
  int m_CarId = 0;
  bool m_IsOpenScreenShotPanel = false;
  Ref<UnlockCar5DTable> m_5DTable;
  bool isClickClose = false;
  static constexpr float kCloseSeconds = 0.3f;
  // What shrinks away while the panel closes.
  Ref<Object> closeTarget;

  // Called right after opening.
  void Setup(int carId);
  void Close() override;
  void Init5DTable(int carId);

 protected:
  void Awake() override {}
  void Start() override;
};

}  // namespace tarnbury
