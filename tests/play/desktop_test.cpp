// Starts the real game in a virtual X display, clicks it as a player would and closes it.
#include "app/game_session.h"
#include "content/panels/showroom_panel.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/window.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/ui_events.h"
#include "play/temp_folder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tarnbury {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits for a condition, polling, up to a generous bound: the only waits here are for another process.
bool Eventually(const std::function<bool()>& condition, std::chrono::seconds bound = 60s) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return condition();
}

pid_t Spawn(std::vector<std::string> args, const std::vector<std::string>& environment = {}) {
  const pid_t pid = fork();
  if (pid == 0) {
    // Nothing outlives the test, whatever ends it, and nothing holds the test runner's output open.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The exit status, or nothing when it did not exit within the bound.
std::optional<int> WaitForExit(pid_t pid) {
  int status = 0;
  if (!Eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; })) return std::nullopt;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class Desktop : public TempFolderTest {
 protected:
  Desktop() : TempFolderTest("tarnbury-desktop") {}
  void SetUp() override {
    // The server picks a free display itself and says which, so that tests running side by side never
    // share one.
    int numbers[2];
    ASSERT_EQ(pipe(numbers), 0);
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(numbers[1]), "-screen", "0", "720x1280x24",
                   "-nolisten", "tcp"});
    close(numbers[1]);
    std::string number;
    pollfd ready{.fd = numbers[0], .events = POLLIN};
    for (char c = 0; poll(&ready, 1, 10'000) > 0 && read(numbers[0], &c, 1) == 1 && c != '\n';) number += c;
    close(numbers[0]);
    ASSERT_FALSE(number.empty()) << "no virtual display could be started";
    name_ = ":" + number;
    Eventually([&] { return (display_ = XOpenDisplay(name_.c_str())) != nullptr; }, 10s);
    // A request about a window that has just gone is an answer to wait for, not a reason to end the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    ASSERT_NE(display_, nullptr) << "no virtual display could be started";
  }

  void TearDown() override {
    if (game_ > 0 && waitpid(game_, nullptr, WNOHANG) == 0) {
      kill(game_, SIGKILL);
      waitpid(game_, nullptr, 0);
    }
    if (display_) XCloseDisplay(display_);
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
    TempFolderTest::TearDown();
  }

  void StartGame() {
    const fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "tarnbury";
    game_ = Spawn({binary.string(), "--data-dir", folder.string(), "--size", "540x960"},
                  {"DISPLAY=" + name_, "SDL_AUDIODRIVER=dummy",
                   // Under the sanitizers the system libraries (the GL driver, D-Bus) keep memory to the end;
                   // the game's own leaks are caught by the tests that run its code in-process.
                   "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Eventually([&] { return (window_ = FindWindow(DefaultRootWindow(display_))) != 0; }))
        << "the game opened no window";
  }

  ::Window FindWindow(::Window at) {
    char* title = nullptr;
    if (XFetchName(display_, at, &title) && title) {
      const bool match = std::string(title) == "Tarnbury Motors";
      XFree(title);
      if (match) return at;
    }
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, at, &root, &parent, &children, &count)) return 0;
    ::Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = FindWindow(children[i]);
    if (children) XFree(children);
    return found;
  }

  // The window's pixels, 0xRRGGBB each; none when the window is not (or no longer) there.
  std::vector<unsigned long> Capture() {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window_, &attributes)) {
      // The window system may have shown a window that was replaced since: look for the game's again.
      window_ = FindWindow(DefaultRootWindow(display_));
      return {};
    }
    XImage* image =
        XGetImage(display_, window_, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<unsigned long> pixels;
    for (int y = 0; y < image->height; y += 4) {
      for (int x = 0; x < image->width; x += 4) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return pixels;
  }

  // Whether the window's pixel at (x, y) from the top left is within a few steps of `rgb`.
  bool PixelNear(int x, int y, unsigned long rgb) {
    XImage* image = XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    const std::vector<unsigned long> pixel{XGetPixel(image, 0, 0) & 0xFFFFFF};
    XDestroyImage(image);
    return CountNear(pixel, rgb) == 1;
  }

  // How many of the sampled pixels are within a few steps of `rgb` in every channel.
  static int CountNear(const std::vector<unsigned long>& pixels, unsigned long rgb) {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](unsigned long p) {
      for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>(p >> shift & 0xFF), b = static_cast<int>(rgb >> shift & 0xFF);
        if (std::abs(a - b) > 3) return false;
      }
      return true;
    }));
  }

  // How many of the sampled pixels are nearly white, as an open dialog's card is.
  static int CountLight(const std::vector<unsigned long>& pixels) {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](unsigned long p) {
      return (p >> 16 & 0xFF) >= 0xF0 && (p >> 8 & 0xFF) >= 0xF0 && (p & 0xFF) >= 0xE8;
    }));
  }

  static int Differences(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
    if (a.size() != b.size()) return 1 << 30;
    int different = 0;
    for (std::size_t i = 0; i < a.size(); ++i) different += a[i] != b[i];
    return different;
  }

  void Click(int x, int y) {
    const std::string command =
        fmt::format("DISPLAY={} xdotool mousemove --window {} {} {} click 1", name_, window_, x, y);
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // As the window manager's close button does.
  void Close() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_, False, NoEventMask, &event);
    XFlush(display_);
  }

  std::string name_;
  pid_t xvfb_ = -1;
  pid_t game_ = -1;
  Display* display_ = nullptr;
  ::Window window_ = 0;
};

