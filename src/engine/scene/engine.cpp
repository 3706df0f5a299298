/*
 * Drives the engine from construction to teardown. Step is the centre: it advances time, runs
 * pending Starts, then fixed steps, updates, routines, timers and late updates, and finally
 * carries out queued destroys and scene loads. Components are entered in per-hook lists when they
 * turn on, and tokens let queues notice that a target has died. Callbacks go through Guarded, so
 * an ordinary exception is counted and logged while the frame goes on. Templates and copies are
 * put together in scenes that never run, so nothing in them wakes early.
 */
#include "engine/scene/engine.h"

#include <algorithm>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/scene/templates.h"

namespace tarnbury {
namespace {

// The engine that static lookups resolve to: the newest one made, or the one whose Step is
// running.
Engine* current = nullptr;
constexpr const char* kHookNames[] = {"Update", "FixedUpdate", "LateUpdate"};
// Parallel to kHookNames and to the index of hooks_ and hookSlots_: 0 is Update, 1 FixedUpdate, 2
// LateUpdate. The order of these tables and the numbers passed to RunHook must change together.
constexpr FrameHook kHookFlags[] = {kUpdateHook, kFixedUpdateHook, kLateUpdateHook};

}  // namespace

// Steps the routines of components; a routine's frame is destroyed only when none is running, so that a
// routine may stop itself or its neighbours.
class Engine::RoutineRunner {
 public:
  explicit RoutineRunner(Engine& engine) : engine_(engine) {}

  // Runs the routine up to its first pause inside this call, and stores it only if there is more
  // to run. A routine that ends or throws at once still yields a handle, but one that matches no
  // entry, so stopping it does nothing.
  RoutineHandle Start(Component& owner, Routine routine) {
    // Handle 0 is never given out: if the counter wraps to 0 it is raised once more, to 1.
    const RoutineHandle handle = ++lastHandle_ == 0 ? ++lastHandle_ : lastHandle_;
    ++running_;
    bool more = false;
    engine_.Guarded(&owner, "a routine", [&] { more = routine.Step(); });
    --running_;
    if (Report(owner, routine) || !more) return handle;
    owner.routines_.push_back(handle);
    // The entry holds the owner's token, not a pointer, so Run can tell that the owner has gone.
    entries_.push_back({owner.token(), handle, std::move(routine)});
    return handle;
  }

  // Only marks the entry. Erasing it here could destroy the frame of the routine that is making
  // the call, or shift the entries under Run's index.
  void Stop(Component& owner, RoutineHandle handle) {
    for (Entry& entry : entries_) {
      if (entry.handle == handle) entry.dead = true;
    }
    std::erase(owner.routines_, handle);
  }

  void StopAll(Component& owner) {
    if (owner.routines_.empty()) return;
    for (Entry& entry : entries_) {
      if (std::find(owner.routines_.begin(), owner.routines_.end(), entry.handle) != owner.routines_.end()) {
        entry.dead = true;
      }
    }
    owner.routines_.clear();
  }

  // Steps the routines that were stored when the pass began. One started during the pass has
  // already had its first step in Start and waits for the next pass.
  void Run(RoutinePass pass) {
    const std::size_t count = entries_.size();
    ++running_;
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].dead) continue;
      // A destroyed component clears its token's target, so its leftover entries die here without
      // being stepped.
      auto* owner = static_cast<Component*>(entries_[i].owner->target);
      if (!owner) {
        entries_[i].dead = true;
        continue;
      }
      bool more = true;
      // The entry may move while the routine runs and starts others; step a handle that stays put.
      Routine* routine = &entries_[i].routine;
      Routine moved = std::move(*routine);
      engine_.Guarded(owner, "a routine", [&] { more = moved.Step(pass); });
      // Looks the entry up by index again, because a routine started during the step may have made
      // the vector reallocate and left the earlier pointer stale.
      entries_[i].routine = std::move(moved);
      if (Report(*owner, entries_[i].routine) || !more) {
        entries_[i].dead = true;
        std::erase(owner->routines_, entries_[i].handle);
      }
    }
    --running_;
    // With a pass nested in another, only the outermost erases, since the outer loop still counts
    // on its indices.
    if (running_ == 0) std::erase_if(entries_, [](const Entry& entry) { return entry.dead; });
  }

 private:
  struct Entry {
    Token owner;
    RoutineHandle handle;
    Routine routine;
    bool dead = false;
  };

  // Logs a routine that ended by an exception; true when it did.
  bool Report(Component& owner, const Routine& routine) {
    const std::exception_ptr error = routine.error();
    if (!error) return false;
    // Rethrowing inside Guarded gives a routine's stored exception the same treatment as one
    // thrown by a callback: logged and counted, or passed on if it is a FatalError.
    engine_.Guarded(&owner, "a routine", [&] { std::rethrow_exception(error); });
    return true;
  }

  Engine& engine_;
  std::vector<Entry> entries_;
  RoutineHandle lastHandle_ = 0;
  // How many starts and passes are in progress; dead entries may be erased only at 0.
  int running_ = 0;
};

