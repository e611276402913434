#include "engine/render/builtin_shaders.h"

namespace eng {
namespace {

const char* kMeshVertex = R"(out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec3 position;
    vec3 normal;
    EngineWorldVertex(position, normal);
    v_worldPos = position;
    v_normal = normal;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_ViewProj * vec4(position, 1.0);
}
)";

// Shared by toon and unlit: albedo map x colour x vertex colour, with the detail map laid over by its
// own alpha times _DetailMix (makeup hints on the face, the item's look on an applicator).
const char* kAlbedo = R"(in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _DetailTex;
uniform vec4 _DetailColor;
uniform float _DetailMix;
vec4 Albedo() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
    // Most materials have no detail: a uniform branch spares them the second sample.
    if (_DetailMix > 0.0) {
        vec4 detail = texture(_DetailTex, v_uv) * _DetailColor;
        albedo.rgb = mix(albedo.rgb, detail.rgb, clamp(detail.a * _DetailMix, 0.0, 1.0));
    }
    return albedo;
}
)";

// Soft toon: a half-lambert key term through a wide smooth step between a tinted shadow band and the
// lit band, a narrow highlight band on top, then a warm rim that keeps silhouettes soft against the
// pastel room. Under the ramp lie a sky/ground ambient and a wrapped fill light, both smooth: they set
// how bright the shadow side stays, so a face turned from the key keeps its shape instead of showing a
// dark band where the ramp steps.
const char* kToonFragment = R"(uniform vec4 _ShadowColor;
uniform float _RampThreshold;
uniform float _RampSoftness;
uniform float _HighlightStrength;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform float _RimStrength;
void main() {
    vec4 albedo = Albedo();
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float ndl = dot(n, -u_LightDir) * 0.5 + 0.5;
    // Narrower than this, the step reads as a hard line across a small face on a phone's screen.
    float soft = max(_RampSoftness, 0.2);
    float lit = smoothstep(_RampThreshold - soft, _RampThreshold + soft, ndl);
    float high = smoothstep(0.94 - _RampSoftness, 0.94 + _RampSoftness, ndl) * _HighlightStrength;
    vec3 tint = mix(_ShadowColor.rgb, vec3(1.0), lit);
    vec3 ambient = mix(u_GroundAmbient, u_Ambient, n.y * 0.5 + 0.5);
    float fill = dot(n, -u_FillDir) * 0.5 + 0.5;
    vec3 light = (ambient + u_FillColor * (fill * fill) + u_LightColor * lit) * tint + u_LightColor * high;
    vec3 toEye = normalize(u_CameraPos - v_worldPos);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), _RimPower) * _RimStrength;
    o_color = vec4(albedo.rgb * light + _RimColor.rgb * rim, albedo.a);
}
)";

const char* kUnlitFragment = R"(void main() {
    o_color = Albedo();
}
)";

const char* kBlitFragment = R"(in vec2 v_uv;
uniform sampler2D _MainTex;
void main() {
    o_color = texture(_MainTex, v_uv);
}
)";

const char* kSpriteVertex = R"(layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_params;
uniform mat4 u_ViewProj;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_params;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_params = a_params;
    gl_Position = u_ViewProj * vec4(a_position, 0.0, 1.0);
}
)";

// Modes (params.x * 255): 0 tinted sprite, 1 distance-field text, 2 grey-scale by params.y,
// 3 shine: a soft light band across the sprite at params.y (0..1 of the diagonal), params.z wide.
const char* kSpriteFragment = R"(in vec2 v_uv;
in vec4 v_color;
in vec4 v_params;
uniform sampler2D _MainTex;
void main() {
    vec4 t = texture(_MainTex, v_uv);
    int mode = int(v_params.x * 255.0 + 0.5);
    if (mode == 1) {
        float d = t.r;
        float w = clamp(fwidth(d) * 0.7, 0.004, 0.25);
        o_color = vec4(v_color.rgb, v_color.a * smoothstep(0.5 - w, 0.5 + w, d));
        return;
    }
    vec4 c = t * v_color;
    if (mode == 2) {
        float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
        c.rgb = mix(c.rgb, vec3(g), v_params.y);
    } else if (mode == 3) {
        float along = (v_uv.x + v_uv.y) * 0.5;
        float band = 1.0 - smoothstep(0.0, max(v_params.z, 0.01), abs(along - v_params.y));
        c.rgb += vec3(band * 0.6) * c.a;
    }
    o_color = c;
}
)";

