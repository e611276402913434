#include "toolkit/safe_area/simulated_phone_frame.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace kurlos {

KURLOS_REGISTER(SimulatedPhoneFrame)

namespace {
constexpr const char* kCorner = "textures/ui/screen_corner.png";  // the top-left corner
constexpr const char* kCutout = "textures/ui/cutout.png";
constexpr float kCutoutBorder = 48.0f;
const glm::vec4 kPhoneBlack{0.0f, 0.0f, 0.0f, 1.0f};

// A picture pinned by its top-left corner, in screen pixels (the canvas is one unit a pixel).
eng::ui::UIImage& Piece(eng::SceneObject& parent, const char* name, const char* sprite) {
    eng::SceneObject& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<eng::ui::RectTransform>();
    rect.AnchorMin = rect.AnchorMax = glm::vec2(0.0f);
    rect.Pivot = glm::vec2(0.5f);
    auto& image = o.AddComponent<eng::ui::UIImage>();
    image.Sprite = sprite;
    image.Color = kPhoneBlack;
    image.RaycastTarget = false;
    return image;
}

void Place(eng::SceneObject& o, glm::vec2 topLeft, glm::vec2 size) {
    auto* rect = o.GetComponent<eng::ui::RectTransform>();
    rect->AnchoredPosition = topLeft + size * 0.5f;
    rect->SizeDelta = size;
}
}  // namespace

PhoneOutline SimulatedOutline(SimDevice device) {
    // Corner radii and notches of the real phones (points over the screen's width in points).
    switch (device) {
        case SimDevice::iPhoneX:
            return {39.0f / 375.0f, 209.0f / 375.0f, 30.0f / 375.0f};
        case SimDevice::iPhoneXsMax:
            return {39.0f / 414.0f, 209.0f / 414.0f, 30.0f / 414.0f};
        case SimDevice::Pixel3XL_LSL:
        case SimDevice::Pixel3XL_LSR:
            return {0.06f, 0.6f, 171.0f / 2960.0f};  // the same depth as the safe-area inset
        case SimDevice::None:
            break;
    }
    return {};
}

void SimulatedPhoneFrame::Awake() {
    auto& canvas = Owner().AddComponent<eng::ui::Canvas>();
    canvas.SetSortOrder(30000);  // over every screen and pop-up
    canvas.MatchWidthOrHeight = 0.0f;
    Owner().AddComponent<eng::ui::RectTransform>().Stretch();
    for (const char* name : {"TopLeft", "TopRight", "BottomLeft", "BottomRight"})
        Piece(Owner(), name, kCorner);
    auto& notch = Piece(Owner(), "Notch", kCutout);
    notch.Border = glm::vec4(kCutoutBorder);
    Fit();
}

void SimulatedPhoneFrame::Fit() {
    const glm::vec2 screen = eng::ui::UiScreenSize();
    if ((screen == fittedScreen && Phone == fittedPhone) || screen.x <= 0.0f || screen.y <= 0.0f) return;
    fittedScreen = screen;
    fittedPhone = Phone;
    GetComponent<eng::ui::Canvas>()->ReferenceResolution = screen;
    const PhoneOutline outline = SimulatedOutline(Phone);
    const glm::vec2 corner(outline.cornerRadius * screen.x);
    // The corner picture is the top-left one; mirrored for the others.
    const struct {
        const char* name;
        glm::vec2 at;
        glm::vec3 scale;
    } corners[] = {
        {"TopLeft", {0.0f, 0.0f}, {1, 1, 1}},
        {"TopRight", {screen.x - corner.x, 0.0f}, {-1, 1, 1}},
        {"BottomLeft", {0.0f, screen.y - corner.y}, {1, -1, 1}},
        {"BottomRight", screen - corner, {-1, -1, 1}},
    };
    for (const auto& c : corners) {
        eng::SceneObject* o = Owner().FindDeep(c.name);
        Place(*o, c.at, corner);
        o->SetLocalScale(c.scale);
    }
    // The notch runs past the screen's edge by its rounding, so only its inner corners show.
    const float length = outline.notchLength * screen.x, depth = outline.notchDepth * screen.x;
    const float past = kCutoutBorder;
    eng::SceneObject* notch = Owner().FindDeep("Notch");
    notch->SetActive(depth > 0.0f);
    if (Phone == SimDevice::Pixel3XL_LSL)
        Place(*notch, {-past, (screen.y - length) * 0.5f}, {depth + past, length});
    else if (Phone == SimDevice::Pixel3XL_LSR)
        Place(*notch, {screen.x - depth, (screen.y - length) * 0.5f}, {depth + past, length});
    else
        Place(*notch, {(screen.x - length) * 0.5f, -past}, {length, depth + past});
}

}  // namespace kurlos