// A clock passed in is borrowed and must outlive the engine; without one the engine makes and owns
// a SystemClock. ownedClock_ is declared before clock_, so it is already set when clock_ reads it.
Engine::Engine(Clock* clock)
    : ownedClock_(clock ? nullptr : std::make_unique<SystemClock>()),
      clock_(clock ? clock : ownedClock_.get()),
      routines_(std::make_unique<RoutineRunner>(*this)),
      previous_(current) {
  current = this;
  // Dates read the engine's calendar, so that the driver's clock moves them too.
  DateTime::SetCalendarSource([this] { return clock_->CalendarSeconds(); });
  time_.realTime = clock_->RealSeconds();
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, "Main", true)));
  persistent_.reset(new Scene(*this, "DontDestroyOnLoad", true));
  // Templates and staging are created not running, so their roots stay inactive and what is built
  // under them sleeps.
  templates_.reset(new Scene(*this, "Templates", false));
  staging_.reset(new Scene(*this, "Staging", false));
}

Engine::~Engine() {
  // Components see their objects go in the usual way, while the engine still stands.
  for (auto& scene : scenes_) DestroyObjectNow(*scene->root_);
  DestroyObjectNow(*persistent_->root_);
  DestroyObjectNow(*templates_->root_);
  DestroyObjectNow(*staging_->root_);
  // Timers and services go after the objects, so that OnDisable and OnDestroy handlers can still
  // use them.
  timers_.CancelAll();
  services_.clear();
  // When an engine made while another was current ends, the earlier one becomes current again and
  // gets the calendar back. Leaving the old source in place would keep a lambda that points at a
  // destroyed engine.
  if (current == this) current = previous_;
  if (current) {
    DateTime::SetCalendarSource([outer = current] { return outer->clock_->CalendarSeconds(); });
  } else {
    DateTime::SetCalendarSource(nullptr);
  }
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("No engine is running");
  return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

void Engine::ReportFault(const Component* component, std::string_view what, std::string_view message) {
  ++faults_;
  // A component not yet attached to an object has no path to print, so it takes the shorter
  // message.
  if (component && component->object_) {
    LogError("{} of {} on \"{}\" failed: {}", what, component->typeName(), component->object_->path(),
             message);
  } else {
    LogError("{} failed: {}", what, message);
  }
}

void Engine::AddService(std::type_index type, std::unique_ptr<EngineService> service, int order) {
  // upper_bound places a service after those of equal order, which keeps creation order among
  // equals. With orders 0, 0, 10 present, a new 0 goes in at index 2.
  const auto at = std::upper_bound(services_.begin(), services_.end(), order,
                                   [](int value, const ServiceEntry& entry) { return value < entry.order; });
  services_.insert(at, ServiceEntry{type, order, std::move(service)});
}

template <class F>
void Engine::ForEachService(F&& call) {
  // Services made during the loop join from the next call.
  const std::size_t count = services_.size();
  // Pointers are copied out because a service made during the loop is inserted into services_,
  // which can shift or reallocate the entries. The services themselves stay where they are on the
  // heap.
  std::vector<EngineService*> list;
  list.reserve(count);
  for (const ServiceEntry& entry : services_) list.push_back(entry.service.get());
  for (EngineService* service : list) Guarded(nullptr, "a service", [&] { call(*service); });
}

// Life cycle of components.

void Engine::TurnOn(Component& component) {
  component.on_ = true;
  RegisterHooks(component);
  // A component switched on, off and on again before its Start is queued twice; RunStarts skips
  // the second entry because started_ is set by then.
  if (!component.started_) pendingStarts_.push_back(component.token_);
  Guarded(&component, "OnEnable", [&] { component.OnEnable(); });
}

void Engine::TurnOff(Component& component) {
  component.on_ = false;
  // Hooks are removed before OnDisable runs, so a component turned off in the middle of a pass is
  // not called later in that pass.
  for (int hook = 0; hook < 3; ++hook) UnregisterHook(component, hook);
  Guarded(&component, "OnDisable", [&] { component.OnDisable(); });
}

// Enters the component in the list of each hook not flagged as empty, and records its index so
// that removal needs no search. A slot of 0 or more means it is already listed, which prevents a
// double entry.
void Engine::RegisterHooks(Component& component) {
  for (int hook = 0; hook < 3; ++hook) {
    if (component.emptyHooks_ & kHookFlags[hook] || component.hookSlots_[hook] >= 0) continue;
    component.hookSlots_[hook] = static_cast<std::int32_t>(hooks_[hook].size());
    hooks_[hook].push_back(&component);
  }
}

// Leaves a null hole instead of erasing, so that a RunHook loop in progress keeps its positions
// and the other components' slots stay right. CompactHooks closes the holes later.
void Engine::UnregisterHook(Component& component, int hook) {
  std::int32_t& slot = component.hookSlots_[hook];
  if (slot < 0) return;
  hooks_[hook][static_cast<std::size_t>(slot)] = nullptr;
  slot = -1;
  ++hookHoles_;
}

// Closes the holes once at least 64 have gathered over the three lists, then renumbers every slot,
// since erasing shifts the entries. Step calls it before any of the frame's hooks run, when no
// loop of that frame depends on the positions.
void Engine::CompactHooks() {
  if (hookHoles_ < 64) return;
  for (int hook = 0; hook < 3; ++hook) {
    auto& list = hooks_[hook];
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->hookSlots_[hook] = static_cast<std::int32_t>(i);
  }
  hookHoles_ = 0;
}

template <class M>
void Engine::RunHook(int hook, FrameHook flag, M method) {
  auto& list = hooks_[hook];
  // Components added during the pass lie beyond this count and wait for the next one.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    // A component turned on after this frame's RunStarts is listed but not started, so it gets no
    // update of any kind until its Start has run in a later frame.
    if (!component || !component->started_) continue;
    Guarded(component, kHookNames[hook], [&] { (component->*method)(); });
    // The call may have destroyed the component, so the slot is compared before the pointer is
    // followed: turning it off has put null there. A hook flagged empty by now is dropped and
    // costs nothing in later frames.
    if (list[i] == component && component->emptyHooks_ & flag) UnregisterHook(*component, hook);
  }
}

