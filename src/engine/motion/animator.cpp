/*
 * Turns a controller's named states, parameters and transitions into an index-based graph, then
 * plays it one step at a time. SetController builds the graph and Reset enters its default state;
 * after that Update drives Advance, which moves the clocks, fires clip events and tries
 * transitions, with Enter making the state changes. ApplyPose later turns the clocks into
 * transforms and bound floats. Two counters tie this together: visits_ reveals a state change made
 * by a handler, and version_ tells ApplyPose there is something new to show.
 */
#include "engine/motion/animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace tarnbury {

// The compiled controller, shared unchanged by copies of an animator. What varies in play is kept
// outside it: parameter i has its value in values_[i].
struct Animator::Graph {
  struct Parameter {
    std::string name;
    AnimatorParameter type;
    float value;
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed;
    float length;
  };
  struct Condition {
    int parameter;
    AnimatorController::Test test;
    float threshold;
  };
  struct Transition {
    // -1: from any state.
    int from;
    int to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    float duration;
    bool canTransitionToSelf;
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int defaultState = 0;
  float totalLength = 0;

  template <class List>
  static int Find(const List& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
};

// What one clip drives under this animator, looked up once.
struct Animator::Binding {
  // Both lists run parallel to the clip's track lists, so a track without a target still takes up
  // a slot.
  std::vector<Ref<Object>> transforms;
  std::vector<const std::function<void(float)>*> floats;
};

Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      alwaysAnimate(other.alwaysAnimate),
      graph_(other.graph_),
      values_(other.values_) {
  // A copy starts afresh in the default state when it wakes, keeping the parameters set on the original.
  // Handlers and bound setters belong to the original's subscribers; the copy binds its own children anew.
}

void Animator::SetController(const std::shared_ptr<const AnimatorController>& controller) {
  // Bindings are found by a clip's raw address. The old graph may hold the last reference to its
  // clips, and a new clip could later get the same address, so the old entries must go.
  bindings_.clear();
  if (!controller || controller->states.empty()) {
    graph_ = nullptr;
    current_ = previous_ = {};
    return;
  }
  auto graph = std::make_shared<Graph>();
  for (const auto& p : controller->parameters) graph->parameters.push_back({p.name, p.type, p.defaultValue});
  std::set<const AnimationClip*> counted;
  for (const auto& s : controller->states) {
    const float length = s.clip ? s.clip->Length() : 0;
    graph->states.push_back({s.name, s.clip, s.speed, length});
    if (s.clip && counted.insert(s.clip.get()).second) graph->totalLength += length;
  }
  // Find gives -1 for a name it doesn't know, which max turns into state 0.
  graph->defaultState = std::max(0, Graph::Find(graph->states, controller->defaultState));
  // Transitions from any state are tried first, then the current state's, each in the order given.
  for (bool fromAny : {true, false}) {
    for (const auto& t : controller->transitions) {
      if (t.from.empty() != fromAny) continue;
      Graph::Transition compiled{fromAny ? -1 : Graph::Find(graph->states, t.from),
                                 Graph::Find(graph->states, t.to),
                                 {},
                                 t.exitTime,
                                 t.duration,
                                 t.canTransitionToSelf};
      // A -1 in `from` is a failed lookup only in the second pass; in the first it marks any
      // state.
      bool known = compiled.to >= 0 && (fromAny || compiled.from >= 0);
      for (const auto& c : t.conditions) {
        const int parameter = Graph::Find(graph->parameters, c.parameter);
        known = known && parameter >= 0;
        compiled.conditions.push_back({parameter, c.test, c.threshold});
      }
      if (!known) {
        LogWarning("animator transition \"{}\" -> \"{}\" names an unknown state or parameter", t.from, t.to);
        continue;
      }
      graph->transitions.push_back(std::move(compiled));
    }
  }
  graph_ = std::move(graph);
  Reset();
}

void Animator::Reset() {
  if (!graph_) return;
  values_.clear();
  for (const auto& p : graph_->parameters) values_.push_back(p.value);
  // With no current state, Enter has nothing to leave, so onStateExit isn't raised with an index
  // from an earlier graph.
  current_ = previous_ = {};
  Enter(graph_->defaultState, 0, 0);
}

int Animator::ParameterId(std::string_view name) const {
  return graph_ ? Graph::Find(graph_->parameters, name) : -1;
}

void Animator::SetBool(int id, bool value) {
  if (id >= 0 && id < static_cast<int>(values_.size())) values_[id] = value ? 1.f : 0.f;
}
void Animator::SetInteger(int id, int value) {
  if (id >= 0 && id < static_cast<int>(values_.size())) values_[id] = static_cast<float>(value);
}
void Animator::SetFloat(int id, float value) {
  if (id >= 0 && id < static_cast<int>(values_.size())) values_[id] = value;
}
void Animator::SetTrigger(int id) { SetBool(id, true); }
void Animator::ResetTrigger(int id) { SetBool(id, false); }
bool Animator::GetBool(int id) const { return GetFloat(id) != 0; }
int Animator::GetInteger(int id) const { return static_cast<int>(GetFloat(id)); }
float Animator::GetFloat(int id) const {
  return id >= 0 && id < static_cast<int>(values_.size()) ? values_[id] : 0.f;
}

int Animator::StateId(std::string_view name) const { return graph_ ? Graph::Find(graph_->states, name) : -1; }

bool Animator::Play(std::string_view state, float normalizedTime) {
  return CrossFade(state, 0, normalizedTime);
}

bool Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
  const int id = StateId(state);
  if (id < 0) return false;
  Enter(id, normalizedTime, seconds);
  return true;
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return current_.state >= 0 ? graph_->states[current_.state].name : none;
}

float Animator::normalizedTime() const {
  if (current_.state < 0) return 0;
  const float length = graph_->states[current_.state].length;
  // A state without length counts as one whole pass, so it finishes on its first step and meets
  // exit times up to 1 at once.
  return length > 0 ? static_cast<float>(current_.time / length) : 1.f;
}

float Animator::ClipLength(std::string_view state) const {
  const int id = StateId(state);
  return id >= 0 ? graph_->states[id].length : 0.f;
}

float Animator::currentClipLength() const {
  return current_.state >= 0 ? graph_->states[current_.state].length : 0.f;
}

float Animator::totalClipLength() const { return graph_ ? graph_->totalLength : 0.f; }

Event<>& Animator::OnAnimationEvent(std::string_view name) {
  const auto found = events_.find(name);
  return found != events_.end() ? found->second : events_[std::string(name)];
}

void Animator::BindFloat(std::string name, std::function<void(float)> setter) {
  floatSetters_[std::move(name)] = std::move(setter);
  // Bindings made earlier may hold null for this name, so they are rebuilt at the next pose; the
  // version reset makes that pose happen even if time stands still.
  bindings_.clear();
  posedVersion_ = ~0u;
}

void Animator::Awake() {
  // No state has been entered yet, as in a fresh copy. Reset puts the parameters back to their
  // defaults, so the copied values are saved around it.
  if (graph_ && current_.state < 0) {
    const std::vector<float> kept = values_;
    Reset();
    if (kept.size() == values_.size()) values_ = kept;
  }
}

void Animator::Update() { Advance(static_cast<float>(engine().time().deltaTime)); }

void Animator::Enter(int state, float normalizedTime, float fade) {
  const int left = current_.state;
  // There is room for one outgoing state, so entering a third in mid-fade drops the one that was
  // fading out.
  previous_ = fade > 0 && left >= 0 ? current_ : Playing{};
  fade_ = fade;
  fadeElapsed_ = 0;
  const float length = graph_->states[state].length;
  // Starting at 0.5 of a 2 second clip sets the clock to 1. A start at 0 leaves the clip's start
  // events pending for the next Advance; a later start skips them.
  current_ = {state, static_cast<double>(std::max(normalizedTime, 0.f) * length), false, normalizedTime <= 0};
  ++visits_;
  ++version_;
  const unsigned visit = visits_;
  if (left >= 0) onStateExit.Invoke(left);
  // An exit handler may itself have changed the state. That nested Enter has already announced its
  // own state, so announcing this one would report a state that is no longer current.
  if (visit == visits_) onStateEnter.Invoke(state);
}

void Animator::Advance(float seconds) {
  if (!graph_ || current_.state < 0) return;
  const float step = seconds * speed;
  if (step != 0) ++version_;
  if (previous_.state >= 0) {
    previous_.time += step * graph_->states[previous_.state].speed;
    // The fade follows the animator's speed but not the state's: at speed 2 a 0.5 second fade is
    // over after 0.25 seconds.
    fadeElapsed_ += step;
    if (fadeElapsed_ >= fade_) previous_ = {};
  }

  const Graph::State& state = graph_->states[current_.state];
  const double from = current_.time;
  current_.time += step * state.speed;
  const unsigned visit = visits_;
  if (state.clip) FireEvents(*state.clip, from, current_.time);
  // A handler moved to another state, so the finish check and transitions below would apply to a
  // state this step didn't advance.
  if (visit != visits_) return;
  if (!current_.finished && normalizedTime() >= 1) {
    current_.finished = true;
    onStateFinished.Invoke(current_.state);
    if (visit != visits_) return;
  }
  // One transition a frame: a chain of states each takes its own frame.
  if (!inTransition()) TryTransitions();
  if (alwaysAnimate) ApplyPose();
}

void Animator::OnEnable() { engine().Service<Animators>().Add(*this); }

void Animators::Add(Animator& animator) {
  // Disabling doesn't take an animator off the list, so enabling it again would add it twice
  // without this check.
  for (const Ref<Animator>& known : animators_)
    if (known.TryGet() == &animator) return;
  animators_.emplace_back(animator);
}

void Animators::PoseAll() {
  std::erase_if(animators_, [](const Ref<Animator>& animator) { return !animator; });
  for (const Ref<Animator>& ref : animators_) {
    Animator* animator = ref.TryGet();
    if (animator->isActiveAndEnabled()) animator->ApplyPose();
  }
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
  if (clip.events.empty()) {
    current_.startPending = false;
    return;
  }
  const unsigned visit = visits_;
  const double length = graph_->states[current_.state].length;
  // Calls the events of one pass that lie after `a` and up to `b`, and those at the start when `start`.
  auto pass = [&](double a, double b, bool start) {
    for (const AnimationClip::Event& event : clip.events) {
      if (visit != visits_) return;
      // The range leaves out `a` and takes in `b`, so an event at 0.5 met by steps 0.4 to 0.5 and
      // 0.5 to 0.6 fires once, in the first.
      const bool due = (start && event.time <= 0) || (event.time > a && event.time <= b);
      if (due) OnAnimationEvent(event.name).Invoke();
    }
  };
  if (current_.startPending) {
    current_.startPending = false;
    pass(0, 0, true);
  }
  if (to <= from || length <= 0) return;
  if (!clip.loop) {
    if (from < length) pass(from, std::min(to, length), false);
    return;
  }
  // A long step may span several passes; each calls its events once. A pass's start is called in the frame
  // that reaches it.
  for (auto passIndex = static_cast<long>(std::floor(from / length)); visit == visits_; ++passIndex) {
    const double passStart = static_cast<double>(passIndex) * length;
    if (passStart > to) break;
    // With a length of 2, a step from 1.5 to 4.5 covers the rest of pass 0, then the start and all
    // of pass 1, then the start and first 0.5 of pass 2. A start equal to `from` isn't repeated,
    // since a step that ends on it has already called it.
    if (passStart > from) pass(0, 0, true);
    pass(std::max(from - passStart, 0.0), std::min(to - passStart, length), false);
  }
}

bool Animator::TryTransitions() {
  for (const Graph::Transition& t : graph_->transitions) {
    if (t.from >= 0 && t.from != current_.state) continue;
    if (t.from < 0 && t.to == current_.state && !t.canTransitionToSelf) continue;
    // Without an exit time or a condition a transition would be taken at once, every frame.
    if (!t.exitTime && t.conditions.empty()) continue;
    if (t.exitTime && normalizedTime() < *t.exitTime) continue;
    const bool holds = std::ranges::all_of(t.conditions, [&](const Graph::Condition& c) {
      const float value = values_[c.parameter];
      using Test = AnimatorController::Test;
      switch (c.test) {
        case Test::If:
          return value != 0;
        case Test::IfNot:
          return value == 0;
        case Test::Greater:
          return value > c.threshold;
        case Test::Less:
          return value < c.threshold;
        case Test::Equals:
          return value == c.threshold;
        case Test::NotEqual:
          return value != c.threshold;
      }
      return false;
    });
    if (!holds) continue;
    // Triggers are used up only by the transition taken; one that fails leaves them raised. They
    // are lowered before Enter so that a handler can raise one again.
    for (const Graph::Condition& c : t.conditions) {
      if (graph_->parameters[c.parameter].type == AnimatorParameter::Trigger) values_[c.parameter] = 0;
    }
    Enter(t.to, 0, t.duration);
    return true;
  }
  return false;
}

// Lookups are kept by clip, so states that share a clip share a binding. A child added later isn't
// looked up until BindFloat or SetController clears the list.
const Animator::Binding& Animator::BindingFor(const AnimationClip& clip) {
  for (const auto& [bound, binding] : bindings_) {
    if (bound == &clip) return *binding;
  }
  auto binding = std::make_shared<Binding>();
  for (const auto& track : clip.transforms) {
    Object* target = track.path.empty() ? &object() : object().Find(track.path);
    binding->transforms.emplace_back(target);
  }
  for (const auto& track : clip.floats) {
    const auto found = floatSetters_.find(track.name);
    binding->floats.push_back(found != floatSetters_.end() ? &found->second : nullptr);
  }
  bindings_.emplace_back(&clip, binding);
  return *binding;
}

// Blends from what the transforms hold now towards the clip: at weight 0.25, a position of 0 and a
// sample of 10 give 2.5. Floats ignore the weight, so in a fade the incoming state's value, set
// last, stays.
void Animator::Pose(const Playing& playing, float weight) {
  const Graph::State& state = graph_->states[playing.state];
  if (!state.clip) return;
  const AnimationClip& clip = *state.clip;
  const double length = state.length;
  float time = static_cast<float>(playing.time);
  // A looping clip wraps, so 5 seconds into a 2 second clip samples at 1; others hold their last
  // moment.
  if (length > 0)
    time = clip.loop ? static_cast<float>(std::fmod(playing.time, length)) : std::min(time, state.length);
  const Binding& binding = BindingFor(clip);
  for (std::size_t i = 0; i < clip.transforms.size(); ++i) {
    Object* target = binding.transforms[i].TryGet();
    if (!target) continue;
    Transform& t = target->transform();
    const AnimationClip::TransformTrack& track = clip.transforms[i];
    switch (track.channel) {
      case AnimationClip::Channel::Position: {
        const Vec3 now = t.localPosition();
        t.SetLocalPosition(now + (Sample(track.keys, time, now) - now) * weight);
        break;
      }
      case AnimationClip::Channel::Rotation: {
        const Quat now = t.localRotation();
        const Quat posed = Euler(Sample(track.keys, time, t.localEulerAngles()));
        t.SetLocalRotation(weight >= 1 ? posed : Slerp(now, posed, weight));
        break;
      }
      case AnimationClip::Channel::Scale: {
        const Vec3 now = t.localScale();
        t.SetLocalScale(now + (Sample(track.keys, time, now) - now) * weight);
        break;
      }
    }
  }
  for (std::size_t i = 0; i < clip.floats.size(); ++i) {
    const auto* setter = binding.floats[i];
    if (!setter || !*setter || clip.floats[i].keys.empty()) continue;
    (*setter)(Sample(clip.floats[i].keys, time, 0.f));
  }
}

void Animator::ApplyPose() {
  if (!graph_ || current_.state < 0 || posedVersion_ == version_) return;
  posedVersion_ = version_;
  // The outgoing pose goes on in full first and the incoming one is blended over it, since Pose
  // starts from the current transforms. Children that just the outgoing clip moves keep its pose
  // during the fade.
  if (previous_.state >= 0) Pose(previous_, 1);
  // 0.1 seconds into a 0.4 second fade gives 0.25. The clamp also covers a negative animator
  // speed, which can take fadeElapsed_ below 0.
  Pose(current_, fade_ > 0 && previous_.state >= 0 ? std::clamp(fadeElapsed_ / fade_, 0.f, 1.f) : 1.f);
}

}  // namespace tarnbury
