/*
 * Slides a card up and fades a backdrop in when the opener is clicked, and reverses both on close.
 * Start has to run first: it records the card's resting place, which both animations measure from,
 * and subscribes the buttons. The open_ flag changes as soon as a move begins, so it tells where
 * the sheet is heading, not whether it has arrived.
 */
#include "content/panels/showroom_panel.h"

#include "engine/motion/tweens.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"

namespace tarnbury {

void ShowroomPanel::Start() {
  shown_ = card->anchoredPosition();
  opener->onClick.Subscribe(this, &ShowroomPanel::Open);
  close->onClick.Subscribe(this, &ShowroomPanel::Close);
  // Laid out once while hidden, so that the first tap does not wait for every row's glyphs to be drawn.
  if (auto* canvas = object().Get<Canvas>()) {
    // Refresh has to run between the two calls, while the sheet is active.
    sheet->SetActive(true);
    canvas->Refresh();
    sheet->SetActive(false);
  }
}

void ShowroomPanel::Open() {
  if (open_) return;
  open_ = true;
  sheet->SetActive(true);
  Tweens& tweens = engine().Service<Tweens>();
  RectTransform* slide = &*card;
  // With a height of 1000 and a resting y of 20 this gives -1020.
  const float below = -slide->sizeDelta().y - shown_.y;
  tweens
      .To<Vec2>([slide] { return slide->anchoredPosition(); },
                [slide](const Vec2& at) { slide->SetAnchoredPosition(at); }, shown_, kOpenSeconds)
      .From({shown_.x, below})
      .SetEase(Ease::BackOut)
      .SetOwner(*this);
  CanvasGroup* group = &*fade;
  // Takes half the slide's time, so the backdrop is fully in at 0.2 s of 0.4.
  tweens
      .To<float>([group] { return group->alpha(); }, [group](const float& a) { group->SetAlpha(a); }, 1,
                 kOpenSeconds / 2)
      .From(0)
      .SetOwner(*this);
}

void ShowroomPanel::Close() {
  if (!open_) return;
  open_ = false;
  Tweens& tweens = engine().Service<Tweens>();
  RectTransform* slide = &*card;
  const float below = -slide->sizeDelta().y - shown_.y;
  tweens
      .To<Vec2>([slide] { return slide->anchoredPosition(); },
                [slide](const Vec2& at) { slide->SetAnchoredPosition(at); }, Vec2{shown_.x, below},
                kCloseSeconds)
      .SetEase(Ease::SineIn)
      .SetOwner(*this)
      .OnComplete([this] {
        // A tap on the opener may have come during the slide, and the sheet must then stay active.
        if (!open_) sheet->SetActive(false);
        card->SetAnchoredPosition(shown_);
      });
  CanvasGroup* group = &*fade;
  tweens
      .To<float>([group] { return group->alpha(); }, [group](const float& a) { group->SetAlpha(a); }, 0,
                 kCloseSeconds)
      .SetOwner(*this);
}

}  // namespace tarnbury
