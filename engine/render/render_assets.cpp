/*
 * Adapts the texture, model, font and shader loaders to the one signature that the asset database
 * registers by file extension: path and address in, object out, or null after logging the reason.
 * Model files also get an instantiator, which loads through the same database and builds scene
 * objects from the result.
 */
#include "engine/render/render_assets.h"

#include <fstream>
#include <iterator>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_instance.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

std::shared_ptr<Object> LoadTexture(const std::filesystem::path& file, const std::string& address) {
    TextureSettings settings;
    // With a start position of 0, rfind is a prefix test: "ui/icon.png" matches,
    // "props/ui/icon.png" does not.
    if (address.rfind("ui/", 0) == 0) {
        settings.wrap = TextureWrap::Clamp;
        settings.filter = TextureFilter::Bilinear;
    } else {
        settings.wrap = TextureWrap::Repeat;
        settings.filter = TextureFilter::Trilinear;
    }
    std::string error;
    auto texture = Texture::FromFile(file.string(), settings, &error);
    if (!texture) {
        Log::Error(address + ": " + error);
        return nullptr;
    }
    texture->SetName(address);
    return texture;
}

std::shared_ptr<Object> LoadModelAsset(const std::filesystem::path& file, const std::string& address) {
    std::string error;
    auto model = LoadModel(file.string(), &error);
    if (!model) {
        // The loader's message starts with the file path; say the address instead.
        const std::string prefix = file.string() + ": ";
        // For the file /data/m.glb, the error "/data/m.glb: bad header" is logged as the address
        // followed by "bad header". A message without that prefix is logged whole.
        Log::Error(address + ": " + (error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error));
        return nullptr;
    }
    // Unlike textures and fonts, the model is not renamed to its address: InstantiateModel names
    // the root object after it.
    return model;
}

std::shared_ptr<Object> LoadFontAsset(const std::filesystem::path& file, const std::string& address) {
    std::string error;
    auto font = Font::LoadFile(file.string(), &error);
    if (!font) {
        Log::Error(address + ": " + error);
        return nullptr;
    }
    font->SetName(address);
    return font;
}

std::shared_ptr<Object> LoadShaderAsset(const std::filesystem::path& file, const std::string& address) {
    std::ifstream in(file, std::ios::binary);
    // Buffer iterators leave the stream's state flags alone, so reaching the end of the file does
    // not make `in` false. Below, it still tells whether the file opened.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // Named by address, so that errors and Shader::Find speak of it as content does.
    auto shader = in ? Shader::Parse(text, address, &error) : nullptr;
    if (!shader) {
        Log::Error(in ? error : address + ": cannot be read");
        return nullptr;
    }
    // Registered only once parsing has succeeded, so a broken file adds nothing to the registry.
    Shader::Register(shader);
    return shader;
}

}  // namespace

void RegisterRenderAssets(AssetDatabase& database) {
    for (const char* ext : {".png", ".jpg", ".jpeg"}) database.RegisterLoader(ext, LoadTexture);
    for (const char* ext : {".gltf", ".glb"}) {
        database.RegisterLoader(ext, LoadModelAsset);
        // The lambda keeps a reference to the database, so it must not be called after the
        // database is gone. A failed load gives a null object.
        database.RegisterInstantiator(
            ext, [&database](const std::string& address, Scene& scene, SceneObject* parent) {
                auto model = database.Load<ModelAsset>(address);
                return model ? &InstantiateModel(model, scene, parent) : nullptr;
            });
    }
    database.RegisterLoader(".ttf", LoadFontAsset);
    database.RegisterLoader(".shader", LoadShaderAsset);
}

}  // namespace eng
