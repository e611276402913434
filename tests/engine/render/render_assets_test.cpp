/*
 * Loads materials, textures, shaders, models and fonts through the asset database and checks the
 * objects or the error messages that come out. The fixture registers the render loaders with a
 * database rooted in a temporary folder, and the tests write their files there before asking for
 * them by relative path. Materials name their textures and shaders by path, so loading one can
 * bring in further assets. A broken file has to give a null result and an error that names it.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/model_asset.h"
#include "engine/render/render_assets.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/render/model_builder.h"
#include "tests/support/temp_dir.h"

namespace eng {
namespace {

class RenderAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // The loaders must be registered before the first Load, since the tests ask for render
        // types straight away.
        RegisterRenderAssets(database);
        Image picture(2, 2, glm::u8vec4(10, 20, 30, 255));
        const auto png = EncodePng(picture);
        const std::string bytes(png.begin(), png.end());
        // The same bytes are stored under two folders, so a difference between the two loaded
        // textures can come only from their paths.
        content.Write("textures/skin.png", bytes);
        content.Write("ui/button.png", bytes);
    }

    // The folder is declared before the database because the database's initialiser reads its
    // path. Members are destroyed in reverse, so the folder also outlives the database.
    testing_support::TempDir content;
    AssetDatabase database{{content.Path()}};
};

TEST_F(RenderAssets, MaterialFilesSetShaderPropertiesTexturesAndState) {
    // "blend" and "queue" sort before "shader", which must not reset them.
    content.Write("materials/glass.json", R"({"type": "Material", "shader": "Kurlos/ToonTransparent",
        "blend": "additive", "queue": 2600, "cull": "off",
        "properties": {"_Color": [1, 0.5, 0.25], "_RimStrength": 0.75, "_MainTex": "textures/skin.png"}})");
    auto material = database.Load<Material>("materials/glass.json");
    ASSERT_TRUE(material);
    // The name is the file's name without folder and extension.
    EXPECT_EQ(material->Name(), "glass");
    EXPECT_EQ(material->GetShader()->Name(), "Kurlos/ToonTransparent");
    EXPECT_EQ(material->State().blend, BlendMode::Additive);
    EXPECT_FALSE(material->State().depthWrite) << "from the shader";
    EXPECT_EQ(material->State().cull, CullMode::Off);
    EXPECT_EQ(material->Queue(), 2600);
    // The file lists three components, and the missing alpha is filled in as 1.
    EXPECT_EQ(material->GetColor("_Color"), glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(material->GetFloat("_RimStrength"), 0.75f);
    ASSERT_TRUE(material->GetTexture("_MainTex"));
    EXPECT_EQ(material->GetTexture("_MainTex"), database.Load<Texture>("textures/skin.png")) << "shared";
    EXPECT_EQ(material->GetTexture("_MainTex")->ReadBack().At(1, 1), glm::u8vec4(10, 20, 30, 255));
}

// One broken material file. The name becomes the suffix of the test's name, where GoogleTest
// accepts no spaces or punctuation, and the message is the text the log must contain.
struct BadMaterial {
    const char* name;
    const char* json;
    const char* message;
};

// The base fixture is also used with TEST_F, so the parameter comes from a second base class
// instead of TestWithParam.
class RenderAssetsBadMaterial : public RenderAssets, public ::testing::WithParamInterface<BadMaterial> {};

TEST_P(RenderAssetsBadMaterial, FailsNamingTheFileAndField) {
    // Each case runs on a fresh fixture with its own folder and database, so reusing one path
    // cannot return an earlier case's result.
    content.Write("materials/bad.json", GetParam().json);
    LogCapture log;
    EXPECT_FALSE(database.Load<Material>("materials/bad.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message))
        << (log.Entries().empty() ? "" : log.Entries()[0].message);
}

// Each row breaks a single field. The last three leave out "shader", so the error has to come from
// the field being tested. A nested field is named by its dotted path, as in 'properties._MainTex'.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderAssetsBadMaterial,
    ::testing::Values(
        BadMaterial{"UnknownShader", R"({"type": "Material", "shader": "Nope"})",
                    "materials/bad.json: field 'shader': unknown shader \"Nope\""},
        BadMaterial{"MissingTexture",
                    R"({"type": "Material", "properties": {"_MainTex": "textures/none.png"}})",
                    "materials/bad.json: field 'properties._MainTex': missing asset \"textures/none.png\""},
        BadMaterial{"PropertyWithoutUnderscore", R"({"type": "Material", "properties": {"Color": 1}})",
                    "materials/bad.json: field 'properties.Color': property names start with '_'"},
        BadMaterial{"UnknownBlend", R"({"type": "Material", "blend": "glow"})",
                    "materials/bad.json: field 'blend': expected opaque, alpha, premultiplied, additive or "
                    "multiply"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderAssets, PicturesForTheUiAreClampedAndOthersRepeat) {
    // The folder decides the wrap mode. A repeating picture would let the opposite edge bleed in
    // at the borders of a filtered button.
    EXPECT_EQ(database.Load<Texture>("ui/button.png")->Wrap(), TextureWrap::Clamp);
    EXPECT_EQ(database.Load<Texture>("textures/skin.png")->Wrap(), TextureWrap::Repeat);
    content.Write("textures/broken.png", "not a picture");
    LogCapture log;
    EXPECT_FALSE(database.Load<Texture>("textures/broken.png"));
    // Exactly one error is expected, so a failure must not be reported again by an outer layer.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the path.
    EXPECT_EQ(log.Entries()[0].message.rfind("textures/broken.png: ", 0), 0u) << log.Entries()[0].message;
}

TEST_F(RenderAssets, ShaderFilesAreFoundByAddressFromMaterials) {
    // The text has a fragment section and no vertex section, and the loaded shader is expected to
    // count as a pass.
    content.Write(
        "shaders/paint.shader",
        "#pragma kurlos blend alpha\n#pragma kurlos fragment\nvoid main() { o_color = vec4(1.0); }\n");
    content.Write("materials/paint.json", R"({"type": "Material", "shader": "shaders/paint.shader"})");
    auto material = database.Load<Material>("materials/paint.json");
    ASSERT_TRUE(material);
    // Nothing loads the shader directly: loading the material must bring it in and register it
    // under its path. The blend mode checked next also comes from the shader, as the material sets
    // none.
    EXPECT_EQ(material->GetShader(), Shader::Find("shaders/paint.shader"));
    EXPECT_EQ(material->State().blend, BlendMode::Alpha);
    EXPECT_TRUE(material->GetShader()->IsPass());
}

TEST_F(RenderAssets, ModelFilesLoadAndInstantiateUnderAParent) {
    test::ModelBuilder builder;
    builder.Write("rig.gltf", content.Path() / "models");
    auto model = database.Load<ModelAsset>("models/rig.gltf");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Name(), "rig");

    World world;
    SceneObject& holder = world.CreateObject("CharacterHolder");
    SceneObject* built = database.Instantiate("models/rig.gltf", world.ActiveScene(), &holder);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->Parent(), &holder);
    // The path is relative to the new object, so it leaves out the built object's own name.
    SceneObject* body = built->Find("Character/body");
    ASSERT_TRUE(body);
    auto* skinned = body->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skinned);
    // The bones must be objects of this very instance. Pointing at anything shared would let one
    // figure's pose move another.
    EXPECT_EQ(skinned->GetBones()[1].Get(), built->Find("Character/jt_hips/jt_head"));
    EXPECT_EQ(skinned->MaterialCount(), 2);

    // Capturing starts after the good model has loaded, so the count covers the broken file alone.
    LogCapture log;
    content.Write("models/broken.gltf", "{ not json");
    EXPECT_FALSE(database.Load<ModelAsset>("models/broken.gltf"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Entries()[0].message.rfind("models/broken.gltf: ", 0), 0u) << log.Entries()[0].message;
}

TEST_F(RenderAssets, FontsLoadFromTrueTypeFiles) {
    // The test borrows a system font and is skipped where that is missing. Binary mode keeps the
    // bytes unchanged while they are copied into the content folder.
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    if (!in) GTEST_SKIP() << "DejaVuSans is not installed";
    content.Write("fonts/ui.ttf",
                  std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    auto font = database.Load<Font>("fonts/ui.ttf");
    ASSERT_TRUE(font);
    // Unlike materials and models, a font keeps its whole path as its name.
    EXPECT_EQ(font->Name(), "fonts/ui.ttf");
    EXPECT_GT(font->MeasureWidth("Kurlos", 20), 0.0f);
}

}  // namespace
}  // namespace eng
