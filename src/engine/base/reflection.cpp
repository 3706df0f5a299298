/*
 * Keeps one registry of reflected types and the by-name lookups that read, write and call through
 * them. Reflection::Add makes an empty entry, which its caller fills through AddMember and
 * AddMethod; Get, Set and Invoke then find a name and hand the object pointer to the stored
 * function. The stored setters and invokers check a value's type themselves, so the lookups deal
 * only with unknown names and absent setters.
 */
#include "engine/base/reflection.h"

namespace tarnbury {
namespace {

// byName owns the entries and byType only points into them, so an entry that leaves byName must
// leave byType too.
struct Registry {
  std::map<std::string, std::unique_ptr<ReflectedType>, std::less<>> byName;
  std::map<std::type_index, ReflectedType*> byType;
};

Registry& TheRegistry() {
  // Built on first use, so types may register from static initialisers in any order.
  static Registry registry;
  return registry;
}

template <class Map>
std::vector<std::string> Keys(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

}  // namespace

std::vector<std::string> ReflectedType::memberNames() const { return Keys(members_); }
std::vector<std::string> ReflectedType::methodNames() const { return Keys(methods_); }

std::optional<ReflectValue> ReflectedType::Get(const void* object, std::string_view member) const {
  const auto found = members_.find(member);
  if (found == members_.end()) return std::nullopt;
  return found->second.get(object);
}

bool ReflectedType::Set(void* object, std::string_view member, const ReflectValue& value) const {
  const auto found = members_.find(member);
  // A read-only member has an empty setter, and calling an empty std::function throws.
  return found != members_.end() && found->second.set && found->second.set(object, value);
}

std::optional<ReflectValue> ReflectedType::Invoke(void* object, std::string_view method,
                                                  std::optional<ReflectValue> argument) const {
  const auto found = methods_.find(method);
  if (found == methods_.end()) return std::nullopt;
  // A null pointer tells the invoker that no argument was given.
  return found->second.invoke(object, argument ? &*argument : nullptr);
}

void ReflectedType::AddMember(std::string name, Getter getter, Setter setter, bool field) {
  members_.insert_or_assign(std::move(name), Member{std::move(getter), std::move(setter), field});
}

void ReflectedType::AddMethod(std::string name, Invoker invoker, std::optional<std::type_index> argument) {
  methods_.insert_or_assign(std::move(name), Method{std::move(invoker), argument});
}

bool ReflectedType::IsField(std::string_view name) const {
  const auto found = members_.find(name);
  return found != members_.end() && found->second.field;
}

std::optional<std::optional<std::type_index>> ReflectedType::MethodArgument(std::string_view method) const {
  const auto found = methods_.find(method);
  if (found == methods_.end()) return std::nullopt;
  // Wrapped once more on return: a method without an argument gives a filled outer optional
  // holding an empty one.
  return found->second.argument;
}

const ReflectedType* Reflection::Find(std::string_view name) {
  const Registry& registry = TheRegistry();
  const auto found = registry.byName.find(name);
  return found == registry.byName.end() ? nullptr : found->second.get();
}

const ReflectedType* Reflection::Find(std::type_index type) {
  const Registry& registry = TheRegistry();
  const auto found = registry.byType.find(type);
  return found == registry.byType.end() ? nullptr : found->second;
}

ReflectedType& Reflection::Add(std::type_index type, std::string name) {
  Registry& registry = TheRegistry();
  // Replacing destroys the old entry, so pointers from an earlier Find for this type no longer
  // hold.
  if (const auto old = registry.byType.find(type); old != registry.byType.end()) {
    registry.byName.erase(old->second->name());
  }
  auto entry = std::make_unique<ReflectedType>(name);
  ReflectedType& added = *entry;
  // The name may belong to another type. Its byType pointers must go before insert_or_assign
  // destroys the entry they point to.
  if (const auto clash = registry.byName.find(name); clash != registry.byName.end()) {
    std::erase_if(registry.byType, [&](const auto& pair) { return pair.second == clash->second.get(); });
  }
  registry.byName.insert_or_assign(std::move(name), std::move(entry));
  registry.byType.insert_or_assign(type, &added);
  return added;
}

}  // namespace tarnbury
