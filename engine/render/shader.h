#pragma once
// Shaders: GLSL ES 3.00 programs plus what materials need to know about them: the named properties a
// material may set (with defaults), the draw state and the queue. Variants (skinning) are compiled on
// first use from one source. Every uniform whose name starts with '_' is a material property; names
// starting with "u_" are filled by the renderer (matrices, bones, light).
//
// Sources get a prelude: the version and precision lines, MAX_BONES, SKINNED for the skinned variant,
// `out vec4 o_color;` in fragment stages, the light uniforms, and in mesh vertex stages the attribute
// layout and EngineWorldVertex() (skinned when the variant is). A shader without a vertex stage is a
// full-texture pass: its vertex stage draws one full-screen triangle and hands `v_uv` to the fragment.

#include <array>
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/gl.h"
#include "engine/render/render_state.h"

namespace eng {

inline constexpr int kMaxBones = 64;
inline constexpr int kQueueOpaque = 2000;
inline constexpr int kQueueTransparent = 3000;

enum class PropertyType : std::uint8_t { Float, Vector, Color, Texture };

struct ShaderProperty {
    std::string name;
    PropertyType type = PropertyType::Float;
    glm::vec4 value{0.0f};          // a float lives in x
    std::string texture = "white";  // default of a texture: "white", "black" or "clear"
};

struct ShaderDesc {
    std::string name;
    std::string vertex;  // empty: full-texture pass
    std::string fragment;
    std::vector<ShaderProperty> properties;
    PipelineState state;
    int queue = kQueueOpaque;
    bool meshPrelude = true;  // false for stages with their own vertex layout (sprites, text)
    int vertexFirstLine = 1;  // line numbers that compile errors should report
    int fragmentFirstLine = 1;
};

enum ShaderVariant : std::uint32_t { kVariantDefault = 0, kVariantSkinned = 1 };

class Texture;

// One linked program of one variant.
class ShaderProgram {
public:
    struct EngineUniforms {
        GLint model = -1, viewProj = -1, normalMatrix = -1, cameraPos = -1;
        GLint lightDir = -1, lightColor = -1, ambient = -1, groundAmbient = -1, fillDir = -1, fillColor = -1,
              bones = -1, time = -1, targetSize = -1;
    };
    struct MaterialUniform {
        std::string name;
        GLint location = -1;
        GLenum type = 0;
        int unit = -1;                             // texture unit of a sampler
        std::string texelSizeOf;                   // for "<sampler>_TexelSize": that sampler's name
        const ShaderProperty* property = nullptr;  // declared default, if any
    };

    ~ShaderProgram();
    GLuint Id() const { return program.id; }
    const EngineUniforms& Engine() const { return engine; }
    const std::vector<MaterialUniform>& Uniforms() const { return uniforms; }
    GLint Location(std::string_view uniform) const;
    void Use() const;

private:
    friend class Shader;
    gl::Name program;
    EngineUniforms engine;
    std::vector<MaterialUniform> uniforms;
};

class Shader : public Asset {
    KURLOS_OBJECT(Shader, Asset)

public:
    static std::shared_ptr<Shader> Create(ShaderDesc desc);
    // Reads the shader file format (see shader_file.cpp); null with the reason in *error.
    static std::shared_ptr<Shader> Parse(std::string_view text, std::string name,
                                         std::string* error = nullptr);
    static std::shared_ptr<Shader> LoadFile(const std::string& path, std::string* error = nullptr);

    // The built-in shaders ("Kurlos/Toon", "Kurlos/ToonTransparent", "Kurlos/Unlit",
    // "Kurlos/UnlitTransparent", "Hidden/Blit", "Hidden/Sprite") and every registered one; null if unknown.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static void Register(std::shared_ptr<Shader> shader);

    ~Shader() override;
    const ShaderDesc& Desc() const { return desc; }
    const ShaderProperty* FindProperty(std::string_view property) const;
    bool IsPass() const { return desc.vertex.empty(); }

    // The program of a variant, compiled on first use; null without a context or when it fails
    // (the readable error is logged once per variant).
    const ShaderProgram* Program(std::uint32_t variant = kVariantDefault) const;
    // Compiles and links a variant now; the readable error goes to *error. Needs a context.
    bool Compile(std::uint32_t variant, std::string* error) const;

private:
    explicit Shader(ShaderDesc desc);
    std::unique_ptr<ShaderProgram> Build(std::uint32_t variant, std::string* error) const;

    ShaderDesc desc;
    mutable std::array<std::unique_ptr<ShaderProgram>, 2> programs;
    mutable std::array<std::uint64_t, 2> failedIn{};  // context in which a variant failed, to log once
};

}  // namespace eng