void Engine::RunStarts() {
  // Starts may enable further components; those start in the same pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    auto* component = static_cast<Component*>(pendingStarts_[i]->target);
    // A component that is off when its turn comes loses its place in the queue, but TurnOn queues
    // it again because started_ is still false.
    if (!component || component->started_ || !component->on_) continue;
    // Set before the call, so a Start that switches its own component off and on does not queue a
    // second Start.
    component->started_ = true;
    Guarded(component, "Start", [&] { component->Start(); });
  }
  pendingStarts_.clear();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return engine().routines_->Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  // A component with no object cannot reach an engine through it, so there is nothing to stop.
  if (object_) engine().routines_->Stop(*this, handle);
}

void Component::StopAllRoutines() {
  if (object_ && !routines_.empty()) engine().routines_->StopAll(*this);
}

// The frame.

void Engine::Step(double realDelta) {
  Engine* outer = current;
  current = this;
  // A destructor puts the outer engine back even when a FatalError, which Guarded lets through,
  // leaves the frame early.
  struct Restore {
    Engine* outer;
    ~Restore() { current = outer; }
  } restore{outer};

  // A negative delta becomes 0 and a stall of 3 seconds becomes 0.25. At a time scale of 0.5 that
  // stall moves time by 0.125, while realTime follows the clock without a limit.
  const double unscaled = std::clamp(realDelta, 0.0, kMaxDelta);
  ++time_.frameCount;
  time_.unscaledDeltaTime = unscaled;
  time_.unscaledTime += unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realTime = clock_->RealSeconds();

  CompactHooks();
  ForEachService([](EngineService& service) { service.BeginFrame(); });
  RunStarts();

  // Time left over carries into the next frame. With a fixed step of 0.02, a frame of 0.05 runs
  // two steps and keeps 0.01.
  fixedAccumulator_ += time_.deltaTime;
  for (int step = 0; fixedAccumulator_ >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0; ++step) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    // Drops the backlog after eight steps, so that slow fixed updates cannot make each frame
    // slower than the last. With a step of 0.02 and a frame of 0.25, eight steps use 0.16 and the
    // other 0.09 is discarded.
    if (step >= kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    time_.fixedTime += time_.fixedDeltaTime;
    RunHook(1, kFixedUpdateHook, &Component::FixedUpdate);
    ForEachService([](EngineService& service) { service.FixedUpdate(); });
  }

  RunHook(0, kUpdateHook, &Component::Update);
  routines_->Run(RoutinePass::Update);
  ForEachService([](EngineService& service) { service.Update(); });
  timers_.Tick(time_.deltaTime, unscaled);
  RunHook(2, kLateUpdateHook, &Component::LateUpdate);
  ForEachService([](EngineService& service) { service.LateUpdate(); });
  routines_->Run(RoutinePass::EndOfFrame);
  ForEachService([](EngineService& service) { service.EndOfFrame(); });
  ProcessDestroys();
  ProcessSceneLoads();
}

