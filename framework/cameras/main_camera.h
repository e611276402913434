#pragma once
// The camera the player looks through: the enabled camera drawing to the screen with the highest
// depth. Objects not yet activated count too, so services made at start-up, before the scene's
// objects are switched on, find the same camera the first frame shows.

namespace eng {
class Camera;
class World;
}  // namespace eng

namespace kurlos {

eng::Camera* FindMainCamera(eng::World& world);

}  // namespace kurlos
