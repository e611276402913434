/*
 * Assembles the salon's scene graph and saves it as one model file. WriteSalon creates a
 * SalonFile, whose constructor registers the materials under their keys, then turns the Prop from
 * each Build function into a mesh node by looking its keys up in that table. Nodes are added
 * parent first, because a child refers to its parent by the index returned when the parent was
 * added. Lights, cameras and stage marks become nodes without a mesh. The output path is first
 * used by the Save at the end.
 */
#include "tools/artgen/salon.h"

#include <map>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tools/artgen/gltf_builder.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/salon_props.h"
#include "tools/artgen/salon_textures.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/text.h"

namespace kurlos::artgen {

using namespace palette;

namespace {

constexpr float kPi = glm::pi<float>();

// Pairs the file builder with the table from material key to material index. A key has to be
// registered before a prop using it is added; doing that in the constructor settles the order for
// callers.
class SalonFile {
public:
    explicit SalonFile(const Font& font) {
        auto plain = [&](const char* key, glm::vec4 color, float rough, float metal = 0.0f,
                         bool twoSided = false) {
            MaterialDesc d;
            d.name = key;
            d.baseColor = color;
            d.roughness = rough;
            d.metallic = metal;
            d.doubleSided = twoSided;
            materials[key] = builder.AddMaterial(d);
        };
        auto textured = [&](const char* key, const Image& img, float rough, bool repeat) {
            MaterialDesc d;
            d.name = key;
            d.texture = builder.AddTexture(img, key, repeat);
            d.roughness = rough;
            materials[key] = builder.AddMaterial(d);
        };
        // The white base colour leaves the hue to the vertex colours, so one paint material can
        // serve props of many colours.
        plain(mat::kPaint, glm::vec4(1.0f), 0.9f);
        plain(mat::kGloss, glm::vec4(1.0f), 0.35f);
        // Fabric is double-sided because leaves and curtains are thin sheets that can be seen from
        // behind.
        plain(mat::kFabric, glm::vec4(1.0f), 1.0f, 0.0f, true);
        // The metals carry their colour in the material, so props add metal parts without a tint.
        plain(mat::kChrome, ModelColor(kChrome), 0.25f, 0.7f);
        plain(mat::kGold, ModelColor(kGold), 0.35f, 0.6f);
        {
            // The emissive colour equals the base colour, so bulbs look lit whatever light falls
            // on them.
            MaterialDesc d;
            d.name = mat::kGlow;
            d.baseColor = ModelColor(kLampGlow);
            d.emissive = glm::vec3(ModelColor(kLampGlow));
            d.roughness = 1.0f;
            materials[mat::kGlow] = builder.AddMaterial(d);
        }
        textured(mat::kGlass, PaintMirrorGlass(), 0.1f, false);
        // Wallpaper UVs count repeats and run well past 1 along a wall, so this texture has to
        // tile.
        textured(mat::kWallpaper, PaintWallpaper(), 0.9f, true);
        textured(mat::kFloor, PaintFloorPlanks(), 0.6f, true);
        textured(mat::kRug, PaintRug(), 1.0f, false);
        textured(mat::kSky, PaintWindowSky(), 1.0f, false);
        textured(mat::kSign, PaintSign(font, "Kurlos"), 0.5f, false);
        textured(mat::kPicture0, PaintPicture(0), 0.8f, false);
        textured(mat::kPicture1, PaintPicture(1), 0.8f, false);
        textured(mat::kPicture2, PaintPicture(2), 0.8f, false);
    }

    // `yaw` is in radians about +Y: a positive quarter turn makes a prop's +Z front face +X, a
    // negative one makes it face -X.
    int Group(const std::string& name, int parent = -1, glm::vec3 t = glm::vec3(0.0f), float yaw = 0.0f) {
        NodeDesc n;
        n.name = name;
        n.parent = parent;
        n.translation = t;
        n.rotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
        return builder.AddNode(n);
    }

    int PropNode(const std::string& name, const Prop& prop, int parent, glm::vec3 t, float yaw = 0.0f) {
        std::vector<MeshPart> parts;
        // The parts point at meshes owned by `prop`, which must stay alive through AddMesh; a
        // temporary passed by the caller does. A key the constructor did not register makes at()
        // throw, instead of picking up a wrong material.
        for (const auto& [key, mesh] : prop.Parts()) parts.push_back({&mesh, materials.at(key), nullptr});
        NodeDesc n;
        n.name = name;
        n.parent = parent;
        n.translation = t;
        n.rotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
        n.mesh = builder.AddMesh(name, parts);
        return builder.AddNode(n);
    }

    int Marker(const std::string& name, int parent, glm::vec3 t, float yaw = 0.0f,
               nlohmann::json extras = {}) {
        NodeDesc n;
        n.name = name;
        n.parent = parent;
        n.translation = t;
        n.rotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
        n.extras = std::move(extras);
        return builder.AddNode(n);
    }

