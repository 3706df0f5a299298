/*
 * Builds three interactive gallery cards and the panel that one of them opens. The crates card
 * shows a 3D physics yard, which stands apart in the scene and reaches the card as a camera's
 * picture. The drag card counts drops on a tray and the hops of an animated star. The playground
 * card opens a panel by name, where 2D bodies move on a stage that a camera of its own maps to
 * world units. Components and callbacks hold each other through Ref and check it before use, so
 * either side may go first.
 */
#include "content/gallery/bodies_cards.h"

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/gallery/gallery_kit.h"
#include "content/kit/kit.h"
#include "content/kit/palette.h"
#include "content/kit/sprites.h"
#include "engine/base/format.h"
#include "engine/motion/animator.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/body_3d.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/world_move.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/behaviours/behaviours.h"
#include "ui/behaviours/contact_handlers.h"
#include "ui/behaviours/touch_move.h"
#include "ui/panels/panel.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/open_panel_button.h"
#include "ui/widgets/simple_buttons.h"

namespace tarnbury::gallery {
namespace {

// The crates' yard stands far below the page, on a layer that only its own camera draws.
constexpr int kYardLayer = 21;
constexpr Vec3 kYardOrigin{0, -500, 0};
// More crates than the three dropped at the start, so the button has fresh ones to drop before it
// reuses the oldest.
constexpr int kCrateCount = 7;
constexpr float kCrateSize = 0.9f;
constexpr float kDropHeight = 5.5f;
constexpr std::string_view kPlaygroundPanel = "GalleryPlaygroundPanel";

// The box is centred on the origin, as Block relies on when it gives its collider the same size
// and no offset.
std::shared_ptr<const Mesh> BoxMesh(Vec3 size, Color color, float bevel) {
  MeshBuilder mesh;
  mesh.SetColor(color).Box(Vec3{0}, size, bevel);
  return std::make_shared<const Mesh>(mesh.Build());
}

MeshRenderer& Paint(Object& object, std::shared_ptr<const Mesh> mesh) {
  // One lit material serves the whole yard; the colours come from the meshes.
  static const std::shared_ptr<Material> lit = Material::Lit();
  auto& renderer = object.Add<MeshRenderer>(std::move(mesh), lit);
  return renderer;
}

// A solid block of the yard, seen and collided with.
Object& Block(Object& yard, std::string name, Vec3 at, Vec3 size, Color color) {
  Object& block = yard.AddChild(std::move(name));
  block.SetLayer(kYardLayer);
  block.transform().SetLocalPosition(at);
  Paint(block, BoxMesh(size, color, 0.06f));
  block.Add<BoxCollider>().SetSize(size);
  return block;
}

// Draws the yard's camera into a picture the size of the card's view, once there is a graphics context
// to draw with, and drops the next crate when asked.
class CrateYard : public Component {
 public:
  Ref<Camera> camera;
  Ref<RawImage> view;
  Ref<Text> readout;
  std::vector<Ref<RigidBody>> crates;
  int landings = 0;

  // Takes the crates in turn: with seven of them the eighth drop picks up the first again. The
  // counter moves on even when a crate is gone, so a lost one costs a single press and does not
  // block the rest.
  void Drop() {
    if (crates.empty()) return;
    RigidBody* crate = crates[next_ % crates.size()].TryGet();
    ++next_;
    if (!crate) return;
    Object& object = crate->object();
    // Off and on again: it goes back to where it woke, high above the yard, and falls from a new place.
    object.SetActive(false);
    Random& random = engine().random();
    // Must come after switching off, which resets the transform and would undo this. The walls'
    // inner faces are at 4.1 to each side, so a crate of 0.9 dropped within 2.8 of the middle
    // lands between them.
    object.transform().SetLocalPosition({random.Range(-2.8f, 2.8f), kDropHeight, random.Range(-0.4f, 0.4f)});
    object.transform().SetLocalRotation(Euler(0, random.Range(-25.f, 25.f), 0));
    object.SetActive(true);
    // The reset leaves the body asleep, and a sleeping body would hang in the air.
    crate->WakeUp();
  }
  // Called for each contact the floor reports as begun, so a ball that bounces can count more than
  // once.
  void Landed() {
    ++landings;
    Show();
  }
  void Show() {
    if (Text* r = readout.TryGet()) r->SetText(Format(LocalizeUi("GalleryCratesReadout"), landings));
  }

