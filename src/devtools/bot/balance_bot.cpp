#include "devtools/bot/balance_bot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "devtools/driver/driver.h"
#include "meta/one_time_quests.h"
#include "shell/data/data_manager.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kSafe = "Canvas/UIAdapter/SafeArea/";
// An area's sheet shows its rows under a page of its own number.
std::string ZoneRows(int area) { return fmt::format("ZonePanel/Sheet/Card/Body/Center{}/", area); }
constexpr int kAreas = 6;
// What the four rows of an area's sheet raise, top to bottom.
constexpr std::string_view kAreaSkills[] = {"StaffValueArea", "StaffSpeedArea", "StaffCountArea",
                                            "ParkingSpacePriceArea"};
// Words on a button that hands something out for nothing.
// Adverts are granted at once, so a watched offer is free too.
constexpr std::string_view kClaimWords[] = {"Claim", "Collect", "Free", "Get", "Receive", "Take", "Watch"};
// A purchase this much cheaper than the coins at hand is made even while saving for an area.
constexpr double kSmallChange = 0.02;
// An area is saved for once it costs no more than some minutes of income: a player waits that long for a
// new kind of car rather than take another small step, and waits longer the longer they have played.
double SaveMinutes(double played) { return std::clamp(played / 60 / 2, 8.0, 600.0); }
// How long one claim of a boost of the buyer's office runs.
constexpr double kBoostSeconds = 120;
// A quest unchanged this long is told in the log.
constexpr double kQuestStill = 1800;

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
bool EndsWith(std::string_view text, std::string_view end) { return text.ends_with(end); }
std::string PathOf(const json& item) { return item.value("path", std::string()); }

std::optional<json> FindButton(const json& screen, std::string_view suffix) {
  for (const json& button : screen["buttons"])
    if (EndsWith(PathOf(button), suffix)) return button;
  return std::nullopt;
}

std::optional<json> FindTarget(const json& screen, std::string_view path) {
  for (const json& target : screen["targets"])
    if (PathOf(target) == path) return target;
  return std::nullopt;
}

std::string TextAt(const json& screen, std::string_view suffix) {
  for (const json& text : screen["texts"])
    if (EndsWith(PathOf(text), suffix)) return text.value("text", std::string());
  return {};
}

// Everything the panel at `top` says, to tell whether a tap changed it.
std::string PanelTexts(const json& screen, std::string_view top) {
  std::string all;
  for (const json& text : screen["texts"])
    if (Contains(PathOf(text), top)) all += text.value("text", std::string()) + "\n";
  for (const json& button : screen["buttons"])
    if (Contains(PathOf(button), top)) all += PathOf(button) + (button.value("enabled", false) ? "+" : "-");
  return all;
}

bool HasPanel(const json& screen, std::string_view name) {
  for (const json& panel : screen["panels"])
    if (panel.get<std::string>() == name) return true;
  return false;
}

// "15.0K", "2.5M", "475": the game's short form of a number.
double ParseAmount(std::string_view text) {
  std::string digits;
  std::string unit;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      if (unit.empty()) digits += c;
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      unit += c;
    }
  }
  if (digits.empty()) return -1;
  double value = std::atof(digits.c_str());
  static constexpr std::string_view kUnits = "KMBtqQsSondUDT";
  if (!unit.empty()) {
    const auto place = kUnits.find(unit[0]);
    if (place == std::string_view::npos) return -1;
    value *= std::pow(1000.0, static_cast<double>(place + 1));
  }
  return value;
}

// The first number of "7.5 vs 6/min".
double LeadingNumber(std::string_view text) { return std::atof(std::string(text).c_str()); }

std::string SourceOf(std::string_view from) {
  if (from == "SellCar") return "sales";
  if (from == "BuyCar" || from == "HireBuyCar") return "carsBought";
  if (from == "Wharf") return "wharf";
  if (from == "OtherBusiness") return "businesses";
  return "claims";
}

}  // namespace

BalanceBot::BalanceBot(Driver& driver, BotOptions options) : driver_(driver), options_(std::move(options)) {
  for (const auto& [from, coins] : DataManager::CoinsGainedBySource()) ledgerAtStart_[from] = coins;
  lastLedger_ = ledgerAtStart_;
  lastCoins_ = Coins();
}

BalanceBot::~BalanceBot() = default;

json BalanceBot::Do(std::string_view line) { return driver_.Execute(line); }

void BalanceBot::Run(double seconds) {
  Do(fmt::format("run {}", seconds));
  now_ += seconds;
}

json BalanceBot::Screen() { return Do("screen"); }

void BalanceBot::Tap(const json& at) {
  if (options_.trace)
    Note(fmt::format("tap {} at {} {}", PathOf(at), at["x"].get<int>(), at["y"].get<int>()));
  Do(fmt::format("tap {} {}", at["x"].get<int>(), at["y"].get<int>()));
}

