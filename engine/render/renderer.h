#pragma once
// The renderer: a single-instance service (one GL context per process) that draws a world's frame:
// every enabled camera in Depth order (hierarchy order among equals) into its target, then the
// screen overlays (the UI canvases). What it draws is found by walking the world's active objects
// each frame, so nothing has to register and nothing can dangle. Light groups are switched here.
// Without a GL context nothing is drawn and nothing fails: components keep their data.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/light_groups.h"
#include "engine/render/render_queue.h"

namespace eng {

class Camera;
class Light;
class MeshRenderer;
class SceneObject;
class World;

struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
};

class Renderer {
public:
    static Renderer& Instance();
    // Renders the world's frame (see above). Returns what was drawn.
    static FrameStats RenderWorld(World& world);

    // One camera of its world now, enabled or not (snapshots).
    RenderStats RenderCamera(const Camera& camera);

    // Groups start switched on; lights of a switched-off group light nothing.
    void SetLightGroupEnabled(std::string_view group, bool enabled);
    bool IsLightGroupEnabled(std::string_view group) const;
    // Of the active, enabled lights in switched-on groups, the highest Priority (the last in
    // hierarchy order among equals); the default light when there is none.
    LightSetup ActiveLight(World& world);

    // Drawn on the screen after the cameras, lowest order first; returns a token for RemoveOverlay.
    int AddOverlay(int order, std::function<void()> draw);
    void RemoveOverlay(int token);

    // Enabled cameras of the world in the order they render.
    std::vector<Camera*> Cameras(World& world);

    // Back to the start state: all groups on, no overlays (tests, a new game).
    void Reset();

private:
    Renderer() = default;
    void Gather(World& world);
    void Walk(const SceneObject& object);
    const Light* PickLight() const;

    std::vector<MeshRenderer*> renderers;  // this frame's, reused
    std::vector<Camera*> cameras;
    std::vector<const Light*> lights;
    std::vector<std::string> disabledGroups;
    struct Overlay {
        int token;
        int order;
        std::function<void()> draw;
    };
    std::vector<Overlay> overlays;
    int nextToken = 1;
    RenderQueue queue;
};

}  // namespace eng
