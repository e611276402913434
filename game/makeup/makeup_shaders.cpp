/*
 * Holds the makeup's fragment shaders and registers each under a fixed name when asked for it. One
 * empties a layer, one draws a layer over the composite and one marks where paint is still
 * lacking.
 */
#include "game/makeup/makeup_shaders.h"

#include "framework/scratch_and_paint/paint_shaders.h"

namespace kurlos {
namespace {

// Keeps the colour and drops the alpha: (0.8, 0.6, 0.5, 1) becomes (0.8, 0.6, 0.5, 0). Blending
// must be opaque, since with alpha blending a zero alpha would leave the old paint in place.
constexpr const char* kClear = R"(
#pragma kurlos blend opaque
#pragma kurlos property _MainTex texture clear
#pragma kurlos fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
void main() {
    o_color = vec4(texture(_MainTex, v_uv).rgb, 0.0);
}
)";

// Alpha blending: the layer is the only texture read, the composite it lands on is only written.
constexpr const char* kLayer = R"(
#pragma kurlos blend alpha
#pragma kurlos property _MainTex texture clear
#pragma kurlos fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
void main() {
    o_color = texture(_MainTex, v_uv);
}
)";

constexpr const char* kHint = R"(
#pragma kurlos blend opaque
#pragma kurlos property _Paint texture clear
#pragma kurlos property _Layer texture clear
#pragma kurlos fragment
in vec2 v_uv;
uniform sampler2D _Paint;
uniform sampler2D _Layer;
void main() {
    float open = texture(_Layer, v_uv).a * (1.0 - texture(_Paint, v_uv).a);
    o_color = vec4(1.0, 1.0, 1.0, open);
}
)";

}  // namespace

std::shared_ptr<eng::Shader> MakeupClearShader() {
    return RegisteredShader("Kurlos/MakeupClear", kClear);
}

std::shared_ptr<eng::Shader> MakeupLayerShader() {
    return RegisteredShader("Kurlos/MakeupLayer", kLayer);
}

std::shared_ptr<eng::Shader> MakeupHintShader() {
    return RegisteredShader("Kurlos/MakeupHint", kHint);
}

}  // namespace kurlos