double BalanceBot::Coins() {
  const json answer = Do("get DCoins");
  return answer.contains("value") ? answer["value"].get<double>() : 0;
}

void BalanceBot::Note(const std::string& line) {
  if (options_.log) options_.log(fmt::format("{:7.0f}s {}", now_, line));
}

void BalanceBot::PlayUntil(double seconds) {
  while (now_ < seconds && !driver_.quit()) {
    const double before = now_;
    Move();
    if (now_ <= before) Run(1);
    Account();
    Milestones();
    // A wait counts from the last moment there was something to buy or claim.
    if (somethingToDo_) {
      lastBusy_ = now_;
    } else if (now_ - lastBusy_ > options_.longWait && lastBusy_ < options_.waitWindow) {
      if (report_.longWaits.empty() || report_.longWaits.back().from != lastBusy_)
        report_.longWaits.push_back({lastBusy_, 0});
      report_.longWaits.back().seconds = now_ - lastBusy_;
    }
  }
  report_.faults = Do("stats").value("faults", 0);
}

void BalanceBot::Move() {
  const json screen = Screen();
  if (FollowTutorial(screen)) return;
  if (HandleStrayPanel(screen)) return;
  if (options_.offers && now_ >= nextOffers_) {
    nextOffers_ = now_ + 5;
    if (TakeOffers(screen)) return;
  }
  if (BuyWaitingCar(screen)) return;
  if (now_ >= nextShopping_) {
    Shop();
    // Shop sooner while the coins grow fast against the prices on offer.
    nextShopping_ = now_ + options_.shoppingEvery;
    return;
  }
  Run(1);
}

bool BalanceBot::FollowTutorial(const json& screen) {
  for (const json& button : screen["buttons"]) {
    if (!Contains(PathOf(button), "/Hints/")) continue;
    Tap(button);
    Run(0.2);
    Busy();
    return true;
  }
  if (!screen["highlights"].empty()) {
    const json& light = screen["highlights"][0];
    // A highlight over a whole panel asks for its controls: they are tapped in turn.
    std::vector<json> inside;
    const std::string top =
        screen["panels"].empty() ? "" : "/" + screen["panels"].back().get<std::string>() + "/";
    for (const json& button : screen["buttons"]) {
      if (top.empty() || !Contains(PathOf(button), top) || !button.value("enabled", false)) continue;
      if (std::abs(button["x"].get<double>() - light["x"].get<double>()) <= light["w"].get<double>() / 2 &&
          std::abs(button["y"].get<double>() - light["y"].get<double>()) <= light["h"].get<double>() / 2)
        inside.push_back(button);
    }
    if (!inside.empty()) {
      Tap(inside[static_cast<std::size_t>(turn_++) % inside.size()]);
      Run(0.5);
      Busy();
      return true;
    }
    Tap(light);
    Run(0.5);
    Busy();
    return true;
  }
  for (const json& text : screen["texts"]) {
    if (!Contains(PathOf(text), "/Hints/")) continue;
    // A step that waits on the lot: let it play.
    Run(1);
    Busy();
    return true;
  }
  return false;
}

bool BalanceBot::HandleStrayPanel(const json& screen) {
  if (screen["panels"].empty()) return false;
  const std::string top = screen["panels"].back();
  if (top == "BuyCarPanel") {
    if (auto buy = FindButton(screen, "BuyCarPanel/Window/Body/Buy/Button")) {
      Tap(*buy);
      Run(0.5);
      return true;
    }
  }
  // Whatever opened by itself (a new car, its photo, a rating request, the offline earnings): its free
  // claim if it has one, else the way out.
  if (ClaimInPanel() > 0) return true;
  ClosePanels();
  return true;
}

int BalanceBot::ClaimInPanel() {
  int claimed = 0;
  for (int round = 0; round < 8; ++round) {
    const json screen = Screen();
    if (screen["panels"].empty()) break;
    const std::string top = "/" + screen["panels"].back().get<std::string>() + "/";
    std::optional<json> pick;
    for (const json& button : screen["buttons"]) {
      const std::string path = PathOf(button);
      if (!Contains(path, top) || !button.value("enabled", false)) continue;
      const std::string text = button.value("text", std::string());
      // The buyer's boosts are weighed by their own switch.
      if (Contains(path, "HireBoostCells")) continue;
      for (const std::string_view word : kClaimWords)
        if (Contains(text, word) || EndsWith(path, word) || Contains(path, fmt::format("/{}/", word)))
          pick = button;
      if (pick) break;
    }
    if (!pick) break;
    const double before = Coins();
    const std::string shownBefore = PanelTexts(screen, top);
    Tap(*pick);
    Run(1.5);
    const double gained = Coins() - before;
    // A claim that changed nothing was not one: the row waits for its goal.
    if (gained <= 0.5 && PanelTexts(Screen(), top) == shownBefore) break;
    ++claimed;
    Busy();
    Note(fmt::format("claimed {} ({:+.0f} coins)", PathOf(*pick).substr(kSafe.size()), gained));
  }
  return claimed;
}

