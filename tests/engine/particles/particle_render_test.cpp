// Particles on screen: quads that face the camera from wherever it looks (needs a headless GL context).

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/readback.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_fixture.h"

namespace eng {
namespace {

// Draws one red particle through an orthographic camera placed at several points around it, then
// reads pixels back to see that the quad is turned to the camera each time. The base set-up runs
// first, and the renderer, a single shared instance, is reset before and after so no state passes
// between tests.
class ParticleRender : public test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        Renderer::Instance().Reset();
    }
    void TearDown() override { Renderer::Instance().Reset(); }
};

TEST_F(ParticleRender, AParticleFacesTheCameraFromEverySide) {
    // The 0.01 keeps the overhead view just off the Y axis, where a Y up vector would leave no
    // sideways direction.
    const glm::vec3 eyes[] = {{0, 0, 3}, {3, 0, 0}, {0, 3, 0.01f}, {-2, 1, -2}};
    for (const glm::vec3& eye : eyes) {
        SCOPED_TRACE(testing::Message() << eye.x << "," << eye.y << "," << eye.z);
        World world;
        auto target = RenderTexture::Create(40, 40, DepthBuffer::Depth24);
        SceneObject& cameraObject = world.CreateObject("camera");
        cameraObject.SetPosition(eye);
        cameraObject.LookAt({0, 0, 0});
        auto& camera = cameraObject.AddComponent<Camera>();
        camera.Orthographic = true;
        camera.OrthographicSize = 1.0f;  // 2 x 2 units in view
        camera.BackgroundColor = glm::vec4(0, 0, 0, 1);
        camera.TargetTexture = target;

        SceneObject& sparks = world.CreateObject("sparks");
        sparks.SetActive(false);
        auto& system = sparks.AddComponent<ParticleSystem>();
        system.BurstCount = 1;
        system.EmissionRate = 0.0f;
        system.StartSpeed = {0.0f, 0.0f};
        system.StartSize = {1.0f, 1.0f};  // half the view wide
        system.StartColor = {glm::vec4(1, 0, 0, 1), glm::vec4(1, 0, 0, 1)};
        // Activation releases the burst, so the particle exists without a tick.
        sparks.SetActive(true);

        Renderer::RenderWorld(world);
        const Image image = target->ReadBack();
        // 40 pixels span 2 units, so the 1-unit quad covers about pixels 10 to 30: 12 is inside, 8
        // is outside.
        EXPECT_GT(image.At(20, 20).r, 200) << "the middle shows the particle";
        EXPECT_LT(image.At(20, 20).g, 40);
        EXPECT_LT(image.At(2, 2).r, 40) << "outside the quad the background";
        EXPECT_GT(image.At(12, 20).r, 200) << "a quarter of the view from the middle is still inside";
        EXPECT_LT(image.At(8, 20).r, 40);
    }
}

}  // namespace
}  // namespace eng
