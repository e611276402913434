/*
 * Runs a material over a whole render target, or part of it, as a single triangle without vertex
 * data. Blit puts the source into a material's "_MainTex" and hands over to DrawFullScreen, which
 * binds the target, sets state and uniforms, draws and ends the pass. The vertex array and the
 * plain copy material are made on first need and then reused.
 */
#include "engine/render/passes.h"

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/graphics_context.h"
#include "engine/render/material.h"
#include "engine/render/render_state.h"
#include "engine/render/render_texture.h"

namespace eng {
namespace {

// The full-screen triangle needs no attributes, but GL still wants a vertex array bound.
GLuint EmptyVertexArray() {
    static gl::Name vao;
    if (!vao.Live()) {
        GLuint id = 0;
        glGenVertexArrays(1, &id);
        vao = gl::MakeName(id);
    }
    return vao.id;
}

}  // namespace

bool DrawFullScreen(const Material& material, const RenderTexture* target, const PassRegion* region) {
    if (!GraphicsContext::Current()) return false;
    const ShaderProgram* program = material.GetShader()->Program();
    if (!program) return false;
    if (!BindTarget(target)) return false;
    // Changes go to a copy, so the material keeps its own depth and cull settings.
    PipelineState state = material.State();
    state.depthTest = false;
    state.depthWrite = false;
    state.cull = CullMode::Off;
    RenderState::Apply(state);
    // Set either way, since a scissor left on from earlier would clip a full pass.
    if (region)
        RenderState::SetScissor(true, region->x, region->y, region->width, region->height);
    else
        RenderState::SetScissor(false);
    program->Use();
    const glm::ivec2 size = TargetSize(target);
    if (program->Engine().targetSize >= 0) {
        glUniform2f(program->Engine().targetSize, static_cast<float>(size.x), static_cast<float>(size.y));
    }
    material.Apply(*program);
    glBindVertexArray(EmptyVertexArray());
    RenderState::CountDraw(1);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth writes were switched off above; left off, a later plain glClear would not clear depth.
    RenderState::EndPass();
    return true;
}

bool Blit(const std::shared_ptr<Texture>& source, const RenderTexture* target, Material* material,
          const PassRegion* region) {
    // A null source with a null target (the screen) is not a clash, hence the first test.
    if (source && source.get() == target) {
        Log::Error("Blit cannot read and write the same render texture");
        return false;
    }
    if (material) {
        // Stays set after the call, unlike on the shared copy below.
        material->SetTexture("_MainTex", source);
        return DrawFullScreen(*material, target, region);
    }
    static std::shared_ptr<Material> copy = Material::Create("Hidden/Blit", "Blit");
    copy->SetTexture("_MainTex", source);
    const bool drawn = DrawFullScreen(*copy, target, region);
    copy->SetTexture("_MainTex", nullptr);  // the shared copy material must not keep the texture alive
    return drawn;
}

}  // namespace eng