void BalanceBot::ClosePanels() {
  for (int round = 0; round < 6; ++round) {
    const json screen = Screen();
    if (screen["panels"].empty()) return;
    const std::string top = "/" + screen["panels"].back().get<std::string>() + "/";
    std::optional<json> pick;
    for (const json& button : screen["buttons"]) {
      const std::string path = PathOf(button);
      if (!Contains(path, top) || !button.value("enabled", false)) continue;
      if (Contains(path, "Close") || Contains(path, "Back") || Contains(path, "Later") ||
          Contains(path, "No"))
        pick = button;
    }
    if (!pick) {
      // The back key closes what has no close button of its own.
      if (options_.trace) {
        std::string shown;
        for (const json& button : screen["buttons"]) shown += " " + PathOf(button);
        Note("key Escape on " + top + shown);
      }
      Do("key Escape");
      Run(0.6);
      continue;
    }
    Tap(*pick);
    Run(0.6);
  }
}

bool BalanceBot::TakeOffers(const json& screen) {
  // Visitors on the lot.
  for (const json& target : screen["targets"]) {
    const std::string layer = target.value("layer", std::string());
    if (!target.value("visible", false)) continue;
    if (layer == "UFO" || layer == "GoldCar" || Contains(PathOf(target), "TheEggs")) {
      const double before = Coins();
      Tap(target);
      Run(1);
      Note(fmt::format("tapped the visitor {} ({:+.0f} coins)", PathOf(target), Coins() - before));
      ClaimInPanel();
      Busy();
      return true;
    }
  }
  // A visitor off the screen, or under the edge of the interface: the player looks for it, as for the wharf.
  for (const json& target : screen["targets"]) {
    const std::string layer = target.value("layer", std::string());
    if (target.value("visible", false)) continue;
    const std::string_view panel = layer == "GoldCar" ? "GoldCarConfirmPanel"
                                   : layer == "UFO"   ? "UFOConfirmPanel"
                                                      : "";
    if (panel.empty()) continue;
    const double before = Coins();
    if (!OpenFromLot(PathOf(target), panel)) continue;
    Note(fmt::format("found the visitor {} ({:+.0f} coins)", PathOf(target), Coins() - before));
    ClaimInPanel();
    Busy();
    return true;
  }
  // A finished quest shows its dot on the quest strip.
  if (!TextAt(screen, "QuestHud/Strip/QuestButton/Face/Disc/RedDot/Count").empty()) {
    if (auto strip = FindButton(screen, "MainPage/QuestHud/Strip/QuestButton")) {
      Tap(*strip);
      Run(1);
      ClaimInPanel();
      ClosePanels();
      return true;
    }
  }
  // Offers on the main page: buff bubbles, the check-in and the quests, each opening a panel with a claim.
  for (const json& button : screen["buttons"]) {
    const std::string path = PathOf(button);
    if (!button.value("enabled", false)) continue;
    if (!Contains(path, "MainPage/") && !Contains(path, "/Container/Popup")) continue;
    const bool offer = Contains(path, "/Container/Popup") || Contains(path, "Buff") ||
                       Contains(path, "Bubble") || Contains(path, "Offer") || Contains(path, "Visitor") ||
                       Contains(path, "Gift");
    if (!offer) continue;
    Tap(button);
    Run(1);
    if (ClaimInPanel() > 0) Busy();
    ClosePanels();
    return true;
  }
  return false;
}

bool BalanceBot::BuyWaitingCar(const json& screen) {
  // Until the buyer is hired, the player buys every car at the gate; after that they step in only to
  // haggle, when a quest asks for it.
  const std::string quest = QuestWatch();
  const bool haggle = quest == "ClickBargainTimes" || quest == "BargainToLowestTimes";
  if (!haggle && Do("get Hire").value("value", 0.0) >= 1) return false;
  for (const json& target : screen["targets"]) {
    if (target.value("layer", std::string()) != "EntranceCar" || !target.value("visible", false)) continue;
    Tap(target);
    Run(1);
    if (!HasPanel(Screen(), "BuyCarPanel")) return true;
    if (haggle) {
      Haggle(quest == "BargainToLowestTimes");
    } else if (auto buy = FindButton(Screen(), "BuyCarPanel/Window/Body/Buy/Button")) {
      Tap(*buy);
      Run(0.5);
    }
    Busy();
    return true;
  }
  return false;
}

