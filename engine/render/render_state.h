#pragma once
// Fixed-function state of a draw (blending, depth, culling) and a small cache in front of GL so that a
// frame of many draws with the same state makes few GL calls.

#include <cstdint>

namespace eng {

enum class BlendMode : std::uint8_t {
    Opaque,
    Alpha,          // straight alpha: src * a + dst * (1 - a)
    Premultiplied,  // src + dst * (1 - a)
    Additive,       // src * a + dst
    Multiply,       // src * dst
};

enum class CullMode : std::uint8_t { Off, Back, Front };

struct PipelineState {
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;

    bool operator==(const PipelineState&) const = default;
};

// Draws issued since the process started; a frame's share is the difference across it.
struct DrawTotals {
    std::uint64_t drawCalls = 0;
    std::uint64_t triangles = 0;
};

// All functions are no-ops without a context.
class RenderState {
public:
    static void Apply(const PipelineState& state);
    static void SetDepthWrite(bool enabled);
    // Scissor rectangle in target pixels, origin bottom-left.
    static void SetScissor(bool enabled, int x = 0, int y = 0, int width = 0, int height = 0);
    // Forget what GL holds (after code outside this cache touched state, or a new context).
    static void Invalidate();
    // Leaves GL as code outside the renderer expects it: depth writes on (so a plain glClear clears
    // depth), no scissor. Every drawing entry point ends with this.
    static void EndPass();

    // Every glDraw* of the renderer goes through here once (meshes, sprite batches, passes).
    static void CountDraw(std::uint64_t triangles);
    static DrawTotals Totals();
};

}  // namespace eng
