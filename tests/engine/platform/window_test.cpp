#include "engine/platform/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <gtest/gtest.h>
#include <csignal>

#include "engine/platform/application.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tarnbury {
namespace {

TEST(Window, FitsNineBySixteenToTheDisplay) {
  EXPECT_EQ(FitToDisplay({1920, 1080}), Vec2i(547, 972));
  // A tall narrow display is bounded by its width.
  EXPECT_EQ(FitToDisplay({600, 2000}), Vec2i(540, 960));
}

TEST(Window, AskedSizeLargerThanTheDisplayIsShrunkInProportion) {
  EXPECT_EQ(AskedWithinDisplay({16384, 16384}, {1920, 1050}), Vec2i(1050, 1050));
  EXPECT_EQ(AskedWithinDisplay({1080, 1920}, {1920, 1050}), Vec2i(590, 1050));
  EXPECT_EQ(AskedWithinDisplay({540, 960}, {1920, 1050}), Vec2i(540, 960));
  // No display known: as asked.
  EXPECT_EQ(AskedWithinDisplay({16384, 16384}, {0, 0}), Vec2i(16384, 16384));
}

TEST(Window, LetterboxesOnlyBeyondThreeByFour) {
  const std::pair<Vec2i, Rect> cases[] = {
      {{540, 960}, {0, 0, 540, 960}},       // 9:16 fills the window
      {{720, 960}, {0, 0, 720, 960}},       // 3:4 exactly, still no bars
      {{1920, 1080}, {555, 0, 810, 1080}},  // landscape: a centred column
      {{1000, 400}, {350, 0, 300, 400}},
  };
  for (const auto& [drawable, viewport] : cases) EXPECT_EQ(GameViewport(drawable), viewport) << drawable.x;
}

// The rest needs a window, which SDL's offscreen driver gives without a display.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

#if defined(__SANITIZE_ADDRESS__)
  // The GL driver keeps memory that it never frees, in a library unloaded before the leak check can name it.
  __lsan::ScopedDisabler driverAllocations;
#endif
};

TEST_F(WindowTest, OpensAtTheAskedSizeWithAnOpenGlEsThreeContext) {
  Window window({.size = Vec2i{540, 960}});
  EXPECT_EQ(window.drawableSize(), Vec2i(540, 960));
  EXPECT_EQ(SDL_GL_GetCurrentContext(), window.glContext());
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  EXPECT_TRUE(version.starts_with("OpenGL ES 3")) << version;
}

// Start-up ends with resume and focus; SIGTERM closes as the close button does.
TEST_F(WindowTest, RunLoopDeliversTheLifeCycleAndEndsOnSigterm) {
  Application application({.size = Vec2i{540, 960}});
  std::vector<LifeEvent> events;
  int frames = 0;
  Application::Hooks hooks;
  hooks.onLifeEvent = [&](LifeEvent event) { events.push_back(event); };
  hooks.onFrame = [&](const FrameInfo& frame) {
    EXPECT_LE(frame.step, LifeCycle::kMaxStep);
    EXPECT_EQ(frame.viewport, Rect(0, 0, 540, 960));
    if (++frames == 3) std::raise(SIGTERM);
    ASSERT_LT(frames, 100) << "SIGTERM did not end the loop";
  };
  application.Run(hooks);
  using enum LifeEvent;
  EXPECT_EQ(events, (std::vector{Resume, FocusGained, FocusLost, Pause, Quit}));
  EXPECT_GE(frames, 3);
}

}  // namespace
}  // namespace tarnbury