void BalanceBot::Haggle(bool toTheEnd) {
  constexpr std::string_view kBody = "BuyCarPanel/Window/Body/";
  for (int tap = 0; tap < 8; ++tap) {
    const json screen = Screen();
    if (!HasPanel(screen, "BuyCarPanel")) return;
    // The one-coin end, or the seller lost.
    for (const std::string_view end : {"JustOneBuy/Button", "Fail/Button"}) {
      if (auto button = FindButton(screen, fmt::format("{}{}", kBody, end));
          button && (*button).value("enabled", false)) {
        Tap(*button);
        Run(0.5);
        Note(fmt::format("haggled: {}",
                         end == "Fail/Button" ? "the seller drove off" : "bought for one coin"));
        return;
      }
    }
    // The first two steps never fail: past them the player risks the car only for the quest's sake.
    auto button =
        FindButton(screen, fmt::format("{}{}", kBody, tap < 2 || toTheEnd ? "Haggle/Button" : "Buy/Button"));
    if (!button || !(*button).value("enabled", false))
      button = FindButton(screen, fmt::format("{}Buy/Button", kBody));
    if (!button) return;
    const bool buying =
        EndsWith(PathOf(*button), "Buy/Button") && !EndsWith(PathOf(*button), "JustOneBuy/Button");
    Tap(*button);
    Run(buying ? 0.5 : 0.8);
    if (buying) return;
  }
}

std::string BalanceBot::QuestWatch() const {
  const OneTimeQuestManager* quests = detail::InstanceSlot<OneTimeQuestManager>().TryGet();
  const OneTimeQuestInfoManager* infos = detail::InstanceSlot<OneTimeQuestInfoManager>().TryGet();
  if (!quests || !infos || quests->questCouldComplete().Value()) return {};
  const OneTimeQuestInfoManager::QuestInfo* quest = infos->GetQuestInfo(quests->currentQuestSeq().Value());
  return quest ? quest->valueName : std::string();
}

double BalanceBot::QuestWeight(const std::string& skill) const {
  constexpr double kAsked = 30;
  const std::string watch = QuestWatch();
  if (watch.empty() || skill.empty()) return 1;
  if (skill == watch) return kAsked;
  const bool sameArea = Contains(skill, "Area") && skill.back() == watch.back();
  // The parking row is bought by its price and counted by what it gives.
  if (sameArea && watch.starts_with("ParkingSpaceEffectArea") && skill.starts_with("ParkingSpacePriceArea"))
    return kAsked;
  // An area's total level rises with any of its rows.
  if (sameArea && watch.starts_with("TotalLevelArea")) return kAsked;
  return 1;
}

bool BalanceBot::OpenFromLot(std::string_view path, std::string_view panel) {
  ClosePanels();
  // A small drag takes the camera back from any flight.
  Do("drag 270 600 280 610 0.3");
  now_ += 0.3;
  Run(0.5);
  json screen = Screen();
  auto target = FindTarget(screen, path);
  const auto seen = [&] { return target && (*target).value("visible", false); };
  // The player drags the lot until the target is in the middle of the screen, and asks the camera to
  // look at it when dragging does not get there.
  for (int move = 0; move < 4 && target && !seen(); ++move) {
    if (move == 2) {
      Do(fmt::format("look {}", path));
      Run(0.5);
    } else {
      // The finger stays inside the window, about its middle.
      const double dx = std::clamp(270 - (*target)["x"].get<double>(), -400.0, 400.0);
      const double dy = std::clamp(480 - (*target)["y"].get<double>(), -600.0, 600.0);
      Do(fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f} 0.6", 270 - dx / 2, 480 - dy / 2, 270 + dx / 2,
                     480 + dy / 2));
      now_ += 0.6;
      Run(0.8);
    }
    screen = Screen();
    target = FindTarget(screen, path);
  }
  if (!seen()) {
    if (options_.trace) Note(fmt::format("cannot see {}: {}", path, target ? target->dump() : "no target"));
    if (!options_.shots.empty())
      Note(Do(fmt::format("shot {}/unseen-{:.0f}.png", options_.shots, now_)).dump());
    return false;
  }
  Tap(*target);
  Run(1);
  return HasPanel(Screen(), panel);
}

bool BalanceBot::OpenFromPage(std::string_view suffix, std::string_view panel) {
  ClosePanels();
  auto button = FindButton(Screen(), suffix);
  if (!button || !(*button).value("enabled", false)) return false;
  Tap(*button);
  Run(1);
  return HasPanel(Screen(), panel);
}

void BalanceBot::ReadBottleneck() {
  if (!OpenFromPage("MainPage/Right/ReportsButton", "ReportsPanel")) return;
  const json screen = Screen();
  std::vector<std::pair<double, std::string>> flows;
  std::string name;
  bool spacesFull = false;
  for (const json& text : screen["texts"]) {
    const std::string path = PathOf(text);
    if (!Contains(path, "ReportsPanel/Window/Body/Rates/")) continue;
    const std::string shown = text.value("text", std::string());
    if (EndsWith(path, "/Name/Text")) {
      name = shown;
    } else if (EndsWith(path, "/Value/Text")) {
      if (name == "Spaces full") {
        const auto of = shown.find(" of ");
        spacesFull = of != std::string::npos && shown.substr(0, of) == shown.substr(of + 4);
      } else {
        flows.emplace_back(LeadingNumber(shown), name);
      }
    }
  }
  std::sort(flows.begin(), flows.end());
  bottleneck_.clear();
  for (const auto& [rate, flow] : flows) bottleneck_.push_back(flow);
  if (spacesFull) bottleneck_.insert(bottleneck_.begin(), "Spaces full");
  ClosePanels();
}