// The main page's round buttons have faces of the interface's cream.
constexpr unsigned long kCream = 0xFFF8EC;

TEST_F(Desktop, AClickChangesThePictureAndClosingExitsCleanly) {
  // Starts the game and clicks its settings button; true once the settings panel shows.
  const auto clickSettings = [&] {
    // The player has been here before: past the tutorials, whose first dialog would cover the button.
    {
      ManualClock clock;
      GameSession session({.dataDir = folder, .clock = &clock, .skipTutorials = true});
      session.Frame(1.0 / 30);
    }
    StartGame();
    std::vector<unsigned long> before;
    // The splash gives way to the game, whose main page has a round cream settings button at the bottom
    // left; the game is there once that button's face is.
    EXPECT_TRUE(Eventually([&] {
      before = Capture();
      return PixelNear(22, 891, kCream);
    })) << "the game's main page never showed";
    // The first frames of the main page may come before it takes taps, or the splash may still be fading
    // out: a click that changed nothing is made again, against the picture just before it.
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (attempt > 0) before = Capture();
      Click(50, 891);
      const bool opened = Eventually(
          [&] {
            const std::vector<unsigned long> after = Capture();
            return Differences(before, after) > static_cast<int>(before.size() / 10) &&
                   CountLight(after) - CountLight(before) > static_cast<int>(after.size() / 40);
          },
          10s);
      if (opened) return true;
    }
    return false;
  };
  // A slow start (the sanitizers' build) now and then leaves a first game that never takes the click; a
  // second game is started in its place once, and must open the settings.
  bool opened = clickSettings();
  if (!opened) {
    kill(game_, SIGKILL);
    waitpid(game_, nullptr, 0);
    fs::remove_all(folder);
    opened = clickSettings();
  }
  ASSERT_TRUE(opened) << "the click did not open the settings";
  Close();
  EXPECT_EQ(WaitForExit(game_), 0);
}

TEST_F(Desktop, SigtermExitsCleanly) {
  StartGame();
  kill(game_, SIGTERM);
  EXPECT_EQ(WaitForExit(game_), 0);
}

class DesktopSession : public TempFolderTest {
 protected:
  DesktopSession() : TempFolderTest("tarnbury-bars") {}
};

// A window wider than 3:4 shows the game between bars: a click lands on the interface where the player sees
// it, not where it would be without the bars.
TEST_F(DesktopSession, ClicksBesideTheBarsReachTheInterface) {
  GameSession session({.dataDir = folder, .scene = "StreetCorner"});
  const Vec2i drawable{1200, 960};
  const Rect area = GameViewport(drawable);
  ASSERT_GT(area.x, 0);
  session.SetViewport(drawable, area);
  session.Frame(1.0 / 30);
  std::optional<Vec2> button;
  for (const ReachableControl& control : session.engine().Service<UiEvents>().ReachableControls()) {
    if (control.path.ends_with("ShowroomButton/Face")) button = control.center;
  }
  ASSERT_TRUE(button);
  auto* panel = session.engine().FindByPath("Interface/StreetHud")->Get<ShowroomPanel>();
  const auto click = [&](Vec2 window) {
    session.HandleInput(MouseButtonEvent{.button = MouseButton::Left, .down = true, .position = window});
    session.Frame(1.0 / 30);
    session.HandleInput(MouseButtonEvent{.button = MouseButton::Left, .down = false, .position = window});
    session.Frame(1.0 / 30);
  };
  // Where the button would be if the game filled the window from its left edge: in the bar.
  click({button->x, drawable.y - button->y});
  EXPECT_FALSE(panel->isOpen());
  click({area.x + button->x, drawable.y - button->y});
  EXPECT_TRUE(panel->isOpen());
}

class DesktopWithoutDisplay : public TempFolderTest {
 protected:
  DesktopWithoutDisplay() : TempFolderTest("tarnbury-nodisplay") {}
};

TEST_F(DesktopWithoutDisplay, SaysSoInOneLineAndExitsWithOne) {
  const fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "tarnbury";
  const std::string command = fmt::format(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
      "ASAN_OPTIONS=detect_leaks=0 '{}' --data-dir '{}' 2>&1",
      binary.string(), folder.string());
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = pclose(pipe);
  EXPECT_EQ(output, "No display: set DISPLAY or WAYLAND_DISPLAY\n");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

class DesktopOffscreen : public TempFolderTest {
 protected:
  DesktopOffscreen() : TempFolderTest("tarnbury-offscreen") {}
};

// The log is quiet without --debug, but what the save could not do is still said, in one line.
TEST_F(DesktopOffscreen, SaysOnStandardErrorThatTheGameWentOnFromTheCopy) {
  {
    PreferenceStore store(folder);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Backup());
  }
  fs::remove(folder / PreferenceStore::kFileName);
  const fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "tarnbury";
  const std::string command = fmt::format(
      "timeout --preserve-status -s TERM 10 env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
      "ASAN_OPTIONS=detect_leaks=0 '{}' --data-dir '{}' --size 540x960 2>&1",
      binary.string(), folder.string());
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = pclose(pipe);
  EXPECT_EQ(output, "The saved game was missing, and the game goes on from its last copy.\n");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tarnbury
