#include "devtools/endurance/random_play.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>

#include "engine/scene/engine.h"
#include "tutorial/guide_state_manager.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count of live allocations; its malloc statistics leave them out.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tarnbury {
namespace {

using nlohmann::json;

// Beyond any window: a coordinate this large came from a position that is not a number.
constexpr double kFarthestPixel = 1e7;
// Game seconds a player who follows the tutorials has to finish them after the random play.
constexpr double kTutorialFinish = 600;
// Game seconds a tutorial step may wait for the lot (a customer served, a car come) before it counts as
// stuck.
constexpr double kLongestStepWait = 180;
// Taps back to the main page at most, as a multiple of the taps that may change nothing: the first three
// tutorials from their start take about 45 taps that each move them on.
constexpr int kMostClosingTaps = 5;
// The share of objects a session may hold beyond a fresh start on the same save: people and cars come and go.
constexpr double kObjectExcess = 0.10;

// The names of the buttons that close a panel, most likely first.
constexpr std::string_view kClosingNames[] = {"Close", "Back", "Cancel", "Later",   "Skip",   "Continue",
                                              "Ok",    "OK",   "Claim",  "Collect", "Receive"};

bool IsHint(const std::string& path) { return path.find("/Hints/") != std::string::npos; }

void Tap(Driver& driver, const json& at) {
  driver.Execute(fmt::format("tap {} {}", at["x"].get<long>(), at["y"].get<long>()));
}

// The last part of a path that is a control's own name, not a face or a slot inside it.
std::string ControlName(const std::string& path, const std::string& panel) {
  const auto start = path.find("/" + panel + "/");
  return start == std::string::npos ? path : path.substr(start + panel.size() + 2);
}

bool NamesClosing(const std::string& name, std::string_view closing) {
  // Any part of the path within the panel counts: "Band/Close/Face" is the close button's face.
  std::size_t from = 0;
  while (from <= name.size()) {
    const std::size_t to = std::min(name.find('/', from), name.size());
    if (std::string_view(name).substr(from, to - from).starts_with(closing)) return true;
    from = to + 1;
  }
  return false;
}

// The panels, highlights and tutorial hints on the screen, without the texts a dialog is still typing.
std::string Progress(const json& screen) {
  std::string hints;
  for (const json& text : screen["texts"])
    if (IsHint(text["path"])) hints += text["path"].get<std::string>() + " ";
  return screen["panels"].dump() + screen["highlights"].dump() + hints;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  return values[values.size() / 2];
}

std::string ScreenSummary(const json& screen) {
  std::string buttons;
  for (const json& button : screen["buttons"])
    buttons += fmt::format(" {}@{},{}", button["path"].get<std::string>(), button["x"].get<long>(),
                           button["y"].get<long>());
  std::string hints;
  for (const json& text : screen["texts"])
    if (IsHint(text["path"])) hints += fmt::format(" \"{}\"", text["text"].get<std::string>());
  return fmt::format("panels {} highlights {} hints{} buttons{}", screen["panels"].dump(),
                     screen["highlights"].dump(), hints, buttons);
}

}  // namespace

bool MainTutorialsPassed() {
  if (GuideStateManager::HaveBeenDestroyedOrHaveNotInstantiated()) return false;
  const GuideStateManager& flags = *GuideStateManager::instance();
  return flags.FirstThreeGuidesPassed() && flags.guideHavePassAdTabletFinishDialog().Value() &&
         flags.guideHavePassFinalGuideFinishDialog().Value();
}

