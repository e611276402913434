#pragma once
// The decoration spots of one cluster, for the decoration phase and the hand tutorial. Every
// operation is handed to the spots found under the holder when the cluster is built.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/character/kurlos/decoration_location.h"

namespace kurlos {

class KurlosDecorations : public eng::Component {
    KURLOS_COMPONENT(KurlosDecorations, eng::Component)

public:
    eng::Ref<eng::SceneObject> DecorationLocationsHolder;

    static void Describe(eng::Fields<KurlosDecorations>& f) {
        f("DecorationLocationsHolder", &KurlosDecorations::DecorationLocationsHolder);
    }

    void ShowTarget(bool show);
    // Some spot is empty and in range.
    bool CanInteract(const glm::vec3& point, float radius) const;
    void Interact(const glm::vec3& point, float radius, const std::string& decorationTemplate);
    void Restart();
    bool HasDecorations() const { return !decorationLocations.empty(); }
    // A spot drawn from the first count - 1 (the last one is kept for the tutorial's rule), the
    // only one when there is one, and null when there are none.
    DecorationLocation* GetRandomDecorationLocation() const;
    const std::vector<eng::Ref<DecorationLocation>>& DecorationLocations() const {
        return decorationLocations;
    }

protected:
    void Awake() override;
    void Start() override { ShowTarget(false); }

private:
    std::vector<eng::Ref<DecorationLocation>> decorationLocations;
};

}  // namespace kurlos
