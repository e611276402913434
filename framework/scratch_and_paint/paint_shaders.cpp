/*
 * Builds the paint, erase and clear shaders from strings. The paint and erase passes share their
 * properties and the coverage function and differ only in main, so a change to coverage affects
 * both. Each shader is looked up by name first, so its source is parsed only while no shader of
 * that name is registered.
 */
#include "framework/scratch_and_paint/paint_shaders.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/shader.h"

namespace kurlos {
namespace {

// Without a step opacity a material paints nothing, so a fill or stroke that was never told how
// strongly to paint cannot cover the canvas by accident.
constexpr const char* kStrokeHeader = R"(
#pragma kurlos blend opaque
#pragma kurlos property _Canvas texture clear
#pragma kurlos property _Paint texture white
#pragma kurlos property _PaintColor color 1 1 1 1
#pragma kurlos property _Brush texture white
#pragma kurlos property _Radius float 0.05
#pragma kurlos property _Opacity float 0
#pragma kurlos property _MaxOpacity float 1
#pragma kurlos property _Stencil texture white
#pragma kurlos property _InverseStencil float 0
#pragma kurlos property _From vector 0 0 0 0
#pragma kurlos property _To vector 0 0 0 0
#pragma kurlos fragment
)";

// Projects the pixel onto the stroke's segment and clamps to its ends, which gives strokes round
// caps. Dividing by the radius puts the rim at length 1: with radius 0.05, a pixel 0.025 to the
// right has offset 0.5 and reads the brush at 0.75 across. The lower bounds keep a zero radius or
// a stroke of no length from dividing by zero.
constexpr const char* kCoverage = R"(in vec2 v_uv;
uniform sampler2D _Canvas;
uniform sampler2D _Paint;
uniform vec4 _PaintColor;
uniform sampler2D _Brush;
uniform float _Radius;
uniform float _Opacity;
uniform float _MaxOpacity;
uniform sampler2D _Stencil;
uniform float _InverseStencil;
uniform vec4 _From;
uniform vec4 _To;

vec2 ClosestOnStroke(vec2 p, vec2 a, vec2 b) {
    vec2 ab = b - a;
    float length2 = dot(ab, ab);
    // A dot is a stroke of no length: its one point is its start.
    float t = length2 > 1e-12 ? clamp(dot(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    return a + ab * t;
}

float Coverage(vec4 paint) {
    vec2 offset = (v_uv - ClosestOnStroke(v_uv, _From.xy, _To.xy)) / max(_Radius, 1e-6);
    if (dot(offset, offset) > 1.0) return 0.0;
    float shape = texture(_Brush, offset * 0.5 + 0.5).a;
    float stencil = texture(_Stencil, v_uv).a;
    stencil = mix(stencil, 1.0 - stencil, _InverseStencil);
    return clamp(shape * stencil * paint.a * _Opacity, 0.0, 1.0);
}
)";

// With canvas alpha 0.5, k 0.5 and a maximum of 0.6, the blend reaches 0.75, is cut to 0.6 and so
// adds 0.1: the colour is five parts canvas to one part paint. A canvas already at 0.8 gains
// nothing and keeps its colour.
constexpr const char* kPaintMain = R"(
void main() {
    vec4 canvas = texture(_Canvas, v_uv);
    vec4 paint = texture(_Paint, v_uv) * _PaintColor;
    float k = Coverage(paint);
    float alpha = canvas.a + k * (1.0 - canvas.a);
    alpha = max(canvas.a, min(alpha, _MaxOpacity));
    float added = alpha - canvas.a;
    vec3 rgb = alpha > 0.0 ? (canvas.rgb * canvas.a + paint.rgb * added) / alpha : paint.rgb;
    o_color = vec4(rgb, alpha);
}
)";

// The paint passed in is opaque, so only brush shape, stencil and opacity count. Alpha 0.8 with k
// 0.5 becomes 0.4, and the colour stays.
constexpr const char* kEraseMain = R"(
void main() {
    vec4 canvas = texture(_Canvas, v_uv);
    float k = Coverage(vec4(1.0));
    o_color = vec4(canvas.rgb, canvas.a * (1.0 - k));
}
)";

constexpr const char* kClear = R"(
#pragma kurlos blend opaque
#pragma kurlos property _Color color 0 0 0 0
#pragma kurlos fragment
in vec2 v_uv;
uniform vec4 _Color;
void main() {
    o_color = _Color;
}
)";

}  // namespace

// A name already registered wins and `source` is ignored. A failed parse registers nothing, so the
// next call parses and logs again.
std::shared_ptr<eng::Shader> RegisteredShader(const char* name, const std::string& source) {
    if (auto known = eng::Shader::Find(name)) return known;
    std::string error;
    auto shader = eng::Shader::Parse(source, name, &error);
    if (!shader) {
        eng::Log::Error(std::string("The ") + name + " shader does not read: " + error);
        return nullptr;
    }
    eng::Shader::Register(shader);
    return shader;
}

std::shared_ptr<eng::Shader> PaintShader() {
    return RegisteredShader("Kurlos/Paint", std::string(kStrokeHeader) + kCoverage + kPaintMain);
}

std::shared_ptr<eng::Shader> EraseShader() {
    return RegisteredShader("Kurlos/Erase", std::string(kStrokeHeader) + kCoverage + kEraseMain);
}

std::shared_ptr<eng::Shader> ClearShader() {
    return RegisteredShader("Kurlos/Clear", kClear);
}

}  // namespace kurlos
