// The wallet: the player's coins and diamonds, the sound and music switches, the score and the play-day
// and advert counters, each a persistent property, with earn and spend operations on any global number.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "engine/base/color.h"

namespace tarnbury {

// The coins, whose listeners can be told the balance again without it changing: a display that wants every
// coin observer to recompute asks for that, rather than raising the coins and lowering them (which would
// change fractions, and notify nobody once the balance is too large for the step to show).
class CoinsProperty : public DoublePersistentProperty {
 public:
  void NotifyListeners() { OnValueChanged(Value()); }

 protected:
  using DoublePersistentProperty::DoublePersistentProperty;
};

class DataManager : public BaseManager<DataManager> {
 public:
  // Sentinel of the test overrides: keep the stored balance.
  static constexpr int kNoOverride = -1;

  // Designer settings.
  bool clearPrefs = false;
  int initICoins = 0;
  double initDCoins = 0;
  int initDiamonds = 0;
  int testICoins = kNoOverride;
  double testDCoins = kNoOverride;
  int testDiamonds = kNoOverride;
  // Indexed by rarity; read by the rarity tag.
  std::vector<Color> rarityColors;

  void GainCoins(double gains, std::string_view from = {});
  // Coins gained (less what was paid) in this process, by the source each names: how the balance runs weigh
  // the lot's incomes against each other.
  static const std::map<std::string, double, std::less<>>& CoinsGainedBySource();
  // -1 and nothing taken when the coins do not cover `costs`; else the new balance.
  double CostCoins(double costs, std::string_view to = {});
  void GainDiamonds(int gains, std::string_view from = {});
  int CostDiamonds(int costs, std::string_view to = {});
  void EarnCoins(int count, std::string_view from = {});
  int SpendCoins(int count, std::string_view to = {});
  // On any global integer or double property; nothing when none is registered under `name`.
  static void Earn(std::string_view name, int count, std::string_view from = {});
  static void Earn(std::string_view name, double count, std::string_view from = {});
  // -2 when no such property is registered, -1 when it holds less than `count`, else the new value.
  static int Spend(std::string_view name, int count, std::string_view to = {});
  static double Spend(std::string_view name, double count, std::string_view to = {});
  void GainScore(int gains);
  // True when `score` beats the best score, which then becomes it.
  bool UpdateScore(int score);
  bool UpdateScore();
  // Desktops have no vibration; kept so callers need not know.
  void Vibrate() const {}
  // Tells every coin observer the unchanged balance (see CoinsProperty).
  static void NotifyCoinsListeners();
  // Re-applies the sound and music switches to the audio.
  void ApplyAudioSwitches() const;

  std::shared_ptr<BoolPersistentProperty> noAds, vibrateOn;
  std::shared_ptr<IntPersistentProperty> playTimes, iCoins;
  std::shared_ptr<CoinsProperty> dCoins;
  std::shared_ptr<IntPersistentProperty> diamonds, score, bestScore;
  std::shared_ptr<BoolObservableProperty> interstitialReady, rewardedVideoReady;
  std::shared_ptr<BoolPersistentProperty> soundButtonIsOpen, musicButtonIsOpen, changeCarLevel;
  std::shared_ptr<IntPersistentProperty> adsNumOneDay, playDayNum;
  std::shared_ptr<DateTimePersistentProperty> playDay, playAdsTime;
  // The engine layer named "Default".
  int defaultLayer = 0;

 protected:
  void Initialize() override;
};

}  // namespace tarnbury
