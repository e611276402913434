/*
 * Turns a string into lines and draws them aligned in a rectangle. Draw gets the font, asks Lines
 * for the wrapped text, and places each line by its measured width. Lines rewraps through
 * WrapLines only when one of its inputs has changed, and GetFont reloads only when the address has
 * changed.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>

#include "engine/assets/asset_database.h"
#include "engine/render/font.h"

namespace eng::ui {

KURLOS_REGISTER(UIText)

void UIText::Describe(Fields<UIText>& f) {
    f("Text", &UIText::Text);
    f("Font", &UIText::FontAddress);
    f("FontSize", &UIText::FontSize);
    f("Alignment", &UIText::TextAlignment);
    f("WordWrap", &UIText::WordWrap);
}

// Works paragraph by paragraph and always returns at least one line: empty text gives one empty
// line, and a trailing '\n' adds another.
std::vector<std::string> WrapLines(const std::string& text, float width, bool wrap,
                                   const std::function<float(std::string_view)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!wrap || measure(paragraph) <= width) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            size_t at = 0;
            // The last word sets at to size + 1, which ends the loop. Repeated spaces yield empty
            // words, which put the extra spaces back into the line.
            while (at <= paragraph.size()) {
                size_t space = paragraph.find(' ', at);
                if (space == std::string::npos) space = paragraph.size();
                const std::string word = paragraph.substr(at, space - at);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // With one unit per character and width 10, "hello big world" keeps "hello big"
                // (9), finds 15 too wide, and starts a new line with "world".
                if (!line.empty() && measure(candidate) > width) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                at = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

void UIText::Awake() {
    GetFont();
}

const Font* UIText::GetFont() {
    if (FontAddress != loadedFont) {
        // Recorded before loading, so a font that cannot be loaded is not requested again until
        // the address changes.
        loadedFont = FontAddress;
        font.reset();
        if (AssetDatabase* db = AssetDatabase::Current(); db && !FontAddress.empty())
            font = db->Load<Font>(FontAddress);
    }
    return font.get();
}

const std::vector<std::string>& UIText::Lines(float width) {
    const Font* f = GetFont();
    Wrapped& w = wrapped;
    // The fields are public and can change without notice, so every input is compared here;
    // anything new that affects wrapping must join this test. The returned reference is refilled
    // by the next call whose inputs differ.
    if (w.font == f && w.text == Text && w.width == width && w.size == FontSize && w.wrap == WordWrap)
        return w.lines;
    w.font = f;
    w.text = Text;
    w.width = width;
    w.size = FontSize;
    w.wrap = WordWrap;
    w.lines.clear();
    w.widths.clear();
    if (!f) return w.lines;
    const float size = FontSize;
    w.lines =
        WrapLines(Text, width, WordWrap, [f, size](std::string_view s) { return f->MeasureWidth(s, size); });
    // Kept index for index with lines, since Draw reads both with the same i.
    for (const std::string& line : w.lines) w.widths.push_back(f->MeasureWidth(line, size));
    return w.lines;
}

void UIText::Draw(DrawContext& ctx) {
    const Font* f = GetFont();
    if (!f || Text.empty()) return;
    const glm::vec4 color = DrawColor(ctx.frame);
    if (color.a <= 0.0f) return;
    const Rect& r = ctx.frame.rect;
    const std::vector<std::string>& lines = Lines(r.width);
    const glm::vec2 align = AlignmentFactors(TextAlignment);
    const float lineHeight = f->LineHeight(FontSize);
    // The factor shares out the spare height: two lines of 20 in a height of 100 at 0.5 start 30
    // down. Text taller than the rectangle makes the spare height negative and spills over.
    float y = r.y + (r.height - lineHeight * static_cast<float>(lines.size())) * align.y;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float x = r.x + (r.width - wrapped.widths[i]) * align.x;
        ctx.batch.DrawText(*f, lines[i], {x, y}, FontSize, color);
        y += lineHeight;
    }
}

}  // namespace eng::ui
