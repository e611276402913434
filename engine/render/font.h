#pragma once
// Fonts: a TrueType file rasterised by stb_truetype into a signed-distance atlas, so one atlas draws
// crisp text at every size the UI asks for. ASCII and Latin-1 are baked up front; other characters are
// added on first use while the atlas has room (missing ones fall back to '?').

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"

namespace eng {

class Texture;

// Decodes one UTF-8 character at `at`, advancing it; malformed bytes read as U+FFFD.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& at);

class Font : public Asset {
    KURLOS_OBJECT(Font, Asset)

public:
    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // atlas texture coordinates (origin bottom-left)
        glm::vec2 offset{0.0f};              // quad's top-left from the pen on the baseline, y down, per em
        glm::vec2 size{0.0f};                // quad size per em
        float advance = 0.0f;                // per em
        int index = 0;                       // glyph index in the font, for kerning
    };

    static std::shared_ptr<Font> LoadFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Font> FromMemory(std::vector<std::uint8_t> ttf, std::string name,
                                            std::string* error = nullptr);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Vertical metrics for an em size, in the same units as the size.
    float Ascent(float size) const { return ascent * size; }
    float Descent(float size) const { return descent * size; }  // negative: below the baseline
    float LineHeight(float size) const { return lineHeight * size; }

    // Width of the widest line and the height of all lines (LineHeight per line).
    glm::vec2 Measure(std::string_view utf8, float size) const;
    float MeasureWidth(std::string_view utf8, float size) const { return Measure(utf8, size).x; }
    float Kerning(const Glyph& left, const Glyph& right) const;  // per em

    const Glyph& GetGlyph(std::uint32_t codepoint) const;
    // The atlas (one channel: distance, 0.5 on the outline); replaced when glyphs are added.
    std::shared_ptr<Texture> Atlas() const;
    // Distance-field spread in em units: how far outside the outline the field still reaches.
    float Spread() const;

private:
    Font() = default;
    bool Bake(std::uint32_t codepoint) const;

    struct Impl;
    std::unique_ptr<Impl> impl;
    float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;
};

}  // namespace eng
