#pragma once
// A UI world that ticks at a fixed 1/60 s, with helpers to build the game's controls.

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kurlos::test {

class UiPiecesTest : public eng::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world.Time().fixedStep = 1.0f / 60.0f;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0f / 60.0f);
    }

    // A canvas of its own, full screen.
    eng::SceneObject& Layer(const std::string& name, int order = 0) {
        eng::ui::Canvas& canvas = MakeCanvas(name, order);
        canvas.Owner().AddComponent<eng::ui::RectTransform>().Stretch();
        return canvas.Owner();
    }

    // A button with a label at (x, y) in canvas units.
    eng::ui::Button& ButtonAt(eng::SceneObject& parent, const std::string& name, float x, float y,
                              const std::string& label = "") {
        eng::SceneObject& o = Box(parent, name, x, y, 200, 100);
        auto& button = o.AddComponent<eng::ui::Button>();
        eng::SceneObject& text = o.CreateChild("Label");
        text.AddComponent<eng::ui::RectTransform>().Stretch();
        text.AddComponent<eng::ui::UIText>().Text = label;
        return button;
    }
    // The centre of an object in screen pixels.
    static glm::vec2 Centre(const eng::SceneObject& o) {
        eng::Rect r = eng::ui::ScreenRectOf(o);
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
};

}  // namespace kurlos::test
