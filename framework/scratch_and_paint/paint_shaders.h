#pragma once
// The passes painting is made of. A stroke reads the canvas ("_Canvas") and writes it back through
// a temporary, laying the paint over it by the brush's coverage:
//   coverage = inside the radius of the segment x brush shape (alpha, across the radius)
//              x stencil (alpha, or its inverse) x paint alpha x "_Opacity"
// and the canvas's opacity grows by it, "over" style, but never past "_MaxOpacity" (already
// stronger paint is kept). Strokes and fills both read their step opacity from "_Opacity".
// The erase pass takes opacity away by the same coverage; the clear pass writes "_Color".

#include <memory>
#include <string>

namespace eng {
class Shader;
}

namespace kurlos {

std::shared_ptr<eng::Shader> PaintShader();  // "Kurlos/Paint"
std::shared_ptr<eng::Shader> EraseShader();  // "Kurlos/Erase"
std::shared_ptr<eng::Shader> ClearShader();  // "Kurlos/Clear"

// The shader registered under `name`, read from `source` (the shader file format) the first time;
// null, with the reason logged, when it does not read.
std::shared_ptr<eng::Shader> RegisteredShader(const char* name, const std::string& source);

}  // namespace kurlos
