/*
 * Plays the hints that go with a tutorial step: a typed dialog, a marker over a target and a
 * bobbing hand. The dialog moves through its phases in Update, from sliding to fading in the
 * speaker to typing, and enabling it again starts it over. A tap during typing completes the text,
 * and a later one goes to the DialogHint. The marker is placed afresh each frame by way of screen
 * pixels. Everything runs on unscaled time, so hints keep moving while game time is stopped.
 */
#include "tutorial/guide_hints.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/motion/ease.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/text/utf8.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "shell/localization.h"
#include "tutorial/guide_canvas.h"

namespace tarnbury {

namespace {
// A missing child or component gives an empty reference, not an error, so a dialog without, say, a
// speaker still plays.
template <class T>
Ref<T> PartAt(Object& root, std::string_view path) {
  Object* found = root.Find(path);
  T* part = found ? found->Get<T>() : nullptr;
  return part ? Ref<T>(*part) : Ref<T>();
}

// Replaces the whole colour with white, so a tint set on the image does not survive.
void SetAlpha(Image* image, float alpha) {
  if (image) image->SetColor(Color{1, 1, 1, alpha});
}

double Unscaled(const Component& c) { return c.engine().time().unscaledTime; }

// Interface objects are placed through their rectangles, which the canvas turns into their transforms.
Vec2 LocalSpot(Object& object) {
  if (const RectTransform* rect = object.Get<RectTransform>()) return rect->anchoredPosition();
  const Vec3 p = object.transform().localPosition();
  return {p.x, p.y};
}
// Without a RectTransform the local z is set to 0 as well.
void SetLocalSpot(Object& object, Vec2 spot) {
  if (RectTransform* rect = object.Get<RectTransform>()) {
    rect->SetAnchoredPosition(spot);
    return;
  }
  object.transform().SetLocalPosition({spot.x, spot.y, 0});
}
}  // namespace

// Only logs, so a dialog moves its tutorial on only through a subclass that overrides this.
void DialogHint::HaveClickDialog() { LogError("Not Implemented!"); }

// ---- dialog

void HintDialogAnim::Start() {
  // OnEnable runs before Start and has already found the button.
  if (Button* button = fullScreen.TryGet(); button && !subscribed_) {
    button->onClick.Subscribe(this, &HintDialogAnim::OnClickedFullScreen);
    subscribed_ = true;
  }
}

// Parts fetched with PartAt become empty when their child is missing; the others keep what they
// held.
void HintDialogAnim::FindParts() {
  Object& root = object();
  dialogBox = PartAt<Image>(root, "Label/Dialog");
  if (Object* start = root.Find("Label/DialogStartPos")) dialogBoxStartPos = *start;
  if (Object* end = root.Find("Label/DialogEndPos")) dialogBoxEndPos = *end;
  man = PartAt<Image>(root, "Label/People");
  npcNameText = PartAt<Text>(root, "Label/Dialog/NameText");
  line = PartAt<Image>(root, "Label/Dialog/Line");
  dialogText = PartAt<Text>(root, "Label/Dialog/Text");
  if (Button* button = root.Get<Button>()) fullScreen = *button;
  if (DialogHint* hint = root.Get<DialogHint>()) dialogHint = *hint;
}

void HintDialogAnim::ShowName(bool shown) {
  if (Text* name = npcNameText.TryGet()) name->object().SetActive(shown);
  if (Image* rule = line.TryGet()) rule->object().SetActive(shown);
}

void HintDialogAnim::OnEnable() {
  FindParts();
  ShowName(false);
  typeStarted = false;
  typeFinish = false;
  fullText = Localization::GetMultilineText(localizedKey);
  // Typing cuts the text between decoded characters, never inside one: "é" is two bytes in UTF-8
  // but must appear in one step.
  characters_ = DecodeUtf8(fullText);
  if (Text* text = dialogText.TryGet()) text->SetText("");
  // This way skips the end of the speaker's fade, where the name is normally shown, so it is shown
  // here.
  if (skipAnimAndGoStraitToTypeText) {
    ShowName(true);
    StartType();
    return;
  }
  SetAlpha(dialogBox.TryGet(), 0);
  SetAlpha(man.TryGet(), 0);
  if (Image* box = dialogBox.TryGet(); box && dialogBoxStartPos)
    SetLocalSpot(box->object(), LocalSpot(*dialogBoxStartPos));
  phase_ = Phase::Sliding;
  phaseStart_ = Unscaled(*this);
}

void HintDialogAnim::StartType() {
  if (Text* text = dialogText.TryGet()) text->SetText("");
  typeStarted = true;
  typeFinish = false;
  currentTypeCount = 0;
  // The first character is due at once, without waiting an interval.
  nextType = Unscaled(*this);
  phase_ = Phase::Typing;
}

// Shared by the typing loop and the player's tap. Setting `typeFinish` ends the loop, and the
// count is brought level with the full text.
void HintDialogAnim::FinishType() {
  if (Text* text = dialogText.TryGet()) text->SetText(fullText);
  typeFinish = true;
  currentTypeCount = static_cast<int>(characters_.size());
}

void HintDialogAnim::Update() {
  const double now = Unscaled(*this);
  if (phase_ == Phase::Sliding) {
    const float elapsed = static_cast<float>(now - phaseStart_);
    // Slide and fade run side by side, and the longer one decides when the speaker follows: with
    // 0.125 and 0.25 seconds the box arrives halfway through its fade. A duration of zero counts
    // as finished.
    const float move = dialogBoxMoveDuration > 0 ? std::min(1.f, elapsed / dialogBoxMoveDuration) : 1;
    const float fade = dialogBoxFadeDuration > 0 ? std::min(1.f, elapsed / dialogBoxFadeDuration) : 1;
    if (Image* box = dialogBox.TryGet()) {
      if (dialogBoxStartPos && dialogBoxEndPos) {
        const Vec2 from = LocalSpot(*dialogBoxStartPos);
        const Vec2 to = LocalSpot(*dialogBoxEndPos);
        SetLocalSpot(box->object(), from + (to - from) * Evaluate(Ease::SineIn, move));
      }
      SetAlpha(box, Evaluate(Ease::SineIn, fade));
    }
    if (fade >= 1 && move >= 1) {
      phase_ = Phase::FadingMan;
      phaseStart_ = now;
    }
    return;
  }
  if (phase_ == Phase::FadingMan) {
    const float t =
        manFadeDuration > 0 ? std::min(1.f, static_cast<float>(now - phaseStart_) / manFadeDuration) : 1;
    SetAlpha(man.TryGet(), Evaluate(Ease::SineIn, t));
    if (t >= 1) {
      ShowName(true);
      StartType();
    }
    return;
  }
  if (!typeStarted || typeFinish) return;
  // Time decides how much shows, so a long frame types several characters.
  while (!typeFinish && now >= nextType) {
    // Advances from the time due, not from now, so no time is lost between frames. With an
    // interval of 0.02, a first frame 0.05 seconds in makes three passes and "Hello" shows "Hel".
    nextType += textTypeInterval;
    ++currentTypeCount;
    // The last character goes through FinishType, as does an empty text on its first pass, so the
    // loop ends in either case.
    if (currentTypeCount < static_cast<int>(characters_.size())) {
      if (Text* text = dialogText.TryGet())
        text->SetText(EncodeUtf8(
            std::u32string_view(characters_).substr(0, static_cast<std::size_t>(currentTypeCount))));
    } else {
      FinishType();
    }
  }
}

void HintDialogAnim::OnClickedFullScreen() {
  // Taps during the slide and the fade are ignored; there is no text to complete yet.
  if (!typeStarted) return;
  if (!typeFinish) {
    FinishType();
    return;
  }
  if (DialogHint* hint = dialogHint.TryGet()) hint->HaveClickDialog();
}

// ---- pointer

void GuideUiTargetHint::Awake() {
  if (Object* marker = put.TryGet()) marker->SetActive(false);
}

void GuideUiTargetHint::OnEnable() { putTime = Unscaled(*this) + putDelay; }

void GuideUiTargetHint::FollowTarget() {
  // Searches only while no target is held, so one found stays in use.
  if (!target && !targetPath.empty()) {
    if (Object* found = engine().FindByPath(targetPath)) target = *found;
  }
  Object* marker = put.TryGet();
  RectTransform* markerRect = marker ? marker->Get<RectTransform>() : nullptr;
  const Object* parent = marker ? marker->parent() : nullptr;
  const RectTransform* plane = parent ? parent->Get<RectTransform>() : nullptr;
  if (!markerRect || !plane) return;
  // Both canvases meet on the screen, whatever their scales and cameras. Without a path of its own the
  // marker points at the step's first highlight.
  std::optional<Vec2> spot;
  // An interface target gives the centre of its rectangle, a world object that of its collider's
  // screen box. If a path is set but nothing is found there, the marker stays put instead of
  // falling back to a highlight.
  if (const Object* followed = target.TryGet()) {
    if (const RectTransform* rect = followed->Get<RectTransform>()) {
      spot = rect->ScreenRect().center();
    } else if (const std::optional<Rect> world = GuideCanvas::ScreenRectOfWorldObject(*followed)) {
      spot = world->center();
    }
  } else if (targetPath.empty()) {
    const std::vector<Rect> shown = GuideCanvas::ShownHighlightRects();
    if (!shown.empty()) spot = shown.front().center();
  }
  if (!spot) return;
  // The anchors are centred, so the spot has to be measured from the middle of the parent's
  // rectangle.
  if (const std::optional<Vec2> local = plane->ScreenToLocal(*spot)) {
    markerRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    markerRect->SetAnchoredPosition(*local - plane->rect().center());
  }
}

void GuideUiTargetHint::KeepCaptionClear() {
  RectTransform* line = caption ? caption->Get<RectTransform>() : nullptr;
  // The caption moves at most once; moving it each time it met a highlight could send it back and
  // forth.
  if (!line || captionMoved_) return;
  const Rect at = line->ScreenRect();
  for (const Rect& lit : GuideCanvas::ShownHighlightRects()) {
    if (!lit.Overlaps(at)) continue;
    // Mirrored about the screen's middle: from near the top to as far above the bottom.
    const Vec2 anchor = line->anchorMin();
    // With both anchors at height 0.9 and an offset of -40, the caption goes to height 0.1 and
    // offset +40.
    line->SetAnchors({anchor.x, 1 - anchor.y}, {line->anchorMax().x, 1 - line->anchorMax().y});
    line->SetAnchoredPosition({line->anchoredPosition().x, -line->anchoredPosition().y});
    captionMoved_ = true;
    return;
  }
}

// The marker is positioned before it is switched on, so it does not appear in its old place first.
void GuideUiTargetHint::Update() {
  FollowTarget();
  KeepCaptionClear();
  if (Object* marker = put.TryGet(); marker && !marker->activeSelf() && Unscaled(*this) >= putTime)
    marker->SetActive(true);
}

// ---- hand

void HandAnim::OnEnable() {
  if (Object* parent = object().parent()) parent->transform().SetLocalScale(Vec3{1});
  SetLocalSpot(object(), {12, 0});
  start_ = Unscaled(*this);
}

void HandAnim::Update() {
  // Down and back up, 0.4 seconds each way.
  constexpr double kHalf = 0.4;
  // Folds the time into a rise and fall between 0 and 1: after 0.6 seconds the phase is 1.5, t is
  // 0.5 and the hand is at -6, on its way back up.
  const double phase = std::fmod(Unscaled(*this) - start_, 2 * kHalf) / kHalf;
  const float t = static_cast<float>(phase <= 1 ? phase : 2 - phase);
  SetLocalSpot(object(), {12, -12 * Evaluate(Ease::SineInOut, t)});
}

}  // namespace tarnbury
