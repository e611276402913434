#pragma once
// The passes of makeup: a layer starts as the bare skin with no opacity (so its edges fade into
// skin, not black), layers are laid over the composite by their alpha, and the sticker hint shows
// the chosen sticker's shape where nothing is painted yet.

#include <memory>

namespace eng {
class Shader;
}

namespace kurlos {

std::shared_ptr<eng::Shader> MakeupClearShader();  // "_MainTex" with its alpha taken away
std::shared_ptr<eng::Shader> MakeupLayerShader();  // "_MainTex" over the target by its alpha
std::shared_ptr<eng::Shader> MakeupHintShader();   // "_Layer" alpha where "_Paint" has none

}  // namespace kurlos
