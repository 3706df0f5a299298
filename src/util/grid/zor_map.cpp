/*
 * Lays map tiles around a moving camera and takes back those it leaves behind. Start makes the
 * first tile; each Update shifts the layer for parallax, then runs the enabled directions. In a
 * direction, the current tile's side neighbours go first and then the tile itself, whose return
 * value becomes the current one. A tile either makes a missing neighbour or, once the camera has
 * passed its edge, recycles the opposite one and hands over. Neighbour links must stay mutual,
 * since placing, recycling and corner lookups all follow them.
 */
#include "util/grid/zor_map.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

// Without a usable camera the tiles behave as if it stood at the world origin.
Vec3 CameraWorldPosition() {
  Camera* camera = ZorMapSpawner::MainCamera();
  return camera ? camera->transform().position() : Vec3{0};
}

}  // namespace

Camera* ZorMapSpawner::MainCamera() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  Camera* first = nullptr;
  for (Camera* camera : engine->FindAllByType<Camera>()) {
    // Cameras with a target of their own or switched off are passed over. Among the rest a tagged
    // one wins at once, and the first seen is the fallback.
    if (camera->target || !camera->enabled()) continue;
    if (camera->object().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

void ZorMap::Awake() {
  if (!autoSize) return;
  if (const SpriteRenderer* sprite = object().Get<SpriteRenderer>()) {
    const Vec3 scale = transform().lossyScale();
    // The size is cut by 0.01 so that tiles placed by it overlap slightly: a sprite of size 10 at
    // scale 2 counts as 19.99. Without a sprite renderer the preset sizes stay.
    width = sprite->size.x * scale.x - 0.01f;
    height = sprite->size.y * scale.y - 0.01f;
  }
}

// The position is the tile's centre, in its parent's space: at x 0 with width 10 it spans -5 to 5.
Rect ZorMap::rect() const {
  const Vec3 p = transform().localPosition();
  return Rect{p.x - width / 2, p.y - height / 2, width, height};
}

// Needs a left neighbour, whose width it reads; the same holds for the other three sides. At x 0
// with width 10 and a neighbour 6 wide, the result is -8, so the neighbour spans -11 to -5 and the
// edges meet.
Vec3 ZorMap::leftPosition() const {
  const Vec3 p = transform().localPosition();
  return {p.x - width / 2 - left()->width / 2, p.y, p.z};
}
Vec3 ZorMap::rightPosition() const {
  const Vec3 p = transform().localPosition();
  return {p.x + width / 2 + right()->width / 2, p.y, p.z};
}
Vec3 ZorMap::underPosition() const {
  const Vec3 p = transform().localPosition();
  return {p.x, p.y - height / 2 - under()->height / 2, p.z};
}
Vec3 ZorMap::upperPosition() const {
  const Vec3 p = transform().localPosition();
  return {p.x, p.y + height / 2 + upper()->height / 2, p.z};
}

ZorMapSpawner* ZorMap::mapSpawner() {
  // An empty cache leads to a new search, so a tile without a spawner above it searches on every
  // call.
  if (ZorMapSpawner* cached = mapSpawner_.TryGet()) return cached;
  ZorMapSpawner* found = object().GetInParent<ZorMapSpawner>();
  mapSpawner_ = found;
  return found;
}

// Converted to the parent's space because rect() is built from the local position; the two could
// not be compared otherwise.
Vec3 ZorMap::cameraPosition() const {
  const Vec3 world = CameraWorldPosition();
  const Object* parent = object().parent();
  return parent ? parent->transform().InverseTransformPoint(world) : world;
}

void ZorMap::Unlink() {
  // Joins the opposite neighbours to each other, or clears their link when there is none beyond.
  // The tile's own links are read here, so they are cleared last.
  if (ZorMap* l = left()) l->SetRight(right());
  if (ZorMap* r = right()) r->SetLeft(left());
  if (ZorMap* u = under()) u->SetUpper(upper());
  if (ZorMap* p = upper()) p->SetUnder(under());
  left_ = nullptr;
  right_ = nullptr;
  under_ = nullptr;
  upper_ = nullptr;
}

void ZorMap::Recycle() {
  // Unlinked before it goes back, so that no neighbour still points to a tile that may be handed
  // out again elsewhere.
  Unlink();
  if (ZorMapSpawner* spawner = mapSpawner()) spawner->Recycle(object());
}

ZorMap* ZorMap::MoveLeft() {
  const Rect area = rect();
  // A camera exactly on the edge still counts as inside. In a row A, B, C with B current, crossing
  // B's left edge recycles C and returns A; A gets its own left neighbour on a later call.
  if (cameraPosition().x < area.x) {
    if (ZorMap* next = left()) {
      if (ZorMap* behind = right()) behind->Recycle();
      return next;
    }
    return this;
  }
  if (left()) return this;
  ZorMapSpawner* spawner = mapSpawner();
  ZorMap* made = spawner ? spawner->CreateMap() : nullptr;
  if (!made) return this;
  // The link must come first, because leftPosition() reads the width of left().
  SetLeft(made);
  made->SetRight(this);
  made->transform().SetLocalPosition(leftPosition());
  if (ZorMap* u = under()) {
    // The lower neighbour's left tile is the corner diagonal to this one and sits directly under
    // the new tile. It is linked both ways if it exists.
    made->SetUnder(u->left());
    if (ZorMap* corner = made->under()) corner->SetUpper(made);
  }
  if (ZorMap* p = upper()) {
    made->SetUpper(p->left());
    if (ZorMap* corner = made->upper()) corner->SetUnder(made);
  }
  // Called last, when the position and neighbour links are set.
  made->OnLink();
  return this;
}

ZorMap* ZorMap::MoveRight() {
  const Rect area = rect();
  // The mirror of MoveLeft: the rectangle starts at its left edge, so the width is added to reach
  // the right one.
  if (cameraPosition().x > area.x + area.width) {
    if (ZorMap* next = right()) {
      if (ZorMap* behind = left()) behind->Recycle();
      return next;
    }
    return this;
  }
  if (right()) return this;
  ZorMapSpawner* spawner = mapSpawner();
  ZorMap* made = spawner ? spawner->CreateMap() : nullptr;
  if (!made) return this;
  SetRight(made);
  made->SetLeft(this);
  made->transform().SetLocalPosition(rightPosition());
  if (ZorMap* u = under()) {
    made->SetUnder(u->right());
    if (ZorMap* corner = made->under()) corner->SetUpper(made);
  }
  if (ZorMap* p = upper()) {
    made->SetUpper(p->right());
    if (ZorMap* corner = made->upper()) corner->SetUnder(made);
  }
  made->OnLink();
  return this;
}

ZorMap* ZorMap::MoveUnder() {
  const Rect area = rect();
  // y grows upwards, so the rectangle's y is its lower edge. Corners are found through the left
  // and right neighbours here.
  if (cameraPosition().y < area.y) {
    if (ZorMap* next = under()) {
      if (ZorMap* behind = upper()) behind->Recycle();
      return next;
    }
    return this;
  }
  if (under()) return this;
  ZorMapSpawner* spawner = mapSpawner();
  ZorMap* made = spawner ? spawner->CreateMap() : nullptr;
  if (!made) return this;
  SetUnder(made);
  made->SetUpper(this);
  made->transform().SetLocalPosition(underPosition());
  if (ZorMap* l = left()) {
    made->SetLeft(l->under());
    if (ZorMap* corner = made->left()) corner->SetRight(made);
  }
  if (ZorMap* r = right()) {
    made->SetRight(r->under());
    if (ZorMap* corner = made->right()) corner->SetLeft(made);
  }
  made->OnLink();
  return this;
}

ZorMap* ZorMap::MoveUpper() {
  const Rect area = rect();
  if (cameraPosition().y > area.y + area.height) {
    if (ZorMap* next = upper()) {
      if (ZorMap* behind = under()) behind->Recycle();
      return next;
    }
    return this;
  }
  if (upper()) return this;
  ZorMapSpawner* spawner = mapSpawner();
  ZorMap* made = spawner ? spawner->CreateMap() : nullptr;
  if (!made) return this;
  SetUpper(made);
  made->SetUnder(this);
  made->transform().SetLocalPosition(upperPosition());
  if (ZorMap* l = left()) {
    made->SetLeft(l->upper());
    if (ZorMap* corner = made->left()) corner->SetRight(made);
  }
  if (ZorMap* r = right()) {
    made->SetRight(r->upper());
    if (ZorMap* corner = made->right()) corner->SetLeft(made);
  }
  made->OnLink();
  return this;
}

ZorTransformPool* ZorMapSpawner::randomPool() const {
  // Listed indices are used up from the front, even though the method is const: {2, 0} gives pool
  // 2, then pool 0, and random picks from then on.
  auto& indices = const_cast<std::vector<int>&>(mapIndices);
  if (!indices.empty()) {
    const int index = indices.front();
    indices.erase(indices.begin());
    return GetPool(index);
  }
  return GetPool(GameRandom().Range(randomMinIndex, object().childCount()));
}

// Returns null when there is no pool or it yields no tile; a tile asking for a neighbour then
// stays as it is and tries again on a later call.
ZorMap* ZorMapSpawner::CreateMap() {
  ZorTransformPool* pool = randomPool();
  ZorMap* map = pool ? pool->Create<ZorMap>() : nullptr;
  if (map) map->OnCreate();
  return map;
}

void ZorMapSpawner::Start() {
  currentMap = CreateMap();
  // Recorded so that the first parallax step measures movement since the start, not the camera's
  // distance from the origin.
  lastCameraPos_ = CameraWorldPosition();
  origin_ = transform().localPosition();
}

void ZorMapSpawner::Update() {
  // Runs before the tile moves, so they compare the camera with the layer's new place.
  if (parallax != 0) MoveParallax();
  if (!currentMap) return;
  if (moveLeft) MoveLeft();
  if (moveRight) MoveRight();
  if (moveUnder) MoveUnder();
  if (moveUpper) MoveUpper();
}

void ZorMapSpawner::MoveParallax() {
  const Vec3 camera = CameraWorldPosition();
  // With parallax 0.5, a camera move of 4 shifts the layer by 2. Depth is ignored.
  const Vec3 step{(camera.x - lastCameraPos_.x) * parallax, (camera.y - lastCameraPos_.y) * parallax, 0};
  // Summed without easing too, so the goal stays right if `smooth` is raised later.
  parallaxOffset_ += step;
  if (smooth <= 0) {
    transform().Translate(step);
  } else {
    // Eases towards the offset the camera's whole movement asks for, so the layer ends where it would have
    // without easing.
    const float t = std::clamp(smooth * static_cast<float>(engine().time().deltaTime), 0.f, 1.f);
    // With smooth 5 and a frame of 0.02 s, t is 0.1 and a tenth of the remaining way is covered.
    // The limit of 1 keeps a long frame from overshooting.
    const Vec3 position = transform().localPosition();
    transform().SetLocalPosition(position + (origin_ + parallaxOffset_ - position) * t);
  }
  lastCameraPos_ = camera;
}

void ZorMapSpawner::MoveLeft() {
  ZorMap* current = currentMap.TryGet();
  if (!current) return;
  // The rows above and below go first, so their new tiles already exist as corners when the
  // current tile links its own. Their return values are dropped, since only the middle row decides
  // the current tile.
  if (ZorMap* u = current->upper()) u->MoveLeft();
  if (ZorMap* d = current->under()) d->MoveLeft();
  currentMap = current->MoveLeft();
}

void ZorMapSpawner::MoveRight() {
  ZorMap* current = currentMap.TryGet();
  if (!current) return;
  if (ZorMap* u = current->upper()) u->MoveRight();
  if (ZorMap* d = current->under()) d->MoveRight();
  currentMap = current->MoveRight();
}

void ZorMapSpawner::MoveUnder() {
  ZorMap* current = currentMap.TryGet();
  if (!current) return;
  // For vertical moves the columns to the left and right play the part of the side rows.
  if (ZorMap* l = current->left()) l->MoveUnder();
  if (ZorMap* r = current->right()) r->MoveUnder();
  currentMap = current->MoveUnder();
}

void ZorMapSpawner::MoveUpper() {
  ZorMap* current = currentMap.TryGet();
  if (!current) return;
  if (ZorMap* l = current->left()) l->MoveUpper();
  if (ZorMap* r = current->right()) r->MoveUpper();
  currentMap = current->MoveUpper();
}

}  // namespace tarnbury
