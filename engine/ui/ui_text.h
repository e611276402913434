#pragma once
// A text label: lines (broken at '\n', and at spaces when WordWrap is on and a line would be wider
// than the rectangle) drawn with a font from the asset database, placed in the rectangle by
// Alignment. FontSize is the em size in canvas units.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"

namespace eng {
class Font;
}

namespace eng::ui {

class UIText final : public Graphic {
    KURLOS_COMPONENT(UIText, Graphic)

public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

    std::string Text;
    std::string FontAddress = kDefaultFont;
    float FontSize = 48.0f;
    Alignment TextAlignment = Alignment::MiddleCenter;
    bool WordWrap = true;

    // Loaded when the label awakes (a font's first load bakes its whole atlas, too long for the
    // frame that first shows the label) and again when FontAddress changes; null when the database
    // has no such font.
    const Font* GetFont();
    // The lines as they will be drawn inside a rectangle `width` wide.
    const std::vector<std::string>& Lines(float width);

    void Awake() override;
    void Draw(DrawContext& ctx) override;

    static void Describe(Fields<UIText>& f);

private:
    std::shared_ptr<Font> font;
    std::string loadedFont;
    // The last wrap, kept while text, width, size and font stay the same (labels redraw every frame).
    struct Wrapped {
        std::string text;
        float width = -1.0f, size = 0.0f;
        bool wrap = true;
        const Font* font = nullptr;
        std::vector<std::string> lines;
        std::vector<float> widths;
    } wrapped;
};

// Greedy word wrap with a width measure; '\n' always breaks; a single word wider than `width`
// stays whole on its own line.
std::vector<std::string> WrapLines(const std::string& text, float width, bool wrap,
                                   const std::function<float(std::string_view)>& measure);

}  // namespace eng::ui
