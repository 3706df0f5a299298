// A player that plays the whole game through the driver, by taps and drags alone, as a sensible player does,
// and notes when the milestones of the lot's growth fall and where its income comes from.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnbury {

class Driver;

struct BotOptions {
  // Claims the buyer's office's two boosts (the bunny girl and the fast buy-out) when they are offered.
  bool hireBoosts = true;
  // Takes the other offers: buff bubbles, visitors, free claims, check-in, album and leaderboard rewards.
  bool offers = true;
  // Game seconds between two rounds of the shops.
  double shoppingEvery = 20;
  // A wait this long with nothing to buy or claim is noted, within the first `waitWindow` seconds.
  double longWait = 90;
  double waitWindow = 3600;
  // Also tells every tap, for finding where the bot got stuck.
  bool trace = false;
  // Where to draw a picture of each moment the bot cannot find what it looks for; none when empty (the
  // driver must draw).
  std::string shots;
  // Told each noteworthy moment as it falls.
  std::function<void(const std::string&)> log;
};

struct BotReport {
  // Game seconds since the bot started when each area (1..6, index 0 unused) was opened; -1 for never.
  std::array<double, 7> areaOpened{-1, 0, -1, -1, -1, -1, -1};
  double firstRenovation = -1;
  double questChainFinished = -1;
  // The quest of the chain reached.
  int questsClaimed = 0;
  int questCount = 0;
  // Coins by source in each game hour: "sales" (cars sold), "wharf", "businesses", "claims" (everything
  // handed out for free: quests, check-in, offers, visitors) and "other".
  std::vector<std::map<std::string, double>> incomeByHour;
  struct Wait {
    double from = 0;
    double seconds = 0;
  };
  std::vector<Wait> longWaits;
  // Upgrades that were bought and changed nothing, with the game second of the purchase.
  std::vector<std::pair<double, std::string>> worthless;
  int purchases = 0;
  int faults = 0;
};

class BalanceBot {
 public:
  BalanceBot(Driver& driver, BotOptions options = {});
  ~BalanceBot();

  // Plays on until `seconds` of game time have passed since the bot started.
  void PlayUntil(double seconds);
  double now() const { return now_; }
  const BotReport& report() const { return report_; }
  // The milestones, the income table and the waits, as a few lines of plain text.
  std::string Summary() const;

 private:
  struct Candidate {
    std::string path;
    std::string skill;
    std::string label;
    double cost = 0;
    int x = 0;
    int y = 0;
    bool enabled = false;
    // Worth more than its price says: it eases what holds the lot up.
    double weight = 1;
    bool area = false;
  };

  nlohmann::json Do(std::string_view line);
  void Run(double seconds);
  nlohmann::json Screen();
  void Tap(const nlohmann::json& at);
  double Coins();
  // One move: a tutorial step, a panel put away, an offer taken, a round of the shops or a wait.
  void Move();
  bool FollowTutorial(const nlohmann::json& screen);
  bool HandleStrayPanel(const nlohmann::json& screen);
  bool TakeOffers(const nlohmann::json& screen);
  bool BuyWaitingCar(const nlohmann::json& screen);
  // Haggles in the open purchase dialog: twice, where the seller always gives way, or down to the one-coin
  // end when `toTheEnd`; then buys, or lets a lost car go.
  void Haggle(bool toTheEnd);
  // What the current quest counts (a skill, a counter or an area's level), empty when there is none.
  std::string QuestWatch() const;
  // How much more a row is worth because the current quest asks for it.
  double QuestWeight(const std::string& skill) const;
  void Shop();
  // Opens a panel through a tap on the lot or on the main page; false when it did not open.
  bool OpenFromLot(std::string_view path, std::string_view panel);
  bool OpenFromPage(std::string_view suffix, std::string_view panel);
  void ClosePanels();
  // Buys from the open panel while something there is worth it; returns how many purchases it made.
  int BuyInPanel(const std::function<std::vector<Candidate>(const nlohmann::json&)>& read);
  // Takes every free claim that the open panel offers.
  int ClaimInPanel();
  void ReadBottleneck();
  std::vector<Candidate> AreaRows(const nlohmann::json& screen, int area);
  std::vector<Candidate> SkillRows(const nlohmann::json& screen);
  std::vector<Candidate> ExpandRows(const nlohmann::json& screen);
  bool Purchase(const Candidate& candidate);
  void Milestones();
  void Account();
  void Note(const std::string& line);
  void Busy() { lastBusy_ = now_; }

  Driver& driver_;
  BotOptions options_;
  BotReport report_;
  double now_ = 0;
  double nextShopping_ = 5;
  double nextOffers_ = 5;
  double lastBusy_ = 0;
  int turn_ = 0;
  double bunnyClaimed_ = -1e9;
  double fastBuyClaimed_ = -1e9;
  // Whether the last round found anything it could buy or claim.
  bool somethingToDo_ = true;
  // The game's flows as the reports panel ranks them, slowest first.
  std::vector<std::string> bottleneck_;
  double nextAreaCost_ = -1;
  // When the quest chain last moved on, and when its standing still was last told.
  double questMoved_ = 0;
  double questStillTold_ = 0;
  // Coins a minute, net, over the last two minutes.
  double income_ = 0;
  std::deque<std::pair<double, double>> earned_;
  // What the wallet held and what the ledger said at the last account.
  double lastCoins_ = 0;
  double spentSinceAccount_ = 0;
  std::map<std::string, double> lastLedger_;
  std::map<std::string, double> ledgerAtStart_;
};

}  // namespace tarnbury