std::optional<std::string> BackToMainPage(Driver& driver, int rounds) {
  json screen;
  double waited = 0;
  // Taps on a panel that no button of its own closes, counted to try its controls in turn.
  int unnamed = 0;
  // What the last round left on the screen: a tutorial that moves on to its next step, panel or highlight is
  // on its way, however many steps it has, so only rounds that change nothing count towards `rounds`.
  std::string shown;
  int taps = 0;
  for (int round = 0; round < rounds && taps < kMostClosingTaps * rounds; ++round, ++taps) {
    screen = driver.Execute("screen");
    if (std::string now = Progress(screen); now != shown) {
      shown = std::move(now);
      round = 0;
    }
    const json* hint = nullptr;
    for (const json& button : screen["buttons"])
      if (IsHint(button["path"])) hint = &button;
    if (hint) {
      Tap(driver, *hint);
      driver.Execute("run 0.3");
      continue;
    }
    const Vec2i window = driver.session().options().size;
    // A highlight over the whole window asks for a tap anywhere on the panel under it: that panel's own
    // controls (a reveal's cards) are what a player taps then.
    const bool wholeWindow =
        !screen["highlights"].empty() && screen["highlights"][0]["w"].get<long>() >= window.x &&
        screen["highlights"][0]["h"].get<long>() >= window.y && !screen["panels"].empty();
    if (!screen["highlights"].empty()) {
      std::vector<const json*> cards;
      if (wholeWindow) {
        const std::string top = screen["panels"].back();
        for (const json& button : screen["buttons"]) {
          if (button["path"].get<std::string>().find("/" + top + "/") != std::string::npos &&
              button["enabled"].get<bool>())
            cards.push_back(&button);
        }
      }
      const int turn = wholeWindow ? unnamed++ : 0;
      if (turn % 2 == 1 && !cards.empty()) {
        Tap(driver, *cards[static_cast<std::size_t>(turn / 2) % cards.size()]);
      } else {
        Tap(driver, screen["highlights"][0]);
      }
      driver.Execute("run 0.5");
      continue;
    }
    const bool hintShown =
        std::ranges::any_of(screen["texts"], [](const json& t) { return IsHint(t["path"]); });
    const json& panels = screen["panels"];
    if (panels.empty()) {
      if (!hintShown) return std::nullopt;
      // A step that waits for the lot (a car to come, a customer to be served) costs no tap.
      if (waited < kLongestStepWait) {
        driver.Execute("run 2");
        waited += 2;
        --round;
        --taps;
      }
      continue;
    }
    const std::string top = panels.back();
    const json* pick = nullptr;
    std::size_t rank = std::size(kClosingNames);
    for (const json& button : screen["buttons"]) {
      const std::string path = button["path"];
      if (path.find("/" + top + "/") == std::string::npos || !button["enabled"].get<bool>()) continue;
      const std::string name = ControlName(path, top);
      for (std::size_t i = 0; i < rank; ++i) {
        if (NamesClosing(name, kClosingNames[i])) {
          pick = &button;
          rank = i;
          break;
        }
      }
    }
    std::vector<const json*> own;
    for (const json& button : screen["buttons"]) {
      if (button["path"].get<std::string>().find("/" + top + "/") != std::string::npos &&
          button["enabled"].get<bool>())
        own.push_back(&button);
    }
    if (pick) {
      Tap(driver, *pick);
    } else if (hintShown) {
      driver.Execute("run 1");
    } else if (const int turn = unnamed++; turn % 3 == 0) {
      // No button says it closes: the back key, then the panel's own controls (a reveal's cards), then the
      // panel itself, as a player tries them.
      driver.Execute("key escape");
    } else if (turn % 3 == 1 && !own.empty()) {
      Tap(driver, *own[static_cast<std::size_t>(turn / 3) % own.size()]);
    } else {
      const Vec2i size = driver.session().options().size;
      driver.Execute(fmt::format("tap {} {}", size.x / 2, size.y * 9 / 10));
    }
    driver.Execute("run 0.5");
  }
  return fmt::format("not back on the main page after {} closing taps, the last {} changing nothing: {}",
                     taps, rounds, ScreenSummary(screen));
}

