/*
 * Keeps a list of named property values and a draw state on top of a shader, and turns them into
 * GL uniforms and texture bindings when something is drawn. Writes go through Slot, which keeps
 * one entry per name; reads go through FindValue and, except for textures, fall back to the
 * shader's declared default. Loading from JSON uses the same setters, by way of the handlers
 * registered in Describe. Those handlers also mark the state fields a file sets, so that SetShader
 * can replace the rest without undoing them, whichever comes first.
 */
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

KURLOS_REGISTER(Material)

Material::Material() : shader(Shader::Find("Kurlos/Toon")) {
    // The toon shader must be registered before a material is constructed, even when another
    // shader follows, because Create and Clone both start from this constructor and the pointer is
    // used at once.
    state = shader->Desc().state;
    queue = shader->Desc().queue;
}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, std::string name) {
    if (!shader) {
        Log::Error("Material '" + name + "' has no shader");
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    // The new material begins with the toon shader's state. No override bits are set yet, so
    // SetShader replaces all of the state and the queue with the given shader's.
    material->SetShader(std::move(shader));
    material->SetName(std::move(name));
    return material;
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        // The message needs the name, so it is built before the name is moved into the other
        // overload.
        Log::Error("Unknown shader '" + std::string(shaderName) + "' for material '" + name + "'");
        return nullptr;
    }
    return Create(std::move(shader), std::move(name));
}

// Fields are copied directly instead of through SetShader, so changes made by hand through State()
// or SetQueue survive. The values are separate from the original's, but their textures are shared
// pointers to the same objects. The override bits come along too, so a later SetShader on the copy
// keeps the same fields it would keep on the original.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>();
    copy->shader = shader;
    copy->values = values;
    copy->state = state;
    copy->queue = queue;
    copy->overrides = overrides;
    copy->SetName(Name() + " (Instance)");
    return copy;
}

// A null shader is ignored, so the material keeps the one it has. Only the data file handlers set
// override bits: a file that gives "queue": 3000 before "shader" still ends up at 3000, while a
// queue given through SetQueue is replaced here by the shader's.
void Material::SetShader(std::shared_ptr<Shader> value) {
    if (!value) return;
    shader = std::move(value);
    const auto& desc = shader->Desc();
    if (!(overrides & kBlend)) state.blend = desc.state.blend;
    if (!(overrides & kCull)) state.cull = desc.state.cull;
    if (!(overrides & kZWrite)) state.depthWrite = desc.state.depthWrite;
    if (!(overrides & kZTest)) state.depthTest = desc.state.depthTest;
    if (!(overrides & kQueue)) queue = desc.queue;
}

// Finds the entry by a linear search, or appends a zeroed one, so a name occurs at most once. An
// existing entry gets the new type but keeps its old value and texture until the caller overwrites
// them. The reference is good only until the next append, which may move the list.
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

// The pointer leads into the list, so it must not be kept across a setter call that may add a
// property.
const MaterialValue* Material::FindValue(std::string_view property) const {
    for (const auto& v : values) {
        if (v.name == property) return &v;
    }
    return nullptr;
}

// Writes only the first component. On a property holding (1, 0.5, 0, 1), setting 2 leaves (2, 0.5,
// 0, 1).
void Material::SetFloat(std::string_view property, float value) {
    Slot(property, PropertyType::Float).value.x = value;
}

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    Slot(property, PropertyType::Color).value = value;
}

void Material::SetVector(std::string_view property, const glm::vec4& value) {
    Slot(property, PropertyType::Vector).value = value;
}

// A null texture is stored like any other: HasProperty then reports the property as set, while
// Apply still binds the shader's fallback.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
    Slot(property, PropertyType::Texture).texture = std::move(value);
}

float Material::GetFloat(std::string_view property) const {
    return GetColor(property).x;
}

// Looks at the material's own value, then the shader's default, then gives zero. The stored type
// is not checked, which is what lets GetFloat and GetVector share this lookup.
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

