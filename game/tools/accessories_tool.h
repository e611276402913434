#pragma once
// Puts a chosen accessory on the customer (head accessories and every kind of jewellery): the
// pieces of its kind she wears go and its piece comes on, with the extra objects it hangs from
// her upper spine. Taking it back takes that kind off entirely, extras and all; other kinds, and
// their extras, stay as they are.

#include "game/tools/accessories_tool_settings.h"
#include "game/tools/revenge_particles_tool.h"

namespace kurlos {

class AccessoriesTool : public RevengeParticlesTool<AccessoriesToolSettings> {
    KURLOS_COMPONENT(AccessoriesTool, PhaseSpecificToolBase)

public:
    // Neither does anything without an item.
    void ItemSelected(const IInventoryItem* item) override;
    void ItemRemoved(const IInventoryItem* item) override;
    // Drops the feedback particles (between the jewellery's categories).
    void ResetTool() { DestroyParticles(); }
};

}  // namespace kurlos
