#pragma once
// A group of strands placed on the head, at the root of a cluster template, and the part of its
// strand animation that the customer sets when she is dressed. The strands themselves (their
// nodes, steps and brushing) belong to the kurlo code and are not held here.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace kurlos {

class KurlosAnimation : public eng::Component {
    KURLOS_COMPONENT(KurlosAnimation, eng::Component)

public:
    bool MessyRandom = false;   // revenge customers arrive with wild strands
    bool StartTangled = false;  // the level combs the strands before curling them

    void SetHairMaterial(std::shared_ptr<eng::Material> material) { hairMaterial = std::move(material); }
    const std::shared_ptr<eng::Material>& HairMaterial() const { return hairMaterial; }

    static void Describe(eng::Fields<KurlosAnimation>& f) {
        f("MessyRandom", &KurlosAnimation::MessyRandom);
        f("StartTangled", &KurlosAnimation::StartTangled);
    }

private:
    std::shared_ptr<eng::Material> hairMaterial;
};

class KurlosCluster : public eng::Component {
    KURLOS_COMPONENT(KurlosCluster, eng::Component)

public:
    eng::Ref<KurlosAnimation> Animation;

    // The animation named by the template, else the first one below the cluster.
    KurlosAnimation* GetAnimation();

    static void Describe(eng::Fields<KurlosCluster>& f) { f("KurlosAnimation", &KurlosCluster::Animation); }
};

}  // namespace kurlos