    // A camera node at `eye` looking at `target` (glTF cameras look down their -Z).
    int Camera(const std::string& name, int parent, glm::vec3 eye, glm::vec3 target, float yfovDegrees) {
        // `eye` and `target` must differ, and the view must not be exactly vertical, or the
        // look-at rotation has no solution. The extras keep the target point because the rotation
        // alone loses its distance.
        NodeDesc n;
        n.name = name;
        n.parent = parent;
        n.translation = eye;
        n.rotation = glm::quatLookAt(glm::normalize(target - eye), glm::vec3(0, 1, 0));
        n.camera = builder.AddPerspectiveCamera(name, glm::radians(yfovDegrees), 0.05f, 50.0f);
        n.extras = {{"target", {target.x, target.y, target.z}}, {"yfovDegrees", yfovDegrees}};
        return builder.AddNode(n);
    }

    // Light placeholders: the renderer reads type, colour and intensity from the extras.
    int Light(const std::string& name, int parent, glm::vec3 position, glm::vec3 direction,
              nlohmann::json light) {
        NodeDesc n;
        n.name = name;
        n.parent = parent;
        n.translation = position;
        // Point and ambient lights pass a zero direction, which cannot be normalised, so their
        // node keeps its default rotation. For the others this rotation is the only record of the
        // direction: the node's -Z points along the light.
        if (glm::length(direction) > 0.0f)
            n.rotation =
                glm::quatLookAt(glm::normalize(direction),
                                std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
        n.extras = {{"light", std::move(light)}};
        return builder.AddNode(n);
    }

    GltfBuilder builder;
    std::map<std::string, int> materials;
};

// Converts like the material colours do and drops alpha.
nlohmann::json Rgb(uint32_t hex) {
    const glm::vec4 c = ModelColor(hex);
    return {c.r, c.g, c.b};
}

}  // namespace

bool WriteSalon(const std::string& path, const Font& font, std::string* error) {
    // The room is seen from a metre or more: 12 cm edges keep curves round at that distance.
    const CoarseTessellation coarse(0.12f);
    SalonFile f(font);
    const int root = f.Group("Salon");

    const int room = f.Group("Room", root);
    f.PropNode("Floor", BuildFloor(), room, {0, 0, 0});
    f.PropNode("WallBack", BuildBackWall(), room, {0, 0, 0});
    f.PropNode("WallLeft", BuildSideWall(true), room, {0, 0, 0});
    f.PropNode("WallRight", BuildSideWall(false), room, {0, 0, 0});
    f.PropNode("Ceiling", BuildCeiling(), room, {0, 0, 0});
    // Window and door are modelled facing +Z with the wall at z = 0, so these quarter turns make
    // them face the room from the left and right walls.
    f.PropNode("Window", BuildWindow(), room, {-kRoomHalf, 0, -1.0f}, kPi * 0.5f);
    f.PropNode("Door", BuildDoor(), room, {kRoomHalf, 0, 1.55f}, -kPi * 0.5f);

    // The portrait view from the customer's camera is narrow: what gives the salon its character
    // (shelves, the dryer, the plants, the lamps) stands within it.
    const int furniture = f.Group("Furniture", root);
    f.PropNode("Rug", BuildRug(), furniture, {0, 0, -0.35f});
    f.PropNode("Chair", BuildStylingChair(), furniture, {0, 0, -0.72f});
    f.PropNode("Mirror", BuildMirror(), furniture, {0, 0, -kRoomHalf});
    f.PropNode("Vanity", BuildVanity(), furniture, {0, 0, -kRoomHalf});
    f.PropNode("Sign", BuildSign(), furniture, {0, 2.86f, -kRoomHalf});
    f.PropNode("ShelfLeft", BuildShelf(101), furniture, {-1.45f, 0, -kRoomHalf});
    f.PropNode("ShelfRight", BuildShelf(202), furniture, {1.45f, 0, -kRoomHalf});
    // The index is kept so that the register can be a child in counter coordinates. Its height of
    // 0.98 is the counter top, 0.95 + 0.03, and the counter's turn takes the local x and z of
    // (0.25, -0.05) to (2.5, -0.35) in the room.
    const int counter = f.PropNode("Counter", BuildCounter(), furniture, {2.45f, 0, -0.6f}, -kPi * 0.5f);
    f.PropNode("CashRegister", BuildCashRegister(), counter, {0.25f, 0.98f, -0.05f});
    f.PropNode("Sofa", BuildSofa(), furniture, {-2.45f, 0, 0.55f}, kPi * 0.5f);
    f.PropNode("SideTable", BuildSideTable(), furniture, {-2.5f, 0, 1.85f});
    f.PropNode("HoodDryer", BuildHoodDryer(), furniture, {-1.4f, 0, -1.85f}, 0.35f);
    f.PropNode("PictureLeft", BuildPicture(mat::kPicture0), furniture, {kRoomHalf, 1.9f, -1.85f},
               -kPi * 0.5f);
    f.PropNode("PictureRight", BuildPicture(mat::kPicture1), furniture, {kRoomHalf, 1.9f, -0.6f},
               -kPi * 0.5f);
    f.PropNode("PictureSofa", BuildPicture(mat::kPicture2), furniture, {-kRoomHalf, 1.9f, 1.1f}, kPi * 0.5f);

    const int plants = f.Group("Plants", root);
    f.PropNode("PlantTall", BuildPlantTall(5), plants, {-1.95f, 0, -2.62f});
    f.PropNode("PlantBush", BuildPlantBush(6), plants, {1.8f, 0, -2.55f});
    // This pot stands on the counter too, but in room coordinates, so it has to be moved by hand
    // when the counter moves.
    f.PropNode("PlantSmall", BuildSnakePlant(), plants, {2.45f, 0.98f, 0.05f});
    f.PropNode("PlantDoor", BuildPlantTall(9), plants, {2.6f, 0, 2.5f});

    const int lamps = f.Group("Lamps", root);
    const glm::vec3 lampSpots[] = {
        {-1.3f, kWallHeight, -1.3f}, {1.3f, kWallHeight, -1.3f}, {-2.2f, kWallHeight, 0.55f}};
    // Cord lengths pair with `lampSpots` by index.
    const float cords[] = {0.55f, 0.55f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Lamp_" + std::to_string(i + 1);
        const int lamp = f.PropNode(name, BuildPendantLamp(cords[i]), lamps, lampSpots[i]);
        // The offset is relative to the lamp's ceiling point and must match the bulb in
        // BuildPendantLamp, 0.11 below the cord's end: a 0.55 cord puts the light at -0.66.
        f.Light(name + "_Light", lamp, {0, -cords[i] - 0.11f, 0}, glm::vec3(0.0f),
                {{"type", "point"}, {"color", Rgb(kLampGlow)}, {"intensity", 2.0}, {"range", 4.0}});
    }

    const int lights = f.Group("Lights", root);
    f.Light("LightKey", lights, {-2.0f, 3.0f, 3.0f}, {0.35f, -0.75f, -0.55f},
            {{"type", "directional"}, {"color", Rgb(0xFFF4E8)}, {"intensity", 1.0}});
    f.Light("LightFill", lights, {2.5f, 2.0f, 3.0f}, {-0.5f, -0.3f, -0.8f},
            {{"type", "directional"}, {"color", Rgb(0xE4ECFF)}, {"intensity", 0.35}});
    f.Light("LightRim", lights, {0.0f, 2.6f, -2.5f}, {0.0f, -0.35f, 1.0f},
            {{"type", "directional"}, {"color", Rgb(0xFFE1EC)}, {"intensity", 0.4}});
    f.Light("LightAmbient", lights, {0.0f, 2.0f, 0.0f}, glm::vec3(0.0f),
            {{"type", "ambient"}, {"sky", Rgb(0xFFF1F5)}, {"ground", Rgb(0xE8D5C4)}, {"intensity", 0.55}});

    const int cameras = f.Group("Cameras", root);
    f.Camera("CameraGameplay", cameras, {0.0f, 1.48f, 2.35f}, {0.0f, 1.3f, 0.0f}, 40.0f);
    f.Camera("CameraCustomer", cameras, {0.0f, 1.35f, 4.1f}, {0.0f, 0.95f, 0.0f}, 42.0f);
    f.Camera("CameraHeadFront", cameras, {0.0f, 1.56f, 0.95f}, {0.0f, 1.53f, 0.0f}, 38.0f);
    // Left and right are those of a head facing +Z, so the left camera stands at positive x.
    f.Camera("CameraHeadLeft", cameras, {0.9f, 1.58f, 0.3f}, {0.0f, 1.53f, 0.0f}, 38.0f);
    f.Camera("CameraHeadRight", cameras, {-0.9f, 1.58f, 0.3f}, {0.0f, 1.53f, 0.0f}, 38.0f);
    f.Camera("CameraHeadTop", cameras, {0.0f, 2.25f, 0.55f}, {0.0f, 1.58f, 0.0f}, 38.0f);
    f.Camera("CameraMakeup", cameras, {0.0f, 1.54f, 0.7f}, {0.0f, 1.52f, 0.0f}, 34.0f);
    f.Camera("CameraSelfie", cameras, {0.25f, 1.62f, 1.45f}, {0.0f, 1.4f, 0.0f}, 42.0f);
    f.Camera("CameraShop", cameras, {0.0f, 2.3f, 6.4f}, {0.0f, 1.3f, -1.0f}, 50.0f);

    const int anchors = f.Group("Anchors", root);
    f.Marker("CustomerSpot", anchors, {0, 0, 0});
    // Shares z = 1.55 with the door and turns +Z towards -X, into the room.
    f.Marker("CustomerEntry", anchors, {2.55f, 0, 1.55f}, -kPi * 0.5f);
    f.Marker("ChairSeat", anchors, {0, kChairSeatHeight, -0.7f});
    // The opposite yaws of the two narrative spots turn both towards the middle: at x = -0.9, a
    // yaw of 0.45 swings +Z towards +X.
    f.Marker("NarrativeProtagonistSpot", anchors, {-0.9f, 0, 0.35f}, 0.45f);
    f.Marker("NarrativeMaleSpot", anchors, {0.9f, 0, 0.35f}, -0.45f);
    f.Marker("ShopFocus", anchors, {0, 1.3f, -1.0f});

    return f.builder.Save(path, error);
}

}  // namespace kurlos::artgen
