// The street corner: the first scene, where the lot will stand.
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"

namespace tarnbury {
namespace {

void BuildStreetCorner(Scene& scene, Builder&) { scene.CreateObject("World"); }

}  // namespace

TARNBURY_SCENE("StreetCorner", BuildStreetCorner);

}  // namespace tarnbury
