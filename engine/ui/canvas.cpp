/*
 * Flattens a tree of scene objects into a list of nodes with frames and draws it through one
 * shared sprite batch. Enabling a canvas enters it in the world's registry and adds a renderer
 * overlay whose callback calls Draw. Nodes are built afresh for each draw and each hit test, so
 * both work from the current layout. Scale and size come from the outermost canvas, so nested
 * canvases share its units.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"

namespace eng::ui {
namespace {

// The world's canvases in the order they were enabled, which is the renderer's order among
// overlays of equal sort order; hit tests sort this list the same way.
struct CanvasRegistry {
    std::vector<Ref<Canvas>> canvases;
};

SpriteBatch& SharedBatch() {
    // One batch serves every canvas (drawing is sequential); it lives as long as the renderer.
    static SpriteBatch batch;
    return batch;
}

// Goes depth first with a parent ahead of its children, so later nodes cover earlier ones and
// reading the list backwards meets the topmost first. A mask that hides its own graphic only
// clears drawGraphic; the graphic stays in the node, so it can still be hit.
void Walk(SceneObject& object, const UiFrame& frame, std::vector<UiNode>& out) {
    UiNode node;
    node.object = &object;
    node.frame = frame;
    for (const auto& component : object.Components()) {
        auto* graphic = Cast<Graphic>(component.get());
        if (!graphic || !graphic->Enabled() || !graphic->IsAlive()) continue;
        node.graphic = graphic;
        const auto* mask = object.GetComponent<Mask>();
        node.drawGraphic = !mask || !mask->Enabled() || mask->ShowMaskGraphic;
        break;  // one graphic per object: the first that is switched on
    }
    out.push_back(node);
    // Arranging comes before the loop because the child frames below are worked out from where the
    // children sit by then.
    if (auto* layout = object.GetComponent<LayoutGroup>(); layout && layout->Enabled())
        layout->Arrange(frame.rect);
    for (const auto& child : object.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        if (const auto* canvas = child->GetComponent<Canvas>()) {
            // A disabled nested canvas hides its whole subtree, and a separate one is drawn by its
            // own overlay. Any other nested canvas is walked like a plain object.
            if (!canvas->Enabled() || canvas->IsSeparate()) continue;
        }
        // Fit has to run before ChildFrame, which computes the frame from the child as Fit leaves
        // it.
        if (auto* layout = child->GetComponent<LayoutGroup>(); layout && layout->Enabled())
            layout->Fit(frame.rect);
        Walk(*child, ChildFrame(frame, object, *child), out);
    }
}

}  // namespace

KURLOS_REGISTER(Canvas)

void Canvas::Describe(Fields<Canvas>& f) {
    f("ReferenceResolution", &Canvas::ReferenceResolution);
    f("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight);
    f("SortOrder", &Canvas::sortOrder);
    f("OverrideSorting", &Canvas::overrideSorting);
}

void Canvas::SetSortOrder(int order) {
    if (order == sortOrder) return;
    sortOrder = order;
    // The renderer is given the order only when the overlay is added, so a change means
    // registering again. That also moves the canvas behind its equals: with A and B both at 0,
    // setting A to 1 and back to 0 leaves A after B.
    if (overlay) {
        Unregister();
        Register();
    }
}

void Canvas::SetOverrideSorting(bool on) {
    overrideSorting = on;
}

bool Canvas::IsSeparate() const {
    if (overrideSorting) return true;
    const SceneObject* parent = Owner().Parent();
    // The search starts at the parent, so the canvas does not find itself.
    return !parent || !parent->GetComponentInParent<Canvas>();
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    // Goes on to the top instead of stopping at the first canvas found, so a pop-up that overrides
    // sorting still scales like the screen around it.
    for (const SceneObject* o = Owner().Parent(); o; o = o->Parent())
        if (const auto* c = o->GetComponent<Canvas>()) root = c;
    return *root;
}

bool Canvas::IsShown() const {
    if (!IsActiveAndEnabled()) return false;
    // Checks enclosing canvases even when this one overrides sorting: disabling a screen hides its
    // pop-ups too.
    for (const SceneObject* o = Owner().Parent(); o; o = o->Parent())
        if (const auto* c = o->GetComponent<Canvas>(); c && !c->Enabled()) return false;
    return true;
}

float Canvas::ScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const float t = std::clamp(match, 0.0f, 1.0f);
    // Mixing logarithms makes opposite ratios cancel evenly. A 2160x1920 screen with a 1080x1920
    // reference gives logs 1 and 0; match 0.5 mixes them to 0.5, a factor of about 1.41. Sizes of
    // zero or less have already returned 1.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::ScaleFor(glm::vec2 screen) const {
    const Canvas& root = RootCanvas();
    return ScaleFactor(screen, root.ReferenceResolution, root.MatchWidthOrHeight);
}

glm::vec2 Canvas::SizeFor(glm::vec2 screen) const {
    // For example, a 540x1200 screen with the default reference and match 0 has scale 0.5 and a
    // canvas of 1080x2400 units.
    return screen / ScaleFor(screen);
}

const std::vector<UiNode>& Canvas::BuildNodes(glm::vec2 screen) {
    // The caller gets a reference to this member, so the next call on the same canvas overwrites
    // the list it is holding.
    nodes.clear();
    Walk(Owner(), FrameOf(Owner(), screen), nodes);
    return nodes;
}

void Canvas::Draw() {
    // A nested canvas that is not separate has an overlay as well, but stops here because the
    // enclosing canvas draws its nodes.
    if (!IsSeparate() || !IsShown()) return;
    const glm::vec2 screen(TargetSize(nullptr));
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    // Graphics only draw; nothing rebuilds the node list while it is walked here.
    const std::vector<UiNode>& drawn = BuildNodes(screen);
    SpriteBatch& batch = SharedBatch();
    batch.Begin(nullptr, SizeFor(screen));
    bool clipping = false;
    Rect clip;
    for (const UiNode& node : drawn) {
        if (!node.graphic || !node.drawGraphic || !node.graphic->IsAlive()) continue;
        const UiFrame& f = node.frame;
        // At most one clip is pushed at a time, and it is swapped only when the next node's clip
        // differs, so neighbours under the same mask share it.
        const bool sameClip = clipping == f.clipped &&
                              (!clipping || (clip.x == f.clip.x && clip.y == f.clip.y &&
                                             clip.width == f.clip.width && clip.height == f.clip.height));
        if (!sameClip) {
            if (clipping) batch.PopClip();
            if (f.clipped) batch.PushClip(f.clip);
            clipping = f.clipped;
            clip = f.clip;
        }
        batch.SetTransform(f.matrix);
        DrawContext ctx{batch, f};
        node.graphic->Draw(ctx);
    }
    if (clipping) batch.PopClip();
    batch.End();
}

void Canvas::OnEnable() {
    Register();
}
void Canvas::OnDisable() {
    Unregister();
}

void Canvas::Register() {
    auto& list = GetWorld().GetOrAddService<CanvasRegistry>().canvases;
    // Removing itself first keeps the canvas from being listed twice, and entries whose canvas is
    // gone are swept out as well. An overlay already held must be removed before this call, since
    // the handle is overwritten below.
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const Ref<Canvas>& c) { return !c || c == this; }),
        list.end());
    list.emplace_back(this);
    // The callback holds a Ref instead of this, so it does nothing once the canvas is gone.
    Ref<Canvas> self(this);
    overlay = Renderer::Instance().AddOverlay(sortOrder, [self] {
        if (Canvas* canvas = self.Get()) canvas->Draw();
    });
}

void Canvas::Unregister() {
    if (overlay) Renderer::Instance().RemoveOverlay(overlay);
    overlay = 0;
    // GetService is used here so that leaving does not create a registry just to search it.
    if (auto* registry = GetWorld().GetService<CanvasRegistry>()) {
        auto& list = registry->canvases;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [this](const Ref<Canvas>& c) { return !c || c == this; }),
                   list.end());
    }
}

glm::vec2 ScreenToCanvas(const SceneObject& object, glm::vec2 screen) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    // Without a canvas above it, an object is taken to be laid out in plain screen pixels.
    return canvas ? screen / canvas->ScaleFor(UiScreenSize()) : screen;
}

Rect ScreenRectOf(const SceneObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFor(UiScreenSize()) : 1.0f;
    const Rect box = CanvasBounds(FrameOf(object));
    return Rect{box.x * scale, box.y * scale, box.width * scale, box.height * scale};
}

bool RectContainsScreenPoint(const SceneObject& object, glm::vec2 screen) {
    UiFrame frame = FrameOf(object);
    frame.clipped = false;  // the rectangle itself, wherever masks above it cut it
    return HitsFrame(frame, ScreenToCanvas(object, screen));
}

std::vector<Canvas*> Canvas::InDrawOrder(World& world) {
    std::vector<Canvas*> shown;
    if (auto* registry = world.GetService<CanvasRegistry>()) {
        for (const Ref<Canvas>& c : registry->canvases)
            if (c && c->IsSeparate() && c->IsShown()) shown.push_back(c.Get());
    }
    // The sort must be stable: canvases of equal order keep their place in the registry, which is
    // the order they were enabled.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return shown;
}

}  // namespace eng::ui
