// The hints a tutorial step shows: the guide's dialog, which slides in, fades in the speaker, types its
// text and reports the player's tap, and the pointer, which puts a marker over a target on any canvas.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Button;
class Image;
class Object;
class Text;

// What passing a dialog does; each tutorial dialog has its own.
class DialogHint : public Component {
 public:
  virtual void HaveClickDialog();
};

class HintDialogAnim : public Component {
 public:
  Ref<Button> fullScreen;
  Ref<Image> dialogBox;
  Ref<Object> dialogBoxStartPos;
  Ref<Object> dialogBoxEndPos;
  float dialogBoxMoveDuration = 0.125f;
  float dialogBoxFadeDuration = 0.25f;
  Ref<Image> man;
  float manFadeDuration = 0.25f;
  Ref<Text> npcNameText;
  Ref<Image> line;
  Ref<Text> dialogText;
  std::string localizedKey;
  std::string fullText;
  float textTypeInterval = 0.02f;
  bool typeStarted = false;
  bool typeFinish = false;
  int currentTypeCount = 0;
  double nextType = 0;
  bool skipAnimAndGoStraitToTypeText = false;
  Ref<DialogHint> dialogHint;

  void StartType();
  void FinishType();
  void OnClickedFullScreen();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  enum class Phase { Idle, Sliding, FadingMan, Typing };
  void FindParts();
  void ShowName(bool shown);

  Phase phase_ = Phase::Idle;
  double phaseStart_ = 0;
  bool subscribed_ = false;
  // Characters of the text, counted as a player counts them.
  std::u32string characters_;
};

// A marker put over a target that may live on another canvas or in the lot, after a short delay.
class GuideUiTargetHint : public Component {
 public:
  std::string targetPath;
  Ref<Object> target;
  Ref<Object> put;
  float putDelay = 0.3f;
  double putTime = 0;
  // A line of text shown with the marker; it moves to the screen's other half when it would hide a
  // highlight.
  Ref<Object> caption;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  // Keeps the marker over the target, looking the target up while it is missing.
  void FollowTarget();
  void KeepCaptionClear();

 private:
  bool captionMoved_ = false;
};

// Makes a pointing hand bob up and down.
class HandAnim : public Component {
 protected:
  void OnEnable() override;
  void Update() override;

 private:
  double start_ = 0;
};

}  // namespace tarnbury
