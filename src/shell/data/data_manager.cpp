/*
 * Keeps the player's balances, switches and counters as named properties and moves them through
 * earn and spend operations. Initialize has to run first, since the member operations work on the
 * properties it creates. The static Earn and Spend look a property up by name instead, so they can
 * also answer for a name nobody registered. GainCoins, CostCoins and the double form of Earn note
 * coin changes by source in a ledger that lasts as long as the process.
 */
#include "shell/data/data_manager.h"

#include <cmath>

#include "core/store/zor_prefs.h"
#include "engine/base/log.h"
#include "engine/physics/layers.h"
#include "shell/audio_manager.h"
#include "shell/data/game_data_files.h"
#include "shell/data/shell_links.h"

namespace tarnbury {

namespace {

template <class P, class T>
std::shared_ptr<P> Persistent(const char* key, T value, bool global) {
  return MakeProperty<P>(std::string(key), value, global);
}

std::map<std::string, double, std::less<>>& CoinLedger() {
  static std::map<std::string, double, std::less<>> ledger;
  return ledger;
}

// Adds a signed amount to the total of one source; CostCoins passes its payments negated. A gain
// of 50 and a payment of 20 under the same name leave 30. A zero amount creates no entry.
void Record(double gains, std::string_view from) {
  if (gains == 0) return;
  auto& ledger = CoinLedger();
  auto found = ledger.find(from);
  if (found == ledger.end()) found = ledger.emplace(std::string(from), 0.0).first;
  found->second += gains;
}

// A NaN or infinite amount would stay in the save for good: the wallet takes none.
bool Refused(double amount, std::string_view name, std::string_view label) {
  if (std::isfinite(amount)) return false;
  LogWarning("Refused an amount of {} {} ({})", amount, name, label);
  return true;
}

}  // namespace

const std::map<std::string, double, std::less<>>& DataManager::CoinsGainedBySource() { return CoinLedger(); }

void DataManager::Initialize() {
  // The wallet is the first manager to write: a damaged table must stop the game before anything is written.
  CheckGameDataFiles();
  defaultLayer = NameToLayer("Default");
  // The wipe stands before the first property is made, so that the lines below find no stored
  // values and start from their defaults.
  if (clearPrefs) ZorPrefs::DeleteAll();

  noAds = Persistent<BoolPersistentProperty>("NoAds", false, true);
  vibrateOn = Persistent<BoolPersistentProperty>("VibrateOn", false, false);
  playTimes = Persistent<IntPersistentProperty>("PlayTimes", 0, false);
  playTimes->SetValue(playTimes->Value() + 1);
  iCoins = Persistent<IntPersistentProperty>("ICoins", initICoins, true);
  // Zero is a real override that empties the balance; a negative number such as kNoOverride keeps
  // what is stored.
  if (testICoins >= 0) iCoins->SetValue(testICoins);
  dCoins = Persistent<CoinsProperty>("DCoins", initDCoins, true);
  if (testDCoins >= 0) dCoins->SetValue(testDCoins);
  diamonds = Persistent<IntPersistentProperty>("Diamonds", initDiamonds, true);
  if (testDiamonds >= 0) diamonds->SetValue(testDiamonds);
  score = Persistent<IntPersistentProperty>("Score", 0, true);
  bestScore = Persistent<IntPersistentProperty>("BestScore", 0, true);
  interstitialReady = MakeProperty<BoolObservableProperty>(false, "InterstitialReady", true);
  rewardedVideoReady = MakeProperty<BoolObservableProperty>(false, "RewardedVideoReady", true);
  soundButtonIsOpen = Persistent<BoolPersistentProperty>("soundButtonIsOpen", true, true);
  musicButtonIsOpen = Persistent<BoolPersistentProperty>("musicButtonIsOpen", true, true);
  // Comes after both switches exist, as ApplyAudioSwitches returns early while either is null.
  ApplyAudioSwitches();
  changeCarLevel = Persistent<BoolPersistentProperty>("changeCarLevel", false, true);
  adsNumOneDay = Persistent<IntPersistentProperty>("adsNumOneDay", 0, true);
  playDayNum = Persistent<IntPersistentProperty>("playDayNum", 0, true);
  playDay = Persistent<DateTimePersistentProperty>("playDay", DateTime::MinValue(), false);
  playAdsTime = Persistent<DateTimePersistentProperty>("playAdsTime", DateTime::MinValue(), false);
}

void DataManager::ApplyAudioSwitches() const {
  AudioManager* audio = AudioManager::instance();
  // Without audio the call is dropped, not remembered, so the switches need another call once the
  // audio exists. They say "open" while the audio takes "mute", hence the negations.
  if (!audio || !musicButtonIsOpen || !soundButtonIsOpen) return;
  audio->SetMuteMusic(!musicButtonIsOpen->Value());
  audio->SetMuteSound(!soundButtonIsOpen->Value());
}

void DataManager::GainCoins(double gains, std::string_view from) {
  if (Refused(gains, "DCoins", from)) return;
  Record(gains, from);
  dCoins->SetValue(dCoins->Value() + gains);
}

double DataManager::CostCoins(double costs, std::string_view to) {
  // The finite check must come first: a NaN cost compares false with the balance and would pass as
  // affordable. With 100 coins a cost of 100 succeeds and returns 0, while 101 returns -1, so
  // success means "not negative".
  if (Refused(costs, "DCoins", to) || costs > dCoins->Value()) return -1;
  Record(-costs, to);
  dCoins->SetValue(dCoins->Value() - costs);
  return dCoins->Value();
}

void DataManager::GainDiamonds(int gains, std::string_view) { diamonds->SetValue(diamonds->Value() + gains); }

int DataManager::CostDiamonds(int costs, std::string_view) {
  if (diamonds->Value() < costs) return -1;
  diamonds->SetValue(diamonds->Value() - costs);
  return diamonds->Value();
}

void DataManager::EarnCoins(int count, std::string_view) { iCoins->SetValue(iCoins->Value() + count); }

int DataManager::SpendCoins(int count, std::string_view) {
  if (iCoins->Value() < count) return -1;
  iCoins->SetValue(iCoins->Value() - count);
  return iCoins->Value();
}

void DataManager::Earn(std::string_view name, int count, std::string_view) {
  if (const auto property = IntObservableProperty::GetGlobal(name))
    property->SetValue(property->Value() + count);
}

void DataManager::Earn(std::string_view name, double count, std::string_view from) {
  if (Refused(count, name, from)) return;
  if (const auto property = DoubleObservableProperty::GetGlobal(name)) {
    if (name == "DCoins") Record(count, from);
    property->SetValue(property->Value() + count);
  }
}

int DataManager::Spend(std::string_view name, int count, std::string_view) {
  const auto property = IntObservableProperty::GetGlobal(name);
  if (!property) return -2;
  if (property->Value() < count) return -1;
  property->SetValue(property->Value() - count);
  return property->Value();
}

double DataManager::Spend(std::string_view name, double count, std::string_view to) {
  const auto property = DoubleObservableProperty::GetGlobal(name);
  if (!property) return -2;
  // As in CostCoins, the finite check precedes the comparison. The lookup comes before both, so an
  // unknown name answers -2 whatever the amount.
  if (Refused(count, name, to) || property->Value() < count) return -1;
  property->SetValue(property->Value() - count);
  return property->Value();
}

void DataManager::GainScore(int gains) { UpdateScore(score->Value() + gains); }

// Stores and posts the new score even when it is lower than the last one. The best score moves on
// a strict gain: with a best of 50, a score of 50 returns false and 51 returns true.
bool DataManager::UpdateScore(int newScore) {
  score->SetValue(newScore);
  if (Links().postScore) Links().postScore(newScore);
  if (bestScore->Value() >= newScore) return false;
  bestScore->SetValue(newScore);
  return true;
}

bool DataManager::UpdateScore() { return UpdateScore(score->Value()); }

void DataManager::NotifyCoinsListeners() {
  // The cast yields null when nothing is registered or the property is of another kind, and then
  // nobody is notified.
  if (const auto coins =
          std::dynamic_pointer_cast<CoinsProperty>(DoubleObservableProperty::GetGlobal("DCoins"))) {
    coins->NotifyListeners();
  }
}

}  // namespace tarnbury