ShaderProperty Float(const char* name, float value) {
    ShaderProperty p;
    p.name = name;
    p.type = PropertyType::Float;
    p.value = glm::vec4(value, 0.0f, 0.0f, 0.0f);
    return p;
}

ShaderProperty Color(const char* name, glm::vec4 value) {
    ShaderProperty p;
    p.name = name;
    p.type = PropertyType::Color;
    p.value = value;
    return p;
}

ShaderProperty Tex(const char* name, const char* fallback) {
    ShaderProperty p;
    p.name = name;
    p.type = PropertyType::Texture;
    p.texture = fallback;
    return p;
}

std::vector<ShaderProperty> AlbedoProperties() {
    return {Tex("_MainTex", "white"), Color("_Color", glm::vec4(1.0f)), Tex("_DetailTex", "white"),
            Color("_DetailColor", glm::vec4(1.0f)), Float("_DetailMix", 0.0f)};
}

ShaderDesc MeshShader(const char* name, const char* fragment, bool toon, bool transparent) {
    ShaderDesc desc;
    desc.name = name;
    desc.vertex = kMeshVertex;
    desc.fragment = std::string(kAlbedo) + fragment;
    desc.properties = AlbedoProperties();
    // The body's own lines come after the shared albedo block; errors report lines of the whole text.
    if (toon) {
        desc.properties.push_back(Color("_ShadowColor", glm::vec4(0.9f, 0.85f, 0.97f, 1.0f)));
        desc.properties.push_back(Float("_RampThreshold", 0.44f));
        desc.properties.push_back(Float("_RampSoftness", 0.2f));
        desc.properties.push_back(Float("_HighlightStrength", 0.06f));
        desc.properties.push_back(Color("_RimColor", glm::vec4(1.0f, 0.78f, 0.6f, 1.0f)));
        desc.properties.push_back(Float("_RimPower", 3.0f));
        desc.properties.push_back(Float("_RimStrength", 0.25f));
    }
    if (transparent) {
        desc.state.blend = BlendMode::Alpha;
        desc.state.depthWrite = false;
        desc.queue = kQueueTransparent;
    }
    return desc;
}

}  // namespace

std::vector<ShaderDesc> BuiltinShaderDescs() {
    std::vector<ShaderDesc> descs;
    descs.push_back(MeshShader("Kurlos/Toon", kToonFragment, true, false));
    descs.push_back(MeshShader("Kurlos/ToonTransparent", kToonFragment, true, true));
    descs.push_back(MeshShader("Kurlos/Unlit", kUnlitFragment, false, false));
    descs.push_back(MeshShader("Kurlos/UnlitTransparent", kUnlitFragment, false, true));

    ShaderDesc blit;
    blit.name = "Hidden/Blit";
    blit.fragment = kBlitFragment;
    blit.properties = {Tex("_MainTex", "white")};
    blit.state.depthTest = false;
    blit.state.depthWrite = false;
    blit.state.cull = CullMode::Off;
    descs.push_back(std::move(blit));

    ShaderDesc sprite;
    sprite.name = "Hidden/Sprite";
    sprite.vertex = kSpriteVertex;
    sprite.fragment = kSpriteFragment;
    sprite.meshPrelude = false;
    sprite.properties = {Tex("_MainTex", "white")};
    sprite.state.blend = BlendMode::Alpha;
    sprite.state.depthTest = false;
    sprite.state.depthWrite = false;
    sprite.state.cull = CullMode::Off;
    sprite.queue = kQueueTransparent;
    descs.push_back(std::move(sprite));
    return descs;
}

}  // namespace eng
