#pragma once
// Puts a chosen hairstyle on the customer: her hair piece is swapped for the style's (keeping her
// hair colour, since the new piece takes the old one's materials) and the style's extras come
// with it, replacing the previous style's. Taking the choice back gives her the hair she came to
// the phase with, still in the colour she wears now.

#include "game/tools/hairstyle_tool_settings.h"
#include "game/tools/revenge_particles_tool.h"

namespace kurlos {

class HairstyleTool : public RevengeParticlesTool<HairstyleToolSettings> {
    KURLOS_COMPONENT(HairstyleTool, PhaseSpecificToolBase)

public:
    // Neither does anything without an item.
    void ItemSelected(const IInventoryItem* item) override;
    void ItemRemoved(const IInventoryItem* item) override;
};

}  // namespace kurlos