 protected:
  void Start() override {
    Show();
    // Three crates are in the yard from the start.
    for (int i = 0; i < 3; ++i) Drop();
  }
  void LateUpdate() override {
    Camera* eye = camera.TryGet();
    RawImage* picture = view.TryGet();
    // Tried each frame until it succeeds once; from then on the camera has its target and the
    // method returns here. The picture's size is therefore fixed at that first success.
    if (!eye || !picture || eye->target || SDL_GL_GetCurrentContext() == nullptr) return;
    Canvas* canvas = RectOf(picture->object()).canvas();
    // Canvas units times the scale factor give pixels: a view of 900 by 430 at a scale of 0.5
    // needs a target of 450 by 215. Before the layout has run the size may be zero, and the check
    // below puts the work off to a later frame.
    const Vec2 size = RectOf(picture->object()).rect().size() * (canvas ? canvas->scaleFactor() : 1.f);
    if (size.x < 1 || size.y < 1) return;
    eye->target = std::make_shared<RenderTarget>(static_cast<int>(size.x), static_cast<int>(size.y), 4);
    picture->SetTexture(eye->target->texture());
    // The target's rows run from the bottom, a picture's from the top.
    picture->SetUvRect({0, 1, 1, -1});
  }

 private:
  std::size_t next_ = 0;
};

void BuildYard(Object& yard, CrateYard& director) {
  yard.SetLayer(kYardLayer);
  yard.transform().SetPosition(kYardOrigin);
  // The floor is 0.5 thick and centred at -0.25, so its top lies at y 0, where the walls begin.
  // There are walls on the left and right only.
  Block(yard, "Floor", {0, -0.25f, 0}, {9, 0.5f, 3.4f}, palette::kPavement);
  Block(yard, "LeftWall", {-4.3f, 0.6f, 0}, {0.4f, 1.2f, 3.4f}, palette::kAsphalt);
  Block(yard, "RightWall", {4.3f, 0.6f, 0}, {0.4f, 1.2f, 3.4f}, palette::kAsphalt);
  // The lawn is painted but has no collider. Its top is at -0.5, level with the underside of the
  // floor.
  Object& lawn = yard.AddChild("Lawn");
  lawn.SetLayer(kYardLayer);
  lawn.transform().SetLocalPosition({0, -0.6f, 0});
  Paint(lawn, BoxMesh({13, 0.2f, 5}, palette::kGrass, 0));

  auto& floorHears = yard.Find("Floor")->Add<CollisionHandler>();
  Ref<CrateYard> self(director);
  floorHears.enter.event.Subscribe([self](const Collision&) {
    if (CrateYard* d = self.TryGet()) d->Landed();
  });

  const Color paints[] = {palette::kOrange, palette::kBlue,   palette::kGreen, palette::kPurple,
                          palette::kRed,    palette::kYellow, palette::kOrange};
  for (int i = 0; i < kCrateCount; ++i) {
    Object& crate = yard.AddChild("Crate" + std::to_string(i + 1));
    crate.SetLayer(kYardLayer);
    crate.transform().SetLocalPosition({0, kDropHeight, 0});
    // Crates 3 and 6 are balls. They get a sphere collider and more bounce, so they behave
    // differently from the boxes.
    const bool ball = i % 3 == 2;
    if (ball) {
      MeshBuilder mesh;
      mesh.SetColor(paints[i]).Ball(Vec3{0}, kCrateSize / 2, 6, 12);
      Paint(crate, std::make_shared<const Mesh>(mesh.Build()));
      crate.Add<SphereCollider>().SetRadius(kCrateSize / 2);
    } else {
      Paint(crate, BoxMesh(Vec3{kCrateSize}, paints[i], 0.1f));
      crate.Add<BoxCollider>().SetSize(Vec3{kCrateSize});
    }
    // Back where it woke, asleep, whenever it is switched off.
    crate.Add<ResetTransform>();
    auto& body = crate.Add<RigidBody>();
    body.bounciness = ball ? 0.6f : 0.1f;
    // Built high above the floor and then switched off, so a crate neither shows nor falls until
    // Drop picks it.
    crate.SetActive(false);
    director.crates.emplace_back(body);
  }

  Object& eye = yard.AddChild("Camera");
  // Tilted by 14 degrees, the camera looks at a point about 1 above the middle of the floor (3.4 -
  // 9.5 * tan 14). The drop height of 5.5 is above the picture, so the crates fall in from outside
  // it.
  eye.transform().SetLocalPosition({0, 3.4f, -9.5f});
  eye.transform().SetLocalRotation(Euler(14, 0, 0));
  auto& camera = eye.Add<Camera>();
  camera.projection.orthographic = false;
  camera.projection.fieldOfView = 31;
  // Limits the camera to the yard's layer. Each object made here sets that layer itself, and a new
  // one must do so too or it will not appear.
  camera.cullingMask = LayerBit(kYardLayer);
  camera.clearColor = Color::Hex(0xBFE9F7);
  camera.depth = -10;
  director.camera = camera;
}

// Follows a chip through a drag: the chip moves with the pointer and, while it is dragged, lets pointers
// through to what lies under it, so that the tray below hears the drop.
class DragChip : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  // One halo serves the three chips; it is pointed at a chip when that chip's drag begins.
  Ref<SyncRectTransform> halo;
  void OnBeginDrag(PointerEvent&) override {
    // Taken at the start of each drag, so the chip returns to where it was then and not to a place
    // fixed when it was built.
    home_ = RectOf(object()).anchoredPosition();
    if (auto* group = object().Get<CanvasGroup>()) group->blocksRaycasts = false;
    if (SyncRectTransform* h = halo.TryGet()) {
      // The source is set before the halo is switched on, so it does not show up at the chip
      // dragged before.
      h->source = RectOf(object());
      h->object().SetActive(true);
    }
  }
  void OnDrag(PointerEvent& event) override {
    Canvas* canvas = RectOf(object()).canvas();
    // Pointer movement is in screen pixels and the position in canvas units. At a scale of 0.5 a
    // move of 30 pixels is 60 units, which keeps the chip under the pointer.
    const float scale = canvas ? canvas->scaleFactor() : 1;
    RectTransform& rect = RectOf(object());
    rect.SetAnchoredPosition(rect.anchoredPosition() + event.delta / scale);
  }
  void OnEndDrag(PointerEvent&) override {
    // Without this the chip could not be picked up again. It then goes home whether or not the
    // tray took it.
    if (auto* group = object().Get<CanvasGroup>()) group->blocksRaycasts = true;
    RectOf(object()).SetAnchoredPosition(home_);
    if (SyncRectTransform* h = halo.TryGet()) h->object().SetActive(false);
  }

