// The engine: scenes of objects, the frame loop that calls their components, its clock, its timers and the
// services (physics, tweens, rendering, input...) that plug into the loop.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/assets.h"
#include "engine/base/random.h"
#include "engine/scene/clock.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/timers.h"

namespace tarnbury {

// A subsystem that joins the frame loop. Services run in the order of their `static constexpr int kOrder`
// (0 when absent), then in the order they were made.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void BeginFrame() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void EndOfFrame() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnQuit() {}
};

// A scene that is being loaded. With its activation held it waits, built but asleep, until allowed.
struct SceneLoad {
  std::string name;
  bool additive = false;
  bool allowActivation = true;
  bool done = false;
  // 0.9 while waiting for activation, 1 when done.
  float progress = 0;
};

class Engine {
 public:
  // Frame steps longer than this (a stall, a breakpoint) count as this long.
  static constexpr double kMaxDelta = 0.25;
  static constexpr int kMaxFixedStepsPerFrame = 8;

  // Runs on `clock`, or on the machine's clocks when it is nullptr. The newest engine is the current one.
  explicit Engine(Clock* clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; throws when there is none.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // Runs one frame that took `realDelta` seconds.
  void Step(double realDelta);
  const FrameTime& time() const { return time_; }
  void SetTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(double seconds) { time_.fixedDeltaTime = seconds; }
  Clock& clock() const { return *clock_; }
  // How many frames a second the run loop aims at; the loop draws no more than that.
  static constexpr int kDefaultFrameRate = 60;
  int targetFrameRate() const { return targetFrameRate_; }
  // A rate of 0 or less is the default.
  void SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
  }
  Timers& timers() { return timers_; }
  // The game's one generator: a seed and the same inputs give the same game.
  Random& random() { return random_; }

  // Scenes. The active scene takes new objects; the persistent one holds what survives scene loads.
  Scene& activeScene() const { return *scenes_.front(); }
  Scene& persistentScene() const { return *persistent_; }
  Scene* FindScene(std::string_view name) const;
  Object& CreateObject(std::string name) { return activeScene().CreateObject(std::move(name)); }
  void DontDestroyOnLoad(Object& object);
  // Replaces the loaded scenes (or adds one) at the end of this frame, from a registered scene builder.
  std::shared_ptr<SceneLoad> LoadScene(std::string name, bool additive = false, bool holdActivation = false);

  // Searches active objects of running scenes, parents before children.
  template <class T>
  T* FindByType() const;
  template <class T>
  std::vector<T*> FindAllByType() const;
  // "Top/Child/Grandchild" among active objects.
  Object* FindByPath(std::string_view path) const;

  // Templates: built once from their registered builder and kept asleep; nullptr when none is registered.
  const Object* LoadTemplate(std::string_view path);
  // A copy of a template under `parent` (nullptr: the top of the active scene), awake inside the call when
  // it is active. Its name is the template's with "(Clone)".
  Object* Instantiate(std::string_view path, Object* parent = nullptr);
  // A copy of a live subtree, as above.
  Object& Instantiate(const Object& original, Object* parent = nullptr);

  // The application's life cycle, passed on to active components and to the services.
  void SendPause(bool paused);
  void SendFocus(bool focused);
  void SendQuit();

  // Exceptions that left a callback.
  int faults() const { return faults_; }
  // Runs `callback`; an exception that leaves it is logged and counted, except FatalError.
  template <class F>
  void Guarded(const Component* component, std::string_view what, F&& callback);
  void ReportFault(const Component* component, std::string_view what, std::string_view message);

  template <class S>
  S& Service();
  template <class S>
  S* FindService() const;

 private:
  friend class Object;
  friend class Component;
  friend void Destroy(Object&);
  friend void Destroy(Component&);
  friend void DestroyImmediate(Object&);
  friend void DestroyImmediate(Component&);
  class RoutineRunner;

