#pragma once
// Putting a hint's hand holder over a point of the scene: the holder is a UI object pinned by its
// top-left anchor to the top-left of its canvas, so its anchored position is canvas units from
// there.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng

namespace kurlos {

// Canvas units of the holder's canvas for a world point seen by `camera`.
glm::vec2 HandPointFor(const eng::SceneObject& holder, const eng::Camera& camera, const glm::vec3& world);
void PlaceHand(eng::SceneObject& holder, glm::vec2 canvasPoint);

}  // namespace kurlos
