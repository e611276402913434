#pragma once
// Materials: a shader plus named property values (floats, colours, vectors, textures) and the draw
// state. Authored materials are shared assets; a renderer hands out per-instance copies (Clone) for
// gameplay to modify, so the authored ones are never changed or freed by gameplay.
// A property the material does not set reads as the shader's declared default.
//
// In content, a material is a JSON file:
//   {"type": "Material", "shader": "Kurlos/Toon",            built-in name or a .shader address
//    "properties": {"_Color": [1, 0.8, 0.7, 1], "_RimStrength": 0.2, "_MainTex": "textures/face.png"},
//    "queue": 3000, "blend": "alpha", "cull": "off", "zwrite": false, "ztest": true}
// Numbers become floats, lists of 3 or 4 colours, strings texture addresses. State fields override
// the shader's whatever order they come in.

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/render_state.h"
#include "engine/render/shader.h"

namespace eng {

class Texture;

struct MaterialValue {
    std::string name;
    PropertyType type = PropertyType::Float;
    glm::vec4 value{0.0f};
    std::shared_ptr<Texture> texture;
};

class Material : public Asset {
    KURLOS_OBJECT(Material, Asset)

public:
    // A toon material; data files set the rest.
    Material();
    // Null (with a logged error) when the shader is missing or unknown.
    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, std::string name = {});
    static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = {});

    // A per-instance copy: same shader, values and state; named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    // Keeps the values; draw state and queue become the new shader's.
    void SetShader(std::shared_ptr<Shader> value);

    void SetFloat(std::string_view property, float value);
    void SetColor(std::string_view property, const glm::vec4& value);
    void SetVector(std::string_view property, const glm::vec4& value);
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value);
    float GetFloat(std::string_view property) const;
    glm::vec4 GetColor(std::string_view property) const;
    glm::vec4 GetVector(std::string_view property) const { return GetColor(property); }
    // The set texture, else null (the shader's fallback is used when drawing).
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    // Set on this material or declared by its shader.
    bool HasProperty(std::string_view property) const;
    const std::vector<MaterialValue>& Values() const { return values; }

    PipelineState& State() { return state; }
    const PipelineState& State() const { return state; }
    int Queue() const { return queue; }
    void SetQueue(int value) { queue = value; }
    bool IsTransparent() const { return queue > (kQueueOpaque + kQueueTransparent) / 2; }

    // Loads the material's values into the program's uniforms and binds its textures.
    void Apply(const ShaderProgram& program) const;

    static void Describe(Fields<Material>& f);

private:
    MaterialValue& Slot(std::string_view property, PropertyType type);
    const MaterialValue* FindValue(std::string_view property) const;
    void ReadShader(const Json& value, LoadContext& ctx);
    void ReadProperties(const Json& value, LoadContext& ctx);

    // Which draw-state fields a data file set, so that a later "shader" does not reset them.
    enum Override : std::uint8_t { kBlend = 1, kCull = 2, kZWrite = 4, kZTest = 8, kQueue = 16 };

    std::shared_ptr<Shader> shader;
    std::vector<MaterialValue> values;
    PipelineState state;
    int queue = kQueueOpaque;
    std::uint8_t overrides = 0;
};

}  // namespace eng
