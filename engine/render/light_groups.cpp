/*
 * Keeps a list of named lights, each with an on/off switch, and picks the one to use. Set and
 * SetEnabled both create a missing entry, and list order decides between several enabled groups.
 */
#include "engine/render/light_groups.h"

#include <algorithm>

namespace eng {

LightGroups::Group* LightGroups::FindGroup(std::string_view group) {
    for (auto& g : groups) {
        if (g.name == group) return &g;
    }
    return nullptr;
}

const LightGroups::Group* LightGroups::FindGroup(std::string_view group) const {
    return const_cast<LightGroups*>(this)->FindGroup(group);
}

void LightGroups::Set(std::string_view group, const LightSetup& light) {
    if (auto* g = FindGroup(group)) {
        // Only the light is replaced; the group keeps its switch and its place in the list.
        g->light = light;
        return;
    }
    groups.push_back(Group{std::string(group), light, true});
}

void LightGroups::SetEnabled(std::string_view group, bool enabled) {
    if (auto* g = FindGroup(group)) {
        g->enabled = enabled;
        return;
    }
    // Switching a group before its light exists keeps the switch for when it arrives.
    groups.push_back(Group{std::string(group), Default(), enabled});
}

bool LightGroups::IsEnabled(std::string_view group) const {
    const auto* g = FindGroup(group);
    return g && g->enabled;
}

void LightGroups::Remove(std::string_view group) {
    groups.erase(
        std::remove_if(groups.begin(), groups.end(), [&](const Group& g) { return g.name == group; }),
        groups.end());
}

// Returns the light even when its group is off. The pointer leads into the list, so don't hold it
// across calls that add or remove groups.
const LightSetup* LightGroups::Find(std::string_view group) const {
    const auto* g = FindGroup(group);
    return g ? &g->light : nullptr;
}

const LightSetup& LightGroups::Active() const {
    for (const auto& g : groups) {
        // The earliest added enabled group wins, even if its light is still the default.
        if (g.enabled) return g.light;
    }
    return Default();
}

const LightSetup& LightGroups::Default() {
    static const LightSetup light;
    return light;
}

}  // namespace eng
