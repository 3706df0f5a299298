/*
 * Turns a car's template name into a look, the look into a mesh, and registers a template under
 * "CarPrefabs/" for each name in the catalog. A name gives a type and a rank; Styled derives
 * proportions and extras from those two numbers, so no car has a table entry of its own. The list
 * of names and the parser in LookOfCatalogCar must agree on the same scheme, since a name that
 * fails to parse quietly becomes a plain sedan. The mesh is the shared car body with boxes added
 * on top, built once in full and once for the far view.
 */
#include "content/models/cars/catalog_cars.h"

#include <array>
#include <charconv>

#include "content/kit/palette.h"
#include "engine/motion/path_follower.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/projection.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "sim/cars/car.h"

namespace tarnbury {
namespace {
using namespace palette;

// One row of kTypes. A row's position is the type number that Styled tests and that the thousands
// digit of a special or VIP id names, so reordering the rows changes which cars get which extras.
struct TypeStyle {
  const char* prefix;
  float length, width, cabin;
};

// Outlines that tell the six types apart: long and boxy, plain, tall, short and low, low and wide.
constexpr std::array<TypeStyle, 6> kTypes{{{"Truck", 9.0f, 4.0f, 1.5f},
                                           {"Sedan", 8.6f, 3.8f, 1.1f},
                                           {"Suv", 8.4f, 4.1f, 1.6f},
                                           {"Coupe", 8.0f, 3.7f, 0.9f},
                                           {"SportCar", 8.8f, 4.0f, 0.7f},
                                           {"Roadster", 8.5f, 3.9f, 0.8f}}};

// Paints from dull to bright, one ramp per type, so a dearer model of a type looks finer.
constexpr std::array<Color, 12> kPaints{Color::Hex(0x9A8F7A), Color::Hex(0x8C9A85), Color::Hex(0xA3896B),
                                        Color::Hex(0x7F95A8), Color::Hex(0xC27C4E), Color::Hex(0x6FA36B),
                                        Color::Hex(0x4A90E2), Color::Hex(0xEB5757), Color::Hex(0x27AE60),
                                        Color::Hex(0x9B6BDF), Color::Hex(0xF2994A), Color::Hex(0xF2C94C)};
// Of each pair of special or VIP cars, the odd id wears the first paint and the even id the
// second.
constexpr Color kSpecialPaint = Color::Hex(0x35C3B5);
constexpr Color kSpecialDeep = Color::Hex(0xE86BB0);
constexpr Color kVipPaint = Color::Hex(0xD4AF37);
constexpr Color kVipDark = Color::Hex(0x2D3142);
// Also the number of paints: LookOfCatalogCar takes its paint index modulo this, so raising it
// without adding to kPaints would read past the array.
constexpr int kOrdinaryModels = 12;

// Reads the leading digits and stops at the first other character. Text without a leading number,
// or a number too large for an int, leaves the result at 0, which the callers clamp into range.
int Number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// A spoiler, a stripe and an extra together pass the triangle budget: the stripe gives way.
CatalogCarLook WithinBudget(CatalogCarLook look) {
  const bool extra = look.cargoBed || look.rack || look.tallRoof || look.openTop;
  if (extra && look.body.spoiler) look.body.stripe = false;
  return look;
}

// `type` indexes kTypes unchecked, so callers clamp it to 0..5 first. `rank` counts from 0, one
// less than the number in the name: "Truck12" is rank 11 and is 9.0 * 1.11 = 9.99 long.
CatalogCarLook Styled(int type, int rank, Color paint) {
  const TypeStyle& style = kTypes[static_cast<std::size_t>(type)];
  CatalogCarLook look;
  // Dearer models stretch a little.
  const float grow = 1 + 0.01f * static_cast<float>(rank % kOrdinaryModels);
  look.body = {.paint = paint,
               .length = style.length * grow,
               .width = style.width,
               .cabinHeight = style.cabin,
               .stripe = rank % 3 == 1,
               .spoiler = type >= 3 && rank >= 6};
  // A sedan has a boot behind its cabin; a coupe a long bonnet and a fastback falling to its tail.
  if (type == 1) {
    look.body.cabinRear = 2.1f;
    look.body.roofRear = 2.7f;
  } else if (type == 3) {
    look.body.cabinRear = 0.5f;
    look.body.roofRear = 2.2f;
    look.body.roofFront = -0.3f;
  }
  look.cargoBed = type == 0;
  look.rack = type == 2 && rank % 2 == 0;
  look.tallRoof = type == 2 && rank >= 9;
  look.openTop = (type == 3 && rank % 4 == 3) || (type == 5 && rank >= 10);
  // The budget matters for an open coupe of rank 7: it earns a stripe (7 % 3 == 1), a spoiler and
  // an open top (7 % 4 == 3), so it loses the stripe.
  return WithinBudget(look);
}

}  // namespace

// Built on the first call and kept, so the registrations that run during static initialisation,
// here and for the icons, can use it whichever file starts first.
const std::vector<std::string>& CatalogCarPrefabs() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (int t = 0; t < 6; ++t) {
      const std::string prefix = kTypes[static_cast<std::size_t>(t)].prefix;
      for (int i = 1; i <= kOrdinaryModels; ++i)
        all.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i));
    }
    // The ids read as type from 1, then 1 for special or 2 for VIP in the hundreds, then the
    // number of the pair: "Special1101" to "Vip6202".
    for (int t = 1; t <= 6; ++t) {
      for (int i = 1; i <= 2; ++i) all.push_back("Special" + std::to_string(t * 1000 + 100 + i));
    }
    for (int t = 1; t <= 6; ++t) {
      for (int i = 1; i <= 2; ++i) all.push_back("Vip" + std::to_string(t * 1000 + 200 + i));
    }
    return all;
  }();
  return names;
}

