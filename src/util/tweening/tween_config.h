// The chained builder that collects a tween's options and property tweens before the tween is made.
#pragma once

#include <string>
#include <vector>

#include "util/tweening/path_tweens.h"
#include "util/tweening/tween_base.h"
#include "util/tweening/tween_property.h"

namespace tarnbury {

// The chained methods return *this as an lvalue, so a chain begun on a temporary can go straight
// into ZorTweenManager::To, which takes a non-const reference. The temporary dies at the end of
// that full expression, so the returned reference must not be kept.
class ZorTweenConfig {
 public:
  ZorTweenConfig();

  // This is the config's own list, not a copy: adding or clearing properties can invalidate
  // iterators taken from it.
  const std::vector<TweenPropertyPtr>& TweenProperties() const { return tweenProperties; }

  // With `relative` set, a named-member tween uses endValue itself as the difference from the
  // start: from 2, an end value of 3 gives a difference of 3. In from mode `relative` has no such
  // effect.
  ZorTweenConfig& Position(Vec3 endValue, bool relative = false);
  ZorTweenConfig& LocalPosition(Vec3 endValue, bool relative = false);
  ZorTweenConfig& Scale(float endValue, bool relative = false);
  ZorTweenConfig& Scale(Vec3 endValue, bool relative = false);
  ZorTweenConfig& Rotation(Vec3 endValue, bool relative = false);
  ZorTweenConfig& LocalRotation(Vec3 endValue, bool relative = false);
  // The name comes before `relative`, so asking for a relative change means spelling out the name
  // as well.
  ZorTweenConfig& MaterialColor(Color endValue, std::string colorName = std::string(property::kColor),
                                bool relative = false);
  // `propertyName` stays plain text until ValidateTarget pairs it with the target's type, so a
  // wrong name doesn't show at this call.
  ZorTweenConfig& TweenInt(std::string propertyName, int endValue, bool relative = false);
  ZorTweenConfig& TweenFloat(std::string propertyName, float endValue, bool relative = false);
  ZorTweenConfig& TweenVector2(std::string propertyName, Vec2 endValue, bool relative = false);
  ZorTweenConfig& TweenVector2X(std::string propertyName, float endValue, bool relative = false);
  ZorTweenConfig& TweenVector2Y(std::string propertyName, float endValue, bool relative = false);
  ZorTweenConfig& TweenVector3(std::string propertyName, Vec3 endValue, bool relative = false);
  ZorTweenConfig& TweenVector3X(std::string propertyName, float endValue, bool relative = false);
  ZorTweenConfig& TweenVector3Y(std::string propertyName, float endValue, bool relative = false);
  ZorTweenConfig& TweenVector3Z(std::string propertyName, float endValue, bool relative = false);
  ZorTweenConfig& TweenColor(std::string propertyName, Color endValue, bool relative = false);
  ZorTweenConfig& TweenColorR(std::string propertyName, float endValue, bool relative = false);
  ZorTweenConfig& TweenColorG(std::string propertyName, float endValue, bool relative = false);
  ZorTweenConfig& TweenColorB(std::string propertyName, float endValue, bool relative = false);
  ZorTweenConfig& TweenColorA(std::string propertyName, float endValue, bool relative = false);
  ZorTweenConfig& PositionPath(std::shared_ptr<ZorSpline> path, bool relative = false,
                               ZorLookAtType lookAtType = ZorLookAtType::None, Ref<Object> lookTarget = {});
  ZorTweenConfig& LocalPositionPath(std::shared_ptr<ZorSpline> path, bool relative = false,
                                    ZorLookAtType lookAtType = ZorLookAtType::None,
                                    Ref<Object> lookTarget = {});
  ZorTweenConfig& ScalePath(std::shared_ptr<ZorSpline> path, bool relative = false);
  ZorTweenConfig& TweenVector3Path(std::string propertyName, std::shared_ptr<ZorSpline> path,
                                   bool relative = false);
  ZorTweenConfig& Shake(Vec3 shakeMagnitude, ZorShakeType shakeType = ZorShakeType::Position,
                        int frameMod = 1, bool localSpace = false);
  // The way in for property tweens without a method of their own here, such as
  // ZorTweenMaterialFloat and ZorTweenMaterialInt.
  ZorTweenConfig& AddTweenProperty(TweenPropertyPtr tweenProp);

  ZorTweenConfig& SetDelay(float seconds);
  ZorTweenConfig& SetLoops(int loops);
  ZorTweenConfig& SetLoops(int loops, ZorLoopType loopType);
  ZorTweenConfig& SetTimeScale(float timeScale);
  ZorTweenConfig& SetEaseType(ZorEaseType easeType);
  ZorTweenConfig& SetPausedOnStart(bool pausedOnStart);
  ZorTweenConfig& SetUpdateType(ZorUpdateType setUpdateType);
  ZorTweenConfig& SetFromMode(bool fromMode);
  ZorTweenConfig& SetId(int id);
  ZorTweenConfig& OnInit(TweenCallback callback);
  ZorTweenConfig& OnStart(TweenCallback callback);
  ZorTweenConfig& OnLoopBegin(TweenCallback callback);
  ZorTweenConfig& OnUpdate(TweenCallback callback);
  ZorTweenConfig& OnLoopEnd(TweenCallback callback);
  ZorTweenConfig& OnComplete(TweenCallback callback);
  ZorTweenConfig& ClearProperties();
  ZorTweenConfig& ClearEvents();

  std::vector<TweenPropertyPtr> tweenProperties;
  // Nothing checks ids for uniqueness; ZorTweenManager::GetTweensById returns every listed tween
  // that matches.
  int id = 0;
  float delay = 0;
  int loops = 1;
  float timeScale = 1;
  // These three have no initialiser because their defaults are runtime settings of the manager.
  // Another constructor would have to set them too.
  ZorLoopType loopType;
  ZorEaseType easeType;
  ZorUpdateType updateType;
  bool pausedOnStart = false;
  bool fromMode = false;
  // ClearEvents empties these by name, so a callback added here must be added there too.
  TweenCallback onInit, onStart, onLoopBegin, onUpdate, onLoopEnd, onComplete;
};

}  // namespace tarnbury
