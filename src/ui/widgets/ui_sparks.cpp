/*
 * Play tops the pool up to count, gives each piece a random angle, speed, life and spin and
 * switches its object on; Update then flies the pieces on unscaled time until their age reaches
 * their life. A piece counts as flying while its object is active, so no separate flag is kept. A
 * negative last_ means that no burst is running.
 */
#include "ui/widgets/ui_sparks.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

namespace tarnbury {

namespace {
constexpr float kDegrees = 3.14159265f / 180;
}

void UiSparks::OnEnable() {
  if (playOnEnable) Play();
}

void UiSparks::Make() {
  while (static_cast<int>(pieces_.size()) < count) {
    Object& made = AddUiChild(object(), "Spark" + std::to_string(pieces_.size()));
    RectOf(made).Place({0.5f, 0.5f}, {0, 0}, Vec2{size.x});
    Image& image = made.Add<Image>();
    image.raycastTarget = false;
    if (sprite) image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    made.SetActive(false);
    pieces_.push_back({.image = image});
  }
}

void UiSparks::Play() {
  Make();
  // The pieces fly on their own draws, so a burst never moves the game's dice.
  std::uniform_real_distribution<float> unit(0, 1);
  auto between = [&](Vec2 range) { return range.x + (range.y - range.x) * unit(random_); };
  for (Piece& piece : pieces_) {
    Image* image = piece.image.TryGet();
    if (!image) continue;
    // With spread 30 the angle falls between 60 and 120 degrees.
    const float angle = (90 + (unit(random_) * 2 - 1) * spread) * kDegrees;
    const float fast = between(speed);
    piece.position = Vec2{0};
    piece.velocity = Vec2{std::cos(angle), std::sin(angle)} * fast;
    piece.age = 0;
    // The floor keeps life above zero, because Update divides by it.
    piece.life = std::max(0.05f, between(lifetime));
    piece.spin = (unit(random_) * 2 - 1) * 360;
    image->object().SetActive(true);
  }
  last_ = engine().time().unscaledTime;
}

int UiSparks::live() const {
  return static_cast<int>(std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& piece) {
    const Image* image = piece.image.TryGet();
    return image && image->object().activeSelf();
  }));
}

void UiSparks::Update() {
  if (last_ < 0) return;
  const double now = engine().time().unscaledTime;
  // The cap stops a long stall from carrying a burst to its end in one jump.
  const float step = static_cast<float>(std::min(now - last_, 0.1));
  last_ = now;
  bool any = false;
  for (Piece& piece : pieces_) {
    Image* image = piece.image.TryGet();
    if (!image || !image->object().activeSelf()) continue;
    piece.age += step;
    const float t = piece.age / piece.life;
    if (t >= 1) {
      image->object().SetActive(false);
      continue;
    }
    any = true;
    piece.velocity.y += gravity * step;
    piece.position += piece.velocity * step;
    RectTransform& rect = RectOf(image->object());
    rect.SetAnchoredPosition(piece.position);
    // With size {44, 10} a piece halfway through its life is 27 units wide.
    const float side = size.x + (size.y - size.x) * t;
    rect.SetSizeDelta(Vec2{side});
    image->object().transform().SetLocalEulerAngles({0, 0, piece.spin * piece.age});
    image->SetColor(startColor + (endColor - startColor) * t);
  }
  // With no piece left, Update returns at its first check until the next Play.
  if (!any) last_ = -1;
}

}  // namespace tarnbury