CatalogCarLook LookOfCatalogCar(std::string_view prefab) {
  if (prefab.starts_with("Special") || prefab.starts_with("Vip")) {
    const bool vip = prefab.starts_with("Vip");
    const int id = Number(prefab.substr(vip ? 3 : 7));
    // The id's type counts from 1, so 3202 / 1000 - 1 gives 2, the third row of kTypes. The clamp
    // keeps a malformed id inside the table.
    const int type = std::clamp(id / 1000 - 1, 0, 5);
    CatalogCarLook look = Styled(type, kOrdinaryModels - 1, vip ? kVipPaint : kSpecialPaint);
    look.body.stripe = true;
    look.body.spoiler = !look.cargoBed && (vip || id % 2 == 0);
    // Top rank would give the Suv a tall roof. It is cleared before the budget check, where it
    // would count as an extra and cost the car its stripe.
    look.tallRoof = false;
    if (id % 2 == 0) look.body.paint = vip ? kVipDark : kSpecialDeep;
    // Styled has already applied the budget, but the stripe and spoiler were set again since.
    // "Vip4201" is an open coupe with a spoiler, so its stripe goes here.
    return WithinBudget(look);
  }
  // The longest prefix first, whatever the names share.
  for (int t = 5; t >= 0; --t) {
    const std::string_view prefix = kTypes[static_cast<std::size_t>(t)].prefix;
    if (!prefab.starts_with(prefix)) continue;
    const std::string_view rest = prefab.substr(prefix.size());
    if (rest.empty() || rest.front() < '0' || rest.front() > '9') continue;
    const int rank = std::clamp(Number(rest) - 1, 0, kOrdinaryModels - 1);
    // Each type starts three paints further along and wraps round: "Truck01" takes paint 0,
    // "Sedan01" paint 3, and "Sedan10" comes to 9 + 3 = 12, back at paint 0.
    return Styled(t, rank, kPaints[static_cast<std::size_t>((rank + 3 * t) % kOrdinaryModels)]);
  }
  // An unknown name still yields a car that can be drawn: the lowest sedan in the first paint.
  return Styled(1, 0, kPaints[0]);
}

