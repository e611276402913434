#pragma once
// A salon in miniature for the interaction tool: a camera 5 m up looking straight down at the
// table plane (1.9 m, the default), a 1 m box under the middle of the screen whose top (1.5 m)
// is the target, a strip of interface along the bottom of the screen, and a safe area that
// leaves out the top 100 pixels. The world runs on a fixed step of 1/8 s, so the default start
// (0.5 s) and stop (1 s) delays fall between frames.

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "framework/interaction_tool/interaction_tool.h"
#include "tests/engine/ui/ui_fixture.h"
#include "toolkit/safe_area/safe_area.h"

namespace kurlos::test {

inline constexpr float kStep = 0.125f;
inline const glm::vec2 kOnTarget{270, 480};  // the middle of the screen, over the box
inline const glm::vec2 kOffTarget{20, 480};  // beside the box, still on the table
inline const glm::vec2 kOutsideSafeArea{270, 50};
inline const glm::vec2 kOverUI{270, 900};

class ToolTest : public eng::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SafeArea::SetDeviceSafeAreaProvider([](glm::vec2 screen) {
            return eng::Rect{0, 100, screen.x, screen.y - 100};
        });
        world.Time().fixedStep = kStep;
        eng::SceneObject& eye = world.CreateObject("Camera");
        eye.SetPosition({0, 5, 0});
        eye.LookAt({0, 0, 0}, {0, 0, 1});
        camera = &eye.AddComponent<eng::Camera>();
        eng::SceneObject& box = world.CreateObject("Box");
        box.SetPosition({0, 1, 0});
        box.AddComponent<eng::BoxCollider>();
        Box(MakeCanvas("Screen").Owner(), "BottomBar", 0, 1700, 1080, 220);
    }
    void TearDown() override {
        // A tool still moving ends its touch when the world goes; the log must hear it while it lives.
        if (tool) tool->Owner().SetActive(false);
        SafeArea::SetDeviceSafeAreaProvider(nullptr);
        UiTest::TearDown();
    }

    // With `behaviour`, the tool uses those settings instead of the global ones.
    InteractionTool& MakeTool(std::shared_ptr<InteractionToolBehaviourSettings> behaviour = nullptr) {
        eng::SceneObject& o = world.CreateObject("Tool");
        o.SetActive(false);
        tool = &o.AddComponent<InteractionTool>();
        tool->useCustomToolBehaviourSettings = behaviour != nullptr;
        tool->interactionToolSettings = std::move(behaviour);
        o.SetActive(true);
        return *tool;
    }

    // One frame of the app: the finger's calls, the world's tick, the input's end of frame.
    void Frame() {
        ++frame;
        world.Tick(kStep);
        input.EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Every event but the per-frame move ones, as "<frame> <name>".
    void Record(InteractionTool& t) {
        const std::pair<eng::VoidEvent*, const char*> events[] = {
            {&t.OnStartMoving, "StartMoving"},           {&t.OnStopMoving, "StopMoving"},
            {&t.OnEnterTarget, "EnterTarget"},           {&t.OnExitTarget, "ExitTarget"},
            {&t.OnStartInteraction, "StartInteraction"}, {&t.OnInteract, "Interact"},
            {&t.OnStopInteraction, "StopInteraction"},
        };
        for (auto& [event, name] : events)
            event->Subscribe(
                [this, name = std::string(name)] { log.push_back(std::to_string(frame) + " " + name); });
    }

    eng::Camera* camera = nullptr;
    InteractionTool* tool = nullptr;
    int frame = 0;
    std::vector<std::string> log;
};

}  // namespace kurlos::test