// Destruction.

void Engine::ProcessDestroys() {
  // Destroy handlers may destroy more; those go too.
  while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // Each batch is moved out first, because handlers may queue more destroys while it is walked;
    // the outer loop then picks those up.
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (const Token& token : components) {
      // A component queued twice is destroyed once: the first pass clears the target that both
      // tokens share.
      if (auto* component = static_cast<Component*>(token->target)) DestroyComponentNow(*component);
    }
    auto objects = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    for (const Token& token : objects) {
      if (auto* object = static_cast<Object*>(token->target)) DestroyObjectNow(*object);
    }
  }
}

// Takes a component through OnDisable, OnDestroy and the end of its routines, then frees it. The
// reference is dead on return. destroyed_ is set first, so a handler that destroys the same
// component again returns at once.
void Engine::DestroyComponentNow(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  if (component.on_) TurnOff(component);
  if (component.awoken_) Guarded(&component, "OnDestroy", [&] { component.OnDestroy(); });
  component.StopAllRoutines();
  // Cleared only after OnDestroy, so that handles to the component still resolve inside its own
  // handlers.
  component.token_->target = nullptr;
  Object& object = *component.object_;
  // Searched for after the handlers have run, since they may have added or removed components and
  // moved its position.
  const auto it = std::find_if(object.components_.begin(), object.components_.end(),
                               [&](const auto& owned) { return owned.get() == &component; });
  if (it != object.components_.end()) object.components_.erase(it);
}

// Destroys a whole subtree: it is deactivated first, then each member's components get OnDestroy,
// and only then is memory released. Handlers can therefore still reach other members of the
// subtree.
void Engine::DestroyObjectNow(Object& object) {
  if (object.destroying_) return;
  object.destroying_ = true;
  if (object.activeInHierarchy_) object.Deactivate();
  object.ForEachInTree([&](Object& member) {
    member.destroying_ = true;
    // Counts by index and reads the size each time, because OnDestroy may add components.
    // Destroyed ones stay in the list until their object is deleted, which keeps the index valid.
    for (std::size_t i = 0; i < member.components_.size(); ++i) {
      Component& component = *member.components_[i];
      if (component.destroyed_) continue;
      component.destroyed_ = true;
      if (component.awoken_) Guarded(&component, "OnDestroy", [&] { component.OnDestroy(); });
      component.StopAllRoutines();
      component.token_->target = nullptr;
    }
  });
  if (object.parent_) std::erase(object.parent_->children_, &object);
  object.parent_ = nullptr;
  // Scene roots belong to their scene.
  const bool isRoot = std::any_of(scenes_.begin(), scenes_.end(),
                                  [&](const auto& scene) { return scene->root_.get() == &object; }) ||
                      (persistent_ && persistent_->root_.get() == &object) ||
                      (templates_ && templates_->root_.get() == &object) ||
                      (staging_ && staging_->root_.get() == &object);
  // A root is owned by its scene's unique_ptr, so deleting it here would free it twice. It is
  // emptied instead, and destroying_ is reset so that it can be used again.
  if (isRoot) {
    for (Object* child : object.children_) delete child;
    object.children_.clear();
    object.destroying_ = false;
  } else {
    delete &object;
  }
}

// Scenes.

Scene::Scene(Engine& engine, std::string name, bool running)
    : name_(std::move(name)), root_(new Object(engine, name_, nullptr)) {
  root_->scene_ = this;
  root_->activeSelf_ = running;
  root_->activeInHierarchy_ = running;
}

Scene::~Scene() = default;

