/*
 * Runs tweens on scene objects from tables of named settings. An operation reads the shared
 * settings into a Common, builds a tween from a getter, a setter and an end value, and passes it
 * to Finish, which applies delay, ease and loops, hooks up the reports and records the tween in
 * the engine's HashTweenRegistry. Stop, Pause, Resume and Count find tweens through that registry,
 * by object and kind. Callbacks run after the call has returned, so they reach the object through
 * a Ref, and state they share lives behind shared pointers.
 */
#include "util/tween/hash_tween.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/base/log.h"
#include "engine/motion/color_target.h"
#include "engine/motion/tweens.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

namespace tarnbury {

Ease ToEase(TweenEaseType type) {
  switch (type) {
    case TweenEaseType::easeInQuad:
      return Ease::QuadIn;
    case TweenEaseType::easeOutQuad:
      return Ease::QuadOut;
    case TweenEaseType::easeInOutQuad:
      return Ease::QuadInOut;
    case TweenEaseType::easeInCubic:
      return Ease::CubicIn;
    case TweenEaseType::easeOutCubic:
      return Ease::CubicOut;
    case TweenEaseType::easeInOutCubic:
      return Ease::CubicInOut;
    case TweenEaseType::easeInQuart:
      return Ease::QuartIn;
    case TweenEaseType::easeOutQuart:
      return Ease::QuartOut;
    case TweenEaseType::easeInOutQuart:
      return Ease::QuartInOut;
    case TweenEaseType::easeInQuint:
      return Ease::QuintIn;
    case TweenEaseType::easeOutQuint:
      return Ease::QuintOut;
    case TweenEaseType::easeInOutQuint:
      return Ease::QuintInOut;
    case TweenEaseType::easeInSine:
      return Ease::SineIn;
    case TweenEaseType::easeOutSine:
      return Ease::SineOut;
    case TweenEaseType::easeInOutSine:
      return Ease::SineInOut;
    case TweenEaseType::easeInExpo:
      return Ease::ExpoIn;
    case TweenEaseType::easeOutExpo:
      return Ease::ExpoOut;
    case TweenEaseType::easeInOutExpo:
      return Ease::ExpoInOut;
    case TweenEaseType::easeInCirc:
      return Ease::CircIn;
    case TweenEaseType::easeOutCirc:
      return Ease::CircOut;
    case TweenEaseType::easeInOutCirc:
      return Ease::CircInOut;
    // A spring overshoots once and settles: the nearest of the engine's curves is the back-out.
    case TweenEaseType::spring:
      return Ease::BackOut;
    case TweenEaseType::easeInBounce:
      return Ease::BounceIn;
    case TweenEaseType::easeOutBounce:
      return Ease::BounceOut;
    case TweenEaseType::easeInOutBounce:
      return Ease::BounceInOut;
    case TweenEaseType::easeInBack:
      return Ease::BackIn;
    case TweenEaseType::easeOutBack:
      return Ease::BackOut;
    case TweenEaseType::easeInOutBack:
      return Ease::BackInOut;
    case TweenEaseType::easeInElastic:
      return Ease::ElasticIn;
    case TweenEaseType::easeOutElastic:
      return Ease::ElasticOut;
    case TweenEaseType::easeInOutElastic:
      return Ease::ElasticInOut;
    case TweenEaseType::punch:
      return Ease::Punch;
    // `linear` has no case of its own and is answered here too.
    default:
      return Ease::Linear;
  }
}

// The table.

std::optional<TweenArgs> TweenArgs::Hash(std::vector<TweenArg> list) {
  if (list.size() % 2 != 0) {
    LogError("A tween's settings must come in name and value pairs; {} items given", list.size());
    return std::nullopt;
  }
  TweenArgs args;
  for (std::size_t i = 0; i < list.size(); i += 2) {
    auto* key = std::get_if<std::string>(&list[i]);
    if (!key) {
      // Counted in pairs, not items: a bad name at item 4 is reported as setting 2.
      LogError("Setting {} of a tween has no name", i / 2);
      return std::nullopt;
    }
    // Set overwrites, so a repeated name keeps its first place in the order and its last value:
    // "time", 1, "time", 2 leaves one entry holding 2.
    args.Set(std::move(*key), std::move(list[i + 1]));
  }
  return args;
}

void TweenArgs::Set(std::string key, TweenArg value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into `entries_`, so it is good only until the next Set, which may move or
// overwrite the entries.
const TweenArg* TweenArgs::Find(std::string_view key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

// An exact match wins; otherwise a number or bool is cast to T when T is arithmetic. An int 2 for
// "time" reads as 2.0, a float 3.7 read as an int is cut to 3, and a bool true becomes 1. Vectors,
// colours, text and references do not convert, so a Vec2 asked for as a Vec3 gives the fallback.
template <class T>
T TweenArgs::Get(std::string_view key, T fallback) const {
  const TweenArg* found = Find(key);
  if (!found) return fallback;
  if (const T* exact = std::get_if<T>(found)) return *exact;
  if constexpr (std::is_arithmetic_v<T>) {
    if (const auto* i = std::get_if<int>(found)) return static_cast<T>(*i);
    if (const auto* f = std::get_if<float>(found)) return static_cast<T>(*f);
    if (const auto* d = std::get_if<double>(found)) return static_cast<T>(*d);
    if (const auto* b = std::get_if<bool>(found)) return static_cast<T>(*b);
  }
  return fallback;
}
// The template's body is defined here and not in the header, so other callers can link just the
// types listed; a new type needs its own line.
template bool TweenArgs::Get<bool>(std::string_view, bool) const;
template int TweenArgs::Get<int>(std::string_view, int) const;
template float TweenArgs::Get<float>(std::string_view, float) const;
template Vec2 TweenArgs::Get<Vec2>(std::string_view, Vec2) const;
template Vec3 TweenArgs::Get<Vec3>(std::string_view, Vec3) const;
template Color TweenArgs::Get<Color>(std::string_view, Color) const;
template std::string TweenArgs::Get<std::string>(std::string_view, std::string) const;
template Ref<Object> TweenArgs::Get<Ref<Object>>(std::string_view, Ref<Object>) const;

namespace {

// The tweens started here, by object and kind, for stopping, pausing and resuming them.
class HashTweenRegistry final : public EngineService {
 public:
  // One started tween. `type` is the kind that Stop and the others match on, and several entries
  // may share an object and a kind.
  struct Entry {
    Ref<Object> target;
    std::string type;
    Tween tween;
  };

  void Add(Object& target, std::string type, Tween tween) {
    // Ended tweens and lost objects are cleared out only here, so the list can hold dead entries
    // between starts; ForEach skips them.
    std::erase_if(entries_, [](const Entry& e) { return !e.tween.active() || !e.target; });
    entries_.push_back({Ref<Object>(target), std::move(type), std::move(tween)});
  }
  template <class F>
  void ForEach(const Object& target, std::string_view type, F&& f) {
    // A copy: what `f` does may start or end tweens.
    const std::vector<Entry> entries = entries_;
    for (const Entry& e : entries) {
      // Whether the tween is active is asked just before each call, as an earlier `f` may have
      // ended it since the copy was made.
      if (e.target.TryGet() == &target && e.type == type && e.tween.active()) f(Tween(e.tween));
    }
  }

 private:
  std::vector<Entry> entries_;
};

// Looks the object up by reference, since a report can come after the object is gone. An empty
// method name sends nothing either.
void Report(const Ref<Object>& target, const std::string& method, const TweenArg& value) {
  Object* object = target.TryGet();
  if (!object || method.empty()) return;
  // Gathered first: a receiver may add or remove components.
  std::vector<Ref<Component>> receivers;
  for (const auto& component : object->components()) {
    if (dynamic_cast<TweenReportReceiver*>(component.get())) receivers.emplace_back(*component);
  }
  for (const Ref<Component>& receiver : receivers) {
    // An earlier receiver may have removed this one, so it must both resolve and not be marked
    // destroyed.
    if (Component* c = receiver.TryGet(); c && !c->destroyed()) {
      // The cast already succeeded for this component when it was gathered, so the result is not
      // null.
      dynamic_cast<TweenReportReceiver*>(c)->ReceiveTweenReport(method, value);
    }
  }
}

struct Common {
  float time = 1;
  float delay = 0;
  Ease ease = Ease::Linear;
  TweenLoopType loop = TweenLoopType::none;
  std::string onUpdate, onComplete;
  TweenArg completeParams;
};

// Negative times and delays are raised to 0, so a "time" of -2 becomes 0, while a missing one
// gives 1 second. A "looptype" outside the enum is kept as it is and gets no loops, since Finish
// sets them for `loop` and `pingPong` alone.
Common Read(const TweenArgs& args) {
  Common c;
  c.time = std::max(0.f, args.Get<float>("time", 1));
  c.delay = std::max(0.f, args.Get<float>("delay", 0));
  c.ease =
      ToEase(static_cast<TweenEaseType>(args.Get<int>("easetype", static_cast<int>(TweenEaseType::linear))));
  c.loop = static_cast<TweenLoopType>(args.Get<int>("looptype", 0));
  c.onUpdate = args.Get<std::string>("onupdate", {});
  c.onComplete = args.Get<std::string>("oncomplete", {});
  if (const TweenArg* params = args.Find("oncompleteparams")) c.completeParams = *params;
  return c;
}

// Applies the shared settings, wires the reports and records the tween under its kind. `value`, when
// given, is the value each step reports.
template <class Handle>
void Finish(Handle handle, Object& target, const Common& c, std::string type,
            std::function<TweenArg()> value = {}) {
  handle.SetDelay(c.delay).SetEase(c.ease).SetOwner(target);
  switch (c.loop) {
    case TweenLoopType::loop:
      handle.SetLoops(kInfiniteLoops, LoopMode::Restart);
      break;
    case TweenLoopType::pingPong:
      handle.SetLoops(kInfiniteLoops, LoopMode::Yoyo);
      break;
    default:
      break;
  }
  // The callbacks below hold this reference rather than `target`, which may be destroyed before
  // they run.
  const Ref<Object> ref(target);
  if (!c.onUpdate.empty()) {
    // After whatever the operation itself does on each step.
    std::function<void()> own = handle.core() ? handle.core()->onUpdate : nullptr;
    // Takes the place of the handle's earlier step callback, which is why that one was saved in
    // `own` and is called first. An operation with a step callback of its own, such as the look of
    // a move, must therefore set it before calling Finish. The method name is copied in because
    // `c` may be gone by the time a step runs.
    handle.OnUpdate([own, ref, method = c.onUpdate, value = std::move(value)] {
      if (own) own();
      Report(ref, method, value ? value() : TweenArg{});
    });
  }
  // Every pass ends with a report, the passes of an endless loop too.
  if (!c.onComplete.empty()) {
    handle.OnStepComplete(
        [ref, method = c.onComplete, params = c.completeParams] { Report(ref, method, params); });
  }
  // Tweens without report names are recorded too, so stopping and counting do not depend on a
  // report being asked for.
  target.engine().Service<HashTweenRegistry>().Add(target, std::move(type), Tween(handle));
}

Tweens& Runner(Object& target) { return target.engine().Service<Tweens>(); }

// Everything on the object (and below it) that shows a colour.
struct ColorSlot {
  Ref<Component> owner;
  // `get` and `set` hold a bare pointer to the component, so `owner` has to be checked before a
  // later `set`.
  std::function<Color()> get;
  std::function<void(Color)> set;
  Color start;
};

std::vector<ColorSlot> ColorSlots(Object& root, bool children) {
  std::vector<ColorSlot> slots;
  const auto visit = [&](Object& object) {
    for (const auto& component : object.components()) {
      Component* c = component.get();
      // The first matching kind takes the component, so each component gives one slot at most.
      // `start` is filled in later, by the getter in ColorTween.
      if (auto* graphic = dynamic_cast<Graphic*>(c)) {
        slots.push_back({Ref<Component>(*c),
                         [graphic] { return graphic->color(); },
                         [graphic](Color v) { graphic->SetColor(v); },
                         {}});
      } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
        slots.push_back({Ref<Component>(*c),
                         [sprite] { return sprite->color; },
                         [sprite](Color v) { sprite->color = v; },
                         {}});
      } else if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
        // A mesh without a colour of its own counts as white; the first step then gives it one.
        slots.push_back({Ref<Component>(*c),
                         [mesh] { return mesh->color.value_or(kWhite); },
                         [mesh](Color v) { mesh->color = v; },
                         {}});
      } else if (auto* shown = dynamic_cast<ColorTarget*>(c)) {
        slots.push_back({Ref<Component>(*c),
                         [shown] { return shown->color(); },
                         [shown](Color v) { shown->SetColor(v); },
                         {}});
      }
    }
  };
  if (children) {
    root.ForEachInTree(visit);
  } else {
    visit(root);
  }
  return slots;
}

// A colour tween runs a progress from 0 to 1 over every colour found when it begins (after its delay).
void ColorTween(Object& target, const TweenArgs& args, std::function<Color(Color)> end) {
  const Common c = Read(args);
  const bool children = args.Get<bool>("includechildren", true);
  // Shared by both callbacks: `get` fills the list when the tween begins and `set` walks it on
  // each step.
  auto slots = std::make_shared<std::vector<ColorSlot>>();
  // Collecting here instead of during the call lets children added or recoloured during the delay
  // take part, with the colours they have by then. The returned 0 is where the progress starts.
  auto get = [slots, ref = Ref<Object>(target), children] {
    if (Object* o = ref.TryGet()) *slots = ColorSlots(*o, children);
    for (ColorSlot& slot : *slots) slot.start = slot.get();
    return 0.f;
  };
  auto set = [slots, end](const float& f) {
    for (ColorSlot& slot : *slots) {
      // Each colour is blended from its own start, not its current value, so steps do not build
      // up. Fading alpha from 1 to 0.2, progress 0.25 gives 1 + (0.2 - 1) * 0.25 = 0.8. A slot
      // whose component is gone is skipped.
      if (slot.owner) slot.set(slot.start + (end(slot.start) - slot.start) * f);
    }
  };
  // Colour tweens and fades share this key and this kind, as both write the same colours.
  Finish(Runner(target).To<float>(get, set, 1.f, c.time).SetTarget(KeyOf(&target, TweenProperty::Color)),
         target, c, "color");
}

using Vec3Get = std::function<Vec3()>;
using Vec3Set = std::function<void(const Vec3&)>;

// Binds a transform reader to an object for the tween to call later. A lost object reads as zero,
// and the matching Write then does nothing.
Vec3Get Read(Object& target, Vec3 (*read)(const Transform&)) {
  return [ref = Ref<Object>(target), read] {
    const Object* o = ref.TryGet();
    return o ? read(o->transform()) : Vec3{};
  };
}
Vec3Set Write(Object& target, void (*write)(Transform&, Vec3)) {
  return [ref = Ref<Object>(target), write](const Vec3& v) {
    if (Object* o = ref.TryGet()) write(o->transform(), v);
  };
}
// These accessors are free functions of one shape, so that Read and Write can take them as plain
// function pointers.
Vec3 WorldPosition(const Transform& t) { return t.position(); }
Vec3 LocalPosition(const Transform& t) { return t.localPosition(); }
Vec3 WorldAngles(const Transform& t) { return t.eulerAngles(); }
Vec3 LocalAngles(const Transform& t) { return t.localEulerAngles(); }
Vec3 LocalScale(const Transform& t) { return t.localScale(); }
void SetWorldPosition(Transform& t, Vec3 v) { t.SetPosition(v); }
void SetLocalPosition(Transform& t, Vec3 v) { t.SetLocalPosition(v); }
void SetWorldAngles(Transform& t, Vec3 v) { t.SetEulerAngles(v); }
void SetLocalAngles(Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); }
void SetLocalScale(Transform& t, Vec3 v) { t.SetLocalScale(v); }

// Turns the object towards "looktarget" while it moves, over "looktime" seconds (at once without one).
void AddLook(ValueTweenHandle<Vec3>& handle, Object& target, const TweenArgs& args) {
  const Ref<Object> look = args.Get<Ref<Object>>("looktarget", {});
  // Without a target the handle gets no look callbacks, and the move leaves the rotation alone.
  if (!look) return;
  const float lookTime = args.Get<float>("looktime", 0);
  // Empty until OnStart stores the rotation the object has then; `turn` does nothing while it is
  // empty.
  auto from = std::make_shared<std::optional<Quat>>();
  // `turn` is stored with the tween itself, so a shared pointer back to the core would form a
  // cycle that keeps it alive; the weak one avoids that.
  const std::weak_ptr<TweenCore> core = handle.core();
  handle.OnStart([from, ref = Ref<Object>(target)] {
    if (Object* o = ref.TryGet()) *from = o->transform().rotation();
  });
  auto turn = [from, core, look, lookTime, ref = Ref<Object>(target)] {
    Object* o = ref.TryGet();
    const Object* at = look.TryGet();
    const auto tween = core.lock();
    if (!o || !at || !tween || !*from) return;
    const Vec3 direction = at->transform().position() - o->transform().position();
    // This compares the squared length, so points less than a millionth of a unit apart count as
    // the same place and give no direction to look in.
    if (glm::dot(direction, direction) < 1e-12f) return;
    // With a `lookTime` of 0.5, position 0.2 gives 0.4, and anything from 0.5 on gives 1, which
    // faces the target fully.
    const float t = lookTime > 0 ? Clamp01(static_cast<float>(tween->position() / lookTime)) : 1.f;
    // The blend starts from the stored rotation, while the direction is measured again on each
    // step, so the object follows a target that moves.
    o->transform().SetRotation(Slerp(**from, LookRotation(direction), t));
  };
  handle.OnUpdate(turn);
}

void Move(Object& target, const TweenArgs& args, bool by) {
  const Common c = Read(args);
  ValueTweenHandle<Vec3> handle;
  if (by) {
    const Vec3 amount = args.Get<Vec3>("amount", {});
    const bool self = args.Get<int>("space", static_cast<int>(Space::World)) == static_cast<int>(Space::Self);
    // Self space is turned into a world vector once, at the call, so the path stays straight even
    // if the object rotates during the delay or the move. Both spaces then run on the world
    // position.
    const Vec3 delta = self ? target.transform().rotation() * amount : amount;
    handle = Runner(target)
                 .To<Vec3>(Read(target, WorldPosition), Write(target, SetWorldPosition), delta, c.time)
                 .SetRelative();
  } else {
    const Vec3 position = args.Get<Vec3>("position", {});
    const bool local = args.Get<bool>("islocal", false);
    handle = local ? Runner(target).To<Vec3>(Read(target, LocalPosition), Write(target, SetLocalPosition),
                                             position, c.time)
                   : Runner(target).To<Vec3>(Read(target, WorldPosition), Write(target, SetWorldPosition),
                                             position, c.time);
  }
  handle.SetTarget(KeyOf(&target, TweenProperty::Position));
  AddLook(handle, target, args);
  Finish(handle, target, c, "move");
}

void MoveUI(Object& target, const TweenArgs& args, bool by) {
  const Common c = Read(args);
  RectTransform* rect = target.Get<RectTransform>();
  // No tween starts and nothing is recorded in this case, so no report will follow either.
  if (!rect) {
    LogWarning("{} has no rectangle to move", target.name());
    return;
  }
  const Ref<Component> ref(*rect);
  auto get = [ref] {
    // The reference was made from a RectTransform, so the static cast is exact, and a lost
    // component stays null through it.
    const auto* r = static_cast<RectTransform*>(ref.TryGet());
    return r ? r->anchoredPosition() : Vec2{};
  };
  auto set = [ref](const Vec2& v) {
    if (auto* r = static_cast<RectTransform*>(ref.TryGet())) r->SetAnchoredPosition(v);
  };
  const Vec3 value = args.Get<Vec3>(by ? "amount" : "position", {});
  // The z of the vector is dropped, so (10, 20, 5) counts as (10, 20). The key is made from the
  // rectangle, not from the object as in Move.
  auto handle = Runner(target)
                    .To<Vec2>(get, set, Vec2{value.x, value.y}, c.time)
                    .SetRelative(by)
                    .SetTarget(KeyOf(rect, TweenProperty::Position));
  Finish(handle, target, c, "moveui");
}

// The callers differ in the accessors and the property key they pass. All are recorded as "shake",
// so Stop and Count take position, rotation and scale shakes together.
void Shake(Object& target, const TweenArgs& args, Vec3Get get, Vec3Set set, TweenProperty property) {
  Common c = Read(args);
  // A shake dies down evenly whatever ease is given.
  c.ease = Ease::Linear;
  Tweens& runner = Runner(target);
  auto handle = runner
                    .Shake(std::move(get), std::move(set), args.Get<Vec3>("amount", {}), c.time,
                           runner.RandomFor(target))
                    .SetTarget(KeyOf(&target, property));
  Finish(handle, target, c, "shake");
}

// Tweens a value held on the heap instead of anything on the object: the setter stores each step
// in `current`, and the getter given to Finish reads it back for the report. Without an "onupdate"
// name the steps reach no one.
template <class T>
void Value(Object& target, const Common& c, T from, T to) {
  auto current = std::make_shared<T>(from);
  auto handle =
      Runner(target).To<T>([from] { return from; }, [current](const T& v) { *current = v; }, to, c.time);
  Finish(handle, target, c, "value", [current] { return TweenArg{*current}; });
}

}  // namespace

