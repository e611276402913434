/*
 * Checks the order in which the render queue draws, which items it leaves out, and the shade the
 * toon shader gives under known lights. Items point at a mesh and a material; Render takes a
 * camera and a light setup, returns counts of what was drawn or skipped, and leaves the picture in
 * the camera's target. The queue keeps its items after rendering, so some tests render it again
 * with a changed camera or light. The last case picks the active light setup from named groups and
 * draws nothing.
 */
#include <gtest/gtest.h>

#include "engine/render/light_groups.h"
#include "engine/render/material.h"
#include "engine/render/readback.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_texture.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/render_helpers.h"

namespace eng {
namespace {

using test::GlTest;

TEST_F(GlTest, TransparentItemsDrawFarToNearWhateverTheSubmitOrder) {
    // The camera looks down -z, so -1 is nearer than -3. Alpha 128 is about one half.
    auto near = test::Quad({-1, -1}, {1, 1}, -1, {255, 0, 0, 128});
    auto far = test::Quad({-1, -1}, {1, 1}, -3, {0, 0, 255, 128});
    auto glass = Material::Create("Kurlos/UnlitTransparent");
    auto target = RenderTexture::Create(4, 4, DepthBuffer::Depth24);
    RenderQueue queue;
    // The near quad goes in first, which is the wrong order for blending, so the queue has to
    // sort.
    queue.Add(DrawItem{near.get(), 0, glass.get()});
    queue.Add(DrawItem{far.get(), 0, glass.get()});
    queue.Render(test::FlatCamera(target.get()), LightGroups::Default());
    // Near over far over black: red keeps its half, blue a quarter.
    const glm::u8vec4 texel = target->ReadBack().At(1, 1);
    // Drawn in the submitted order the numbers would swap, with blue at 128 and red at 64.
    EXPECT_NEAR(texel.r, 128, 2);
    EXPECT_NEAR(texel.b, 64, 2);

    // Transparent draws turn depth writes off; code after the queue (a plain glClear) needs them on.
    GLboolean depthWrites = GL_FALSE;
    // The variable starts as false, so a query that wrote nothing would fail the check.
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
}

TEST_F(GlTest, OpaqueDepthHidesFarItemsAndTheCullingMaskSkipsLayers) {
    auto near = test::Quad({-1, -1}, {1, 1}, -1, {255, 0, 0, 255});
    auto far = test::Quad({-1, -1}, {1, 1}, -3, {0, 0, 255, 255});
    auto solid = Material::Create("Kurlos/Unlit");
    auto target = RenderTexture::Create(4, 4, DepthBuffer::Depth24);
    RenderQueue queue;
    // The item's last three values are its matrix, an empty list of bones and its layer, 5. The
    // far item keeps the default layer.
    queue.Add(DrawItem{near.get(), 0, solid.get(), glm::mat4(1.0f), {}, 5});
    queue.Add(DrawItem{far.get(), 0, solid.get()});

    CameraView camera = test::FlatCamera(target.get());
    RenderStats stats = queue.Render(camera, LightGroups::Default());
    // Both items are drawn although one is hidden: the depth test rejects its pixels, not the draw
    // call.
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(target->ReadBack().At(2, 2), glm::u8vec4(255, 0, 0, 255));

    // Clearing bit 5 removes the near quad's layer and leaves the other layers on. Items dropped
    // this way are counted as culled, apart from those outside the view.
    camera.cullingMask = ~(1u << 5);
    stats = queue.Render(camera, LightGroups::Default());
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.culled, 1);
    // The second render also has to clear the first one's depth, or the near quad's old values
    // would still hide the blue one.
    EXPECT_EQ(target->ReadBack().At(2, 2), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(GlTest, OpaqueItemsDrawNearToFarAndRigidOnesOutsideTheViewAreLeftOut) {
    auto solid = Material::Create("Kurlos/Unlit");
    auto other = Material::Create("Kurlos/Toon");
    auto target = RenderTexture::Create(4, 4, DepthBuffer::Depth24);
    // Submitted far first and with two materials: neither may decide the order.
    auto far = test::Quad({-1, -1}, {1, 1}, -5, {0, 0, 255, 255});
    auto middle = test::Quad({-1, -1}, {1, 1}, -3, {0, 255, 0, 255});
    auto near = test::Quad({-1, -1}, {1, 1}, -1, {255, 0, 0, 255});
    auto aside = test::Quad({3, -1}, {4, 1}, -2, {255, 255, 255, 255});     // right of the view
    auto behind = test::Quad({-1, -1}, {1, 1}, 2, {255, 255, 255, 255});    // behind the camera
    auto beyond = test::Quad({-1, -1}, {1, 1}, -20, {255, 255, 255, 255});  // past the far plane
    // The item holds a span over this matrix, not a copy, so it has to live until Render is done.
    const glm::mat4 bone(1.0f);
    RenderQueue queue;
    // DrawOrder reports positions in the order of adding: 0 far, 1 aside, 2 middle, 3 behind, 4
    // near, 5 beyond and 6 the skinned item.
    queue.Add(DrawItem{far.get(), 0, solid.get()});
    queue.Add(DrawItem{aside.get(), 0, solid.get()});
    queue.Add(DrawItem{middle.get(), 0, other.get()});
    queue.Add(DrawItem{behind.get(), 0, solid.get()});
    queue.Add(DrawItem{near.get(), 0, solid.get()});
    queue.Add(DrawItem{beyond.get(), 0, solid.get()});
    // A skinned item's bounds are in bind space, so it is never judged by them.
    queue.Add(DrawItem{aside.get(), 0, solid.get(), glm::mat4(1.0f), std::span<const glm::mat4>(&bone, 1)});

    const RenderStats stats = queue.Render(test::FlatCamera(target.get()), LightGroups::Default());
    // Items 1, 3 and 5 are left out, which leaves four of the seven to draw. The skinned item
    // shares its mesh with item 1 and is still drawn.
    EXPECT_EQ(stats.outsideView, 3);
    EXPECT_EQ(stats.drawCalls, 4);
    // The skinned item is sorted by its matrix, which puts it at the camera, so it comes before
    // the quads at distances 1, 3 and 5.
    EXPECT_EQ(queue.DrawOrder(), (std::vector<std::uint32_t>{6, 4, 2, 0}));  // the figure stands at 0
    EXPECT_EQ(target->ReadBack().At(2, 2), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(GlTest, ToonShadingFollowsTheKeyFillAndSkyGroundLight) {
    auto quad = test::Quad({-1, -1}, {1, 1}, -1, {255, 255, 255, 255});  // faces +Z, the camera
    auto toon = Material::Create("Kurlos/Toon");
    toon->SetFloat("_RimStrength", 0.0f);
    auto target = RenderTexture::Create(4, 4, DepthBuffer::Depth24);
    RenderQueue queue;
    queue.Add(DrawItem{quad.get(), 0, toon.get()});
    // The highlight and the shadow tint are read from the material, so the expected values follow
    // the shader's defaults if those change.
    const float highlight = toon->GetFloat("_HighlightStrength");
    // The lights are grey and the quad is white, so checking green is enough. The tint is the one
    // coloured input, hence its green channel.
    const float tint = toon->GetColor("_ShadowColor").g;
    // Directions are those in which the light travels: (0, 0, -1) runs into the quad's face and
    // (0, 0, 1) comes from behind it. Expected values that include the tint are for a face in
    // shadow, where it darkens the ambient and fill light too.
    struct Case {
        const char* name;
        glm::vec3 keyDirection, sky, ground, fillDirection, fill;
        float expected;  // green, 0..1
    };
    // A sideways face sees sky and ground half each; a fill meeting it head-on counts whole, one
    // grazing it a quarter (the wrap squared).
    const Case cases[] = {
        {"lit band",
         {0, 0, -1},
         glm::vec3(0.25f),
         glm::vec3(0.25f),
         {0, 0, -1},
         glm::vec3(0.0f),
         0.25f + 0.5f + 0.5f * highlight},
        {"shadow band",
         {0, 0, 1},
         glm::vec3(0.25f),
         glm::vec3(0.25f),
         {0, 0, -1},
         glm::vec3(0.0f),
         0.25f * tint},
        {"sky and ground",
         {0, 0, 1},
         glm::vec3(0.4f),
         glm::vec3(0.1f),
         {0, 0, -1},
         glm::vec3(0.0f),
         0.25f * tint},
        {"fill head-on",
         {0, 0, 1},
         glm::vec3(0.2f),
         glm::vec3(0.2f),
         {0, 0, -1},
         glm::vec3(0.3f),
         0.5f * tint},
        {"fill grazing",
         {0, 0, 1},
         glm::vec3(0.2f),
         glm::vec3(0.2f),
         {1, 0, 0},
         glm::vec3(0.4f),
         0.3f * tint},
    };
    // For "fill grazing" the sum is 0.2 ambient plus 0.4 * 0.25 fill, which is 0.3 before the
    // tint. "Fill head-on" gives 0.2 + 0.3 = 0.5, and "sky and ground" (0.4 + 0.1) / 2 = 0.25.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LightSetup light;
        light.direction = c.keyDirection;
        light.color = glm::vec3(0.5f);
        light.ambient = c.sky;
        light.groundAmbient = c.ground;
        light.fillDirection = c.fillDirection;
        light.fillColor = c.fill;
        queue.Render(test::FlatCamera(target.get()), light);
        EXPECT_NEAR(target->ReadBack().At(1, 1).g, c.expected * 255, 3);
    }
}

// A hair-thin ramp would draw a hard line where a face turns from the key: thin ramps are widened.
TEST_F(GlTest, ToonRampNeverStepsHarderThanItsFloor) {
    auto quad = test::Quad({-1, -1}, {1, 1}, -1, {255, 255, 255, 255});
    auto target = RenderTexture::Create(4, 4, DepthBuffer::Depth24);
    LightSetup light;
    // The direction is almost of unit length and meets the normal at a cosine of 0.2, and 0.2 *
    // 0.5 + 0.5 gives the 0.6.
    light.direction = {-0.98f, 0.0f, -0.2f};  // half-lambert 0.6 on the quad
    light.color = glm::vec3(0.5f);
    light.ambient = light.groundAmbient = glm::vec3(0.25f);
    // Renders the quad with a given softness and returns its green. Rim and highlight are off and
    // the shadow tint is white, so the result is 0.25 ambient plus 0.5 times the ramp.
    auto shade = [&](float softness) {
        auto toon = Material::Create("Kurlos/Toon");
        toon->SetFloat("_RimStrength", 0.0f);
        toon->SetFloat("_HighlightStrength", 0.0f);
        toon->SetFloat("_RampThreshold", 0.5f);
        toon->SetFloat("_RampSoftness", softness);
        toon->SetColor("_ShadowColor", glm::vec4(1.0f));
        RenderQueue queue;
        queue.Add(DrawItem{quad.get(), 0, toon.get()});
        queue.Render(test::FlatCamera(target.get()), light);
        return target->ReadBack().At(1, 1).g;
    };
    // The edges are the threshold 0.5 plus and minus 0.2. Here t = (0.6 - 0.3) / 0.4 = 0.75, and t
    // * t * (3 - 2t) = 0.84375, so green comes to about 171.
    const float partly = 0.25f + 0.5f * 0.84375f;  // smoothstep(0.3, 0.7, 0.6)
    // Unwidened, a softness of 0.02 would end the ramp at 0.52, and 0.6 would give full light,
    // about 191. Both calls expect the same value because 0.02 is raised to 0.2.
    EXPECT_NEAR(shade(0.02f), partly * 255, 3) << "a thin ramp would be fully lit here";
    EXPECT_NEAR(shade(0.2f), partly * 255, 3);
}

TEST(LightGroups, FirstEnabledGroupLightsTheScene) {
    LightGroups groups;
    // Addresses are compared, so with no enabled group Active must return the default object
    // itself and not an equal copy.
    EXPECT_EQ(&groups.Active(), &LightGroups::Default());
    LightSetup gameplay, photo;
    gameplay.color = glm::vec3(1, 0, 0);
    photo.color = glm::vec3(0, 1, 0);
    // The order of these two calls matters: while both groups are enabled, the one set first wins.
    groups.Set("Gameplay", gameplay);
    groups.Set("Photo", photo);
    EXPECT_EQ(groups.Active().color, gameplay.color);
    groups.SetEnabled("Gameplay", false);
    EXPECT_EQ(groups.Active().color, photo.color);
    groups.SetEnabled("Photo", false);
    EXPECT_EQ(&groups.Active(), &LightGroups::Default());

    groups.SetEnabled("Shop", false);  // switched before its light exists: stays off when it arrives
    LightSetup shop;
    shop.color = glm::vec3(0, 0, 1);
    groups.Set("Shop", shop);
    EXPECT_FALSE(groups.IsEnabled("Shop"));
    // Gameplay and Shop are both still off at this point, so Photo is the one group left to
    // choose.
    groups.SetEnabled("Photo", true);
    EXPECT_EQ(groups.Active().color, photo.color);
}

}  // namespace
}  // namespace eng
