/*
 * Turns shader descriptions into linked GL programs and keeps a registry of shaders by name. A
 * stage's source is put together from shared preludes and the shader's own text, compiled and
 * linked, and then the program's uniforms are read back so that materials can be matched to them.
 * Programs are built on first request, one per variant, and built again once the old one is no
 * longer live; a failed build is remembered for its context. Compile errors come back with the
 * source lines they name.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/graphics_context.h"

namespace eng {
namespace {

// GLSL ES wants #version on the very first line, so StageSource starts with this string. MAX_BONES
// repeats the 64 of kMaxBones in shader.h.
const char* kCommonPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "#define MAX_BONES 64\n";

// u_Bones takes 64 * 3 = 192 vec4s instead of 256. The rows are transposed by hand in EngineBone
// because the mat4 constructor takes columns. Joint indices arrive as floats and the conversion to
// int truncates, hence the + 0.5: 2.9999 still gives bone 3.
const char* kMeshVertexPrelude = R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_joints;
layout(location = 5) in vec4 a_weights;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform vec3 u_CameraPos;
#ifdef SKINNED
// Three rows of each bone's affine skin matrix: a quarter less uniform space than mat4.
uniform vec4 u_Bones[MAX_BONES * 3];
mat4 EngineBone(int i) {
    vec4 r0 = u_Bones[i * 3];
    vec4 r1 = u_Bones[i * 3 + 1];
    vec4 r2 = u_Bones[i * 3 + 2];
    return mat4(r0.x, r1.x, r2.x, 0.0, r0.y, r1.y, r2.y, 0.0, r0.z, r1.z, r2.z, 0.0, r0.w, r1.w, r2.w, 1.0);
}
#endif
// World-space position and normal of this vertex; skin matrices already hold the bones' world placement.
void EngineWorldVertex(out vec3 position, out vec3 normal) {
#ifdef SKINNED
    ivec4 j = ivec4(a_joints + 0.5);
    mat4 skin = EngineBone(j.x) * a_weights.x + EngineBone(j.y) * a_weights.y +
                EngineBone(j.z) * a_weights.z + EngineBone(j.w) * a_weights.w;
    position = (skin * vec4(a_position, 1.0)).xyz;
    normal = normalize(mat3(skin) * a_normal);
#else
    position = (u_Model * vec4(a_position, 1.0)).xyz;
    normal = normalize(u_NormalMatrix * a_normal);
#endif
}
)";

const char* kFragmentPrelude = R"(uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec3 u_GroundAmbient;
uniform vec3 u_FillDir;
uniform vec3 u_FillColor;
uniform vec3 u_CameraPos;
uniform float u_Time;
uniform vec2 u_TargetSize;
out vec4 o_color;
)";

// Needs no vertex buffer: vertex ids 0, 1, 2 give p = (0,0), (2,0), (0,2), which land at (-1,-1),
// (3,-1), (-1,3). That one triangle covers the whole screen, and v_uv runs from 0 to 1 over the
// visible part.
const char* kPassVertex = R"(out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// std::less<> lets Find look up a string_view without building a string.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> registry;
    return registry;
}

void EnsureBuiltins() {
    static bool done = false;
    if (done) return;
    done = true;
    for (auto& desc : BuiltinShaderDescs()) {
        // Copied first, because the description is moved away in the next statement.
        std::string name = desc.name;
        Registry()[name] = Shader::Create(std::move(desc));
    }
}

std::string StageSource(const ShaderDesc& desc, bool vertex, std::uint32_t variant) {
    std::string source = kCommonPrelude;
    if (variant & kVariantSkinned) source += "#define SKINNED 1\n";
    if (vertex) {
        if (desc.vertex.empty()) return source + "#line 1\n" + kPassVertex;
        if (desc.meshPrelude) source += kMeshVertexPrelude;
        return source + "#line " + std::to_string(desc.vertexFirstLine) + "\n" + desc.vertex;
    }
    source += kFragmentPrelude;
    return source + "#line " + std::to_string(desc.fragmentFirstLine) + "\n" + desc.fragment;
}

// Log lines name places as "0:LINE(COL)" (Mesa) or "ERROR: 0:LINE:" (others); the source lines they
// point at make the message readable without opening the file.
std::string QuoteErrorLines(const std::string& log, const std::string& source, int firstLine) {
    std::vector<std::string> lines;
    {
        std::istringstream in(source);
        std::string line;
        bool counting = false;
        while (std::getline(in, line)) {
            // Everything up to and including the #line directive is prelude; lines[0] is then the
            // line numbered firstLine.
            if (!counting) {
                if (line.rfind("#line ", 0) == 0) counting = true;
                continue;
            }
            lines.push_back(line);
        }
    }
    std::string quoted;
    std::vector<int> seen;
    for (std::size_t at = log.find("0:"); at != std::string::npos; at = log.find("0:", at + 2)) {
        // A digit in front means this "0:" is the tail of a longer number, as in "10:5".
        if (at > 0 && std::isdigit(static_cast<unsigned char>(log[at - 1]))) continue;
        std::size_t end = at + 2;
        while (end < log.size() && std::isdigit(static_cast<unsigned char>(log[end]))) ++end;
        if (end == at + 2) continue;
        const int lineNumber = std::stoi(log.substr(at + 2, end - at - 2));
        // With firstLine 40, "0:42(7)" gives index 2, the third line kept. Numbers outside the
        // kept text are passed over.
        const int index = lineNumber - firstLine;
        if (index < 0 || index >= static_cast<int>(lines.size())) continue;
        if (std::find(seen.begin(), seen.end(), lineNumber) != seen.end()) continue;
        seen.push_back(lineNumber);
        quoted += "  " + std::to_string(lineNumber) + " | " + lines[static_cast<std::size_t>(index)] + "\n";
    }
    return quoted;
}

// Returns a shader object the caller must delete, or 0 after deleting it here and describing the
// failure in *error, if given.
GLuint CompileStage(GLenum stage, const std::string& source, int firstLine, const std::string& what,
                    std::string* error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, even when the driver reports an empty log; the resize below then cuts the
    // terminator, which GL counts in the length.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    glDeleteShader(shader);
    if (error) {
        *error =
            what + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " stage does not compile:\n" + log;
        if (!error->empty() && error->back() != '\n') *error += "\n";
        *error += QuoteErrorLines(log, source, firstLine);
    }
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program.Live()) glDeleteProgram(program.id);
}

// Material uniforms are answered from the list made at build time; other names, such as the "u_"
// ones, are asked of GL. Without a live program an unlisted name gives -1.
GLint ShaderProgram::Location(std::string_view uniform) const {
    for (const auto& u : uniforms) {
        if (u.name == uniform) return u.location;
    }
    return program.Live() ? glGetUniformLocation(program.id, std::string(uniform).c_str()) : -1;
}

void ShaderProgram::Use() const {
    glUseProgram(program.id);
}

std::shared_ptr<Shader> Shader::Create(ShaderDesc desc) {
    return std::shared_ptr<Shader>(new Shader(std::move(desc)));
}

Shader::Shader(ShaderDesc d) : desc(std::move(d)) {
    SetName(desc.name);
}

Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    EnsureBuiltins();
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    // Built-ins go in first, so a shader registered under a built-in name replaces it instead of
    // being overwritten later.
    EnsureBuiltins();
    std::string name = shader->Name();
    Registry()[name] = std::move(shader);
}

const ShaderProperty* Shader::FindProperty(std::string_view property) const {
    for (const auto& p : desc.properties) {
        if (p.name == property) return &p;
    }
    return nullptr;
}

const ShaderProgram* Shader::Program(std::uint32_t variant) const {
    const std::uint64_t live = GraphicsContext::LiveGeneration();
    if (live == 0) return nullptr;
    const std::size_t slot = variant & kVariantSkinned ? 1 : 0;
    auto& program = programs[slot];
    if (program && program->program.Live()) return program.get();
    // One attempt per context: a variant that failed in generation 3 stays null without
    // recompiling until the live generation is a different one.
    if (failedIn[slot] == live) return nullptr;
    std::string error;
    program = Build(variant, &error);
    if (!program) {
        failedIn[slot] = live;
        Log::Error(error);
    }
    return program.get();
}

bool Shader::Compile(std::uint32_t variant, std::string* error) const {
    if (!GraphicsContext::Current()) {
        if (error) *error = "no graphics context";
        return false;
    }
    // The built program is dropped at once; neither the cached programs nor the failure marks
    // change, so each call compiles afresh.
    return Build(variant, error) != nullptr;
}

// Each early return frees the GL objects made so far; on success the program id passes to the
// ShaderProgram, whose destructor deletes it.
std::unique_ptr<ShaderProgram> Shader::Build(std::uint32_t variant, std::string* error) const {
    const std::string what = "Shader '" + desc.name + "'" + (variant & kVariantSkinned ? " (skinned)" : "");
    const std::string vsSource = StageSource(desc, true, variant);
    const std::string fsSource = StageSource(desc, false, variant);
    GLuint vs =
        CompileStage(GL_VERTEX_SHADER, vsSource, desc.vertex.empty() ? 1 : desc.vertexFirstLine, what, error);
    if (!vs) return nullptr;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fsSource, desc.fragmentFirstLine, what, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(id, length, nullptr, log.data());
        glDeleteProgram(id);
        if (error) *error = what + " does not link:\n" + log.c_str();
        return nullptr;
    }

    auto program = std::make_unique<ShaderProgram>();
    program->program = gl::MakeName(id);
    auto& e = program->engine;
    // A uniform the linked program does not use gets location -1, which glUniform calls silently
    // ignore.
    e.model = glGetUniformLocation(id, "u_Model");
    e.viewProj = glGetUniformLocation(id, "u_ViewProj");
    e.normalMatrix = glGetUniformLocation(id, "u_NormalMatrix");
    e.cameraPos = glGetUniformLocation(id, "u_CameraPos");
    e.lightDir = glGetUniformLocation(id, "u_LightDir");
    e.lightColor = glGetUniformLocation(id, "u_LightColor");
    e.ambient = glGetUniformLocation(id, "u_Ambient");
    e.groundAmbient = glGetUniformLocation(id, "u_GroundAmbient");
    e.fillDir = glGetUniformLocation(id, "u_FillDir");
    e.fillColor = glGetUniformLocation(id, "u_FillColor");
    e.bones = glGetUniformLocation(id, "u_Bones");
    e.time = glGetUniformLocation(id, "u_Time");
    e.targetSize = glGetUniformLocation(id, "u_TargetSize");

    // glUniform1i below writes to the program in use, so this one must be bound during the loop.
    // Afterwards no program is bound, whatever was bound before; callers need Use() before
    // drawing.
    glUseProgram(id);
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char nameBuffer[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof(nameBuffer), &length, &size, &type, nameBuffer);
        std::string name(nameBuffer, static_cast<std::size_t>(length));
        if (name.empty() || name[0] != '_') continue;
        // GL lists an array as "_Name[0]"; the bare name is what properties are declared under.
        if (auto bracket = name.find('['); bracket != std::string::npos) name.resize(bracket);
        ShaderProgram::MaterialUniform u;
        u.name = name;
        u.location = glGetUniformLocation(id, name.c_str());
        u.type = type;
        // Points into desc.properties, so that vector must not change while a program exists.
        u.property = FindProperty(name);
        if (type == GL_SAMPLER_2D) {
            // Units are handed out in the order GL lists the samplers: the first gets 0, the next
            // 1. Being fixed here, they need no setting at draw time.
            u.unit = unit++;
            glUniform1i(u.location, u.unit);
        }
        program->uniforms.push_back(std::move(u));
    }
    // "<sampler>_TexelSize" follows its texture: (1/width, 1/height, width, height).
    const std::string suffix = "_TexelSize";
    // A second pass over the finished list: "_MainTex_TexelSize" gets texelSizeOf "_MainTex". A
    // uniform named just "_TexelSize" is left alone, as no sampler name would remain.
    for (auto& u : program->uniforms) {
        if (u.name.size() > suffix.size() &&
            u.name.compare(u.name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            u.texelSizeOf = u.name.substr(0, u.name.size() - suffix.size());
        }
    }
    glUseProgram(0);
    return program;
}

}  // namespace eng