void HashTween::ColorTo(Object& target, const TweenArgs& args) {
  const Color color = args.Get<Color>("color", kWhite);
  // The start colour is ignored, so every slot ends on the same colour, alpha included.
  ColorTween(target, args, [color](Color) { return color; });
}

void HashTween::FadeTo(Object& target, const TweenArgs& args) {
  const float alpha = args.Get<float>("alpha", 0);
  // Each slot keeps its own red, green and blue and changes alpha alone, so differently coloured
  // children stay different.
  ColorTween(target, args, [alpha](Color start) { return start.WithAlpha(alpha); });
}

void HashTween::MoveBy(Object& target, const TweenArgs& args) { Move(target, args, true); }
void HashTween::MoveTo(Object& target, const TweenArgs& args) { Move(target, args, false); }
void HashTween::MoveUIBy(Object& target, const TweenArgs& args) { MoveUI(target, args, true); }
void HashTween::MoveUITo(Object& target, const TweenArgs& args) { MoveUI(target, args, false); }

void HashTween::RotateAdd(Object& target, const TweenArgs& args) {
  const Common c = Read(args);
  const bool local = args.Get<bool>("islocal", false);
  // The tween runs over the angles turned so far; the rotation it turns from is read when it begins.
  auto start = std::make_shared<Quat>(kNoRotation);
  const Ref<Object> ref(target);
  auto get = [ref, start, local] {
    if (const Object* o = ref.TryGet())
      *start = local ? o->transform().localRotation() : o->transform().rotation();
    return Vec3{0};
  };
  // Angles are tweened, not rotations, so whole turns survive: an amount of (0, 360, 0) stands at
  // 180 degrees halfway through a linear tween, where a blend between the two equal end rotations
  // would not move at all. Each step is worked out from `start` again, so no rounding error builds
  // up.
  auto set = [ref, start, local](const Vec3& turned) {
    Object* o = ref.TryGet();
    if (!o) return;
    if (local) {
      // Multiplying on the right turns about the object's own axes.
      o->transform().SetLocalRotation(*start * Euler(turned));
    } else {
      // Multiplying on the left turns about the world's axes, whichever way the object faces.
      o->transform().SetRotation(Euler(turned) * *start);
    }
  };
  auto handle = Runner(target)
                    .To<Vec3>(get, set, args.Get<Vec3>("amount", {}), c.time)
                    .SetTarget(KeyOf(&target, TweenProperty::Rotation));
  Finish(handle, target, c, "rotate");
}