 private:
  Vec2 home_{0};
};

class DragAndDropBoard : public Component {
 public:
  Ref<Text> readout;
  int dropped = 0;
  int hops = 0;
  void Show() {
    if (Text* r = readout.TryGet()) r->SetText(Format(LocalizeUi("GalleryDragDropReadout"), dropped, hops));
  }

 protected:
  void Start() override { Show(); }
};

// The clip moves a child named "Star", so the animator must sit on that child's parent. Both
// tracks end on the values they begin with, so the loop closes without a jump. The end event falls
// on the clip's full length of 1.2 s, which makes one count for each hop.
std::shared_ptr<const AnimatorController> HopController() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Hop";
  clip->loop = true;
  clip->length = 1.2f;
  clip->transforms.push_back({"Star",
                              AnimationClip::Channel::Scale,
                              {{0, Vec3{1}, Ease::QuadOut},
                               {0.3f, {1.35f, 0.8f, 1}, Ease::BackOut},
                               {0.6f, {0.85f, 1.3f, 1}, Ease::QuadInOut},
                               {1.2f, Vec3{1}}}});
  clip->transforms.push_back({"Star",
                              AnimationClip::Channel::Rotation,
                              {{0, Vec3{0}, Ease::QuadInOut}, {0.6f, {0, 0, 20}}, {1.2f, Vec3{0}}}});
  clip->events = {{0, "OnAnimationStart"}, {0.6f, "OnAnimationFrame"}, {1.2f, "OnAnimationEnd"}};
  auto controller = std::make_shared<AnimatorController>();
  controller->states.push_back({"Hop", clip});
  return controller;
}

