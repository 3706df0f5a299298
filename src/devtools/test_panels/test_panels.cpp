/*
 * Turns taps on test buttons into calls on the advert service, the reward effects, the observable
 * numbers, health bars, screen capture, the camera, the salesmen and the customer spawner. Some
 * components override the OnClick of SimpleButton, while others have a Button's click subscribed
 * to them. Coin taps may pass through RewardPanel, and reward taps do so always; the panel's
 * callback then does the crediting. Text typed into the tuning overlay goes through parsers that
 * put defaults in place of unreadable entries before the game gets the values.
 */
#include "devtools/test_panels/test_panels.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "core/properties/observable_property.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/ads/zor_ads.h"
#include "services/social/social_manager.h"
#include "sim/people/person.h"
#include "sim/people/salesman.h"
#include "sim/people/salesman_generator.h"
#include "sim/scene/camera_mover_and_zoomer.h"
#include "ui/panels/generic_panels.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/widgets/digit.h"
#include "ui/widgets/health_bar.h"

namespace tarnbury {

namespace {
// Rounds to the nearest whole number, halves to even.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Returns at least one part and keeps empty ones: "7," gives "7" and "". The piece after the last
// comma ends the loop.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// A field that is unset or no longer there reads as empty text, which ParseOr turns into its
// fallback.
std::string FieldText(const Ref<InputField>& field) {
  const InputField* held = field.TryGet();
  return held ? held->text() : std::string();
}
}  // namespace

// ---- adverts

void TestAds::Start() {
  if (Button* button = interstitial.TryGet()) button->onClick.Subscribe(this, &TestAds::ShowInterstital);
  if (Button* button = rewardedVideo.TryGet()) button->onClick.Subscribe(this, &TestAds::ShowRewardedVideo);
}

// Readiness is asked again on each update, so the buttons open and close as adverts become ready
// or stop being so.
void TestAds::Update() {
  if (Button* button = interstitial.TryGet()) button->SetInteractable(ZorAds::IsInterstitialReady());
  if (Button* button = rewardedVideo.TryGet()) button->SetInteractable(ZorAds::IsRewardedVideoReady());
}

void TestAds::ShowInterstital() {
  ZorAds::ShowInterstitial([] { LogInfo("Interstitial closed"); });
}

void TestAds::ShowRewardedVideo() {
  ZorAds::ShowRewardedVideo([] { LogInfo("RewardedVideo rewarded"); },
                            [] { LogInfo("RewardedVideo cancelled"); });
}

void TestAdsInter::Start() {
  Button* button = object().Get<Button>();
  if (!button) return;
  button->onClick.Subscribe(this, [] {
    // Checked at the tap, as this component leaves its button enabled when no advert is ready,
    // unlike TestAds.
    if (!ZorAds::IsInterstitialReady()) return;
    LogError("ShowInterstitial");
    ZorAds::ShowInterstitial({});
  });
}

// ---- coins and rewards

void TestAddCoins::OnClick() {
  if (countType == NumberType::BigNumber) {
    if (useRewardPanel)
      GainDCoins(coins);
    else
      OnGainDCoins(coins);
    return;
  }
  const int amount = RoundHalfEven(coins);
  if (useRewardPanel)
    GainICoins(amount);
  else
    OnGainICoins(amount);
}

void TestAddCoins::GainICoins(int amount) {
  // The panel may call back after this button has gone, so the callback holds a Ref and not a
  // plain this; if the button is no longer there, nothing is credited.
  Ref<TestAddCoins> self(*this);
  RewardPanel::Open(
      [self, amount] {
        if (TestAddCoins* button = self.TryGet()) button->OnGainICoins(amount);
      },
      coinIcon, "+" + Digit::Format(amount));
}

void TestAddCoins::GainDCoins(double amount) {
  Ref<TestAddCoins> self(*this);
  RewardPanel::Open(
      [self, amount] {
        if (TestAddCoins* button = self.TryGet()) button->OnGainDCoins(amount);
      },
      coinIcon, "+" + Digit::Format(amount));
}

void TestAddCoins::OnGainICoins(int amount) {
  // The defaults give 10000 / 20 = 500 per effect. Whole division drops the rest, so 10050 would
  // give 502, and an effectCount of 0 must be caught first because dividing an int by zero is
  // undefined.
  if (RewardEffectSpawners* spawners = RewardEffectSpawners::instance())
    spawners->ClaimCoins(amount, effectCount == 0 ? 0 : amount / effectCount, "Test");
}

void TestAddCoins::OnGainDCoins(double amount) {
  if (RewardEffectSpawners* spawners = RewardEffectSpawners::instance())
    spawners->ClaimCoins(amount, effectCount == 0 ? 0.0 : amount / effectCount, "Test");
}

void TestAddRewards::OnClick() {
  std::vector<std::shared_ptr<const IReward>> shown(rewards.begin(), rewards.end());
  // The callback owns copies of the shared pointers, so the rewards can be claimed even if this
  // button has been destroyed meanwhile.
  RewardPanel::Open(
      [claimed = rewards] {
        for (const auto& reward : claimed) reward->Claim("Test");
      },
      std::move(shown));
}

void AddGlobleNumber::Awake() {
  SimpleButton::Awake();
  if (numberType == NumberType::BigNumber)
    bigNumberValue = ObservableProperty<double>::GetGlobal(globalNumberName);
  else
    integerValue = ObservableProperty<int>::GetGlobal(globalNumberName);
}

void AddGlobleNumber::OnClick() {
  // A global made after this button woke (its manager came later) is found at the first tap.
  if (numberType == NumberType::BigNumber && !bigNumberValue)
    bigNumberValue = ObservableProperty<double>::GetGlobal(globalNumberName);
  if (numberType == NumberType::Integer && !integerValue)
    integerValue = ObservableProperty<int>::GetGlobal(globalNumberName);
  // The property may still be missing here, in which case the tap does nothing. count is added as
  // it is to a double but rounded for an int, so 2.5 adds 2.
  if (numberType == NumberType::BigNumber) {
    if (bigNumberValue) bigNumberValue->SetValue(bigNumberValue->Value() + count);
  } else if (integerValue) {
    integerValue->SetValue(integerValue->Value() + RoundHalfEven(count));
  }
}

void TestHealButton::OnClick() {
  if (HealthBar* bar = healthBar.TryGet()) bar->Heal(recover);
}

void TestHurtButton::OnClick() {
  if (HealthBar* bar = healthBar.TryGet()) bar->Hurt(damage);
}

void TestCaptureScreenToGallery::OnClick() {
  if (SocialManager* social = SocialManager::instance()) social->CaptureScreenToGallery();
}

// ---- tuning the lot

float TestUi::ParseOr(const std::string& text, float fallback) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtof stops at the first character it can't use, and anything but spaces and tabs after the
  // number rejects the whole text: "7 " is 7, "7x" is the fallback. Infinities and overflowing
  // numbers such as 1e99 fail the isfinite test.
  const float value = std::strtof(begin, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  return end == begin || (end && *end != '\0') || !std::isfinite(value) ? fallback : value;
}

std::vector<int> TestUi::ParseCounts(const std::string& text) {
  std::vector<int> counts(3, 0);
  const std::vector<std::string> parts = SplitAtCommas(text);
  for (std::size_t i = 0; i < counts.size() && i < parts.size(); ++i) {
    // NAN marks an unreadable entry, since ParseOr turns a typed "nan" into the fallback as well.
    // Fractions count as unreadable too: "2,1.5" gives 2, 0, 0. A fourth entry is ignored.
    const float value = ParseOr(parts[i], NAN);
    counts[i] = std::isnan(value) || value != std::floor(value) ? 0 : static_cast<int>(value);
  }
  return counts;
}

std::vector<float> TestUi::ParseTimes(const std::string& text) {
  std::vector<float> times(3, 20);
  const std::vector<std::string> parts = SplitAtCommas(text);
  for (std::size_t i = 0; i < times.size() && i < parts.size(); ++i) times[i] = ParseOr(parts[i], 20);
  return times;
}

void TestUi::Start() {
  if (!cameraMoverAndZoomer) cameraMoverAndZoomer = CameraMoverAndZoomer::instance();
  if (Button* button = adjustCameraButton.TryGet()) button->onClick.Subscribe(this, &TestUi::AdjustCamera);
  if (Button* button = changeSalesmanButton.TryGet())
    button->onClick.Subscribe(this, &TestUi::ChangeSalesmen);
}

void TestUi::AdjustCamera() {
  CameraMoverAndZoomer* camera = cameraMoverAndZoomer.TryGet();
  if (!camera) return;
  camera->Set(ParseOr(FieldText(speedRate), -2.1f), ParseOr(FieldText(inertiaTime), 5),
              ParseOr(FieldText(inertiaExp), 2));
}

void TestUi::ChangeSalesmen() {
  const std::vector<int> counts = ParseCounts(FieldText(salesmanCountInputField));
  const std::vector<float> times = ParseTimes(FieldText(salesmanTimeInputField));
  if (SalesmanGenerator* generator = SalesmanGenerator::instance()) generator->SetSalesmanCount(counts);
  if (SalesmanController* controller = SalesmanController::instance())
    controller->SetTalkCustomerDurations(times);
}

// ---- the customer interval

float ReduceSpawnTime::Reduced(float current) { return std::clamp(current - 1, kShortest, kLongest); }

void ReduceSpawnTime::Start() {
  m_Spawner = PersonSpawner::instance;
  if (m_Spawner) Show(m_Spawner->spawnInterval);
  if (Button* button = object().Get<Button>()) button->onClick.Subscribe(this, &ReduceSpawnTime::OnClick);
}

void ReduceSpawnTime::Update() {
  // Stops looking once a spawner is held, so the caption isn't rewritten on every update.
  if (m_Spawner || !PersonSpawner::instance) return;
  m_Spawner = PersonSpawner::instance;
  Show(m_Spawner->spawnInterval);
}

void ReduceSpawnTime::OnClick() {
  if (!m_Spawner) return;
  // Read afresh on each tap, so a change made elsewhere is the new starting point. From 5 a tap
  // gives 4; at 1 the clamp returns 1 again, so the spawner is left alone. A value of 20 would
  // drop straight to 15.
  const float current = m_Spawner->spawnInterval;
  const float next = Reduced(current);
  Show(next);
  if (next != current) m_Spawner->SetSpawnDuration(next);
}

void ReduceSpawnTime::Show(float interval) {
  if (Text* text = timeText.TryGet()) text->SetText(fmt::format("顾客生成时间 {}S", interval));
}

}  // namespace tarnbury