void HashTween::ScaleTo(Object& target, const TweenArgs& args) {
  const Common c = Read(args);
  // A missing "scale" heads for 1 on each axis.
  Finish(Runner(target).Scale(target, args.Get<Vec3>("scale", Vec3{1}), c.time), target, c, "scale");
}

void HashTween::ShakePosition(Object& target, const TweenArgs& args) {
  const bool local = args.Get<bool>("islocal", false);
  // Getter and setter must come from the same space: reading a local position and writing it as a
  // world one would throw a child object off its place.
  Shake(target, args, local ? Read(target, LocalPosition) : Read(target, WorldPosition),
        local ? Write(target, SetLocalPosition) : Write(target, SetWorldPosition), TweenProperty::Position);
}

void HashTween::ShakeRotation(Object& target, const TweenArgs& args) {
  // Rotation takes its space from the "space" number, not from "islocal" as position does; a
  // missing one means world.
  const bool local = args.Get<int>("space", static_cast<int>(Space::World)) == static_cast<int>(Space::Self);
  Shake(target, args, local ? Read(target, LocalAngles) : Read(target, WorldAngles),
        local ? Write(target, SetLocalAngles) : Write(target, SetWorldAngles), TweenProperty::Rotation);
}

void HashTween::ShakeScale(Object& target, const TweenArgs& args) {
  Shake(target, args, Read(target, LocalScale), Write(target, SetLocalScale), TweenProperty::Scale);
}