// A 2D stage's main camera: it sees exactly the stage's rectangle, in the canvas's units, where the page
// shows it, so that pointers, borders and limits in world units land on what the player sees.
class StageCamera : public Component {
 public:
  Ref<RectTransform> stage;
  // Switched on once the stage has settled where it pops up, so that they start with the view they keep.
  std::vector<Ref<Object>> waiting;

  void Fit() {
    RectTransform* rect = stage.TryGet();
    Camera* camera = object().Get<Camera>();
    Renderer* renderer = engine().FindService<Renderer>();
    if (!rect || !camera || !renderer) return;
    // The corners read below come from the layout, so it is brought up to date first.
    if (Canvas* canvas = rect->canvas()) canvas->EnsureLayout();
    const Vec2 window{renderer->screenSize()};
    if (window.x <= 0 || window.y <= 0) return;
    const Rect screen = rect->ScreenRect();
    // The viewport is given in fractions of the window: a stage 450 pixels wide in a window of
    // 1080 takes about 0.42 of its width.
    camera->viewport = {screen.x / window.x, screen.y / window.y, screen.width / window.x,
                        screen.height / window.y};
    const auto corners = rect->WorldCorners();
    const Vec3 centre = (corners[0] + corners[2]) / 2.f;
    transform().SetPosition({centre.x, centre.y, -1000});
    transform().SetRotation(kNoRotation);
    // An orthographic size is half the visible height, so a stage 1000 high in world units gives
    // 500. The camera stands at z -1000 with a far plane of 2000, which puts z 0 in the middle of
    // its range.
    camera->projection.size = (corners[1].y - corners[0].y) / 2;
    camera->projection.far = 2000;
    // Settled means the corners are the same as at the last call. The stored ones begin as zeros,
    // so the first call only records them and the waiting objects start on a later frame, once the
    // panel has stopped moving.
    const bool settled = corners == last_;
    last_ = corners;
    if (!settled) return;
    for (const Ref<Object>& o : waiting)
      if (Object* w = o.TryGet()) w->SetActive(true);
    // Emptied so that they are switched on once; the fitting itself goes on each frame.
    waiting.clear();
  }

 protected:
  void LateUpdate() override { Fit(); }

 private:
  std::array<Vec3, 4> last_{};
};

// Keeps the paddle on its stage and counts what the playground hears.
class Playground : public Component {
 public:
  Ref<Object> paddle;
  Ref<RectTransform> stage;
  Ref<TouchMove> puckMover;
  Ref<TouchMoveRigidBody2D> paddleMover;
  Ref<Text> readout;
  Ref<Text> modeLabel;
  Ref<Image> goal;
  Ref<Button> modeButton;
  Ref<Trigger2DHandler> goalHandler;
  Ref<Collision2DHandler> paddleHandler;
  // The balls' tap handlers, each kicking its own ball.
  std::vector<Ref<MouseHandler>> kickers;
  int hits = 0;
  int goals = 0;