// The program must already be in use, since glUniform calls act on the current program. The loop
// runs over the program's uniforms, not the material's values, so values the program has no
// uniform for are skipped, and a property this material leaves unset is written with its default
// instead of keeping what the previous material loaded.
void Material::Apply(const ShaderProgram& program) const {
    for (const auto& u : program.Uniforms()) {
        const MaterialValue* v = FindValue(u.name);
        // A unit of zero or more marks a sampler: it only needs its texture bound to that unit.
        if (u.unit >= 0) {
            const Texture* texture = v && v->texture ? v->texture.get() : FallbackTexture(u.property).get();
            texture->Bind(u.unit);
            continue;
        }
        if (!u.texelSizeOf.empty()) {
            // The sampler itself may be unused (and so unknown to the program); go by the value's name.
            const MaterialValue* sampler = FindValue(u.texelSizeOf);
            const Texture* t = sampler && sampler->texture ? sampler->texture.get() : nullptr;
            // A 512 by 256 texture gives (1/512, 1/256, 512, 256). Without a texture the size
            // counts as 1 by 1, which avoids dividing by zero and gives (1, 1, 1, 1).
            const float w = t ? static_cast<float>(t->Width()) : 1.0f;
            const float h = t ? static_cast<float>(t->Height()) : 1.0f;
            glUniform4f(u.location, 1.0f / w, 1.0f / h, w, h);
            continue;
        }
        const glm::vec4 value = v ? v->value : u.property ? u.property->value : glm::vec4(0.0f);
        switch (u.type) {
            case GL_FLOAT:
                glUniform1f(u.location, value.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(u.location, value.x, value.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(u.location, value.x, value.y, value.z);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(u.location, value.x, value.y, value.z, value.w);
                break;
            case GL_INT:
            case GL_BOOL:
                // The cast drops the fraction, so 2.7 arrives as 2, and 0.9 as 0, which a bool
                // uniform reads as false.
                glUniform1i(u.location, static_cast<GLint>(value.x));
                break;
            default:
                break;
        }
    }
}

// ---- data files ----

void Material::ReadShader(const Json& value, LoadContext& ctx) {
    if (!value.is_string()) ThrowFieldError("expected a shader name, found " + JsonKind(value));
    const std::string name = value.get<std::string>();
    // Registered names are tried first, so they win over an asset with the same address. The cast
    // below is unchecked and relies on the loader returning a Shader or null for the type it is
    // asked for.
    std::shared_ptr<Shader> found = Shader::Find(name);
    if (!found && ctx.loadAsset)
        found = std::static_pointer_cast<Shader>(ctx.loadAsset(name, Shader::StaticType()));
    if (!found) ThrowFieldError("unknown shader \"" + name + "\"");
    SetShader(std::move(found));
}

// Entries are applied one by one as they are read, so those before a bad entry have already been
// set when the error is raised.
void Material::ReadProperties(const Json& value, LoadContext& ctx) {
    if (!value.is_object()) ThrowFieldError("expected an object, found " + JsonKind(value));
    for (auto it = value.begin(); it != value.end(); ++it) {
        WithField(ctx, "." + it.key(), [&] {
            const Json& v = it.value();
            if (it.key().empty() || it.key()[0] != '_') ThrowFieldError("property names start with '_'");
            if (v.is_number()) {
                SetFloat(it.key(), v.get<float>());
            } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
                // Starting from ones makes a list of three opaque: [1, 0.8, 0.7] becomes (1, 0.8,
                // 0.7, 1).
                glm::vec4 c(1.0f);
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (!v[i].is_number()) ThrowFieldError("expected numbers, found " + JsonKind(v[i]));
                    c[static_cast<int>(i)] = v[i].get<float>();
                }
                SetColor(it.key(), c);
            } else if (v.is_string()) {
                if (!ctx.loadAsset) ThrowFieldError("asset references cannot be resolved here");
                auto texture = ctx.loadAsset(v.get<std::string>(), Texture::StaticType());
                if (!texture) ThrowFieldError("missing asset \"" + v.get<std::string>() + "\"");
                // The static cast below does no checking of its own, so an asset of another type
                // has to be turned away here.
                if (!texture->IsA<Texture>())
                    ThrowFieldError("asset \"" + v.get<std::string>() + "\" is not a texture");
                SetTexture(it.key(), std::static_pointer_cast<Texture>(texture));
            } else {
                ThrowFieldError("expected a number, a colour or a texture address, found " + JsonKind(v));
            }
        });
    }
}

// Each state handler sets its override bit last, after the value has been accepted, so a rejected
// value does not block the shader's own setting. A new state field needs a handler here, a bit in
// Override and a matching test in SetShader.
void Material::Describe(Fields<Material>& f) {
    f.Custom("shader", [](Material& m, const Json& v, LoadContext& ctx) { m.ReadShader(v, ctx); });
    f.Custom("properties", [](Material& m, const Json& v, LoadContext& ctx) { m.ReadProperties(v, ctx); });
    // Takes "opaque" or "transparent" as shorthand for the two queue constants; anything else,
    // such as 3000, is read as the field's own integer type.
    f.Custom("queue", [](Material& m, const Json& v, LoadContext& ctx) {
        if (v.is_string() && v.get<std::string>() == "opaque")
            m.queue = kQueueOpaque;
        else if (v.is_string() && v.get<std::string>() == "transparent")
            m.queue = kQueueTransparent;
        else
            ReadField(v, m.queue, ctx);
        m.overrides |= kQueue;
    });
    f.Custom("blend", [](Material& m, const Json& v, LoadContext&) {
        const std::string mode = v.is_string() ? v.get<std::string>() : "";
        if (mode == "opaque")
            m.state.blend = BlendMode::Opaque;
        else if (mode == "alpha")
            m.state.blend = BlendMode::Alpha;
        else if (mode == "premultiplied")
            m.state.blend = BlendMode::Premultiplied;
        else if (mode == "additive")
            m.state.blend = BlendMode::Additive;
        else if (mode == "multiply")
            m.state.blend = BlendMode::Multiply;
        else
            ThrowFieldError("expected opaque, alpha, premultiplied, additive or multiply");
        m.overrides |= kBlend;
    });
    f.Custom("cull", [](Material& m, const Json& v, LoadContext&) {
        const std::string mode = v.is_string() ? v.get<std::string>() : "";
        if (mode == "back")
            m.state.cull = CullMode::Back;
        else if (mode == "front")
            m.state.cull = CullMode::Front;
        else if (mode == "off")
            m.state.cull = CullMode::Off;
        else
            ThrowFieldError("expected back, front or off");
        m.overrides |= kCull;
    });
    f.Custom("zwrite", [](Material& m, const Json& v, LoadContext& ctx) {
        ReadField(v, m.state.depthWrite, ctx);
        m.overrides |= kZWrite;
    });
    f.Custom("ztest", [](Material& m, const Json& v, LoadContext& ctx) {
        ReadField(v, m.state.depthTest, ctx);
        m.overrides |= kZTest;
    });
}

}  // namespace eng