// Also finds a scene that is built but not yet running. The persistent scene is tried last, and
// the template and staging scenes are never returned.
Scene* Engine::FindScene(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene->name() == name) return scene.get();
  }
  return persistent_->name() == name ? persistent_.get() : nullptr;
}

// Moves the topmost ancestor, so the object's whole tree survives along with it.
void Engine::DontDestroyOnLoad(Object& object) {
  Object* top = &object;
  while (top->parent()) top = top->parent();
  if (top->scene_ == persistent_.get()) return;
  top->SetParent(persistent_->root_.get(), true);
}

std::shared_ptr<SceneLoad> Engine::LoadScene(std::string name, bool additive, bool holdActivation) {
  auto load = std::make_shared<SceneLoad>();
  load->name = std::move(name);
  load->additive = additive;
  load->allowActivation = !holdActivation;
  // An unknown name gives a load that is done at once with progress still 0, so a caller that
  // waits for done does not wait forever.
  if (!FindSceneFunction(load->name)) {
    LogError("There is no scene named \"{}\"", load->name);
    load->done = true;
    return load;
  }
  sceneLoads_.push_back(load);
  return load;
}

// Builds each queued scene asleep, then activates it as soon as its load allows. A held load stays
// queued at 0.9 with its scene in scenes_, and later frames find that scene by name instead of
// building it again.
void Engine::ProcessSceneLoads() {
  for (auto it = sceneLoads_.begin(); it != sceneLoads_.end();) {
    SceneLoad& load = **it;
    Scene* built = nullptr;
    for (const auto& scene : scenes_) {
      if (scene->name() == load.name && !scene->running()) built = scene.get();
    }
    if (!built) {
      auto scene = std::unique_ptr<Scene>(new Scene(*this, load.name, false));
      built = scene.get();
      // Added before its builder runs, so that FindScene can already find it; as it is not
      // running, searches and broadcasts pass over it.
      scenes_.push_back(std::move(scene));
      Builder builder(*this, *built->root_);
      Guarded(nullptr, "building a scene", [&] { (*FindSceneFunction(load.name))(*built, builder); });
      load.progress = 0.9f;
    }
    if (!load.allowActivation) {
      ++it;
      continue;
    }
    if (!load.additive) {
      for (auto& scene : scenes_) {
        // The old scenes' objects go before the new scene wakes, so their OnDestroy handlers run
        // ahead of its OnEnable handlers.
        if (scene.get() != built) DestroyObjectNow(*scene->root_);
      }
      std::erase_if(scenes_, [&](const auto& scene) { return scene.get() != built; });
    } else {
      // The built scene goes behind the active one.
      auto owned =
          std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == built; });
      // A held scene may have others behind it by now, so it is moved to the end. The front, which
      // is the active scene, stays as it was.
      auto keep = std::move(*owned);
      scenes_.erase(owned);
      scenes_.push_back(std::move(keep));
    }
    if (!load.additive) {
      auto owned =
          std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == built; });
      std::rotate(scenes_.begin(), owned, owned + 1);
    }
    built->root_->activeSelf_ = true;
    built->root_->Activate();
    load.progress = 1;
    load.done = true;
    it = sceneLoads_.erase(it);
  }
}