  // Keeps one of the two movers enabled at a time. The state is read from the puck's mover, which
  // starts enabled while the paddle's starts disabled.
  void SwitchMover() {
    TouchMove* puck = puckMover.TryGet();
    TouchMoveRigidBody2D* bat = paddleMover.TryGet();
    if (!puck || !bat) return;
    const bool toPaddle = puck->enabled();
    puck->SetEnabled(!toPaddle);
    bat->SetEnabled(toPaddle);
    if (toPaddle)
      if (auto* body = bat->target.TryGet()) body->velocity = Vec2{0};
    Show();
  }
  // Up and in towards the middle, hard enough to reach the goal.
  void Kick(const Ref<ForceAdder2D>& ball) {
    ForceAdder2D* kick = ball.TryGet();
    RectTransform* area = stage.TryGet();
    if (!kick || !area) return;
    const auto corners = area->WorldCorners();
    const float middle = (corners[0].x + corners[2].x) / 2;
    const float towards = middle - kick->transform().position().x;
    // The sideways part is the distance to the middle, limited to 300: a ball 500 to the left is
    // pushed right by 300, one 120 to the right is pushed left by 120. The upward part is always
    // 1500. The values travel as JSON because that is how AddForce is given them here.
    kick->AddForce(ForceAdder2D::ForceParam{{std::clamp(towards, -300.f, 300.f), 1500}, 1}.ToJson());
  }
  void Hit() {
    ++hits;
    Show();
  }
  void Goal() {
    ++goals;
    // Sets the time the goal stays lit; Update counts it down. Another goal during the flash
    // starts the 0.6 s again.
    flash_ = 0.6f;
    Show();
  }
  void Show() {
    if (Text* r = readout.TryGet()) r->SetText(Format(LocalizeUi("GalleryPlaygroundReadout"), hits, goals));
    const TouchMove* puck = puckMover.TryGet();
    if (Text* m = modeLabel.TryGet())
      m->SetText(LocalizeUi(puck && puck->enabled() ? "GalleryPlaygroundPuck" : "GalleryPlaygroundPaddle"));
  }

 protected:
  // Wired here rather than in the template, whose copy starts with no listeners.
  void Start() override {
    if (Button* b = modeButton.TryGet()) b->onClick.Subscribe(this, &Playground::SwitchMover);
    if (Trigger2DHandler* g = goalHandler.TryGet())
      g->enter.event.Subscribe(this, [this](Collider2D&) { Goal(); });
    if (Collision2DHandler* p = paddleHandler.TryGet())
      p->enter.event.Subscribe(this, [this](const Collision2D&) { Hit(); });
    for (const Ref<MouseHandler>& tap : kickers) {
      MouseHandler* handler = tap.TryGet();
      // The force goes to the object that holds the tap handler, so the two must be on the same
      // ball; a handler without one is passed over. The lambda keeps a Ref, and Kick checks it in
      // case the ball is gone.
      ForceAdder2D* kick = handler ? handler->object().Get<ForceAdder2D>() : nullptr;
      if (!kick) continue;
      Ref<ForceAdder2D> ball(*kick);
      handler->onMouseDown.Subscribe(this, [this, ball] { Kick(ball); });
    }
    Show();
  }
  void Update() override {
    flash_ = std::max(flash_ - static_cast<float>(engine().time().deltaTime), 0.f);
    if (Image* g = goal.TryGet()) g->SetColor(flash_ > 0 ? palette::kYellow : Color{1, 1, 1, 0.55f});
    Object* bat = paddle.TryGet();
    RectTransform* area = stage.TryGet();
    if (!bat || !area) return;
    // The paddle's body is kinematic, so no wall stops it: the stage's edges do.
    const auto corners = area->WorldCorners();
    // Requires the paddle to have a box collider, since neither the component nor the shape is
    // checked. The half width is taken in world units, to match the corners.
    const float half = std::get<Box2D>(bat->Get<BoxCollider2D>()->worldShape()).halfExtents.x;
    Vec3 at = bat->transform().position();
    // With a stage of 900 and a paddle of 260 the centre may go 320 to either side. The stage must
    // stay wider than the paddle, because std::clamp needs low not to exceed high.
    const float low = corners[0].x + half, high = corners[2].x - half;
    if (at.x < low || at.x > high) {
      at.x = std::clamp(at.x, low, high);
      MoveToWorld(*bat, at);
      // Stops the sideways motion as well, or the body would carry the paddle out again on the
      // next step.
      if (auto* body = bat->Get<RigidBody2D>()) body->velocity.x = 0;
    }
  }

 private:
  float flash_ = 0;
};

