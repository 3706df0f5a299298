/*
 * Keeps a registry of named axes for each engine and sends every value written to an axis on to
 * that engine's Input.
 */
#include "engine/platform/virtual_axes.h"

#include "engine/platform/input.h"
#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

// Keeps one registry with each engine, so that a fresh engine starts without the last one's axes.
class AxesService final : public EngineService {
 public:
  explicit AxesService(Engine& engine) : axes(engine) {}
  VirtualAxes axes;
};

}  // namespace

void VirtualAxis::Update(float value) {
  value_ = value;
  engine_->Service<Input>().SetAxis(name_, value);
}

VirtualAxis& VirtualAxes::Register(const std::string& name) {
  // A new name gets a null slot, filled below; registering "x" twice returns the same axis, value
  // kept.
  auto& slot = axes_[name];
  if (!slot) slot = std::make_unique<VirtualAxis>(*engine_, name);
  // The axis lives on the heap, so this reference outlasts a rehash, until Remove destroys the
  // axis.
  return *slot;
}

VirtualAxis* VirtualAxes::Find(std::string_view name) const {
  const auto found = axes_.find(std::string(name));
  return found == axes_.end() ? nullptr : found->second.get();
}

void VirtualAxes::Remove(std::string_view name) {
  const auto found = axes_.find(std::string(name));
  // An unregistered name leaves the input untouched.
  if (found == axes_.end()) return;
  axes_.erase(found);
  engine_->Service<Input>().SetAxis(std::string(name), 0);
}

VirtualAxes& VirtualAxes::Of(Engine& engine) { return engine.Service<AxesService>().axes; }

}  // namespace tarnbury