void HashTween::ValueTo(Object& target, const TweenArgs& args) {
  const Common c = Read(args);
  const TweenArg* from = args.Find("from");
  if (!from) {
    LogWarning("A value tween on {} has no \"from\"", target.name());
    return;
  }
  // The kind held by "from" picks the type of the tween, and "to" has to match it. With a Vec2 in
  // "from", a "to" that is missing or a Vec3 becomes (0, 0); for colours the fallback is white.
  if (std::holds_alternative<Vec2>(*from)) {
    Value(target, c, std::get<Vec2>(*from), args.Get<Vec2>("to", {}));
  } else if (std::holds_alternative<Vec3>(*from)) {
    Value(target, c, std::get<Vec3>(*from), args.Get<Vec3>("to", {}));
  } else if (std::holds_alternative<Color>(*from)) {
    Value(target, c, std::get<Color>(*from), args.Get<Color>("to", kWhite));
  } else {
    // Numbers of all kinds meet here as floats, so an int 3 in "from" starts at 3.0. A "from" that
    // is no number, such as text, reads as 0.
    Value(target, c, args.Get<float>("from", 0), args.Get<float>("to", 0));
  }
}

void HashTween::Stop(Object& target, std::string_view type) {
  // Reaches each active tween of the kind, including those that another component started on the
  // same object.
  target.engine().Service<HashTweenRegistry>().ForEach(target, type, [](Tween t) { t.Kill(); });
}

void HashTween::Pause(Object& target, std::string_view type) {
  target.engine().Service<HashTweenRegistry>().ForEach(target, type, [](Tween t) { t.Pause(); });
}

void HashTween::Resume(Object& target, std::string_view type) {
  target.engine().Service<HashTweenRegistry>().ForEach(target, type, [](Tween t) { t.Play(); });
}

// TweenShake relies on this to tell whether a shake is under way, so ended tweens still listed in
// the registry must not be counted; ForEach leaves them out.
int HashTween::Count(const Object& target, std::string_view type) {
  int count = 0;
  target.engine().Service<HashTweenRegistry>().ForEach(target, type, [&](Tween) { ++count; });
  return count;
}

}  // namespace tarnbury