std::vector<BalanceBot::Candidate> BalanceBot::AreaRows(const json& screen, int area) {
  std::vector<Candidate> rows;
  const bool slowServing =
      !bottleneck_.empty() && (bottleneck_[0] == "Customers served" || bottleneck_[0] == "Spaces full");
  for (int row = 0; row < 4; ++row) {
    const std::string suffix = fmt::format("{}UpgradeItemLabel{}/Buy/Button", ZoneRows(area), row);
    const auto button = FindButton(screen, suffix);
    if (!button) continue;
    Candidate c{.path = PathOf(*button),
                .skill = fmt::format("{}{}", kAreaSkills[row], area),
                .label = fmt::format(
                    "area {} {}", area,
                    TextAt(screen, fmt::format("{}UpgradeItemLabel{}/Title/Text", ZoneRows(area), row))),
                .x = (*button)["x"],
                .y = (*button)["y"],
                .enabled = (*button).value("enabled", false)};
    c.cost = ParseAmount(TextAt(screen, suffix + "/Face/Price"));
    // The price boost always pays; speed, staff and spaces pay while the salesmen are what holds the lot up.
    c.weight = row == 0 ? 2 : (slowServing ? 3 : 1);
    // The newest area sells the dearest cars.
    c.weight *= std::pow(1.5, area);
    rows.push_back(c);
  }
  if (const auto renovate = FindButton(screen, ZoneRows(area) + "RebuildItemLabel/Buy/Button");
      renovate && (*renovate).value("enabled", false)) {
    rows.push_back(Candidate{.path = PathOf(*renovate),
                             .label = fmt::format("area {} renovation", area),
                             .cost = 0,
                             .x = (*renovate)["x"],
                             .y = (*renovate)["y"],
                             .enabled = true,
                             .weight = 1e9});
  }
  return rows;
}

std::vector<BalanceBot::Candidate> BalanceBot::SkillRows(const json& screen) {
  // The management rows: each row's path names its skill.
  struct Row {
    std::string_view part;
    std::string_view skill;
    std::string_view flow;
  };
  static constexpr Row kRows[] = {
      {"CarCome/UpgradeSlot/UpgradeButton", "CarCome", "Cars in"},
      {"CustomerCome/UpgradeSlot/UpgradeButton", "CustomerCome", "Customers in"},
      {"CostControl/UpgradeSlot/UpgradeButton", "CostControl", ""},
      {"Buyer/UpgradeSlot/UpgradeButton", "RecycleTime", "Cars bought"},
      {"Buyer/HireSlot/HireButton", "Hire", "Cars bought"},
  };
  std::vector<Candidate> rows;
  for (const json& button : screen["buttons"]) {
    const std::string path = PathOf(button);
    for (const Row& row : kRows) {
      if (!EndsWith(path, row.part)) continue;
      Candidate c{.path = path,
                  .skill = std::string(row.skill),
                  .label = std::string(row.skill),
                  .x = button["x"],
                  .y = button["y"],
                  .enabled = button.value("enabled", false)};
      c.cost = ParseAmount(TextAt(screen, path.substr(kSafe.size()) + "/Face/Price"));
      const bool slowest = !bottleneck_.empty() && bottleneck_[0] == row.flow;
      const bool second = bottleneck_.size() > 1 && bottleneck_[1] == row.flow;
      c.weight = row.skill == "Hire" ? 50 : slowest ? 3 : second ? 1.5 : row.flow.empty() ? 1 : 0.3;
      rows.push_back(c);
    }
  }
  return rows;
}

std::vector<BalanceBot::Candidate> BalanceBot::ExpandRows(const json& screen) {
  std::vector<Candidate> rows;
  for (const json& button : screen["buttons"]) {
    const std::string path = PathOf(button);
    if (!EndsWith(path, "BuySlot/BuyButton")) continue;
    const bool area = Contains(path, "/Upgrade0/");
    Candidate c{.path = path,
                .label = area ? "next area" : "business",
                .x = button["x"],
                .y = button["y"],
                .enabled = button.value("enabled", false),
                .area = area};
    c.cost = ParseAmount(TextAt(screen, path.substr(kSafe.size()) + "/Face/Price"));
    if (area && !c.enabled && (nextAreaCost_ < 0 || c.cost < nextAreaCost_)) {
      // The first closed area is the next in line.
    }
    c.weight = area ? 1e6 : 4;
    rows.push_back(c);
  }
  return rows;
}

