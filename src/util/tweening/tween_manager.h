// The one component of the tween engine: it keeps the live top-level tweens, advances them in the engine's
// update phases, registers new ones under a rule for two tweens on one property, and finds them by id and
// by target. Callers may keep a tween after the manager has dropped it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "util/tweening/zor_tween.h"

namespace tarnbury {

class ZorTweenConfig;

enum class ZorDuplicatePropertyRuleType { None = 0, RemoveRunningProperty = 1, DontAddCurrentProperty = 2 };
enum class ZorLogLevel { None = 0, Info = 1, Warn = 2, Error = 3 };

using TweenPtr = std::shared_ptr<ZorTweenBase>;

class ZorTweenManager : public Component {
 public:
  static inline ZorEaseType defaultEaseType = ZorEaseType::Linear;
  static inline ZorLoopType defaultLoopType = ZorLoopType::RestartFromBeginning;
  static inline ZorUpdateType defaultUpdateType = ZorUpdateType::Update;
  static inline ZorDuplicatePropertyRuleType duplicatePropertyRule = ZorDuplicatePropertyRuleType::None;
  static inline ZorLogLevel logLevel = ZorLogLevel::Warn;
  static inline bool validateTargetObjectsEachTick = true;
  static inline bool applicationIsQuitting = false;

  // The manager of the current engine, made on first use and kept across scene loads; nullptr once the
  // application has begun quitting.
  static ZorTweenManager* Instance();
  // The live top-level tweens, in the order added.
  static const std::vector<TweenPtr>& tweens();

  // Clears, or sets, the config's from mode, then makes and registers the tween.
  static std::shared_ptr<ZorTween> To(TweenTarget target, float duration, ZorTweenConfig& config);
  static std::shared_ptr<ZorTween> From(TweenTarget target, float duration, ZorTweenConfig& config);
  static void AddTween(const TweenPtr& tween);
  static bool RemoveTween(const ZorTweenBase& tween);
  // Nullopt, not an empty list, when no top-level tween has that id.
  static std::optional<std::vector<TweenPtr>> GetTweensById(int id);
  static std::vector<std::shared_ptr<ZorTween>> GetTweensByTarget(const TweenTarget& target,
                                                                  bool traverseCollections = false);
  static void KillTweensByTarget(const TweenTarget& target);

  // Text with "{}" placeholders, written to the log at the level's gate.
  template <class... Args>
  static void Log(fmt::format_string<Args...> format, Args&&... args) {
    LogInfo(format, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void Warn(fmt::format_string<Args...> format, Args&&... args) {
    if (logLevel == ZorLogLevel::Warn || logLevel == ZorLogLevel::Error)
      LogWarning(format, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    if (logLevel == ZorLogLevel::Error) LogError(format, std::forward<Args>(args)...);
  }

  // One pass over the tweens of `updateType`.
  static void HandleUpdateOfType(ZorUpdateType updateType, float deltaTime);

 protected:
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnApplicationQuit() override;

 private:
  static bool HandleDuplicatePropertiesInTween(const ZorTween& tween);
  Routine TimeScaleIndependentUpdate();

  bool timeScaleIndependentUpdateIsRunning_ = false;
};

}  // namespace tarnbury
