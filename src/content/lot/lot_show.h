// The lot's show pieces around the buy point: the sparkle over a waiting car, the bunny girl who takes the
// booth's place while her boost runs, the flames that every car of the lot carries, and the quay's railing,
// whose flags follow the areas as they open.
#pragma once

namespace tarnbury {
class BuildManager;
class Object;
}  // namespace tarnbury

namespace tarnbury::lot {

// Gold sparks over the car waiting at the buy point, under `marker`; they play whenever the marker shows.
void AddBuyPointSparkle(Object& marker);

// Under the booth: the anchor of the refusal shown while no buyer is hired, the bunny girl (hidden) and her
// burst of sparkles (hidden), handed to `buildings`.
void AddBoothShow(Object& booth, BuildManager& buildings);

// The flame template of the car pools, under `parent`: two exhaust flames that burn while the car
// drives and a backfire as it sets off.
Object& AddCarFlames(Object& parent);

// The quay's railing in one look more than areas, under `unlockProps`, which watches the areas' unlock keys:
// bare while no area is open, then with a flag on every post in the colours of the areas opened.
void AddLotFence(Object& unlockProps);

}  // namespace tarnbury::lot
