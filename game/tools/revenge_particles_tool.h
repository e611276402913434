#pragma once
// An item tool whose feedback a revenge customer's choices may swap for particles of their own
// (the tool settings' revengeParticles), made once under the customer and dropped again when the
// revenge look is over.

#include "engine/assets/asset_database.h"
#include "game/tools/piece_tool.h"

namespace kurlos {

template <class TSettings>
class RevengeParticlesTool : public PhaseSpecificTool<TSettings> {
public:
    void EnableRevengeParticles() {
        Character* target = this->ToolTarget();
        const TSettings* settings = this->Settings() ? this->Settings() : TSettings::GlobalInstance();
        eng::AssetDatabase* db = eng::AssetDatabase::Current();
        if (revengeToolParticles || !target || !settings || settings->RevengeParticles().empty() || !db)
            return;
        revengeToolParticles =
            db->Instantiate(settings->RevengeParticles(), *target->Owner().GetScene(), &target->Owner());
        if (revengeToolParticles) this->UseParticles(revengeToolParticles.Get());
    }

    void DisableRevengeParticles() {
        if (revengeToolParticles) revengeToolParticles->Destroy();
        revengeToolParticles = nullptr;
    }

    eng::SceneObject* RevengeToolParticles() const { return revengeToolParticles.Get(); }

private:
    eng::Ref<eng::SceneObject> revengeToolParticles;
};

}  // namespace kurlos
