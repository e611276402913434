/*
 * Turns font bytes into glyphs whose distance fields share one square atlas. FromMemory parses the
 * font and bakes the common characters; GetGlyph bakes others when first asked, so const methods
 * write through impl. Bake packs a glyph into the CPU copy of the atlas and marks it dirty, and
 * Atlas then rebuilds the texture from those bytes. Text therefore has to be laid out before the
 * atlas is fetched. Metrics are kept per em and multiplied by the requested size.
 */
#include "engine/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

constexpr float kBakeSize = 48.0f;  // em size in atlas pixels
constexpr int kPadding = 6;         // distance field reach in atlas pixels
constexpr unsigned char kOnEdge = 128;
constexpr int kAtlasSize = 1024;

}  // namespace

// `at` must be below text.size() on entry, as the lead byte is read unchecked. At least one byte
// is consumed, so loops over a string end.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    int extra = 0;
    std::uint32_t cp = 0;
    if ((lead & 0xE0) == 0xC0)
        extra = 1, cp = lead & 0x1Fu;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, cp = lead & 0x0Fu;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, cp = lead & 0x07u;
    else
        return 0xFFFD;
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed: the next call reads it as a lead
        // byte, so a newline after a cut-off character survives.
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is
        // U+00E9.
        cp = (cp << 6) | (byte(at++) & 0x3Fu);
    }
    return cp;
}

struct Font::Impl {
    // stbtt_fontinfo keeps a pointer into these bytes, so they must live, unchanged, as long as
    // info.
    std::vector<std::uint8_t> ttf;
    stbtt_fontinfo info{};
    float emScale = 1.0f;  // font units to atlas pixels at kBakeSize
    std::vector<std::uint8_t> atlas =
        std::vector<std::uint8_t>(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    // Glyphs are packed left to right in rows; rowHeight is the tallest glyph of the current row.
    int penX = 1, penY = 1, rowHeight = 0;
    bool full = false;
    std::unordered_map<std::uint32_t, Glyph> glyphs;
    mutable std::shared_ptr<Texture> texture;
    bool dirty = true;
};

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromMemory(std::move(bytes), path, error);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<std::uint8_t> ttf, std::string fontName,
                                       std::string* error) {
    std::shared_ptr<Font> font(new Font());
    font->SetName(std::move(fontName));
    font->impl = std::make_unique<Impl>();
    auto& impl = *font->impl;
    impl.ttf = std::move(ttf);
    const int offset = stbtt_GetFontOffsetForIndex(impl.ttf.data(), 0);
    if (impl.ttf.empty() || offset < 0 || !stbtt_InitFont(&impl.info, impl.ttf.data(), offset)) {
        if (error) *error = font->Name() + " is not a TrueType font";
        return nullptr;
    }
    impl.emScale = stbtt_ScaleForMappingEmToPixels(&impl.info, kBakeSize);
    int a = 0, d = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl.info, &a, &d, &gap);
    // Font units to ems: with 2048 units per em, emScale is 48 / 2048, and dividing by 48 leaves 1
    // / 2048.
    const float perEm = impl.emScale / kBakeSize;
    font->ascent = static_cast<float>(a) * perEm;
    font->descent = static_cast<float>(d) * perEm;
    // d is negative below the baseline, so subtracting it adds: 1900 + 500 + 0 units of 2048 is
    // about 1.17 em.
    font->lineHeight = static_cast<float>(a - d + gap) * perEm;
    for (std::uint32_t cp = 32; cp < 127; ++cp) font->Bake(cp);
    for (std::uint32_t cp = 160; cp < 256; ++cp) font->Bake(cp);
    font->Bake(0xFFFD);
    return font;
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
Font::~Font() = default;

