// The data-driven fight's scene: the two role cards, their records and the two skills' buttons, with
// controls to raise the stored levels and restart the fight.
#include <fmt/format.h>

#include <string>

#include "content/kit/kit.h"
#include "devtools/data_driven/data_driven.h"
#include "devtools/demos/demo_registry.h"
#include "devtools/imgui/dev_gui.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/widgets/number_text.h"
#include "util/tween/component_tweens.h"

namespace tarnbury::TestDataDriven {
namespace {

// Shared by the registration and the restart button, so both name the same scene.
constexpr const char* kSceneName = "DataDrivenDemo";
const Color kFuryColor = Color::Hex(0xFF9F2E);
const Color kSmashColor = Color::Hex(0x9B5DE5);

Object& Placed(Object& parent, std::string name, Vec2 position, Vec2 size) {
  Object& child = AddUiChild(parent, std::move(name));
  RectOf(child).Place({0.5f, 0.5f}, position, size);
  return child;
}

// SkillButton and SkillState shrink their covers through SetFillAmount, so the image is set to the
// Filled type with a vertical fill.
Image& Filled(Object& parent, std::string name, Vec2 position, Vec2 size, Color color) {
  Image& image = Placed(parent, std::move(name), position, size).Add<Image>();
  image.SetColor(color);
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Image::FillMethod::Vertical);
  image.SetFillOrigin(1);
  return image;
}

// The name is used twice, as the label and as the object name by which Role::Start finds its
// record, so it must match an entry in roleData. R has to derive from Role.
template <class R>
R& RoleCard(Object& canvas, const char* name, Vec2 position, Color color) {
  Object& root = Placed(canvas, name, position, {420, 420});
  R& role = root.Add<R>();
  Object& body = Placed(root, "Body", {0, 20}, {300, 300});
  role.body = body;
  role.bodyImage = body.Add<Image>();
  role.bodyImage->SetColor(color);
  kit::LabelStyle style = kit::OnColour(52);
  style.outline = 2;
  kit::Label(body, "Name", name, style);
  // Role::Start ties these two bars to health and attackTime; the card only supplies them.
  role.healthBar = kit::Bar(Placed(root, "Health", {0, -170}, {360, 36}), "Bar", {360, 36}, kit::kCancel);
  role.actionBar = kit::Bar(Placed(root, "Action", {0, -215}, {360, 24}), "Bar", {360, 24}, kit::kGold);
  return role;
}

// The skill name becomes the button's label and the observableName that finds the record and casts
// the skill. The target is the object that receives the skill component, not the button itself.
SkillButton& SkillCard(Object& canvas, const char* skill, Vec2 position, Object& target) {
  Object& root = Placed(canvas, std::string(skill) + "Skill", position, {300, 150});
  Button& button = kit::TextButton(root, "Button", {300, 150}, skill);
  auto& card = root.Add<SkillButton>();
  card.observableName = skill;
  card.target = target;
  card.button = button;
  card.text = kit::FaceOf(button).GetInChildren<Text>();
  // A dark shade over the face that drains as the skill cools down.
  Image& cover = Filled(kit::FaceOf(button), "Cover", {0, 0}, {300, 150}, Color{0, 0, 0, 0.45f});
  // Keeps the shade from taking the clicks meant for the button beneath it.
  cover.raycastTarget = false;
  card.cover = cover;
  return card;
}

std::string RoleLine(const Role& role) {
  const char* name = role.object().name().c_str();
  // Until Start has found the record and created health, only the name can be shown.
  if (!role.datum || !role.health) return name;
  const RoleManager::Datum& datum = *role.datum;
  // A fresh player at level 0 with the default factors reads "Player: level 0, health 100/100,
  // damage 3, speed 1".
  return fmt::format("{}: level {}, health {:g}/{:g}, damage {:g}, speed {:g}", name, datum.level->Value(),
                     role.health->Value(), datum.health(), datum.damage(), datum.attackSpeed());
}

std::string SkillLine(const char* name) {
  SkillManager* manager = SkillManager::instance();
  if (!manager) return name;
  auto found = manager->skills.find(name);
  // Records enter the map in Initialize, which also creates their level and timers, so a found
  // record can be read without further null checks.
  if (found == manager->skills.end()) return name;
  const SkillManager::Datum& datum = *found->second;
  return fmt::format("{}: level {}, strength {:g}, {:.1f} s left, cooling {:.1f} s", name,
                     datum.level->Value(), datum.effect(), datum.durationTime->Value(),
                     datum.cooldownTime->Value());
}

void Raise(const std::shared_ptr<IntPersistentProperty>& level) {
  // Health, damage and skill strength are computed from the level when read, so the labels follow
  // at once. A role's current health is not raised: 100/100 becomes 100/110.
  if (level) level->SetValue(level->Value() + 1);
}

void BuildDataDrivenDemo(Scene& scene, Builder&) {
  // One object for both records, made last: a manager moves its object out of the scene as it wakes,
  // which would pass by any root made after it. The roles read the records once everything is awake.
  Object& records = scene.CreateObject("Records");
  auto& roles = records.Add<RoleManager>();
  // The vector gets its final size before Initialize stores pointers to its elements; a later
  // resize could leave them dangling.
  roles.roleData.resize(2);
  // These names have to equal the names given to the role cards below.
  roles.roleData[0].name = "Player";
  roles.roleData[1].name = "Enemy";
  auto& skills = records.Add<SkillManager>();
  skills.skillData.resize(2);
  // The name also completes the class name: "Fury" and "Smash" lead to the two registered skill
  // classes.
  skills.skillData[0].name = "Fury";
  skills.skillData[0].color = kFuryColor;
  skills.skillData[1].name = "Smash";
  skills.skillData[1].color = kSmashColor;

  DevGui& gui = MakeDevGuiCanvas(scene, Color::Hex(0xFFF8EC));
  Object& canvas = *gui.object().parent();
  gui.lineHeight = 80;

  Enemy& enemy = RoleCard<Enemy>(canvas, "Enemy", {0, 180}, kit::kCancel);
  Player& player = RoleCard<Player>(canvas, "Player", {0, -330}, kit::kDiamond);
  // Each role targets the other, so the links can be set only once both cards exist.
  enemy.target = player;
  player.target = enemy;

  // Fury's glow behind the player's body, pulsing while the skill runs.
  Object& holo = Placed(player.object(), "Holo", {0, 20}, {360, 360});
  // The first sibling is drawn first, which puts the glow behind the body. SkillFury finds this
  // object by the name "Holo", so renaming it would lose the glow.
  holo.SetSiblingIndex(0);
  Image& glow = holo.Add<Image>();
  glow.SetColor(kFuryColor.WithAlpha(0.8f));
  // SkillFury enables the image when cast and disables it when it ends.
  glow.SetEnabled(false);
  auto& fade = holo.Add<TweenFade>();
  // The pulse is started and stopped by SkillFury, not by the scene. It swings between the image's
  // alpha of 0.8 and 0.15, taking 0.4 seconds each way.
  fade.playOnStart = false;
  fade.alpha = 0.15f;
  fade.time = 0.4f;
  fade.loopType = TweenLoopType::pingPong;
  fade.includeChildren = false;

  // The running skills' icons beside the player.
  Object& states = Placed(canvas, "SkillStates", {-400, -330}, {150, 420});
  // Only the player gets a spawner. Role::OnCastSkill skips a missing one, so Smash, cast on the
  // enemy, shows no icon.
  player.skillStateSpawner = states.Add<SkillStateSpawner>();
  Object& icon = Placed(states, "SkillState", {0, 120}, {130, 130});
  // Left without a colour here because SkillState::Init tints it with the colour of the skill's
  // record.
  icon.Add<Image>();
  auto& state = icon.Add<SkillState>();
  state.coverImage = Filled(icon, "Cover", {0, 0}, {130, 130}, Color{0, 0, 0, 0.4f});
  Object& seconds = Placed(icon, "Seconds", {0, 0}, {130, 130});
  auto& number = kit::Label(seconds, "Text", "", kit::OnColour(40)).object().Add<FloatText>();
  // Shows one digit after the point, such as 10.0.
  number.format = "{0:F1}";
  state.timeText = number;
  // Inactive from the start, so no icon is seen before a skill is cast.
  icon.SetActive(false);

  Object& punches = Placed(canvas, "Punches", {0, 0}, {10, 10});
  // Punch::Init sets a world position, so where this small container sits does not decide where
  // the marks appear.
  punches.Add<PunchSpawner>();
  Object& mark = Placed(punches, "Punch", {0, 0}, {90, 90});
  auto& punch = mark.Add<Punch>();
  punch.image = mark.Add<Image>();
  punch.image->SetColor(kit::kGold);
  // Marks pop up over the cards and must not catch clicks.
  punch.image->raycastTarget = false;
  mark.SetActive(false);

  Object& numbers = Placed(canvas, "HurtTexts", {0, 0}, {10, 10});
  numbers.Add<HurtTextSpawner>();
  Object& hurt = Placed(numbers, "HurtText", {0, 0}, {260, 90});
  kit::LabelStyle red = kit::OnColour(64);
  red.outline = 3;
  // HurtText sits on the parent of its label, so scaling, moving and hiding that object carries
  // the text along.
  hurt.Add<HurtText>().text = kit::Label(hurt, "Text", "", red);
  hurt.SetActive(false);

  // Fury helps its target and Smash harms it, hence the player for one and the enemy for the
  // other.
  SkillCard(canvas, "Fury", {-170, -780}, player.object());
  SkillCard(canvas, "Smash", {170, -780}, enemy.object());

  // The window's callback is kept and run after this function has returned, so it holds Refs and
  // leaves out the line of a role that is gone.
  gui.AddWindow([player = Ref<Role>(player), enemy = Ref<Role>(enemy)](DevGui& ui) {
    ui.Label("Data-driven roles and skills");
    if (const Role* role = player.TryGet()) ui.Label(RoleLine(*role));
    if (const Role* role = enemy.TryGet()) ui.Label(RoleLine(*role));
    ui.Label(SkillLine("Fury"));
    ui.Label(SkillLine("Smash"));
    ui.BeginRow(4);
    // Looked up on each run, so the buttons do nothing when a manager is absent.
    RoleManager* roles = RoleManager::instance();
    SkillManager* skills = SkillManager::instance();
    // Indexing the map with an unknown name would insert a null pointer, which is then followed,
    // so the four names here must match the records above.
    if (ui.Button("Player +1") && roles) Raise(roles->roles["Player"]->level);
    if (ui.Button("Enemy +1") && roles) Raise(roles->roles["Enemy"]->level);
    if (ui.Button("Fury +1") && skills) Raise(skills->skills["Fury"]->level);
    if (ui.Button("Smash +1") && skills) Raise(skills->skills["Smash"]->level);
    ui.EndRow();
    if (ui.Button("Restart the fight")) Engine::Current().LoadScene(kSceneName);
  });
  // Records was created first, so this call is what places it behind the other roots, as the note
  // at its creation requires.
  records.SetAsLastSibling();
}

}  // namespace

TARNBURY_DEMO_SCENE(kSceneName, "Two roles fight from their records; Fury and Smash are cast by name",
                    BuildDataDrivenDemo);

}  // namespace tarnbury::TestDataDriven