bool FinishTutorials(Driver& driver, double seconds) {
  for (double spent = 0; spent < seconds && !MainTutorialsPassed(); spent += 3) {
    if (auto left = BackToMainPage(driver, 10)) {
      if (std::getenv("ENDURANCE_DEBUG")) std::fprintf(stderr, "%s\n", left->c_str());
      continue;
    }
    if (MainTutorialsPassed()) break;
    // What the tutorials wait for between their steps: upgrades bought and customers seen to.
    driver.Execute("open ZonePanel");
    driver.Execute("run 0.5");
    const json zone = driver.Execute("screen");
    for (const json& button : zone["buttons"]) {
      const std::string path = button["path"];
      if (path.find("/UpgradeItemLabel") != std::string::npos && button["enabled"].get<bool>()) {
        Tap(driver, button);
        break;
      }
    }
    BackToMainPage(driver, 10);
    const json lot = driver.Execute("screen");
    for (const json& target : lot["targets"]) {
      if (target["path"] == "Lot/Areas/Area1/Ground" && target["visible"].get<bool>()) Tap(driver, target);
    }
    driver.Execute("run 2");
  }
  return MainTutorialsPassed();
}

std::string TutorialFlags() {
  if (GuideStateManager::HaveBeenDestroyedOrHaveNotInstantiated()) return "no tutorials";
  const GuideStateManager& flags = *GuideStateManager::instance();
  return fmt::format(
      "bought {} sold {} hired {} tablet {} final {}", flags.guideHavePassCarBoughtDialog().Value(),
      flags.guideHavePassCarSaledDialog().Value(), flags.guideHavePassHiredAgentDialog().Value(),
      flags.guideHavePassAdTabletFinishDialog().Value(), flags.guideHavePassFinalGuideFinishDialog().Value());
}

std::optional<std::string> FindNonFinitePosition(Driver& driver) {
  Engine& engine = driver.session().engine();
  std::optional<std::string> found;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    for (Object* root : scene->roots()) {
      root->ForEachInTree([&](Object& object) {
        if (found) return;
        const Vec3 at = object.transform().position();
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z))
          found = fmt::format("{} stands at ({}, {}, {})", object.path(), at.x, at.y, at.z);
      });
    }
  }
  if (found) return found;
  const json screen = driver.Execute("screen");
  for (const char* list : {"buttons", "targets", "highlights"}) {
    for (const json& item : screen[list]) {
      for (const char* axis : {"x", "y"}) {
        const json& value = item[axis];
        if (value.is_null() && std::string_view(list) == "targets") continue;  // no camera
        if (!value.is_number() || std::abs(value.get<double>()) > kFarthestPixel)
          return fmt::format("the {} entry {} is at no finite place", list, item.dump());
      }
    }
  }
  return std::nullopt;
}

long CountObjects(Driver& driver) {
  Engine& engine = driver.session().engine();
  long objects = 0;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    for (Object* root : scene->roots()) root->ForEachInTree([&](Object&) { ++objects; });
  }
  return objects;
}

std::map<std::string, long> CountObjectsByName(Driver& driver) {
  Engine& engine = driver.session().engine();
  std::map<std::string, long> counts;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    for (Object* root : scene->roots()) root->ForEachInTree([&](Object& object) { ++counts[object.name()]; });
  }
  return counts;
}

std::map<std::string, long> CountObjectsByPlace(Driver& driver, int depth) {
  Engine& engine = driver.session().engine();
  std::map<std::string, long> counts;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    for (Object* root : scene->roots()) {
      root->ForEachInTree([&](Object& object) {
        std::vector<const Object*> line;
        for (const Object* at = &object; at; at = at->parent()) line.push_back(at);
        std::string place;
        for (auto at = line.rbegin(); at != line.rend() && at - line.rbegin() < depth; ++at)
          place += (place.empty() ? "" : "/") + (*at)->name();
        ++counts[place];
      });
    }
  }
  return counts;
}