  void TurnOn(Component& component);
  void TurnOff(Component& component);
  void RegisterHooks(Component& component);
  void UnregisterHook(Component& component, int hook);
  void CompactHooks();
  template <class M>
  void RunHook(int hook, FrameHook flag, M method);
  void RunStarts();
  void ProcessDestroys();
  void ProcessSceneLoads();
  void DestroyObjectNow(Object& object);
  void DestroyComponentNow(Component& component);
  template <class F>
  void ForEachRunningObject(F&& visit) const;
  void AddService(std::type_index type, std::unique_ptr<EngineService> service, int order);
  template <class F>
  void ForEachService(F&& call);
  template <class F>
  void Broadcast(std::string_view what, F&& call);

  std::unique_ptr<Clock> ownedClock_;
  Clock* clock_;
  FrameTime time_;
  double fixedAccumulator_ = 0;
  Timers timers_{*this};
  Random random_;
  std::unique_ptr<RoutineRunner> routines_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  // Templates are kept in a scene that never runs; copies are put together in another.
  std::unique_ptr<Scene> templates_;
  std::unique_ptr<Scene> staging_;
  std::unordered_map<std::string, Object*> templateCache_;
  std::vector<Component*> hooks_[3];
  int hookHoles_ = 0;
  std::vector<Token> pendingStarts_;
  std::vector<Token> pendingObjectDestroys_;
  std::vector<Token> pendingComponentDestroys_;
  std::vector<std::shared_ptr<SceneLoad>> sceneLoads_;
  struct ServiceEntry {
    std::type_index type;
    int order;
    std::unique_ptr<EngineService> service;
  };
  std::vector<ServiceEntry> services_;
  int faults_ = 0;
  int targetFrameRate_ = kDefaultFrameRate;
  Engine* previous_ = nullptr;
};

template <class F>
void Engine::Guarded(const Component* component, std::string_view what, F&& callback) {
  try {
    callback();
  } catch (const FatalError&) {
    throw;
  } catch (const std::exception& error) {
    ReportFault(component, what, error.what());
  } catch (...) {
    ReportFault(component, what, "an exception of unknown type");
  }
}

template <class F>
void Engine::ForEachRunningObject(F&& visit) const {
  const auto walk = [&](Object& object, const auto& self) -> void {
    if (!object.activeInHierarchy()) return;
    visit(object);
    for (std::size_t i = 0; i < object.children().size(); ++i) self(*object.children()[i], self);
  };
  for (const auto& scene : scenes_) {
    if (scene->running()) walk(*scene->root_, walk);
  }
  walk(*persistent_->root_, walk);
}

template <class T>
T* Engine::FindByType() const {
  T* found = nullptr;
  ForEachRunningObject([&](Object& object) {
    if (!found) found = object.Get<T>();
  });
  return found;
}

template <class T>
std::vector<T*> Engine::FindAllByType() const {
  std::vector<T*> found;
  ForEachRunningObject([&](Object& object) {
    for (T* match : object.GetAll<T>()) found.push_back(match);
  });
  return found;
}

namespace detail {
template <class S>
concept HasOrder = requires {
  S::kOrder;
};
}  // namespace detail

template <class S>
S& Engine::Service() {
  if (S* existing = FindService<S>()) return *existing;
  std::unique_ptr<S> made;
  if constexpr (std::is_constructible_v<S, Engine&>) {
    made = std::make_unique<S>(*this);
  } else {
    made = std::make_unique<S>();
  }
  S& service = *made;
  int order = 0;
  if constexpr (detail::HasOrder<S>) order = S::kOrder;
  AddService(typeid(S), std::move(made), order);
  return service;
}

template <class S>
S* Engine::FindService() const {
  for (const ServiceEntry& entry : services_) {
    if (entry.type == typeid(S)) return static_cast<S*>(entry.service.get());
  }
  return nullptr;
}

}  // namespace tarnbury
