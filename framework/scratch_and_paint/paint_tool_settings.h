#pragma once
// What a paint job is painted with (brush, radius, opacities) and the record of one job: which
// tool, what paint, which stencil, and the 3D hints that go with it.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "framework/cameras/zoom_data.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class PaintToolSettings : public SettingsAsset<PaintToolSettings> {
    KURLOS_OBJECT(PaintToolSettings, eng::Asset)

public:
    std::shared_ptr<eng::Texture> PaintBrush;  // brush shape; a plain round dot when unset
    float PaintRadius = 0.03f;
    float PaintStepOpacity = 1.0f;
    float PaintMaxOpacity = 1.0f;
    float PaintDistance = 0.01f;
    float PaintInterval = 0.0f;
    bool PaintTelegraph = false;
    bool PaintingRequiresStencil = false;
    bool PaintingClean = false;
    bool Painting3D = false;

    static void Describe(eng::Fields<PaintToolSettings>& f);
};

class ToolData : public SettingsAsset<ToolData> {
    KURLOS_OBJECT(ToolData, eng::Asset)

public:
    std::shared_ptr<eng::Texture> Icon;
    std::string InteractionToolController;  // the template of the tool's look
    std::shared_ptr<PaintToolSettings> PaintSettings;

    static void Describe(eng::Fields<ToolData>& f);
};

// One paint job, as the tool is handed it.
struct PaintData {
    std::shared_ptr<ToolData> Tool;
    std::shared_ptr<eng::Texture> PaintTexture;
    std::shared_ptr<eng::Texture> StencilTexture;
    glm::vec4 AverageColor{1.0f};
    std::string Prop;  // template of the 3D hints
    std::shared_ptr<eng::Texture> Positions3DTexture;
    std::vector<glm::vec3> Positions3D;
    std::vector<glm::vec3> Normals3D;
    bool HasCustomZoom = false;
    ZoomData Zoom;
};

// The model a design is painted on.
class DesignModel : public eng::Component {
    KURLOS_COMPONENT(DesignModel, eng::Component)

public:
    std::shared_ptr<eng::Mesh> Mesh;

    static void Describe(eng::Fields<DesignModel>& f);
};

}  // namespace kurlos