// Splits off the first name and leaves the rest to Object::Find: "/Top/Child/Leaf" looks for a
// root "Top", then for "Child/Leaf" below it. Leading slashes are ignored.
Object* Engine::FindByPath(std::string_view path) const {
  while (path.starts_with('/')) path.remove_prefix(1);
  const std::size_t slash = path.find('/');
  const std::string_view top = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  const auto search = [&](const Scene& scene) -> Object* {
    if (!scene.running()) return nullptr;
    for (Object* root : scene.roots()) {
      if (root->name() != top || !root->activeInHierarchy()) continue;
      if (rest.empty()) return root;
      Object* found = root->Find(rest);
      // A root that has no active match below it does not end the search, as another root may bear
      // the same name.
      if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
  };
  for (const auto& scene : scenes_) {
    if (Object* found = search(*scene)) return found;
  }
  return search(*persistent_);
}

// Templates and copies.

// Copies a subtree: the tokens of the copy are reserved first, so that handles between members of the
// subtree, copied along with their components, land on the copy.
class ObjectCopier {
 public:
  static Object& Copy(Engine& engine, const Object& original, Object& parent) {
    TokenRemap remap;
    // Tokens for the whole subtree must be reserved before the first component is cloned. If a
    // parent's component holds a handle to one on its second child, that child's copy does not
    // exist yet when the parent is built.
    Reserve(remap, original);
    return Build(engine, original, parent);
  }

 private:
  static void Reserve(TokenRemap& remap, const Object& original) {
    remap.Reserve(original.token_);
    for (const auto& component : original.components_) remap.Reserve(component->token_);
    for (const Object* child : original.children_) Reserve(remap, *child);
  }

  static Object& Build(Engine& engine, const Object& original, Object& parent) {
    auto* copy = new Object(engine, original.name_, &parent);
    copy->token_ = TokenRemap::Adopt(original.token_);
    // From here on, handles that were redirected to the reserved token resolve to the copy.
    copy->token_->target = copy;
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    const Transform& from = original.transform_;
    copy->transform_.SetLocal(from.localPosition(), from.localRotation(), from.localScale());
    for (const auto& component : original.components_) {
      // Components and children already being destroyed are left out, so a copy does not revive
      // them.
      if (component->destroyed_) continue;
      // A component type without a clone function stops the copy with an exception, so it is never
      // silently missing from the result.
      if (!component->clone_) {
        throw std::logic_error(
            fmt::format("{} on \"{}\" cannot be copied", component->typeName(), original.path()));
      }
      std::unique_ptr<Component> made = component->clone_(*component);
      made->object_ = copy;
      copy->components_.push_back(std::move(made));
    }
    for (const Object* child : original.children_) {
      if (!child->destroying_) Build(engine, *child, *copy);
    }
    return *copy;
  }
};

Object& Engine::Instantiate(const Object& original, Object* parent) {
  Object& target = parent ? *parent : *activeScene().root_;
  // Built under the staging root, which never runs, so no component wakes while the subtree is
  // half made. Moving the finished copy to its target is what lets it wake, by then with its final
  // name.
  Object& copy = ObjectCopier::Copy(*this, original, *staging_->root_);
  // The suffix adds up: a copy of "Crate(Clone)" is named "Crate(Clone)(Clone)".
  copy.SetName(original.name() + "(Clone)");
  copy.SetParent(&target);
  return copy;
}

// Runs the registered builder on first use and answers later calls for the same path from the
// cache. A path with no builder is not cached, so it is looked up again each time.
const Object* Engine::LoadTemplate(std::string_view path) {
  const std::string key(path);
  if (auto found = templateCache_.find(key); found != templateCache_.end()) return found->second;
  const TemplateFunction* build = FindTemplateFunction(path);
  if (!build) return nullptr;
  Builder builder(*this, *templates_->root_);
  Object* made = &(*build)(builder);
  templateCache_[key] = made;
  return made;
}

Object* Engine::Instantiate(std::string_view path, Object* parent) {
  const Object* original = LoadTemplate(path);
  return original ? &Instantiate(*original, parent) : nullptr;
}

// The application's life cycle.

// Calls `call` on every component that is on in a running scene, as they stood when the broadcast began.
template <class F>
void Engine::Broadcast(std::string_view what, F&& call) {
  // Tokens are gathered first because a listener may destroy others or change the tree; those
  // destroyed meanwhile are skipped.
  std::vector<Token> listeners;
  ForEachRunningObject([&](Object& object) {
    for (const auto& component : object.components_) {
      if (component->on_) listeners.push_back(component->token_);
    }
  });
  for (const Token& token : listeners) {
    if (auto* component = static_cast<Component*>(token->target)) {
      Guarded(component, what, [&] { call(*component); });
    }
  }
}

// Components hear of the change before the services do; focus and quit follow the same order.
void Engine::SendPause(bool paused) {
  Broadcast("OnApplicationPause", [&](Component& component) { component.OnApplicationPause(paused); });
  ForEachService([&](EngineService& service) { service.OnPause(paused); });
}

void Engine::SendFocus(bool focused) {
  Broadcast("OnApplicationFocus", [&](Component& component) { component.OnApplicationFocus(focused); });
  ForEachService([&](EngineService& service) { service.OnFocus(focused); });
}

void Engine::SendQuit() {
  Broadcast("OnApplicationQuit", [](Component& component) { component.OnApplicationQuit(); });
  ForEachService([](EngineService& service) { service.OnQuit(); });
}

namespace detail {
// Routines read time through the current engine, which is why Step makes itself current for the
// length of the frame. With no engine these throw.
double RoutineGameTime() { return Engine::Current().time().time; }
double RoutineRealTime() { return Engine::Current().clock().RealSeconds(); }
long RoutineFrame() { return Engine::Current().time().frameCount; }
}  // namespace detail

}  // namespace tarnbury
