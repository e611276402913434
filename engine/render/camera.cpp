/*
 * Turns the owner's pose and the lens fields into view and projection matrices, and converts
 * between world points and target pixels. View rebuilds everything from the current fields on each
 * call, and ViewProjection multiplies its two matrices. Both point conversions go through that
 * product, so they stay inverses of each other, and ScreenPointToRay is built on the
 * screen-to-world one.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/graphics_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

// GL cameras look down -Z; ours look down +Z. A half turn about Y maps one onto the other without
// mirroring anything.
glm::mat4 GlFrame(const SceneObject& object) {
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), object.Position()) * glm::mat4_cast(object.Rotation());
    // Multiplied on the right, so the turn happens in the camera's own space: local X and Z flip,
    // up stays.
    return world * glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0, 1, 0));
}

}  // namespace

KURLOS_REGISTER(Camera)

void Camera::Describe(Fields<Camera>& f) {
    f("FieldOfView", &Camera::FieldOfView);
    f("NearClip", &Camera::NearClip);
    f("FarClip", &Camera::FarClip);
    f("Orthographic", &Camera::Orthographic);
    f("OrthographicSize", &Camera::OrthographicSize);
    f("Clear", &Camera::Clear);
    f("BackgroundColor", &Camera::BackgroundColor);
    f("CullingMask", &Camera::CullingMask);
    f("Depth", &Camera::Depth);
    f("Viewport", &Camera::Viewport);
}

glm::ivec2 Camera::TargetSize() const {
    return eng::TargetSize(TargetTexture.get());
}

glm::vec2 Camera::ViewportSize() const {
    const glm::vec2 size(TargetSize());
    return {size.x * Viewport.z, size.y * Viewport.w};
}

float Camera::Aspect() const {
    const glm::vec2 size = ViewportSize();
    // Without a context the screen has no size; assume the portrait window the game opens.
    return size.x > 0.0f && size.y > 0.0f ? size.x / size.y : 540.0f / 960.0f;
}

CameraView Camera::View() const {
    const glm::mat4 frame = GlFrame(Owner());
    CameraView view = Orthographic
                          ? CameraView::Orthographic(frame, OrthographicSize, Aspect(), NearClip, FarClip)
                          : CameraView::Perspective(frame, FieldOfView, Aspect(), NearClip, FarClip);
    view.clear = Clear;
    view.clearColor = BackgroundColor;
    // A raw pointer: TargetTexture must keep the texture alive while the view is in use.
    view.target = TargetTexture.get();
    view.viewport = Viewport;
    view.cullingMask = CullingMask;
    return view;
}

glm::mat4 Camera::ViewProjection() const {
    const CameraView view = View();
    return view.projection * view.view;
}

void Camera::Render() {
    Renderer::Instance().RenderCamera(*this);
}

CameraRay Camera::ScreenPointToRay(glm::vec2 screen) const {
    // The ray starts on the near plane, not at the eye. Taking two points on the pixel's line
    // serves both projections, including orthographic, where rays run parallel.
    const glm::vec3 nearPoint = ScreenToWorldPoint(glm::vec3(screen, NearClip));
    const glm::vec3 farPoint = ScreenToWorldPoint(glm::vec3(screen, FarClip));
    CameraRay ray;
    ray.origin = nearPoint;
    ray.direction = glm::normalize(farPoint - nearPoint);
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    // w is zero for a point level with a perspective eye, so the divide is skipped. Behind the eye
    // w is negative and x and y come out mirrored; the negative distance in z tells such points
    // apart.
    const glm::vec3 ndc = clip.w != 0.0f ? glm::vec3(clip) / clip.w : glm::vec3(clip);
    const glm::vec2 size(TargetSize());
    const float x = (Viewport.x + (ndc.x * 0.5f + 0.5f) * Viewport.z) * size.x;
    // Counted from the bottom like Viewport, then flipped on return: with a full viewport 1000
    // pixels high, ndc.y 0.5 gives yUp 750 and a result of 250.
    const float yUp = (Viewport.y + (ndc.y * 0.5f + 0.5f) * Viewport.w) * size.y;
    const float distance = glm::dot(world - Owner().Position(), Owner().Forward());
    return {x, size.y - yUp, distance};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    // At least one pixel, so a target without a size does not divide by zero.
    const glm::vec2 size = glm::max(glm::vec2(TargetSize()), glm::vec2(1.0f));
    const glm::vec2 viewport(std::max(Viewport.z, 1e-6f), std::max(Viewport.w, 1e-6f));
    const float nx = ((screen.x / size.x - Viewport.x) / viewport.x) * 2.0f - 1.0f;
    // Undoes the flip and the viewport: 250 of 1000 pixels becomes 0.75 from the bottom, then 0.5.
    const float ny = (((size.y - screen.y) / size.y - Viewport.y) / viewport.y) * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(ViewProjection());
    // Two points on the line through the pixel, then walk it to the wanted distance.
    glm::vec4 a = inverse * glm::vec4(nx, ny, -1.0f, 1.0f);
    glm::vec4 b = inverse * glm::vec4(nx, ny, 1.0f, 1.0f);
    const glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
    const glm::vec3 forward = Owner().Forward();
    const glm::vec3 eye = Owner().Position();
    const float da = glm::dot(pa - eye, forward), db = glm::dot(pb - eye, forward);
    // Distance along Forward is linear on this line, so t may leave 0..1 for points outside the
    // clip range. With planes at 1 and 101, a distance of 51 gives 0.5.
    const float t = db != da ? (screen.z - da) / (db - da) : 0.0f;
    return pa + (pb - pa) * t;
}

}  // namespace eng
