/*
 * Draws the collected items for one camera. Render binds and clears the target, filters the items
 * by layer and view, sorts the indices of those left, then walks them, setting program, frame
 * uniforms and material only when they change. Rendering does not empty the queue, so the same
 * items can be drawn for several cameras before Clear.
 */
#include "engine/render/render_queue.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/render/graphics_context.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

namespace eng {
namespace {

// A location below zero means the program has no such uniform, so its work is skipped. Uniform
// values belong to a program, so this runs after Use, at each switch of program.
void SetFrameUniforms(const ShaderProgram& program, const CameraView& camera, const glm::mat4& viewProj,
                      const LightSetup& light, float time, glm::ivec2 targetSize) {
    const auto& e = program.Engine();
    if (e.viewProj >= 0) glUniformMatrix4fv(e.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    if (e.cameraPos >= 0) glUniform3fv(e.cameraPos, 1, glm::value_ptr(camera.position));
    if (e.lightDir >= 0) {
        // The direction may have any length except zero, which cannot be normalized.
        const glm::vec3 d = glm::normalize(light.direction);
        glUniform3fv(e.lightDir, 1, glm::value_ptr(d));
    }
    if (e.lightColor >= 0) glUniform3fv(e.lightColor, 1, glm::value_ptr(light.color));
    if (e.ambient >= 0) glUniform3fv(e.ambient, 1, glm::value_ptr(light.ambient));
    if (e.groundAmbient >= 0) glUniform3fv(e.groundAmbient, 1, glm::value_ptr(light.groundAmbient));
    if (e.fillDir >= 0) {
        const glm::vec3 d = glm::normalize(light.fillDirection);
        glUniform3fv(e.fillDir, 1, glm::value_ptr(d));
    }
    if (e.fillColor >= 0) glUniform3fv(e.fillColor, 1, glm::value_ptr(light.fillColor));
    if (e.time >= 0) glUniform1f(e.time, time);
    if (e.targetSize >= 0)
        glUniform2f(e.targetSize, static_cast<float>(targetSize.x), static_cast<float>(targetSize.y));
}

// True when the box, placed by `toClip`, lies wholly outside one side of the view volume.
bool OutsideView(const Bounds& box, const glm::mat4& toClip) {
    glm::vec4 corners[8];
    for (int c = 0; c < 8; ++c) {
        // The bits of c pick the corner: c = 5 (binary 101) takes max x, min y and max z.
        const glm::vec3 p((c & 1) ? box.max.x : box.min.x, (c & 2) ? box.max.y : box.min.y,
                          (c & 4) ? box.max.z : box.min.z);
        corners[c] = toClip * glm::vec4(p, 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            bool allOut = true;
            // A clip-space point is inside while -w <= q[axis] <= w; side picks which of the two
            // limits is tested. With w = 2, x = 3 is out on the +1 side. All eight corners must be
            // beyond the same plane, so a box near a corner of the view may be kept though nothing
            // of it shows: that costs a draw but never drops something visible.
            for (const glm::vec4& q : corners) allOut = allOut && side * q[axis] > q.w;
            if (allOut) return true;
        }
    }
    return false;
}

}  // namespace

void RenderQueue::Add(const DrawItem& item) {
    // Render dereferences both pointers without testing them, so incomplete items are refused
    // here.
    if (!item.mesh || !item.material) return;
    // The item is copied, but its mesh, material and skin are only pointed to and must outlive the
    // Render calls that use them.
    items.push_back(item);
}

RenderStats RenderQueue::Render(const CameraView& camera, const LightSetup& light, float time) {
    RenderStats stats;
    if (!GraphicsContext::Current()) return stats;
    if (!BindTarget(camera.target)) return stats;

    const glm::ivec2 size = TargetSize(camera.target);
    // The viewport is in fractions of the target: (0.5, 0, 0.5, 1) on 1920x1080 becomes x 960, y
    // 0, width 960, height 1080.
    const int vx = static_cast<int>(camera.viewport.x * static_cast<float>(size.x));
    const int vy = static_cast<int>(camera.viewport.y * static_cast<float>(size.y));
    const int vw = static_cast<int>(camera.viewport.z * static_cast<float>(size.x));
    const int vh = static_cast<int>(camera.viewport.w * static_cast<float>(size.y));
    glViewport(vx, vy, vw, vh);
    const bool partial = vx != 0 || vy != 0 || vw != size.x || vh != size.y;
    // glClear ignores the viewport but obeys the scissor, so a partial view needs it to avoid
    // clearing its neighbours.
    RenderState::SetScissor(partial, vx, vy, vw, vh);
    if (camera.clear != ClearMode::Nothing) {
        GLbitfield mask = GL_DEPTH_BUFFER_BIT;
        // glClear leaves depth untouched while depth writes are off, so they are turned on first.
        RenderState::SetDepthWrite(true);
        if (camera.clear == ClearMode::Color) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        glClear(mask);
    }

    // Order: opaque before transparent, then queue; opaque near to far (what is hidden then costs no
    // shading), transparent far to near; shader and material break ties to save state changes.
    const glm::mat4 viewProj = camera.projection * camera.view;
    order.clear();
    // Indexed by item, not by sorted position. Entries of skipped items keep old values, which are
    // not read because their indices never enter order.
    depth.resize(items.size());
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        // The & 31 keeps the shift within 32 bits; layer 3 is tested against mask bit 8.
        if (!(camera.cullingMask & (1u << (item.layer & 31u)))) {
            ++stats.culled;
            continue;
        }
        // Skinned meshes' bounds are in bind space and the pose moves them: only rigid ones are
        // culled against the view.
        if (item.skin.empty() && OutsideView(item.mesh->GetBounds(), viewProj * item.world)) {
            ++stats.outsideView;
            continue;
        }
        // Skinned meshes' world matrix (the root bone) places them.
        const glm::vec4 center =
            item.skin.empty() ? item.world * glm::vec4(item.mesh->GetBounds().Center(), 1.0f) : item.world[3];
        // The camera looks down negative z, so a centre at view z = -5 gets depth 5, and larger
        // means farther.
        depth[i] = -(camera.view * center).z;
        order.push_back(i);
    }
    // The last comparison, on the index, leaves no two items equal: full ties are drawn in the
    // order they were added, and the result does not vary with the sort's handling of equals.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Material& ma = *items[a].material;
        const Material& mb = *items[b].material;
        const bool ta = ma.IsTransparent(), tb = mb.IsTransparent();
        if (ta != tb) return tb;
        if (ma.Queue() != mb.Queue()) return ma.Queue() < mb.Queue();
        if (depth[a] != depth[b]) return ta ? depth[a] > depth[b] : depth[a] < depth[b];
        if (ma.GetShader() != mb.GetShader()) return ma.GetShader() < mb.GetShader();
        if (&ma != &mb) return &ma < &mb;
        return a < b;
    });

    const ShaderProgram* current = nullptr;
    const Material* applied = nullptr;
    for (std::uint32_t index : order) {
        const DrawItem& item = items[index];
        const bool skinned = !item.skin.empty();
        const ShaderProgram* program =
            item.material->GetShader()->Program(skinned ? kVariantSkinned : kVariantDefault);
        if (!program) continue;
        if (program != current) {
            program->Use();
            SetFrameUniforms(*program, camera, viewProj, light, time, {vw, vh});
            current = program;
            // The new program has not received this material's values yet, so Apply must run even
            // if the material is the same as before.
            applied = nullptr;
        }
        if (item.material != applied) {
            RenderState::Apply(item.material->State());
            item.material->Apply(*program);
            applied = item.material;
        }
        const auto& e = program->Engine();
        if (e.model >= 0) glUniformMatrix4fv(e.model, 1, GL_FALSE, glm::value_ptr(item.world));
        if (e.normalMatrix >= 0) {
            // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
            // a scale of (2, 1, 1) turns into (0.5, 1, 1) for normals.
            const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.world));
            glUniformMatrix3fv(e.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        }
        if (skinned && e.bones >= 0) {
            const std::size_t count = std::min<std::size_t>(item.skin.size(), kMaxBones);
            if (item.skin.size() > static_cast<std::size_t>(kMaxBones) && item.mesh != lastOverBoned) {
                lastOverBoned = item.mesh;  // once per mesh in a row, not every frame
                Log::Warning("Mesh '" + item.mesh->Name() + "' has more bones than " +
                             std::to_string(kMaxBones) + "; the rest are ignored");
            }
            bones.resize(count * 12);
            // Each bone is sent as the top three rows of its matrix, 12 floats, since the bottom
            // row of an affine matrix is always 0, 0, 0, 1. glm indexes by column first, hence
            // m[col][row]. Row 1 of bone 2 starts at 2 * 12 + 4 = 28, and the upload counts three
            // vec4s per bone.
            for (std::size_t b = 0; b < count; ++b) {
                const glm::mat4& m = item.skin[b];
                for (int row = 0; row < 3; ++row) {
                    for (int col = 0; col < 4; ++col)
                        bones[b * 12 + static_cast<std::size_t>(row * 4 + col)] = m[col][row];
                }
            }
            glUniform4fv(e.bones, static_cast<GLsizei>(count * 3), bones.data());
        }
        item.mesh->Draw(item.subMesh);
        ++stats.drawCalls;
    }
    // Unbound so that later buffer setup cannot alter the last mesh's vertex array.
    glBindVertexArray(0);
    RenderState::EndPass();
    return stats;
}

}  // namespace eng
