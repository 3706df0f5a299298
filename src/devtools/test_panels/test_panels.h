// Small components that developers place in test scenes to exercise services and game systems by hand:
// adverts, coins and rewards, global numbers, offline earnings, a health bar, screen captures, the customer
// interval, the camera's feel and the salesmen. Nothing in the game calls them; each acts only on the button
// it sits on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "meta/offline_earnings.h"
#include "ui/rewards/claimable_reward.h"
#include "ui/widgets/simple_buttons.h"

namespace tarnbury {

class Button;
class CameraMoverAndZoomer;
class HealthBar;
class InputField;
class PersonSpawner;
class Sprite;
class Text;
template <class T>
class ObservableProperty;

class TestAds : public Component {
 public:
  Ref<Button> interstitial, rewardedVideo;
  void ShowInterstital();
  void ShowRewardedVideo();

 protected:
  void Start() override;
  void Update() override;
};

class TestAdsInter : public Component {
 protected:
  void Start() override;
};

class TestAddCoins : public SimpleButton {
 public:
  std::shared_ptr<const Sprite> coinIcon;
  double coins = 10000;
  NumberType countType = NumberType::BigNumber;
  int effectCount = 20;
  bool useRewardPanel = false;

  void OnClick() override;
  void GainICoins(int amount);
  void GainDCoins(double amount);
  void OnGainICoins(int amount);
  void OnGainDCoins(double amount);
};

class TestAddDiamonds : public SimpleButton {
 public:
  std::shared_ptr<const Sprite> diamondIcon;
  int diamonds = 20;
  int effectCount = 20;
  // Left without effect, as the component has always been.
  void OnClick() override {}
};

class TestAddRewards : public SimpleButton {
 public:
  std::vector<std::shared_ptr<ClaimableReward>> rewards;
  void OnClick() override;
};

class AddGlobleNumber : public SimpleButton {
 public:
  std::string globalNumberName;
  NumberType numberType = NumberType::Integer;
  double count = 0;
  std::shared_ptr<ObservableProperty<int>> integerValue;
  std::shared_ptr<ObservableProperty<double>> bigNumberValue;

  void OnClick() override;

 protected:
  void Awake() override;
};

// Offline earnings at a flat rate, so that an hour away always comes to the same sum.
class TestOfflineEarnings : public OfflineEarningsController {
 public:
  static constexpr double kPerMinute = 100;
  double earningsPerMinute() const override { return kPerMinute; }
};

class TestHealButton : public SimpleButton {
 public:
  Ref<HealthBar> healthBar;
  float recover = 15;
  void OnClick() override;
};

class TestHurtButton : public SimpleButton {
 public:
  Ref<HealthBar> healthBar;
  float damage = 20;
  void OnClick() override;
};

class TestCaptureScreenToGallery : public Component {
 public:
  void OnClick();
};

class TestUi : public Component {
 public:
  Ref<InputField> speedRate, inertiaTime, inertiaExp;
  Ref<Button> adjustCameraButton;
  Ref<InputField> salesmanCountInputField, salesmanTimeInputField;
  Ref<Button> changeSalesmanButton;
  Ref<CameraMoverAndZoomer> cameraMoverAndZoomer;

  // The three counts of "2,1,x" (missing or unreadable entries 0) and the three talk times of "7,x"
  // (missing or unreadable entries 20).
  static std::vector<int> ParseCounts(const std::string& text);
  static std::vector<float> ParseTimes(const std::string& text);
  // A number, or `fallback` when the text is not one.
  static float ParseOr(const std::string& text, float fallback);

  void AdjustCamera();
  void ChangeSalesmen();

 protected:
  void Start() override;
};

class ReduceSpawnTime : public Component {
 public:
  static constexpr float kShortest = 1;
  static constexpr float kLongest = 15;

  Ref<Text> timeText;
  PersonSpawner* m_Spawner = nullptr;

  // The interval a tap sets from `current`: a second less, kept within 1 to 15 seconds.
  static float Reduced(float current);
  void OnClick();

 protected:
  void Start() override;
  // The lot's spawner may start after this button: it is looked for until found.
  void Update() override;

 private:
  void Show(float interval);
};

}  // namespace tarnbury