// Anchored to the middle of its parent, so positions count from the stage's centre. It is no
// raycast target, so the image does not catch pointers meant for what lies under it.
Object& Disc(Object& parent, std::string name, Vec2 at, float diameter, Color color) {
  Object& disc = Put(parent, std::move(name), {0.5f, 0.5f}, at, Vec2{diameter});
  Image& image = disc.Add<Image>();
  image.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  image.SetColor(color);
  image.raycastTarget = false;
  return disc;
}

// Builds the stage, then its contents under Cast, then the camera that measures the stage, and
// stores a reference to each part in Playground. Its listeners are attached in Playground's Start,
// so nothing here subscribes to anything.
Object& BuildPlaygroundPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, std::string(kPlaygroundPanel), LocalizeUi("GalleryPlayground"), {1000, 1560}, kit::kBuy);
  root.Add<Panel>();
  close.object().Add<PanelCloseButton>();
  auto& playground = root.Add<Playground>();

  Object& stageObject = Put(body, "Stage", {0.5f, 1}, {0, -560}, {900, 1000});
  Image& lawn = stageObject.Add<Image>();
  lawn.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  lawn.SetType(Image::Type::Sliced);
  lawn.SetColor(palette::kGrass);
  lawn.raycastTarget = false;
  RectTransform& stage = RectOf(stageObject);
  playground.stage = stage;

  // The stage's things wait, switched off, until the camera sees the stage.
  Object& cast = AddUiChild(stageObject, "Cast");
  RectOf(cast).Stretch();
  // Switched off before the bodies are added, so none of them moves yet; StageCamera switches it
  // on through its waiting list.
  cast.SetActive(false);

  // Four walls, placed by the border just outside the camera's view.
  auto& border = cast.Add<ScreenBorder2D>();
  const auto wall = [&](std::string name, Vec2 size) -> BoxCollider2D& {
    Object& w = cast.AddChild(std::move(name));
    auto& box = w.Add<BoxCollider2D>();
    box.size = size;
    return box;
  };
  // Thick, so that a ball squeezed into one by the paddle or the puck is pushed back onto the stage.
  border.left = wall("LeftWall", {600, 3000});
  border.right = wall("RightWall", {600, 3000});
  border.bottom = wall("BottomWall", {3000, 600});
  border.top = wall("TopWall", {3000, 600});

  // The goal: a ring near the top that lights up when a ball passes through.
  Object& goal = Disc(cast, "Goal", {0, 330}, 220, Color{1, 1, 1, 0.55f});
  auto& goalZone = goal.Add<CircleCollider2D>();
  // The zone is smaller than the ring, which is drawn with a radius of 110, so touching the drawn
  // edge does not count as a goal.
  goalZone.radius = 80;
  goalZone.isTrigger = true;
  playground.goal = goal.Get<Image>();
  // Its drawing order against the balls is the designer's to set.
  goal.Add<SortingLayerExposed>();
  playground.goalHandler = goal.Add<Trigger2DHandler>();

  const Color balls[] = {palette::kRed, palette::kBlue, palette::kYellow};
  for (int i = 0; i < 3; ++i) {
    // The balls start at x -260, 40 and 340, and the velocity below sends them left, nowhere and
    // right at -180, 0 and 180. The collider's radius is half the disc's 90, and the two sizes
    // must change together.
    Object& ball = Disc(cast, "Ball" + std::to_string(i + 1), {-260.f + 300.f * static_cast<float>(i), 150},
                        90, balls[i]);
    ball.Add<CircleCollider2D>().radius = 45;
    auto& rigid = ball.Add<RigidBody2D>();
    rigid.gravityScale = 120;
    rigid.bounciness = 0.65f;
    rigid.friction = 0.1f;
    rigid.velocity = {180.f * static_cast<float>(i - 1), 0};
    ball.Add<ForceAdder2D>();
    // A tap on a ball kicks it up.
    playground.kickers.emplace_back(ball.Add<MouseHandler>());
  }

  // The puck follows a drag anywhere on the panel; it is solid, so it shoves the balls about.
  Object& puck = Disc(cast, "Puck", {0, -150}, 120, palette::kInk);
  Image& puckIcon = kit::Picture(puck, "Icon", "coin");
  RectOf(puckIcon.object()).Place({0.5f, 0.5f}, {0, 0}, Vec2{80});
  puckIcon.raycastTarget = false;
  puck.Add<CircleCollider2D>().radius = 60;
  auto& puckMover = puck.Add<TouchMove>();
  puckMover.checkTargetColliderBounds = true;
  playground.puckMover = puckMover;

  // The paddle slides along after the pointer, high enough for a ball to roll under it.
  Object& paddle = Put(cast, "Paddle", {0.5f, 0.5f}, {0, -320}, {260, 50});
  Image& paddleImage = paddle.Add<Image>();
  paddleImage.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  paddleImage.SetType(Image::Type::Sliced);
  paddleImage.SetColor(palette::kHaggle);
  paddleImage.raycastTarget = false;
  paddle.Add<BoxCollider2D>().size = {260, 50};
  auto& bat = paddle.Add<RigidBody2D>();
  bat.isKinematic = true;
  auto& batMover = paddle.Add<TouchMoveRigidBody2D>();
  batMover.target = bat;
  batMover.mode = TouchMove::Mode::Horizontal;
  // The puck's mover is the one enabled at first, and SwitchMover counts on the two being
  // opposite.
  batMover.SetEnabled(false);
  playground.paddle = paddle;
  playground.paddleMover = batMover;
  playground.paddleHandler = paddle.Add<Collision2DHandler>();

  Object& eye = root.AddChild("StageCamera");
  eye.SetTag("MainCamera");
  auto& camera = eye.Add<Camera>();
  // The camera draws nothing and clears nothing, so the page stays as it is. It is there for its
  // view, which ties screen positions to the stage's world units.
  camera.cullingMask = 0;
  camera.clearColor = std::nullopt;
  camera.clearDepth = false;
  camera.shadows = false;
  auto& fit = eye.Add<StageCamera>();
  fit.stage = stage;
  fit.waiting.emplace_back(cast);

  playground.readout = Caption(body, "Readout", "", {0.5f, 0}, {0, 250}, {900, 60}, 36);
  Button& mode = kit::TextButton(body, "Mode", {520, 130}, "", {.face = kit::kDiamond});
  RectOf(mode.object()).Place({0.5f, 0}, {0, 110}, {520, 130});
  playground.modeLabel = kit::FaceOf(mode).GetInChildren<Text>(true);
  playground.modeButton = mode;
  return root;
}

}  // namespace

