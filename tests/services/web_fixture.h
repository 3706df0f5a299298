// Services' tests that reach a loopback server: frames on the manual clock while the transfers move on in
// real time, and endpoints pointed at the server for the length of a test.
#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "loopback_servers.h"
#include "services/web/download_cache.h"
#include "services/web/web_request.h"
#include "services_fixture.h"
#include "util/ext/texture_extension.h"

namespace tarnbury::testing {

struct RoutineHost final : Component {};

// Whether any line of the log holds `text`.
inline bool Logged(const LogCapture& log, std::string_view text) {
  for (const auto& line : log.lines) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

class WebTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    host = &engine.CreateObject("Host").Add<RoutineHost>();
  }
  void TearDown() override {
    ReloadSettings();
    ServicesTest::TearDown();
  }
  static void SetEndpoint(const char* name, const std::string& value) { Settings()["net"][name] = value; }

  // Frames until `done` holds; a generous real-time limit keeps a fault from hanging the run.
  bool FramesUntil(const std::function<bool()>& done, double frame = kFrame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.Service<WebService>().Wait(0.005);
      Frame(frame);
    }
    return true;
  }

  // Starts `routine` on a component and runs frames until it has ended.
  bool Run(Routine routine, double frame = kFrame) {
    bool ended = false;
    host->StartRoutine(Watch(std::move(routine), ended));
    return FramesUntil([&] { return ended; }, frame);
  }
  static Routine Watch(Routine inner, bool& ended) {
    co_await std::move(inner);
    ended = true;
  }

  LoopbackHttpServer http;
  RoutineHost* host = nullptr;
};

// A web test whose downloads are kept in a data folder of its own.
class DownloadTest : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    download::SetDataFolder(folder / "data");
  }
  void TearDown() override {
    download::SetDataFolder(std::nullopt);
    WebTest::TearDown();
  }
  // `picture` as the bytes of a PNG file, as a server sends it.
  std::string PngBytes(const Bitmap& picture) {
    const auto file = folder / "picture.png";
    EXPECT_TRUE(Texture2DExtension::SaveToPNG(picture, file));
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

}  // namespace tarnbury::testing