std::string LargestDifferences(const std::map<std::string, long>& from, const std::map<std::string, long>& to,
                               std::size_t count) {
  std::vector<std::pair<long, std::string>> changes;
  std::map<std::string, long> all = from;
  for (const auto& [name, n] : to) all.try_emplace(name, 0);
  for (const auto& [name, n] : all) {
    const auto a = from.find(name), b = to.find(name);
    const long change = (b == to.end() ? 0 : b->second) - (a == from.end() ? 0 : a->second);
    if (change != 0) changes.emplace_back(change, name);
  }
  std::ranges::sort(changes,
                    [](const auto& x, const auto& y) { return std::abs(x.first) > std::abs(y.first); });
  std::string text;
  for (std::size_t i = 0; i < std::min(count, changes.size()); ++i)
    text += fmt::format(" {}{:+}", changes[i].second, changes[i].first);
  return text;
}

long HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<long>(mallinfo2().uordblks);
#endif
}

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

bool RisesSteadily(const std::vector<double>& values, double tolerance) {
  const std::size_t skip = values.size() / 5;
  const std::size_t third = (values.size() - skip) / 3;
  if (third < 3) return false;
  auto part = [&](std::size_t n) {
    const auto begin = values.begin() + static_cast<long>(skip + n * third);
    return std::vector<double>(begin, begin + static_cast<long>(third));
  };
  const double first = Median(part(0)), second = Median(part(1)), last = Median(part(2));
  // Both steps rise: a single step up (the first restart, a pool filling) is no steady rise.
  const double step = 1 + tolerance / 2;
  return second > first * step && last > second * step && last > first * (1 + tolerance);
}

