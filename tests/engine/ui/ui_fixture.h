#pragma once
// A world with an input service and an event system, and helpers to build small UI trees. The
// screen is 540x960 pixels against the 1080x1920 reference, so one canvas unit is half a pixel:
// tests that mix the two catch scaling mistakes.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace eng::ui::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Renderer::Instance().Reset();
        input.SetScreenSize({540, 960});
        events = &EventSystem::Ensure(world);
    }
    void TearDown() override { Renderer::Instance().Reset(); }

    Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
        auto& canvas = world.CreateObject(name).AddComponent<Canvas>();
        canvas.SetSortOrder(sortOrder);
        return canvas;
    }

    // A child with a rect transform pinned by its top-left corner at (x, y) in canvas units, with
    // an image unless `image` is false.
    SceneObject& Box(SceneObject& parent, const std::string& name, float x, float y, float w, float h,
                     bool image = true) {
        SceneObject& o = parent.CreateChild(name);
        auto& rt = o.AddComponent<RectTransform>();
        rt.AnchorMin = rt.AnchorMax = rt.Pivot = glm::vec2(0.0f);
        rt.AnchoredPosition = {x, y};
        rt.SizeDelta = {w, h};
        if (image) o.AddComponent<UIImage>();
        return o;
    }

    // Canvas units to screen pixels for the 540x960 screen.
    static glm::vec2 Px(float x, float y) { return glm::vec2(x, y) * 0.5f; }

    void Tap(glm::vec2 at, int id = 0) {
        input.PointerDown(id, at);
        input.PointerUp(id, at);
        input.EndFrame();
    }

    Input input;
    World world;
    EventSystem* events = nullptr;
};

}  // namespace eng::ui::test
