/*
 * Draws a world's frame by walking its scenes into flat lists of mesh renderers, cameras and
 * lights, letting the mesh renderers fill one queue, and running that queue once per camera with a
 * single picked light. The lists and the queue belong to the one instance and are refilled by each
 * gathering call, so their contents hold only until the next one. Overlays and switched-off light
 * groups persist between frames until they are changed or Reset.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_context.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

Renderer& Renderer::Instance() {
    static Renderer renderer;
    return renderer;
}

void Renderer::Reset() {
    disabledGroups.clear();
    overlays.clear();
}

void Renderer::SetLightGroupEnabled(std::string_view group, bool enabled) {
    auto it = std::find(disabledGroups.begin(), disabledGroups.end(), group);
    if (enabled && it != disabledGroups.end()) disabledGroups.erase(it);
    if (!enabled && it == disabledGroups.end()) disabledGroups.emplace_back(group);
}

bool Renderer::IsLightGroupEnabled(std::string_view group) const {
    return std::find(disabledGroups.begin(), disabledGroups.end(), group) == disabledGroups.end();
}

int Renderer::AddOverlay(int order, std::function<void()> draw) {
    const int token = nextToken++;
    overlays.push_back(Overlay{token, order, std::move(draw)});
    // The new overlay is last before sorting, and the sort is stable, so overlays of equal order
    // draw in the order they were added.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return token;
}

void Renderer::RemoveOverlay(int token) {
    overlays.erase(
        std::remove_if(overlays.begin(), overlays.end(), [&](const Overlay& o) { return o.token == token; }),
        overlays.end());
}

void Renderer::Walk(const SceneObject& object) {
    // Returning here also skips the children, so nothing below an inactive object is gathered.
    if (!object.ActiveInHierarchy() || !object.IsAlive()) return;
    for (const auto& component : object.Components()) {
        if (!component->Enabled() || !component->IsAlive()) continue;
        if (auto* renderer = Cast<MeshRenderer>(component.get()))
            renderers.push_back(renderer);
        else if (auto* camera = Cast<Camera>(component.get()))
            cameras.push_back(camera);
        else if (auto* light = Cast<Light>(component.get()))
            lights.push_back(light);
    }
    // Parents come before children and siblings keep their order; the tie rules for cameras and
    // lights rest on this.
    for (const auto& child : object.Children()) Walk(*child);
}

void Renderer::Gather(World& world) {
    renderers.clear();
    cameras.clear();
    lights.clear();
    for (Scene* scene : world.LoadedScenes()) {
        for (const auto& root : scene->Roots()) Walk(*root);
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
}

const Light* Renderer::PickLight() const {
    const Light* best = nullptr;
    for (const Light* light : lights) {
        if (!IsLightGroupEnabled(light->Group)) continue;
        // With >= a later light wins a tie: priorities 1, 5, 5 pick the third.
        if (!best || light->Priority >= best->Priority) best = light;
    }
    return best;
}

LightSetup Renderer::ActiveLight(World& world) {
    Gather(world);
    const Light* light = PickLight();
    return light ? light->Setup() : LightGroups::Default();
}

std::vector<Camera*> Renderer::Cameras(World& world) {
    Gather(world);
    return cameras;
}

RenderStats Renderer::RenderCamera(const Camera& camera) {
    if (!GraphicsContext::Current()) return {};
    World& world = camera.GetWorld();
    Gather(world);
    queue.Clear();
    for (MeshRenderer* renderer : renderers) renderer->Collect(queue);
    const Light* light = PickLight();
    return queue.Render(camera.View(), light ? light->Setup() : LightGroups::Default(),
                        static_cast<float>(world.Time().time));
}

FrameStats Renderer::RenderWorld(World& world) {
    FrameStats stats;
    if (!GraphicsContext::Current()) return stats;
    Renderer& self = Instance();
    self.Gather(world);
    // Without a camera the queue and light are skipped, yet the overlays below still run.
    if (!self.cameras.empty()) {
        self.queue.Clear();
        // Filled once and rendered by each camera, so Collect does not depend on the view.
        for (MeshRenderer* renderer : self.renderers) renderer->Collect(self.queue);
        const Light* picked = self.PickLight();
        const LightSetup light = picked ? picked->Setup() : LightGroups::Default();
        const auto time = static_cast<float>(world.Time().time);
        for (const Camera* camera : self.cameras) {
            stats.drawCalls += self.queue.Render(camera->View(), light, time).drawCalls;
            ++stats.cameras;
        }
    }
    // An overlay may add or remove overlays; walk a copy.
    const auto overlays = self.overlays;
    // The camera loop is over by now, so an overlay may call RenderCamera, which refills the
    // shared lists and queue.
    for (const auto& overlay : overlays) overlay.draw();
    return stats;
}

}  // namespace eng
