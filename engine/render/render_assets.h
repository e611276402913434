#pragma once
// Teaches an asset database the renderer's files: pictures (.png, .jpg, .jpeg) as textures, models
// (.gltf, .glb) as ModelAssets that also instantiate as scene objects, fonts (.ttf) and shader files
// (.shader, also findable by their address through Shader::Find). Materials are JSON ("Material").
// Pictures under "ui/" are clamped and not mipmapped (sprites); all others repeat, with mipmaps.

namespace eng {

class AssetDatabase;

void RegisterRenderAssets(AssetDatabase& database);

}  // namespace eng
