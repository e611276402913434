#include "engine/render/material.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

const std::shared_ptr<Texture>& FallbackTexture(const ShaderProperty* property) {
    if (property) {
        if (property->texture == "black") return Texture::Black();
        if (property->texture == "clear") return Texture::Clear();
    }
    return Texture::White();
}

}  // namespace

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, std::string name) {
    if (!shader) {
        Log::Error("Material '" + name + "' has no shader");
        return nullptr;
    }
    std::shared_ptr<Material> material(new Material(std::move(shader)));
    material->name = std::move(name);
    return material;
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        Log::Error("Unknown shader '" + std::string(shaderName) + "' for material '" + name + "'");
        return nullptr;
    }
    return Create(std::move(shader), std::move(name));
}

Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {
    state = shader->Desc().state;
    queue = shader->Desc().queue;
}

std::shared_ptr<Material> Material::Clone() const {
    std::shared_ptr<Material> copy(new Material(*this));
    copy->name = name + " (Instance)";
    return copy;
}

void Material::SetShader(std::shared_ptr<Shader> value) {
    if (!value) return;
    shader = std::move(value);
    state = shader->Desc().state;
    queue = shader->Desc().queue;
}

MaterialValue& Material::Slot(std::string_view property, PropertyType type) {
    for (auto& v : values) {
        if (v.name == property) {
            v.type = type;
            return v;
        }
    }
    values.push_back(MaterialValue{std::string(property), type, glm::vec4(0.0f), nullptr});
    return values.back();
}

const MaterialValue* Material::FindValue(std::string_view property) const {
    for (const auto& v : values) {
        if (v.name == property) return &v;
    }
    return nullptr;
}

void Material::SetFloat(std::string_view property, float value) { Slot(property, PropertyType::Float).value.x = value; }

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    Slot(property, PropertyType::Color).value = value;
}

void Material::SetVector(std::string_view property, const glm::vec4& value) {
    Slot(property, PropertyType::Vector).value = value;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
    Slot(property, PropertyType::Texture).texture = std::move(value);
}

float Material::GetFloat(std::string_view property) const { return GetColor(property).x; }

glm::vec4 Material::GetColor(std::string_view property) const {
    if (const auto* v = FindValue(property)) return v->value;
    if (const auto* p = shader->FindProperty(property)) return p->value;
    return glm::vec4(0.0f);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    const auto* v = FindValue(property);
    return v ? v->texture : nullptr;
}

bool Material::HasProperty(std::string_view property) const {
    return FindValue(property) != nullptr || shader->FindProperty(property) != nullptr;
}

void Material::Apply(const ShaderProgram& program) const {
    for (const auto& u : program.Uniforms()) {
        const MaterialValue* v = FindValue(u.name);
        if (u.unit >= 0) {
            const Texture* texture = v && v->texture ? v->texture.get() : FallbackTexture(u.property).get();
            texture->Bind(u.unit);
            continue;
        }
        if (!u.texelSizeOf.empty()) {
            // The sampler itself may be unused (and so unknown to the program); go by the value's name.
            const MaterialValue* sampler = FindValue(u.texelSizeOf);
            const Texture* t = sampler && sampler->texture ? sampler->texture.get() : nullptr;
            const float w = t ? static_cast<float>(t->Width()) : 1.0f;
            const float h = t ? static_cast<float>(t->Height()) : 1.0f;
            glUniform4f(u.location, 1.0f / w, 1.0f / h, w, h);
            continue;
        }
        const glm::vec4 value = v ? v->value : u.property ? u.property->value : glm::vec4(0.0f);
        switch (u.type) {
            case GL_FLOAT: glUniform1f(u.location, value.x); break;
            case GL_FLOAT_VEC2: glUniform2f(u.location, value.x, value.y); break;
            case GL_FLOAT_VEC3: glUniform3f(u.location, value.x, value.y, value.z); break;
            case GL_FLOAT_VEC4: glUniform4f(u.location, value.x, value.y, value.z, value.w); break;
            case GL_INT:
            case GL_BOOL: glUniform1i(u.location, static_cast<GLint>(value.x)); break;
            default: break;
        }
    }
}

}  // namespace eng
