// A small state machine over keyframed clips. Its states, parameters, transitions and clip events run on
// time, whether or not anything is drawn; the pose its clips give is worked out only when asked for.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/animation_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace tarnbury {

enum class AnimatorParameter {
  Bool,
  Int,
  Float,
  // A bool that a transition resets when it is taken on it.
  Trigger,
};

// What a designer makes: parameters, states and transitions, all by name. Many animators share one.
struct AnimatorController {
  struct Parameter {
    std::string name;
    AnimatorParameter type = AnimatorParameter::Bool;
    float defaultValue = 0;
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
  };
  enum class Test { If, IfNot, Greater, Less, Equals, NotEqual };
  struct Condition {
    std::string parameter;
    Test test = Test::If;
    float threshold = 0;
  };
  struct Transition {
    // The state it leaves; empty for one taken from any state.
    std::string from;
    std::string to;
    std::vector<Condition> conditions;
    // Taken only once the state's normalised time (passes of its clip) reaches this.
    std::optional<float> exitTime;
    // Seconds over which the pose blends from the old state to the new.
    float duration = 0;
    // A transition from any state may restart the state it leads to only when this is set.
    bool canTransitionToSelf = false;
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  // The first state when empty.
  std::string defaultState;
};

class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator& other);

  // Takes the controller's names in once, then starts in its default state. Unknown names in transitions
  // are left out with a message.
  void SetController(const std::shared_ptr<const AnimatorController>& controller);
  bool hasController() const { return graph_ != nullptr; }

  float speed = 1;
  // Poses every frame instead of on demand, for an object whose children's places matter to the rules.
  bool alwaysAnimate = false;

  // Parameters: look a name up once and keep its id; -1 for an unknown name, which every call ignores.
  int ParameterId(std::string_view name) const;
  void SetBool(int id, bool value);
  void SetInteger(int id, int value);
  void SetFloat(int id, float value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  bool GetBool(int id) const;
  int GetInteger(int id) const;
  float GetFloat(int id) const;
  void SetBool(std::string_view name, bool value) { SetBool(ParameterId(name), value); }
  void SetInteger(std::string_view name, int value) { SetInteger(ParameterId(name), value); }
  void SetFloat(std::string_view name, float value) { SetFloat(ParameterId(name), value); }
  void SetTrigger(std::string_view name) { SetTrigger(ParameterId(name)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(ParameterId(name)); }
  bool GetBool(std::string_view name) const { return GetBool(ParameterId(name)); }
  int GetInteger(std::string_view name) const { return GetInteger(ParameterId(name)); }
  float GetFloat(std::string_view name) const { return GetFloat(ParameterId(name)); }

  // States.
  int StateId(std::string_view name) const;
  // Jumps to a state at a point of its clip (0 to 1), at once; false for an unknown state.
  bool Play(std::string_view state, float normalizedTime = 0);
  // Blends into a state over `seconds`.
  bool CrossFade(std::string_view state, float seconds, float normalizedTime = 0);
  // Back to the default state and the parameters' defaults.
  void Reset();
  int currentState() const { return current_.state; }
  const std::string& currentStateName() const;
  bool IsInState(std::string_view name) const {
    return current_.state >= 0 && current_.state == StateId(name);
  }
  // Passes of the current state's clip so far: 0.5 half way through the first, 2 after two.
  float normalizedTime() const;
  bool inTransition() const { return previous_.state >= 0; }

  // Clip lengths in seconds; 0 for an unknown state.
  float ClipLength(std::string_view state) const;
  float currentClipLength() const;
  // The sum of the lengths of every clip the controller uses, each counted once.
  float totalClipLength() const;

  // Called when the named event of a clip is passed.
  Event<>& OnAnimationEvent(std::string_view name);
  // With the state's id: entered, left, and its normalised time reaching 1 for the first time in a visit.
  Event<int> onStateEnter, onStateExit, onStateFinished;

  // Binds a float track's name to what it drives.
  void BindFloat(std::string name, std::function<void(float)> setter);

  // Brings the pose up to date with the animator's time: transforms of the children its clips move, and
  // bound floats. The renderer calls this for each animator it is about to draw; it does nothing when the
  // time has not moved since the last call.
  void ApplyPose();

  // Moves the animator's time on, as a frame does.
  void Advance(float seconds);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override { Reset(); }

 private:
  struct Graph;
  struct Playing {
    int state = -1;
    // Seconds into the state, counting every pass.
    double time = 0;
    bool finished = false;
    // The events at the clip's start are still to fire.
    bool startPending = false;
  };
  struct Binding;

  void Enter(int state, float normalizedTime, float fade);
  void FireEvents(const AnimationClip& clip, double from, double to);
  bool TryTransitions();
  const Binding& BindingFor(const AnimationClip& clip);
  void Pose(const Playing& playing, float weight);

  std::shared_ptr<const Graph> graph_;
  std::vector<float> values_;
  Playing current_;
  Playing previous_;
  float fade_ = 0;
  float fadeElapsed_ = 0;
  // Counts state changes, so that a step can tell that an event handler changed the state.
  unsigned visits_ = 0;
  // Counts changes of time or state; the pose is worked out again only when it has moved.
  unsigned version_ = 0;
  unsigned posedVersion_ = ~0u;
  std::map<std::string, Event<>, std::less<>> events_;
  std::map<std::string, std::function<void(float)>, std::less<>> floatSetters_;
  std::vector<std::pair<const AnimationClip*, std::shared_ptr<Binding>>> bindings_;
};

// The animators switched on in an engine, so that a frame about to be drawn can bring their poses up to date
// without a walk of the scene; frames that are not drawn pose nothing.
class Animators : public EngineService {
 public:
  void Add(Animator& animator);
  // Every switched-on animator's pose, brought up to date. The renderer calls it before it draws.
  void PoseAll();

 private:
  // Those since destroyed drop out as they are met.
  std::vector<Ref<Animator>> animators_;
};

}  // namespace tarnbury
