// The lot's show pieces around the buy point: the sparkle over a waiting car, the bunny girl who takes the
// booth's place while her boost runs, and the flames that every car of the lot carries.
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

}  // namespace tarnbury::lot
