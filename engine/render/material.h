#pragma once
// Materials: a shader plus named property values (floats, colours, vectors, textures) and the draw
// state. Authored materials are shared assets; a renderer hands out per-instance copies (Clone) for
// gameplay to modify, so the authored ones are never changed or freed by gameplay.
// A property the material does not set reads as the shader's declared default.

#include <glm/vec4.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

class Material {
public:
    // Null (with a logged error) when the shader is missing or unknown.
    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, std::string name = {});
    static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = {});

    // A per-instance copy: same shader, values and state; named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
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

private:
    explicit Material(std::shared_ptr<Shader> shader);
    MaterialValue& Slot(std::string_view property, PropertyType type);
    const MaterialValue* FindValue(std::string_view property) const;

    std::shared_ptr<Shader> shader;
    std::string name;
    std::vector<MaterialValue> values;
    PipelineState state;
    int queue = kQueueOpaque;
};

}  // namespace eng
