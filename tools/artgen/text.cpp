/*
 * Measures and paints single lines of text with stb_truetype. The constructor loads the whole font
 * file into memory, and Measure and Draw each set up a fresh stbtt_fontinfo that points into those
 * bytes, so nothing but the data is kept between calls. Both advance the pen by the same steps,
 * which is why Measure tells where Draw will end.
 */
#include "tools/artgen/text.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace kurlos::artgen {

Font::Font(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (in) data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

float Font::Measure(const std::string& text, float pixelHeight) const {
    if (!Valid()) return 0.0f;
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    float x = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        int advance = 0, lsb = 0;
        // Each char is passed as one code point, so the text has to be plain ASCII.
        stbtt_GetCodepointHMetrics(&info, text[i], &advance, &lsb);
        x += advance * scale;
        if (i + 1 < text.size()) x += scale * stbtt_GetCodepointKernAdvance(&info, text[i], text[i + 1]);
    }
    return x;
}

void Font::Draw(Image& image, const std::string& text, glm::vec2 origin, float pixelHeight,
                const glm::vec4& color) const {
    if (!Valid()) return;
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    float x = origin.x;
    for (size_t i = 0; i < text.size(); ++i) {
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The glyph is rasterised with the pen's fraction and then placed at its whole pixel: x =
        // 10.25 gives a shift of 0.25 and column 10. Rounding the pen instead would make letter
        // gaps uneven.
        const float shiftX = x - std::floor(x);
        unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(&info, scale, scale, shiftX, 0.0f, text[i],
                                                                 &w, &h, &xoff, &yoff);
        // A space has a zero-sized bitmap, so nothing is painted and only the pen moves.
        for (int by = 0; by < h; ++by) {
            for (int bx = 0; bx < w; ++bx) {
                const float cover = bitmap[by * w + bx] / 255.0f;
                if (cover > 0.0f) {
                    image.Blend(static_cast<int>(std::floor(x)) + xoff + bx,
                                static_cast<int>(std::floor(origin.y)) + yoff + by, color, cover);
                }
            }
        }
        stbtt_FreeBitmap(bitmap, nullptr);
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, text[i], &advance, &lsb);
        x += advance * scale;
        if (i + 1 < text.size()) x += scale * stbtt_GetCodepointKernAdvance(&info, text[i], text[i + 1]);
    }
}

}  // namespace kurlos::artgen
