#pragma once
// The shaders the engine ships: the soft toon look of the game, unlit, their transparent variants, the
// copy pass and the sprite/text shader of the UI layer.

#include <vector>

#include "engine/render/shader.h"

namespace eng {

std::vector<ShaderDesc> BuiltinShaderDescs();

}  // namespace eng
