/*
 * Checks the device id, battery level, sharing, clipboard and opening of web addresses, on the
 * desktop and on a pretended phone. With a bridge installed the services take their Android path,
 * and RecordingBridge writes each method call down as a line of text. A test sets the answers or
 * failures it wants, calls the static service and then searches those lines or the captured log.
 * The installed bridge and the clipboard's backend are static, so the fixture puts them back after
 * each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>

#include "engine/base/log.h"
#include "services/device/android_bridge.h"
#include "services/device/zor_clipboard.h"
#include "services/device/zor_device.h"
#include "services/device/zor_native.h"
#include "services_fixture.h"

namespace tarnbury::testing {
namespace {

// Keeps every call, answers from a table by "method" (or "Class.FIELD" for a static field), and hands out a
// fresh handle for anything else.
class RecordingBridge final : public AndroidBridge {
 public:
  Value CurrentActivity() override { return "@activity"; }
  Value New(std::string_view className, const Values& args) override {
    return Record("new " + std::string(className), args);
  }
  // Static reads are not recorded. Without an answer a field yields its own name, which is why the
  // tests can look for EXTRA_TEXT in a recorded call.
  Value GetStatic(std::string_view className, std::string_view field) override {
    const std::string key = std::string(className) + "." + std::string(field);
    if (const auto found = answers.find(key); found != answers.end()) return found->second;
    return std::string(field);
  }
  Value CallStatic(std::string_view className, std::string_view method, const Values& args) override {
    return Record(std::string(className) + "." + std::string(method), args);
  }
  Value Call(const Value& object, std::string_view method, const Values& args) override {
    return Record(object + "." + std::string(method), args);
  }

  // The line is stored before the failure check, so a refused call is recorded too. The key is
  // what follows the last dot: "Settings$Secure.getString" is looked up as "getString". A failure
  // wins over an answer set for the same method. Otherwise the handle is the number of calls so
  // far, "@1" for the first.
  Value Record(const std::string& call, const Values& args) {
    std::string line = call + "(";
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
    calls.push_back(line + ")");
    const std::string method = call.substr(call.rfind('.') + 1);
    if (failing.contains(method)) throw BridgeError(method + " is not allowed");
    if (const auto found = answers.find(method); found != answers.end()) return found->second;
    return "@" + std::to_string(calls.size());
  }
  std::vector<std::string> Matching(std::string_view part) const {
    std::vector<std::string> found;
    for (const auto& call : calls) {
      if (call.find(part) != std::string::npos) found.push_back(call);
    }
    return found;
  }

  std::map<std::string, std::string> answers;
  std::set<std::string> failing;
  std::vector<std::string> calls;
};

class DeviceTest : public ServicesTest {
 protected:
  // The bridge is a member of the fixture, so the static pointer to it must be cleared before the
  // fixture is destroyed. Resetting the clipboard drops the backend chosen for that bridge.
  void TearDown() override {
    UseAndroidBridge(nullptr);
    ZorClipboard::Reset();
    ServicesTest::TearDown();
  }
  void UseBridge() {
    UseAndroidBridge(&bridge);
    ZorClipboard::Reset();
  }
  RecordingBridge bridge;
};

TEST_F(DeviceTest, TheUniqueIdIsKeptOnceObtained) {
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  LogCapture log;
  const std::string desktop = ZorDevice::GetUniqueID();
  EXPECT_TRUE(std::regex_match(desktop, guid)) << desktop;
  EXPECT_EQ(log.Count(LogLevel::Info, "Generate uuid for unique id of this device"), 1);
  UseBridge();
  EXPECT_EQ(ZorDevice::GetUniqueID(), desktop);
  // The id made on the desktop was found in the preferences, so the phone was never asked.
  EXPECT_TRUE(bridge.calls.empty());
  EXPECT_EQ(ZorDevice::GetUniqueIDInMD5().size(), 32u);
  EXPECT_NE(ZorPrefs::GetString("UniqueID", "", false), desktop);  // stored encrypted
}

TEST_F(DeviceTest, APhoneAsksItsSettingsAndFallsBackWhenTheBridgeFails) {
  UseBridge();
  bridge.answers["getString"] = "a1b2c3";
  EXPECT_EQ(ZorDevice::GetUniqueID(), "a1b2c3");
  EXPECT_EQ(bridge.Matching("Settings$Secure.getString").size(), 1u);
  // An empty stored id counts as none, so the next call asks the phone again.
  ZorPrefs::SetString("UniqueID", "", true);  // as on a new device
  bridge.failing.insert("getString");
  LogCapture log;
  const std::string fallback = ZorDevice::GetUniqueID();
  // A generated id has 32 hex digits and 4 hyphens.
  EXPECT_EQ(fallback.size(), 36u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Get device id failed :getString is not allowed"), 1);
  EXPECT_EQ(ZorDevice::GetUniqueID(), fallback);
}

TEST_F(DeviceTest, BatteryLevelFromThePhonesFileOrOne) {
  UseBridge();
  const auto file = folder / "capacity";
  // The path is static and the fixture does not restore it, so the test does so itself.
  const std::string saved = ZorDevice::batteryFile;
  ZorDevice::batteryFile = file.string();
  std::ofstream(file) << "57\n";
  EXPECT_FLOAT_EQ(ZorDevice::GetBatteryLevel(), 0.57f);
  std::filesystem::remove(file);
  EXPECT_EQ(ZorDevice::GetBatteryLevel(), 1);
  ZorDevice::batteryFile = saved;
  UseAndroidBridge(nullptr);
  // On the desktop the level depends on the machine running the test, so only its range is
  // checked.
  EXPECT_GE(ZorDevice::GetBatteryLevel(), 0);
  EXPECT_LE(ZorDevice::GetBatteryLevel(), 1);
  EXPECT_EQ(ZorDevice::platform(), "Linux");
}

TEST_F(DeviceTest, ShareTextPutsOnlyTheExtrasItHas) {
  UseBridge();
  ZorNative::ShareText("Come and play", "", "", "");
  EXPECT_TRUE(bridge.Matching("EXTRA_SUBJECT").empty());
  EXPECT_TRUE(bridge.Matching("EXTRA_TITLE").empty());
  EXPECT_EQ(bridge.Matching("putExtra(EXTRA_TEXT, Come and play)").size(), 1u);
  // The text goes out twice, under the standard key and under this one.
  EXPECT_EQ(bridge.Matching("putExtra(Kdescription, Come and play)").size(), 1u);
  EXPECT_EQ(bridge.Matching("@activity.startActivity").size(), 1u);

  // Drops the first share's lines, or its startActivity would be found below.
  bridge.calls.clear();
  // The bridge passes every value as text, booleans included.
  bridge.answers["exists"] = "false";
  LogCapture log;
  ZorNative::ShareImage("/nowhere.png", "look", "", "");
  EXPECT_TRUE(bridge.Matching("startActivity").empty());
  EXPECT_EQ(log.Count(LogLevel::Info, "Cannot find share image file: /nowhere.png"), 1);
}

TEST_F(DeviceTest, TheClipboardIsChosenByPlatform) {
  EXPECT_NE(dynamic_cast<EditorClipboard*>(&ZorClipboard::backend()), nullptr);
  UseBridge();
  EXPECT_NE(dynamic_cast<AndroidClipboard*>(&ZorClipboard::backend()), nullptr);
  // An empty text is dropped before it reaches the bridge.
  ZorClipboard::SetText("");
  EXPECT_TRUE(bridge.calls.empty());
  ZorClipboard::SetText("copied");
  EXPECT_EQ(bridge.Matching("ClipData.newPlainText(data, copied)").size(), 1u);
  // An image on the clipboard is no text.
  bridge.answers["hasPrimaryClip"] = "true";
  // The clipboard holds something, but not of a text type, so the result is empty.
  bridge.answers["hasMimeType"] = "false";
  EXPECT_EQ(ZorClipboard::GetText(), "");
  bridge.answers["hasMimeType"] = "true";
  bridge.answers["toString"] = "pasted";
  EXPECT_EQ(ZorClipboard::GetText(), "pasted");
  // A bridge error while reading must end as an empty text and a warning, not as an exception in
  // the caller.
  bridge.failing.insert("getSystemService");
  LogCapture log;
  EXPECT_EQ(ZorClipboard::GetText(), "");
  EXPECT_EQ(log.Count(LogLevel::Warning, "Failed to get text from clipboard:"), 1);
}

TEST_F(DeviceTest, OnlyWebAddressesAreOpened) {
  LogCapture log;
  for (const char* address : {"file:///etc/hostname", "javascript:alert(1)", "; rm -rf /", ""}) {
    SCOPED_TRACE(address);
    EXPECT_FALSE(ZorNative::OpenUrl(address));
  }
  // One warning for each address, the empty one included.
  EXPECT_EQ(log.Count(LogLevel::Warning, "only http and https addresses are opened"), 4);
}

}  // namespace
}  // namespace tarnbury::testing