bool BalanceBot::Purchase(const Candidate& c) {
  json before;
  if (!c.skill.empty()) before = Do("skill " + c.skill);
  const double coins = Coins();
  if (options_.trace) Note(fmt::format("tap {} ({})", c.path, c.label));
  Do(fmt::format("tap {} {}", c.x, c.y));
  Run(0.3);
  const double spent = coins - Coins();
  if (spent <= 0 && c.cost > 0) return false;
  spentSinceAccount_ += std::max(0.0, spent);
  ++report_.purchases;
  Busy();
  if (!c.skill.empty() && before.value("ok", false)) {
    const json after = Do("skill " + c.skill);
    if (after.value("level", 0.0) > before.value("level", 0.0) &&
        after.value("value", 0.0) == before.value("value", 0.0)) {
      report_.worthless.emplace_back(now_, fmt::format("{} level {}", c.label, after.value("level", 0.0)));
      Note(fmt::format("WORTHLESS {} to level {}", c.label, after.value("level", 0.0)));
    }
  }
  if (c.area || Contains(c.label, "renovation") || c.label == "business" || c.skill == "Hire")
    Note(fmt::format("bought {} for {:.0f}", c.label, spent));
  return true;
}

int BalanceBot::BuyInPanel(const std::function<std::vector<Candidate>(const json&)>& read) {
  int bought = 0;
  for (int round = 0; round < 60; ++round) {
    const json screen = Screen();
    if (screen["panels"].empty()) break;
    // Announcements that a purchase opened (a new car) are put away first.
    const std::string top = screen["panels"].back();
    if (top == "UnlockCarPanel" || top == "RateGamePanel") {
      Run(2.5);
      ClosePanels();
      break;
    }
    if (top == "RebuildPanel") {
      ClaimInPanel();
      Run(1.5);
      break;
    }
    const double coins = Coins();
    std::vector<Candidate> rows = read(screen);
    for (const Candidate& c : rows)
      if (c.enabled) somethingToDo_ = true;
    const Candidate* best = nullptr;
    double bestScore = 0;
    for (const Candidate& c : rows) {
      if (!c.enabled) continue;
      // While an area is within reach, only small change is spent on anything else.
      // What the quest asks for is bought even while saving: its reward pays for the wait.
      const double asked = QuestWeight(c.skill);
      const bool saving = nextAreaCost_ > 0 && income_ > 0 && nextAreaCost_ <= income_ * SaveMinutes(now_) &&
                          !c.area && c.weight < 1e9 && c.cost > kSmallChange * coins && asked == 1;
      if (saving) continue;
      const double score = c.weight * asked / std::max(1.0, c.cost);
      if (!best || score > bestScore) {
        best = &c;
        bestScore = score;
      }
    }
    if (!best) break;
    const Candidate pick = *best;
    if (!Purchase(pick)) break;
    ++bought;
    if (Contains(pick.label, "renovation")) {
      Run(0.5);
      ClaimInPanel();
      Run(1.5);
      break;
    }
    if (pick.area || pick.label == "business") {
      // The sheet closes and the camera flies to what was bought.
      Run(6);
      break;
    }
  }
  return bought;
}

