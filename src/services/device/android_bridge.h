// The small bridge through which a phone build reaches the platform's own classes by name: make an object,
// read a static field, call a method. Values are texts; an object is a handle text the bridge gave out. A
// failing call throws BridgeError. A desktop has no bridge, and then the desktop forms are used.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarnbury {

struct BridgeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class AndroidBridge {
 public:
  using Value = std::string;
  using Values = std::vector<Value>;
  virtual ~AndroidBridge() = default;
  virtual Value CurrentActivity() = 0;
  virtual Value New(std::string_view className, const Values& args) = 0;
  virtual Value GetStatic(std::string_view className, std::string_view field) = 0;
  virtual Value CallStatic(std::string_view className, std::string_view method, const Values& args) = 0;
  virtual Value Call(const Value& object, std::string_view method, const Values& args) = 0;
};

// The bridge in use, or nullptr on a desktop.
AndroidBridge* CurrentAndroidBridge();
void UseAndroidBridge(AndroidBridge* bridge);

}  // namespace tarnbury