Mesh BuildCatalogCarMesh(const CatalogCarLook& look, ModelDetail detail) {
  MeshBuilder b;
  b.Add(BuildCarMesh(look.body, detail));
  const float half = look.body.length / 2;
  // This lies 0.05 under the top of the cabin that BuildCarMesh makes, and the offsets below are
  // measured from it so that the extras sink into the roof panel and show no gap.
  const float roof = 1.7f + look.body.cabinHeight;
  if (look.cargoBed) {
    // A working car carries its load high: a tied-down crate over the whole roof.
    const float roofLength = half - 1.2f;
    b.SetColor(kBark);
    // Centre and length together keep the crate's front at z = 0.15 whatever the car's length,
    // while its rear stays 1.35 ahead of the tail.
    b.Box({0, roof + 0.45f, (-half + 1.5f) / 2}, {look.body.width * 0.8f, 0.8f, roofLength});
    b.SetColor(kYellow);
    // Slightly wider and longer than the crate, so the strap stands out from its sides instead of
    // sharing their planes.
    b.Box({0, roof + 0.45f, (-half + 1.5f) / 2}, {look.body.width * 0.82f, 0.14f, roofLength + 0.04f});
  }
  if (look.rack) {
    b.SetColor(kChrome);
    b.Box({0, roof + 0.12f, 0}, {look.body.width * 0.7f, 0.12f, 2.6f});
    b.SetColor(kOrange);
    b.Box({0, roof + 0.4f, -0.2f}, {look.body.width * 0.5f, 0.45f, 1.4f});
  }
  if (look.tallRoof) {
    b.SetColor(look.body.paint);
    b.Box({0, roof, -0.4f}, {look.body.width * 0.8f, 0.25f, 3.0f});
  }
  if (look.openTop) {
    // A folded hood behind the seats.
    b.SetColor(kInk);
    b.Box({0, 1.95f, -0.9f}, {look.body.width * 0.75f, 0.3f, 0.7f});
  }
  // The far body came without undersides already; this second pass removes those of the boxes
  // added here.
  return detail == ModelDetail::Far ? WithoutUndersides(b.Build(), kLotCameraUnseenNormalY) : b.Build();
}

namespace {

Object& BuildCatalogCar(Builder& b, const std::string& prefab) {
  Object& root = b.Root(prefab);
  root.SetLayer(kUntappableLayer);
  root.Add<PathFollower>().speed = 20;
  root.Add<CarShakeAnim>();
  auto& box = root.Add<BoxCollider>();
  const CatalogCarLook look = LookOfCatalogCar(prefab);
  // The queue's touch and the tap target: the body, a little shorter so that queued cars stand apart.
  box.SetSize({look.body.width, 2.4f, look.body.length + 1.2f});
  box.SetCenter({0, 1.2f, 0});
  box.SetTrigger(true);
  root.Add<Car>();
  Object& body = root.AddChild("Model");
  auto& model = body.Add<MeshRenderer>(std::make_shared<Mesh>(BuildCatalogCarMesh(look)), Material::Lit());
  model.farMesh = std::make_shared<Mesh>(BuildCatalogCarMesh(look, ModelDetail::Far));
  model.farPixels = kCarFarPixels;
  return root;
}

const bool kRegistered = [] {
  for (const std::string& prefab : CatalogCarPrefabs()) {
    // The lambda holds its own copy of the name. Only names are handled at startup; the meshes are
    // built when the template is.
    RegisterTemplate("CarPrefabs/" + prefab,
                     [prefab](Builder& b) -> Object& { return BuildCatalogCar(b, prefab); });
  }
  return true;
}();

}  // namespace
}  // namespace tarnbury
