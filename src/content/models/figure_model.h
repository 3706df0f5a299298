// People: big-headed figures whose arms and legs hang from joints, so that a walk clip can swing them.
#pragma once

#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/motion/animation_clip.h"

namespace tarnbury {

class Object;
struct AnimatorController;
struct Material;

struct FigureLook {
  Color skin;
  Color top;
  Color legs;
  Color hair;
  // A jacket and tie over the shirt: salesmen.
  bool suit = false;
};

// Builds the figure's parts under `root`, standing on y = 0 and facing +z: a body with the head, and the
// joints "ArmL", "ArmR", "LegL" and "LegR", each holding its limb.
void BuildFigure(Object& root, const FigureLook& look, const std::shared_ptr<const Material>& material);

// A limb's rotation about x, from `sign * amount` degrees to its opposite and back over `length` seconds.
AnimationClip::TransformTrack Swing(std::string path, float sign, float amount, float length);
// The limbs swinging over one stride with a bob on each step, and standing with the arms barely moving.
std::shared_ptr<AnimationClip> WalkClip(const char* name, float stride, float swing);
std::shared_ptr<AnimationClip> IdleClip();

// Idle and Walk, switched by the bool "Walking". Shared by every figure.
std::shared_ptr<const AnimatorController> FigureAnimations();

}  // namespace tarnbury
