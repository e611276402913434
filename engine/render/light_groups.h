#pragma once
// Light groups: each a directional light plus ambient, switched on and off by name (the gameplay
// lights, the photo lights of the selfie, the shop's). The first enabled group, in the order groups
// were first named, lights what is drawn; with none enabled a soft default keeps things visible.

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The key light carries the toon ramp; the fill and the sky/ground ambient are smooth, so the shadow
// side of a face keeps its shape and colour instead of dropping into a dark band.
struct LightSetup {
    glm::vec3 direction{-0.35f, -0.75f, -0.55f};  // the way the light travels, world space
    glm::vec3 color{0.38f, 0.36f, 0.33f};
    glm::vec3 ambient{0.68f, 0.66f, 0.72f};        // from above
    glm::vec3 groundAmbient{0.68f, 0.66f, 0.72f};  // from below
    glm::vec3 fillDirection{0.6f, -0.2f, -0.75f};
    glm::vec3 fillColor{0.0f};
};

class LightGroups {
public:
    void Set(std::string_view group, const LightSetup& light);
    void SetEnabled(std::string_view group, bool enabled);
    bool IsEnabled(std::string_view group) const;
    void Remove(std::string_view group);
    const LightSetup* Find(std::string_view group) const;
    // The light things are drawn with.
    const LightSetup& Active() const;
    static const LightSetup& Default();

private:
    struct Group {
        std::string name;
        LightSetup light;
        bool enabled = true;
    };
    Group* FindGroup(std::string_view group);
    const Group* FindGroup(std::string_view group) const;
    std::vector<Group> groups;
};

}  // namespace eng
