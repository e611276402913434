/*
 * Keeps one global record of the blend, depth, cull and scissor state last sent to GL, and leaves
 * out most calls that would change nothing. Functions that set GL state first go through Ready,
 * which starts a new record when the context changes. Invalidate marks the record unknown, so the
 * next Apply sends everything. The draw totals are separate and carry on across contexts.
 */
#include "engine/render/render_state.h"

#include "engine/render/gl.h"
#include "engine/render/graphics_context.h"

namespace eng {
namespace {

struct Cache {
    std::uint64_t context = 0;
    // While false, state may not match GL and must not be used to skip a call.
    bool known = false;
    PipelineState state;
    bool scissor = false;
};

Cache cache;
DrawTotals totals;

bool Ready() {
    // Generation 0 stands for no context. Any other change of number means a context whose state
    // this record does not describe.
    const std::uint64_t live = GraphicsContext::LiveGeneration();
    if (live == 0) return false;
    if (cache.context != live) {
        cache = Cache{};
        cache.context = live;
    }
    return true;
}

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    switch (mode) {
        case BlendMode::Alpha:
            // Alpha accumulates as "over" so that render textures drawn this way composite again later.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            // The zero and one alpha factors keep the target's alpha as it was; Multiply does the
            // same. A source of 0.5 with alpha 0.5 over 0.4 gives 0.65.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Multiply:
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque:
            break;
    }
}

void SetCull(CullMode mode) {
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
}

}  // namespace

void RenderState::Apply(const PipelineState& state) {
    if (!Ready()) return;
    const bool all = !cache.known;
    if (all || state.blend != cache.state.blend) SetBlend(state.blend);
    if (all || state.depthTest != cache.state.depthTest) {
        if (state.depthTest) {
            glEnable(GL_DEPTH_TEST);
            // Less-or-equal lets a second draw of the same geometry, at equal depth, still show.
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
    }
    if (all || state.depthWrite != cache.state.depthWrite) glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    if (all || state.cull != cache.state.cull) SetCull(state.cull);
    cache.state = state;
    cache.known = true;
}

void RenderState::SetDepthWrite(bool enabled) {
    if (!Ready()) return;
    if (cache.known && cache.state.depthWrite == enabled) return;
    glDepthMask(enabled ? GL_TRUE : GL_FALSE);
    // known is left as it is: if it was false, the other fields are still unproven and the next
    // Apply must send them all.
    cache.state.depthWrite = enabled;
}

void RenderState::SetScissor(bool enabled, int x, int y, int width, int height) {
    if (!Ready()) return;
    if (enabled) {
        // Enabling is sent every time, because the rectangle is not recorded and may differ.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
    } else if (cache.scissor || !cache.known) {
        glDisable(GL_SCISSOR_TEST);
    }
    cache.scissor = enabled;
}

void RenderState::EndPass() {
    SetDepthWrite(true);
    SetScissor(false);
}

void RenderState::CountDraw(std::uint64_t triangles) {
    // Counts without asking for a context, so callers should reach it only when they really draw.
    ++totals.drawCalls;
    totals.triangles += triangles;
}

DrawTotals RenderState::Totals() {
    return totals;
}

void RenderState::Invalidate() {
    cache.known = false;
    cache.scissor = true;  // forces the next disable through
}

}  // namespace eng