void CratesCard(Object& body, Scene& scene) {
  Object& frame = Put(body, "View", {0.5f, 1}, {0, -215}, {900, 430});
  RawImage& picture = frame.Add<RawImage>();
  picture.SetColor(kit::kWhite);
  picture.raycastTarget = false;
  auto& director = body.Add<CrateYard>();
  director.view = picture;
  director.readout = Caption(body, "Readout", "", {0, 0}, {250, 70}, {480, 60}, 34);
  director.readout->SetAlignment(Alignment::MiddleLeft);
  Button& drop =
      kit::TextButton(body, "Drop", {340, 120}, LocalizeUi("GalleryCratesDrop"), {.face = kit::kHaggle});
  RectOf(drop.object()).Place({1, 0}, {-190, 70}, {340, 120});
  Ref<CrateYard> self(director);
  drop.onClick.Subscribe([self] {
    if (CrateYard* d = self.TryGet()) d->Drop();
  });
  // The yard is created in the scene and not under the card, as it is drawn by its own camera far
  // away. BuildYard gives the director its camera and crates, which its Start needs for the first
  // drops.
  BuildYard(scene.CreateObject("CrateYard"), director);
}

void DragAndDropCard(Object& body) {
  auto& board = body.Add<DragAndDropBoard>();
  Caption(body, "Note", LocalizeUi("GalleryDragDropNote"), {0.5f, 1}, {0, -40}, {900, 70}, 34);
  board.readout = Caption(body, "Readout", "", {0.5f, 0}, {0, 40}, {900, 60}, 34);

  Object& tray = Put(body, "Tray", {1, 0.5f}, {-150, -5}, {260, 200});
  Image& trayImage = tray.Add<Image>();
  trayImage.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  trayImage.SetType(Image::Type::Sliced);
  trayImage.SetColor(palette::kYellow * Color{1, 1, 1, 0.45f});
  // The icon must not take pointers, or it would stand between the drop and the tray.
  kit::Picture(tray, "Icon", "income").raycastTarget = false;
  RectOf(*tray.Find("Icon")).Place({0.5f, 0.5f}, {0, 0}, Vec2{120});
  auto& drop = tray.Add<DropHandler>();
  Ref<DragAndDropBoard> self(board);
  // The dropped object is ignored, so whatever lands on the tray counts as one.
  drop.onDrop.Subscribe([self](Object*) {
    if (DragAndDropBoard* d = self.TryGet()) {
      ++d->dropped;
      d->Show();
    }
  });

  // The halo is drawn under the chips and follows whichever is dragged.
  Object& halo = Put(body, "Halo", {0, 0.5f}, {0, 0}, {100, 100});
  Image& haloImage = halo.Add<Image>();
  haloImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  haloImage.SetColor(palette::kYellow * Color{1, 1, 1, 0.6f});
  haloImage.raycastTarget = false;
  auto& sync = halo.Add<SyncRectTransform>();
  sync.syncAlways = true;
  sync.syncPosition = true;
  sync.syncCenter = true;
  halo.transform().SetLocalScale(Vec3{1.4f, 1.4f, 1});
  // Stays hidden until a chip is dragged; its source is not set before then.
  halo.SetActive(false);

  const std::array<std::string_view, 3> icons = {"coin", "diamond", "stamp"};
  for (int i = 0; i < 3; ++i) {
    Object& chip = Put(body, "Chip" + std::to_string(i + 1), {0, 0.5f},
                       {90.f + 140.f * static_cast<float>(i), -5}, {120, 120});
    Image& back = chip.Add<Image>();
    back.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
    back.SetColor(Color::Hex(0xE9E2D3));
    kit::Picture(chip, "Icon", icons[i]).raycastTarget = false;
    RectOf(*chip.Find("Icon")).Place({0.5f, 0.5f}, {0, 0}, Vec2{90});
    // DragChip switches this group's raycasts off during a drag. Without the group a dragged chip
    // would cover the tray from the pointer.
    chip.Add<CanvasGroup>();
    chip.Add<DragChip>().halo = sync;
  }

  // A star that hops to its own clip; the clip's events count the hops.
  Object& dancer = Put(body, "Dancer", {0, 0.5f}, {540, -5}, {140, 140});
  Object& star = Put(dancer, "Star", {0.5f, 0.5f}, {0, 0}, {140, 140});
  Image& starImage = star.Add<Image>();
  starImage.SetSprite(kit::Icon("max_star"));
  starImage.SetPreserveAspect(true);
  starImage.raycastTarget = false;
  // The animator and the event handler sit on the same object, the star's parent, so that the clip
  // finds "Star" below it and its events reach the handler.
  dancer.Add<Animator>().SetController(HopController());
  auto& hops = dancer.Add<AnimationHandler>();
  hops.onAnimationEnd.Subscribe([self] {
    if (DragAndDropBoard* d = self.TryGet()) {
      ++d->hops;
      d->Show();
    }
  });
}

void PlaygroundCard(Object& body) {
  Caption(body, "Note", LocalizeUi("GalleryPlaygroundNote"), {0.5f, 1}, {0, -50}, {900, 100}, 34)
      .SetWrap(true);
  Button& open =
      kit::TextButton(body, "Open", {560, 120}, LocalizeUi("GalleryPlaygroundOpen"), {.face = kit::kBuy});
  RectOf(open.object()).Place({0.5f, 0}, {0, 70}, {560, 120});
  // The panel is opened by name alone, so this constant and the name in the template registration
  // below must stay the same.
  open.object().Add<OpenPanelButton>().panelName = std::string(kPlaygroundPanel);
}

TARNBURY_TEMPLATE("GalleryPlaygroundPanel", BuildPlaygroundPanel);

}  // namespace tarnbury::gallery