void BalanceBot::Shop() {
  somethingToDo_ = false;
  ReadBottleneck();
  // The next area first: it is the biggest step.
  if (OpenFromLot("Lot/Props/TollStation/Tap", "ExpandPanel")) {
    const json screen = Screen();
    nextAreaCost_ = -1;
    for (const Candidate& c : ExpandRows(screen)) {
      if (c.area && (nextAreaCost_ < 0 || c.cost < nextAreaCost_) && c.cost > 0) nextAreaCost_ = c.cost;
    }
    // Only the first closed area's price is one to save for: the others wait for it.
    BuyInPanel([this](const json& s) {
      auto rows = ExpandRows(s);
      std::erase_if(rows, [](const Candidate& c) { return !c.area; });
      return rows;
    });
    if (HasPanel(Screen(), "ExpandPanel")) {
      if (auto tab = FindButton(Screen(), "BusinessTab/Button"); tab && (*tab).value("enabled", false)) {
        Tap(*tab);
        Run(0.5);
        BuyInPanel([this](const json& s) {
          auto rows = ExpandRows(s);
          std::erase_if(rows, [](const Candidate& c) { return c.area; });
          return rows;
        });
      }
    }
  }
  if (OpenFromLot("Lot/Props/BuyerBooth/Tap", "AcquisitionPanel")) {
    BuyInPanel([this](const json& s) { return SkillRows(s); });
    // While a quest asks for haggling the boosts stay unclaimed: the bunny girl's one-coin price is not
    // haggled down, and the fast buy-out leaves no car waiting to haggle for.
    const std::string quest = QuestWatch();
    const bool haggling = quest == "ClickBargainTimes" || quest == "BargainToLowestTimes";
    if (options_.hireBoosts && !haggling && HasPanel(Screen(), "AcquisitionPanel")) {
      for (const std::string_view cell : {"BunnyGirl", "FastBuy"}) {
        // Each boost runs for two minutes: it is claimed again when it has run out.
        double& claimedAt = cell == "BunnyGirl" ? bunnyClaimed_ : fastBuyClaimed_;
        if (now_ - claimedAt < kBoostSeconds) continue;
        const json screen = Screen();
        const auto button = FindButton(screen, fmt::format("HireBoostCells/{}/WatchSlot/WatchButton", cell));
        if (!button || !(*button).value("enabled", false)) continue;
        Tap(*button);
        Run(1);
        claimedAt = now_;
        if (options_.trace) Note(fmt::format("claimed the {} boost", cell));
        Busy();
        break;
      }
    }
  }
  if (OpenFromPage("MainPage/Right/ManageButton", "ManagmentPanel")) {
    BuyInPanel([this](const json& s) { return SkillRows(s); });
    if (auto tab = FindButton(Screen(), "ExpandTab/Button"); tab && (*tab).value("enabled", false)) {
      Tap(*tab);
      Run(0.5);
      BuyInPanel([this](const json& s) { return SkillRows(s); });
    }
  }
  for (int area = kAreas; area >= 1; --area) {
    if (report_.areaOpened[area] < 0) continue;
    if (!OpenFromLot(fmt::format("Lot/Areas/Area{}/Ground", area), "ZonePanel")) continue;
    BuyInPanel([this, area](const json& s) { return AreaRows(s, area); });
  }
  if (OpenFromLot("Lot/Waterfront/Tap", "WharfPanel")) {
    BuyInPanel([this](const json& s) {
      std::vector<Candidate> rows;
      for (const json& button : s["buttons"]) {
        const std::string path = PathOf(button);
        if (!Contains(path, "WharfPanel/") || Contains(path, "Close")) continue;
        Candidate c{.path = path,
                    .label = "wharf " + button.value("text", std::string()),
                    .x = button["x"],
                    .y = button["y"],
                    .enabled = button.value("enabled", false),
                    .weight = 1.5};
        c.cost = ParseAmount(TextAt(s, path.substr(kSafe.size()) + "/Face/Price"));
        if (c.cost > 0) rows.push_back(c);
      }
      return rows;
    });
  }
  if (options_.offers) {
    // The daily claims: the check-in, the quests, the album and the leaderboard.
    for (const std::string_view page :
         {"MainPage/BottomLeft/CheckInButton/Button", "MainPage/QuestHud/Strip/QuestButton",
          "MainPage/Bottom/CollectionButton", "MainPage/Right/RankButton"}) {
      auto button = FindButton(Screen(), page);
      if (!button || !(*button).value("enabled", false)) continue;
      Tap(*button);
      Run(1);
      if (page == "MainPage/QuestHud/Strip/QuestButton") {
        if (options_.trace) {
          const json shown = Screen();
          Note(fmt::format("quest \"{}\" at {} (sold {})", TextAt(shown, "QuestPanel/Window/Body/Title/Text"),
                           TextAt(shown, "QuestPanel/Window/Body/Progress/Bar/Value"),
                           Do("get TotalSaledWorth").dump()));
        }
        ClaimInPanel();
      } else {
        ClaimInPanel();
      }
      ClosePanels();
    }
  }
  ClosePanels();
}

void BalanceBot::Milestones() {
  for (int area = 2; area <= kAreas; ++area) {
    if (report_.areaOpened[area] >= 0) continue;
    if (Do(fmt::format("get UnlockMoneyRequiredArea{}", area)).value("value", 0.0) >= 1) {
      report_.areaOpened[area] = now_;
      Note(fmt::format("MILESTONE area {} opened at {:.1f} min ({:.3g} coins a minute)", area, now_ / 60,
                       income_));
    }
    break;
  }
  if (report_.firstRenovation < 0) {
    for (int area = 1; area <= kAreas; ++area) {
      if (report_.areaOpened[area] < 0) continue;
      if (Do(fmt::format("skill ResetNumArea{}", area)).value("level", 0.0) >= 1) {
        report_.firstRenovation = now_;
        Note(fmt::format("MILESTONE first renovation (area {}) at {:.1f} min ({:.3g} coins a minute)", area,
                         now_ / 60, income_));
        break;
      }
    }
  }
  if (report_.questChainFinished < 0) {
    // Only managers the game has made are read: asking for one would make it before its time.
    if (const OneTimeQuestManager* quests = detail::InstanceSlot<OneTimeQuestManager>().TryGet()) {
      const OneTimeQuestInfoManager* infos = detail::InstanceSlot<OneTimeQuestInfoManager>().TryGet();
      report_.questCount = infos ? infos->GetTotalQuestCount() : 0;
      const int reached = std::max(0, quests->currentQuestSeq().Value());
      if (reached != report_.questsClaimed) {
        if (options_.trace) Note(fmt::format("quest {} begins", reached));
        questMoved_ = now_;
      } else if (now_ - questMoved_ > kQuestStill && now_ - questStillTold_ > kQuestStill) {
        // A chain that stands still tells what it waits for, to tell a slow quest from one no one can do.
        questStillTold_ = now_;
        Note(fmt::format("quest {} ({}) waits at {:.4g} of {:.4g}", reached, QuestWatch(),
                         quests->currentQuestProgressValue().Value(),
                         quests->currentQuestTargetValue().Value()));
      }
      report_.questsClaimed = reached;
      if (report_.questCount > 0 && quests->currentQuestSeq().Value() >= report_.questCount) {
        report_.questChainFinished = now_;
        Note(fmt::format("MILESTONE quest chain finished at {:.1f} min", now_ / 60));
      }
    }
  }
}

