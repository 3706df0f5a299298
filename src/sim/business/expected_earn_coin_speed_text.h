// ExpectedEarnCoinSpeedText: the yard's expected coin income per minute at its current upgrade levels, shown
// on the head-up display and published as "ExpectedEarnCoinSpeed", with the four rates that limit the sales
// loop and each area's serving and income rate.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/properties/typed_properties.h"
#include "core/singleton.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Object;
class Text;

// The four rates that limit the sales loop.
enum class DataState {
  CarComeSpeed = 0,
  CustomerComeSpeed = 1,
  ServeCustomerSpeed = 2,
  BuyCarSpeed = 3,
  None = 4
};

struct DataStateInfo {
  DataStateInfo(DataState state, double value) : State(state), Value(value) {}
  DataState State;
  double Value;
};

class ExpectedEarnCoinSpeedText : public Singleton<ExpectedEarnCoinSpeedText> {
 public:
  static constexpr int totalAreaCount = 6;
  static constexpr const char* bestUnlockedExpectedEarnSpeedAreaStr = "BestUnlockedExpectedEarnSpeedArea";
  static constexpr const char* worstUnlockedExpectedEarnSpeedAreaStr = "WorstUnlockedExpectedEarnSpeedArea";
  static constexpr const char* expectedEarnCoinSpeedStr = "ExpectedEarnCoinSpeed";

  // Set in the scene: the figure and the highlight that flashes when an upgrade changes it.
  Ref<Text> text;
  Ref<Object> effect;

  // Coins per minute, computed afresh from the skills; 0 while no area is open or an open area has no models.
  double GetExceptedEarnCoinSpeed() const;
  // The two slowest of the four rates, slowest first; ties keep the order of DataState.
  std::array<DataStateInfo, 2> GetTwoLeastDataState() const;
  // The income rate of one area (1 to 6): its gain per car times its serving rate.
  double GetAreaEarnCoinSpeed(int areaId) const;

  double CarComeSpeed() const;
  double CustomerComeSpeed() const;
  // The summed serving rate of the open areas, and one area's.
  double ServeCustomerSpeed() const;
  double ServeCustomerSpeed(int areaId) const;
  double BuyCarSpeed() const;

  double GetCarAvgPrice(int areaId) const;
  double GetAreaAvgGainPerCar(int areaId) const;
  double AllAreaAvgGainPerCar() const;
  // The reset bonus factor over all six areas, open or not.
  double ResetBonus() const;

  void RefreshText();
  void RefreshBestWorst();

  // The observable figures; valid once the component has started.
  DoubleObservableProperty& expectedEarnCoinSpeed() const { return *expectedEarnCoinSpeed_; }
  DoubleObservableProperty& carComeSpeed() const { return *carComeSpeed_; }
  DoubleObservableProperty& customerComeSpeed() const { return *customerComeSpeed_; }
  DoubleObservableProperty& serveCustomerSpeed() const { return *serveCustomerSpeed_; }
  DoubleObservableProperty& buyCarSpeed() const { return *buyCarSpeed_; }
  // Index = area number - 1.
  DoubleObservableProperty& serveCustomerSpeeds(int index) const { return *serveCustomerSpeeds_.at(index); }
  DoubleObservableProperty& expectedEarnSpeedsByArea(int index) const {
    return *expectedEarnSpeedsByArea_.at(index);
  }
  // Zero-based area indexes.
  IntObservableProperty& bestUnlockedExpectedEarnSpeedArea() const { return *bestArea_; }
  IntObservableProperty& worstUnlockedExpectedEarnSpeedArea() const { return *worstArea_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Init();
  void RefreshWithHighlight();
  bool IsAreaUnlocked(int areaId) const;
  double Skill(const std::string& name) const;
  void Observe(const std::string& skill, std::function<void()> onChange);

  std::shared_ptr<DoubleObservableProperty> expectedEarnCoinSpeed_;
  std::shared_ptr<DoubleObservableProperty> carComeSpeed_, customerComeSpeed_, serveCustomerSpeed_,
      buyCarSpeed_;
  std::array<std::shared_ptr<DoubleObservableProperty>, totalAreaCount> serveCustomerSpeeds_;
  std::array<std::shared_ptr<DoubleObservableProperty>, totalAreaCount> expectedEarnSpeedsByArea_;
  std::shared_ptr<IntObservableProperty> bestArea_, worstArea_;
};

}  // namespace tarnbury