RandomPlayReport PlayRandomly(const RandomPlayOptions& options,
                              const std::function<void(const std::string&)>& progress) {
  RandomPlayReport report;
  std::mt19937_64 chance(options.seed);
  auto uniform = [&](double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(chance);
  };
  auto below = [&](long n) { return static_cast<long>(chance() % static_cast<std::uint64_t>(n)); };
  const Vec2i size = options.size;
  auto options_for = [&](std::uint64_t seed) {
    return DriverOptions{.dataDir = options.dataDir,
                         .seed = seed,
                         .size = size,
                         .scene = options.scene,
                         .skipTutorials = options.skipTutorials};
  };
  const bool trace = options.trace && progress;
  // A session, from the splash. A trace holds every command the game gets, the checks' own taps too, so
  // that it plays again through tarnbury-drive; only the queries that change nothing are left out.
  auto start = [&](std::uint64_t seed, std::string_view mark) {
    auto session = std::make_unique<Driver>(options_for(seed));
    if (trace) {
      progress(fmt::format("{} {}", mark, seed));
      session->onCommand = [&progress](std::string_view line) {
        if (!line.starts_with("screen") && !line.starts_with("stats")) progress(std::string(line));
      };
    }
    session->Execute("run 2");
    return session;
  };
  auto driver = start(options.seed, "start");
  auto problem = [&](long input, const std::string& what) {
    report.problems.push_back(fmt::format("after input {}: {}", input, what));
    if (progress) progress(report.problems.back());
  };
  auto faults = [&] { return driver->Execute("stats")["faults"].get<long>(); };

  long faultsSeen = 0;
  auto play = [&](const std::string& line) {
    driver->Execute(line);
    if (trace) progress(driver->Execute("stats").dump());
  };
  json screen = driver->Execute("screen");
  for (long input = 1; input <= options.inputs; ++input) {
    if (input % 5 == 0) screen = driver->Execute("screen");
    const long roll = below(1000);
    if (below(options.restartEvery) == 0) {
      report.faults += faults();
      driver.reset();
      ++report.restarts;
      driver = start(options.seed + static_cast<std::uint64_t>(report.restarts), "restart");
      screen = driver->Execute("screen");
    } else if (roll < 500) {
      // Half the taps go to a control the player can see, the rest anywhere.
      const json& buttons = screen["buttons"];
      if (!buttons.empty() && roll < 300) {
        {
          const json& button = buttons[static_cast<std::size_t>(below(static_cast<long>(buttons.size())))];
          play(fmt::format("tap {} {}", button["x"].get<long>(), button["y"].get<long>()));
        }
      } else {
        play(fmt::format("tap {} {}", below(size.x), below(size.y)));
      }
    } else if (roll < 620) {
      play(fmt::format("drag {} {} {} {} {:.2f}", below(size.x), below(size.y), below(size.x), below(size.y),
                       uniform(0.05, 0.6)));
    } else if (roll < 700) {
      play(fmt::format("hold {} {} {:.2f}", below(size.x), below(size.y), uniform(0.3, 1.2)));
    } else if (roll < 780) {
      play(fmt::format("wheel {}", below(7) - 3));
    } else if (roll < 830) {
      // Another window takes the focus for a while.
      play(fmt::format("blur {:.2f}", uniform(0.1, 2)));
    } else if (roll < 960) {
      play(fmt::format("run {:.2f}", uniform(0.1, 3)));
    } else if (roll < 980) {
      play("key escape");
    } else {
      // Away from a few seconds to half a day, more often short.
      ++report.absences;
      play(fmt::format("away {:.0f}", std::exp(uniform(std::log(5.0), std::log(43200.0)))));
    }
    report.inputs = input;

    if (input % options.burst != 0 && input != options.inputs) continue;
    if (auto left = BackToMainPage(*driver)) problem(input, *left);
    if (auto where = FindNonFinitePosition(*driver)) problem(input, *where);
    const long now = faults();
    if (report.faults + now > faultsSeen) {
      problem(input, fmt::format("{} new faults (see the log)", report.faults + now - faultsSeen));
      faultsSeen = report.faults + now;
    }
    report.samples.push_back({input, CountObjects(*driver), HeapBytes(), ResidentBytes()});
    screen = driver->Execute("screen");
    if (progress) {
      const ResourceSample& s = report.samples.back();
      progress(fmt::format("input {} objects {} heap {:.1f} MB resident {:.1f} MB restarts {} faults {}",
                           input, s.objects, s.heapBytes / 1e6, s.residentBytes / 1e6, report.restarts,
                           report.faults + now));
    }
  }
  report.faults += faults();
  // Random play may leave the tutorials anywhere, but never where a player who follows them cannot finish.
  report.tutorialsPassedByChance = MainTutorialsPassed();
  report.tutorialsPassed = FinishTutorials(*driver, kTutorialFinish);
  if (options.scene == "Splash" && !options.skipTutorials && !report.tutorialsPassed)
    problem(report.inputs, "a player who follows the tutorials cannot finish them: " + TutorialFlags() +
                               "; " + ScreenSummary(driver->Execute("screen")));

  // The lot grows as the player buys, so the objects may rise over the run; what a session holds beyond a
  // fresh start on the same save is what it has leaked.
  BackToMainPage(*driver);
  driver->Execute("run 5");
  BackToMainPage(*driver);
  report.sessionEnd = {report.inputs, CountObjects(*driver), HeapBytes(), ResidentBytes()};
  const auto names = CountObjectsByName(*driver);
  driver.reset();
  driver = std::make_unique<Driver>(options_for(options.seed));
  driver->Execute("run 7");
  BackToMainPage(*driver);
  // Long enough for the lot to fill with the customers and cars a running game has.
  driver->Execute(fmt::format("run {}", kRefill));
  BackToMainPage(*driver);
  report.freshStart = {report.inputs, CountObjects(*driver), HeapBytes(), ResidentBytes()};
  report.beyondFreshStart = LargestDifferences(CountObjectsByName(*driver), names, 12);
  const double excess = static_cast<double>(report.sessionEnd.objects - report.freshStart.objects);
  if (excess > kObjectExcess * static_cast<double>(report.freshStart.objects))
    problem(report.inputs,
            fmt::format("the session held {} objects, a fresh start on its save {}; most:{}",
                        report.sessionEnd.objects, report.freshStart.objects, report.beyondFreshStart));
  std::vector<double> heap;
  for (const ResourceSample& s : report.samples) heap.push_back(static_cast<double>(s.heapBytes));
  if (RisesSteadily(heap, 0.10)) problem(report.inputs, "the memory in use rises steadily");
  return report;
}

}  // namespace tarnbury
