#pragma once
// An item tool for tests: the shared base over its own settings type, with a particle template of
// two systems written into the test's content folder.

#include <memory>

#include "game/tools/piece_tool.h"
#include "tests/support/temp_dir.h"

namespace tools_test {

class SparkleToolSettings : public kurlos::PhaseSpecificToolSettings<SparkleToolSettings> {
    KURLOS_OBJECT(SparkleToolSettings, kurlos::PhaseSpecificToolSettingsBase)
};

class SparkleTool : public kurlos::PhaseSpecificTool<SparkleToolSettings> {
    KURLOS_COMPONENT(SparkleTool, kurlos::PhaseSpecificToolBase)
};

inline std::shared_ptr<SparkleToolSettings> WriteSparkles(const testing_support::TempDir& dir) {
    dir.Write("templates/sparkles.json", R"({"name": "Sparkles", "components": [
        {"type": "ParticleSystem", "PlayOnAwake": false, "Looping": false, "BurstCount": 8}],
        "children": [{"name": "Glints", "components": [
            {"type": "ParticleSystem", "PlayOnAwake": false, "Looping": false, "BurstCount": 4}]}]})");
    auto settings = std::make_shared<SparkleToolSettings>();
    settings->particles = "templates/sparkles.json";
    settings->haptics = kurlos::HapticType::SoftImpact;
    settings->sound = eng::Json{{"clip", "sparkle"}};
    return settings;
}

}  // namespace tools_test
