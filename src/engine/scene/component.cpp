/*
 * Ties each component to a shared token that points back at it until it dies, and hands enabling
 * and destruction to the engine reached through its object. That path dereferences object_, so a
 * component must be attached before it is used or destroyed through these functions.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <atomic>

#include "engine/scene/engine.h"

namespace tarnbury {

Component::Component() : token_(std::make_shared<LifeToken>()) { token_->target = this; }

// The object pointer and the awoken, started and on flags keep their defaults, so a copy begins
// unattached and off.
Component::Component(const Component& other)
    : token_(TokenRemap::Adopt(other.token_)),
      type_(other.type_),
      typeIndex_(other.typeIndex_),
      clone_(other.clone_),
      enabled_(other.enabled_),
      emptyHooks_(other.emptyHooks_) {
  token_->target = this;
}

std::uint32_t detail::NextComponentTypeIndex() {
  // Starts at 1 because 0 marks a class never described.
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

Component::~Component() {
  // Holders of the token may outlive the component; they read null from here on.
  if (token_) token_->target = nullptr;
}

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

const std::string& Component::name() const { return object_->name(); }

std::string Component::typeName() const {
  if (!type_) return "Component";
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type_->name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type_->name();
  // "tarnbury::ParkingSpace" becomes "ParkingSpace".
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // While the object is inactive only the flag changes, and no callback is due.
  if (!object_ || !object_->activeInHierarchy()) return;
  if (enabled && !on_) object_->engine().TurnOn(*this);
  if (!enabled && on_) object_->engine().TurnOff(*this);
}

void Destroy(Object& object) { object.engine().pendingObjectDestroys_.push_back(object.token()); }

void Destroy(Component& component) {
  // Queuing the token avoids a dangling pointer if the component dies first.
  component.engine().pendingComponentDestroys_.push_back(component.token());
}

void DestroyImmediate(Object& object) { object.engine().DestroyObjectNow(object); }

void DestroyImmediate(Component& component) { component.engine().DestroyComponentNow(component); }

namespace detail {
const Token& TokenOf(const Object& object) { return object.token(); }
const Token& TokenOf(const Component& component) { return component.token(); }
void ThrowDeadRef() { throw std::logic_error("A Ref was used after its target was destroyed"); }
}  // namespace detail

}  // namespace tarnbury
