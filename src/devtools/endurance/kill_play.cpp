#include "devtools/endurance/kill_play.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

namespace tarnbury {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The upgrades of the first area that only ever rise: a renovation, which lowers them, is never bought here.
constexpr const char* kUpgrades[] = {"StaffValueArea1", "StaffSpeedArea1", "StaffCountArea1",
                                     "ParkingSpacePriceArea1"};
// The upgrades that only change a number, set back to nothing when near their top so that each life has
// purchases to make.
constexpr const char* kRenewed[] = {"StaffValueArea1", "StaffSpeedArea1"};
constexpr long kRenewAbove = 50;
// Long enough for a start-up under the sanitizers.
constexpr auto kAnswerWait = std::chrono::seconds(120);

// One game in a process of its own, spoken to through pipes.
class GameProcess {
 public:
  GameProcess(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& log) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
      throw std::runtime_error("cannot make the pipes to the game");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("cannot start the game");
    if (pid_ == 0) {
      ::dup2(in[0], STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) ::dup2(err, STDERR_FILENO);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  ~GameProcess() {
    Kill();
    ::close(input_);
    ::close(output_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Send(const std::string& line) {
    const std::string text = line + "\n";
    return ::write(input_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

  // The next answer, or nothing once the game is gone or `until` has passed.
  std::optional<json> Answer(Clock::time_point until) {
    for (;;) {
      if (const auto end = buffer_.find('\n'); end != std::string::npos) {
        json answer = json::parse(buffer_.substr(0, end), nullptr, /*allow_exceptions=*/false);
        buffer_.erase(0, end + 1);
        return answer;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) return std::nullopt;
      pollfd wait{output_, POLLIN, 0};
      if (::poll(&wait, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[4096];
      const ssize_t got = ::read(output_, chunk, sizeof chunk);
      if (got <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }

  std::optional<json> Ask(const std::string& line) {
    if (!Send(line)) return std::nullopt;
    return Answer(Clock::now() + kAnswerWait);
  }

  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Wait();
  }
  // Waits for a game that was told to quit; returns its exit status.
  int Wait() {
    int status = 0;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string buffer_;
};

std::string Tail(const fs::path& log, std::size_t lines) {
  std::ifstream file(log);
  std::deque<std::string> last;
  for (std::string line; std::getline(file, line);) {
    last.push_back(line);
    if (last.size() > lines) last.pop_front();
  }
  std::string text;
  for (const std::string& line : last) text += "\n  " + line;
  return text;
}

bool Mentions(const fs::path& log, std::string_view word) {
  std::ifstream file(log);
  std::stringstream text;
  text << file.rdbuf();
  return text.str().find(word) != std::string::npos;
}

std::vector<std::string> SetAsideFiles(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) found.push_back(name);
  }
  return found;
}

}  // namespace

KillPlayReport PlayAndKill(const KillPlayOptions& options,
                           const std::function<void(const std::string&)>& progress) {
  KillPlayReport report;
  // A game killed while a command is on its way must not take this program with it.
  ::signal(SIGPIPE, SIG_IGN);
  std::mt19937_64 chance(options.seed);
  auto uniform = [&](double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(chance);
  };
  const fs::path log = options.dataDir.string() + ".log";
  auto problem = [&](const std::string& what) {
    report.problems.push_back(fmt::format("after kill {}: {}", report.kills, what));
    if (progress) progress(report.problems.back());
  };

  for (int round = 0; round <= options.kills; ++round) {
    GameProcess game(options.drive,
                     {"--data-dir", options.dataDir.string(), "--seed", std::to_string(options.seed + round),
                      "--scene", "Game", "--skip-tutorials"},
                     log);
    const bool last = round == options.kills;
    // Now and then the kill falls in the start-up, while the save is opened and copied.
    if (!last && round > 0 && uniform(0, 1) < 0.1) {
      std::this_thread::sleep_for(std::chrono::duration<double>(uniform(0, 0.6)));
      game.Kill();
      ++report.kills;
      ++report.killsAtStart;
      continue;
    }
    if (!game.Ask("run 0.2")) {
      problem("the game did not start again:" + Tail(log, 10));
      break;
    }
    for (const char* upgrade : kUpgrades) {
      const auto answer = game.Ask(fmt::format("get {}", upgrade));
      const long level =
          answer && (*answer)["ok"] == true ? std::lround((*answer)["value"].get<double>()) : -1;
      if (level < report.levels[upgrade])
        problem(
            fmt::format("{} reads {} after the game reported {}", upgrade, level, report.levels[upgrade]));
      report.levels[upgrade] = std::max(report.levels[upgrade], level);
    }
    const auto stats = game.Ask("stats");
    if (!stats || (*stats)["faults"].get<long>() != 0) problem("faults at start:" + Tail(log, 10));
    if (Mentions(log, "damaged")) problem("the save was found damaged:" + Tail(log, 10));
    if (const auto aside = SetAsideFiles(options.dataDir); !aside.empty())
      problem(fmt::format("the store set aside {}", aside.front()));
    if (!report.problems.empty()) break;
    if (last) {
      game.Ask("quit");
      game.Wait();
      break;
    }

    // Money enough to buy on every tap, levels with room to rise, and the first area's upgrades in view.
    game.Ask("set DCoins 1e9");
    for (const char* upgrade : kRenewed) {
      if (report.levels[upgrade] < kRenewAbove) continue;
      const auto answer = game.Ask(fmt::format("set {} 0", upgrade));
      if (answer && (*answer)["ok"] == true) report.levels[upgrade] = 0;
    }
    game.Ask("open ZonePanel");
    game.Ask("run 1");
    std::vector<std::pair<long, long>> buttons;
    if (const auto screen = game.Ask("screen")) {
      for (const json& button : (*screen)["buttons"]) {
        const std::string path = button["path"];
        if (path.find("/UpgradeItemLabel") != std::string::npos && path.ends_with("/Buy/Button"))
          buttons.emplace_back(button["x"].get<long>(), button["y"].get<long>());
      }
    }
    if (buttons.empty()) {
      problem("the area's upgrades are not on the screen");
      break;
    }

    // Commands stream in while answers are read, until the kill; each answer is matched to its command.
    const Clock::time_point killAt =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(uniform(0.05, options.longestLife)));
    std::deque<std::string> asked;
    auto ask = [&](const std::string& line) {
      if (game.Send(line)) asked.push_back(line);
    };
    auto heard = [&](const json& answer) {
      const std::string line = asked.front();
      asked.pop_front();
      if (answer["ok"] != true) return;
      if (!line.starts_with("get ")) return;
      const std::string upgrade = line.substr(4);
      const long level = std::lround(answer["value"].get<double>());
      if (level > report.levels[upgrade]) report.purchases += level - report.levels[upgrade];
      report.levels[upgrade] = std::max(report.levels[upgrade], level);
    };
    while (Clock::now() < killAt) {
      while (asked.size() < 24) {
        const auto& [x, y] = buttons[chance() % buttons.size()];
        ask(fmt::format("tap {} {}", x, y));
        for (const char* upgrade : kUpgrades) ask(fmt::format("get {}", upgrade));
        const double roll = uniform(0, 1);
        if (roll < 0.1) {
          // Minimising copies the save aside: the kill may fall in that copy too.
          ask("away 600");
          ask("open ZonePanel");
          ask("run 0.5");
        } else if (roll < 0.4) {
          ask(fmt::format("run {:.2f}", uniform(0.05, 1)));
        }
      }
      if (const auto answer = game.Answer(std::min(killAt, Clock::now() + std::chrono::milliseconds(20))))
        heard(*answer);
    }
    game.Kill();
    ++report.kills;
    // What the game wrote before it died was reported, even if it had not been read yet.
    while (!asked.empty()) {
      const auto answer = game.Answer(Clock::now() + std::chrono::seconds(1));
      if (!answer) break;
      heard(*answer);
    }
    if (progress) {
      std::string levels;
      for (const auto& [upgrade, level] : report.levels) levels += fmt::format(" {} {}", upgrade, level);
      progress(fmt::format("kill {}: purchases {}{}", report.kills, report.purchases, levels));
    }
  }
  return report;
}

}  // namespace tarnbury
