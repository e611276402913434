#pragma once
// Paints text into an Image with a TrueType font (stb_truetype), for signs and labels baked
// into textures.

#include <string>
#include <vector>

#include "tools/artgen/image.h"

namespace kurlos::artgen {

class Font {
public:
    // Reads the font file; Valid() is false when it could not be read.
    explicit Font(const std::string& path);
    bool Valid() const { return !data.empty(); }

    // Width in pixels of `text` at `pixelHeight`.
    float Measure(const std::string& text, float pixelHeight) const;
    // Draws `text` with its baseline starting at `origin` (pixels).
    void Draw(Image& image, const std::string& text, glm::vec2 origin, float pixelHeight,
              const glm::vec4& color) const;

private:
    std::vector<unsigned char> data;
};

}  // namespace kurlos::artgen