void BalanceBot::Account() {
  const double coins = Coins();
  const auto hour = static_cast<std::size_t>(now_ / 3600);
  if (report_.incomeByHour.size() <= hour) report_.incomeByHour.resize(hour + 1);
  auto& bucket = report_.incomeByHour[hour];
  double ledgered = 0;
  for (const auto& [from, total] : DataManager::CoinsGainedBySource()) {
    const double delta = total - lastLedger_[from];
    if (delta == 0) continue;
    lastLedger_[from] = total;
    const std::string source = SourceOf(from);
    // Other payments are the bot's own purchases, counted as it makes them.
    if (delta < 0 && source != "carsBought") continue;
    bucket[source] += delta;
    ledgered += delta;
  }
  // What the wallet gained beyond the ledger and the purchases came through the reward fly-ins.
  const double residual = coins - lastCoins_ + spentSinceAccount_ - ledgered;
  if (residual > 0.5) bucket["claims"] += residual;
  // The income of the last two minutes, net of the cars bought, as the player feels it.
  earned_.emplace_back(now_, coins - lastCoins_ + spentSinceAccount_);
  while (!earned_.empty() && earned_.front().first < now_ - 120) earned_.pop_front();
  double recent = 0;
  for (const auto& [when, coinsEarned] : earned_) recent += coinsEarned;
  income_ = recent / 2;
  lastCoins_ = coins;
  spentSinceAccount_ = 0;
}

std::string BalanceBot::Summary() const {
  auto at = [](double seconds) {
    return seconds < 0 ? std::string("never") : fmt::format("{:.1f} min", seconds / 60);
  };
  std::string out;
  for (int area = 2; area <= kAreas; ++area)
    out += fmt::format("area {} opened: {}\n", area, at(report_.areaOpened[area]));
  out += fmt::format("first renovation: {}\n", at(report_.firstRenovation));
  out += fmt::format("quest chain finished: {} (at quest {} of {})\n", at(report_.questChainFinished),
                     report_.questsClaimed, report_.questCount);
  out += "income per hour: hour sales wharf businesses claims (cars bought)\n";
  for (std::size_t hour = 0; hour < report_.incomeByHour.size(); ++hour) {
    const auto& b = report_.incomeByHour[hour];
    auto get = [&](const char* key) {
      const auto found = b.find(key);
      return found == b.end() ? 0.0 : found->second;
    };
    out += fmt::format("  {:2} {:.4g} {:.4g} {:.4g} {:.4g} ({:.4g})\n", hour, get("sales"), get("wharf"),
                       get("businesses"), get("claims"), get("carsBought"));
  }
  // Each source's share of everything earned, over the first hour and over the whole run.
  const auto shares = [&](std::size_t hours) {
    std::map<std::string, double> sum;
    double all = 0;
    for (std::size_t hour = 0; hour < std::min(hours, report_.incomeByHour.size()); ++hour)
      for (const auto& [source, coins] : report_.incomeByHour[hour])
        if (source != "carsBought") {
          sum[source] += coins;
          all += coins;
        }
    std::string line;
    for (const char* source : {"sales", "wharf", "businesses", "claims"})
      line += fmt::format(" {} {:.1f}%", source, all > 0 ? 100 * sum[source] / all : 0.0);
    return line;
  };
  out += "income shares, first hour:" + shares(1) + "\n";
  out += "income shares, whole run:" + shares(report_.incomeByHour.size()) + "\n";
  for (const auto& wait : report_.longWaits)
    out += fmt::format("wait with nothing to do: {:.0f} s from {:.0f} s\n", wait.seconds, wait.from);
  for (const auto& [when, what] : report_.worthless)
    out += fmt::format("worthless at {:.0f} s: {}\n", when, what);
  out += fmt::format("purchases {} faults {}\n", report_.purchases, report_.faults);
  return out;
}

}  // namespace tarnbury