bool Font::Bake(std::uint32_t codepoint) const {
    auto& im = *impl;
    const int index = stbtt_FindGlyphIndex(&im.info, static_cast<int>(codepoint));
    // Index 0 is the font's missing-glyph box. A space is accepted even so, since it needs no
    // picture.
    if (index == 0 && codepoint != ' ') return false;
    Glyph glyph;
    glyph.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&im.info, index, &advance, &bearing);
    const float perEm = im.emScale / kBakeSize;
    glyph.advance = static_cast<float>(advance) * perEm;

    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The field falls by 128 / 6, about 21.3, per atlas pixel, so it runs from 128 on the outline
    // to 0 six pixels outside it.
    unsigned char* sdf = stbtt_GetGlyphSDF(&im.info, im.emScale, index, kPadding, kOnEdge,
                                           static_cast<float>(kOnEdge) / kPadding, &w, &h, &xoff, &yoff);
    // A glyph without an outline, such as a space, yields null; it keeps its advance and a quad of
    // zero size.
    if (sdf) {
        // The one-pixel gap between glyphs keeps bilinear sampling from picking up a neighbour.
        if (im.penX + w + 1 > kAtlasSize) {
            im.penX = 1;
            im.penY += im.rowHeight + 1;
            im.rowHeight = 0;
        }
        if (im.penY + h + 1 > kAtlasSize) {
            stbtt_FreeSDF(sdf, nullptr);
            // full only limits the warning to one; a later, smaller glyph may still find room.
            if (!im.full)
                Log::Warning("Font atlas of " + Name() + " is full; further characters show as '?'");
            im.full = true;
            return false;
        }
        for (int y = 0; y < h; ++y) {
            std::memcpy(&im.atlas[static_cast<std::size_t>(im.penY + y) * kAtlasSize + im.penX], sdf + y * w,
                        static_cast<std::size_t>(w));
        }
        stbtt_FreeSDF(sdf, nullptr);
        const float size = static_cast<float>(kAtlasSize);
        // The atlas rows are top first; texture v counts from the bottom.
        glyph.uvMin = {static_cast<float>(im.penX) / size, 1.0f - static_cast<float>(im.penY + h) / size};
        glyph.uvMax = {static_cast<float>(im.penX + w) / size, 1.0f - static_cast<float>(im.penY) / size};
        glyph.offset = {static_cast<float>(xoff) / kBakeSize, static_cast<float>(yoff) / kBakeSize};
        glyph.size = {static_cast<float>(w) / kBakeSize, static_cast<float>(h) / kBakeSize};
        im.penX += w + 1;
        im.rowHeight = std::max(im.rowHeight, h);
        im.dirty = true;
    }
    im.glyphs[codepoint] = glyph;
    return true;
}

const Font::Glyph& Font::GetGlyph(std::uint32_t codepoint) const {
    auto& glyphs = impl->glyphs;
    // References into an unordered_map survive later insertions, so a returned glyph stays valid
    // while others are baked.
    if (auto it = glyphs.find(codepoint); it != glyphs.end()) return it->second;
    if (Bake(codepoint)) return glyphs[codepoint];
    auto fallback = glyphs.find('?');
    glyphs[codepoint] = fallback->second;  // remember the miss
    return glyphs[codepoint];
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    const int units = stbtt_GetGlyphKernAdvance(&impl->info, left.index, right.index);
    return static_cast<float>(units) * impl->emScale / kBakeSize;
}

glm::vec2 Font::Measure(std::string_view utf8, float size) const {
    float widest = 0.0f, line = 0.0f;
    // A trailing newline counts as a further line: "a\n" measures two lines high.
    int lines = utf8.empty() ? 0 : 1;
    const Glyph* previous = nullptr;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::uint32_t cp = NextCodepoint(utf8, at);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            // No kerning across a line break.
            previous = nullptr;
            continue;
        }
        const Glyph& glyph = GetGlyph(cp);
        if (previous) line += Kerning(*previous, glyph);
        line += glyph.advance;
        previous = &glyph;
    }
    widest = std::max(widest, line);
    return {widest * size, static_cast<float>(lines) * lineHeight * size};
}

std::shared_ptr<Texture> Font::Atlas() const {
    auto& im = *impl;
    // New glyphs cause a new texture instead of an update; holders of the old pointer keep the old
    // picture.
    if (im.dirty || !im.texture) {
        TextureSettings settings;
        settings.filter = TextureFilter::Bilinear;
        settings.keepPixels = false;
        im.texture = Texture::FromAlpha(kAtlasSize, kAtlasSize, im.atlas, settings);
        im.texture->SetName(Name() + " atlas");
        im.dirty = false;
    }
    return im.texture;
}

float Font::Spread() const {
    return static_cast<float>(kPadding) / kBakeSize;
}

}  // namespace eng
