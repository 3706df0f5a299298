// Named virtual input axes: an on-screen control registers an axis and writes it, and anything that reads the
// input's axes of that name sees the value. An axis that is removed reads 0 again.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarnbury {

class Engine;

class VirtualAxis {
 public:
  VirtualAxis(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  float value() const { return value_; }
  // Written through to the input's axis of the same name.
  void Update(float value);

 private:
  Engine* engine_;
  std::string name_;
  float value_ = 0;
};

class VirtualAxes {
 public:
  explicit VirtualAxes(Engine& engine) : engine_(&engine) {}
  bool Exists(std::string_view name) const { return axes_.contains(std::string(name)); }
  // The axis of that name, registered now when there is none.
  VirtualAxis& Register(const std::string& name);
  VirtualAxis* Find(std::string_view name) const;
  // Forgets the axis and sets the input's axis back to 0.
  void Remove(std::string_view name);

  // The engine's registry.
  static VirtualAxes& Of(Engine& engine);

 private:
  Engine* engine_;
  std::unordered_map<std::string, std::unique_ptr<VirtualAxis>> axes_;
};

}  // namespace tarnbury
