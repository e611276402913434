/*
 * Checks the text format of shader files, their compilation into variants, and the materials that
 * read their values from a shader. Tests on GlTest hand shaders to a real graphics context, while
 * the parse and material tests are plain and need none. Parsing takes the text, a label that
 * prefixes its messages, and an optional string for the error. A parsed shader then passes into a
 * material, which answers from its own values first and from the shader's property defaults
 * otherwise. The last test expects the same shader lookup to work with no context, but compiling
 * to fail with a message.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "tests/engine/render/gl_fixture.h"

namespace eng {
namespace {

using test::GlTest;

TEST_F(GlTest, BuiltinShadersCompileInEveryVariant) {
    for (const char* name : {"Kurlos/Toon", "Kurlos/ToonTransparent", "Kurlos/Unlit",
                             "Kurlos/UnlitTransparent", "Hidden/Blit", "Hidden/Sprite"}) {
        auto shader = Shader::Find(name);
        // Fatal, because the following lines dereference the pointer; a missing name ends the
        // whole loop.
        ASSERT_TRUE(shader) << name;
        std::string error;
        EXPECT_TRUE(shader->Compile(kVariantDefault, &error)) << error;
        // The skinned variant is tried just for shaders that are not passes and whose description
        // asks for the mesh prelude. The others are compiled in the default variant alone.
        if (!shader->IsPass() && shader->Desc().meshPrelude) {
            EXPECT_TRUE(shader->Compile(kVariantSkinned, &error)) << error;
        }
    }
}

TEST_F(GlTest, CompileErrorsNameTheShaderAndQuoteTheFileLine) {
    auto shader = Shader::Parse(
        "#pragma kurlos fragment\n"
        "void main() {\n"
        "    o_color = vec4(undefinedThing, 1.0);\n"
        "}\n",
        "content/shaders/broken.shader");
    ASSERT_TRUE(shader);
    std::string error;
    EXPECT_FALSE(shader->Compile(kVariantDefault, &error));
    EXPECT_NE(error.find("Shader 'content/shaders/broken.shader' fragment stage does not compile"),
              std::string::npos)
        << error;
    // The quoted line keeps its own indentation after the number and bar, so the match covers the
    // layout of the message as well as its text.
    EXPECT_NE(error.find("  3 |     o_color = vec4(undefinedThing, 1.0);"), std::string::npos) << error;
}

struct ParseCase {
    // Becomes the suffix of the test name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    const char* text;
    const char* error;  // empty: parses
};

class ShaderParse : public ::testing::TestWithParam<ParseCase> {};

// The label "s" passed to Parse is the prefix of each expected message. Messages are compared
// whole, so any change of wording in the parser must be repeated in the table.
TEST_P(ShaderParse, AcceptsTheFormatAndNamesTheBadLine) {
    std::string error;
    auto shader = Shader::Parse(GetParam().text, "s", &error);
    // A first character of NUL means an empty string, which marks the case as one that has to
    // parse.
    if (*GetParam().error == '\0') {
        EXPECT_TRUE(shader) << error;
    } else {
        EXPECT_FALSE(shader);
        EXPECT_EQ(error, GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderParse,
    ::testing::Values(
        ParseCase{"FragmentOnly", "#pragma kurlos fragment\nvoid main(){}\n", ""},
        ParseCase{"UnknownBlend", "#pragma kurlos blend glow\n#pragma kurlos fragment\n",
                  "s:1: unknown blend mode 'glow'"},
        ParseCase{"PropertyWithoutUnderscore", "#pragma kurlos property Radius float 1\n",
                  "s:1: property names start with '_'"},
        ParseCase{"ColorWithTwoValues", "\n#pragma kurlos property _R color 1 1\n",
                  "s:2: color property needs four values"},
        ParseCase{"UnknownTextureDefault", "#pragma kurlos property _T texture grey\n",
                  "s:1: texture default must be white, black or clear"},
        ParseCase{"DirectiveAfterAStage", "#pragma kurlos fragment\nx\n#pragma kurlos zwrite off\n",
                  "s:3: directives go before the stages"},
        ParseCase{"VertexAfterFragment", "#pragma kurlos fragment\nx\n#pragma kurlos vertex\n",
                  "s:3: stage 'vertex' out of place"},
        ParseCase{"UnknownQueue", "#pragma kurlos queue later\n", "s:1: unknown queue 'later'"},
        ParseCase{"NoFragmentStage", "#pragma kurlos vertex\nvoid main(){}\n", "s: no fragment stage"}),
    [](const auto& info) { return std::string(info.param.name); });

// One directive of each kind goes in and is read back from the description. The text has no vertex
// stage, and such a shader is expected to count as a pass.
TEST(ShaderFile, DirectivesSetStateQueueAndDefaults) {
    auto shader = Shader::Parse(
        "#pragma kurlos blend additive\n#pragma kurlos queue transparent\n#pragma kurlos ztest off\n"
        "#pragma kurlos cull off\n#pragma kurlos property _Tint color 1 0.5 0.25 1\n"
        "#pragma kurlos property _Mask texture black\n#pragma kurlos fragment\nvoid main(){}\n",
        "s");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->Desc().state.blend, BlendMode::Additive);
    EXPECT_FALSE(shader->Desc().state.depthTest);
    EXPECT_EQ(shader->Desc().state.cull, CullMode::Off);
    EXPECT_EQ(shader->Desc().queue, kQueueTransparent);
    EXPECT_TRUE(shader->IsPass());
    // Fatal, since the next line reads through the returned pointer.
    ASSERT_TRUE(shader->FindProperty("_Mask"));
    EXPECT_EQ(shader->FindProperty("_Mask")->texture, "black");

    // Nothing is set on this material, so both answers below can only come from the shader's
    // directives.
    auto material = Material::Create(shader);
    EXPECT_TRUE(material->IsTransparent());
    EXPECT_EQ(material->GetColor("_Tint"), glm::vec4(1, 0.5f, 0.25f, 1))
        << "unset values read as the default";
}

// A clone starts with the values of its source and then goes its own way. Both kinds of change are
// tried on the clone, a property and the render state, and the source must keep its old values.
TEST(Material, InstancesAreIndependentCopies) {
    auto authored = Material::Create("Kurlos/Toon", "Hair");
    ASSERT_TRUE(authored);
    authored->SetColor("_Color", glm::vec4(0.5f));
    auto texture = Texture::FromImage(Image(1, 1));
    authored->SetTexture("_MainTex", texture);

    auto instance = authored->Clone();
    EXPECT_EQ(instance->Name(), "Hair (Instance)");
    EXPECT_EQ(instance->GetColor("_Color"), glm::vec4(0.5f));
    // Compares pointers: the clone refers to the same texture object and does not duplicate its
    // pixels.
    EXPECT_EQ(instance->GetTexture("_MainTex"), texture);
    instance->SetColor("_Color", glm::vec4(1, 0, 0, 1));
    // State() hands out a reference, so this writes straight into the clone's state. Were the
    // state shared, the cull check on the source below would see Off.
    instance->State().cull = CullMode::Off;
    EXPECT_EQ(authored->GetColor("_Color"), glm::vec4(0.5f));
    EXPECT_EQ(authored->State().cull, CullMode::Back);
}

TEST(Material, ShaderDefaultsAnswerForUnsetPropertiesAndUnknownShadersFail) {
    auto toon = Material::Create("Kurlos/Toon");
    ASSERT_TRUE(toon);
    EXPECT_EQ(toon->GetColor("_Color"), glm::vec4(1.0f));
    EXPECT_EQ(toon->GetFloat("_DetailMix"), 0.0f);
    EXPECT_TRUE(toon->HasProperty("_DetailTex"));
    EXPECT_FALSE(toon->HasProperty("_Nothing"));
    // An unset texture reads as null, even though the shader can name a default for it; callers
    // have to handle null.
    EXPECT_EQ(toon->GetTexture("_MainTex"), nullptr);
    EXPECT_FALSE(toon->IsTransparent());
    EXPECT_TRUE(Material::Create("Kurlos/ToonTransparent")->IsTransparent());

    // Must exist before the failing call, or the message would be logged with nothing there to
    // capture it.
    LogCapture log;
    EXPECT_EQ(Material::Create("No/Such", "m"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown shader 'No/Such' for material 'm'"));
}

// Finding a shader does not depend on a context, but building a program does. Program() then gives
// null and Compile reports the reason instead of crashing.
TEST(NullRenderer, ShadersHaveNoProgramWithoutAContext) {
    auto shader = Shader::Find("Kurlos/Toon");
    EXPECT_EQ(shader->Program(), nullptr);
    std::string error;
    EXPECT_FALSE(shader->Compile(kVariantDefault, &error));
    EXPECT_EQ(error, "no graphics context");
}

}  // namespace
}  // namespace eng
