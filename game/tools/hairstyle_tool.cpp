#include "game/tools/hairstyle_tool.h"

#include "game/character/hairstyle_object.h"
#include "game/character/item_data.h"

namespace kurlos {

KURLOS_REGISTER(HairstyleToolSettings)
KURLOS_REGISTER(HairstyleTool)

void HairstyleTool::ItemSelected(const IInventoryItem* item) {
    Character* customer = ToolTarget();
    if (!item || !customer) return;
    auto style = LoadItemData<HairstyleObject>(item);
    if (!style) return;
    if (!style->Model) {
        eng::Log::Error("The hairstyle " + style->Name() + " has no hair piece.", this);
        return;
    }
    customer->RemoveRevengeHairAccessories();
    customer->RemoveRevengeHairAccessoriesObjects();
    customer->SetHairstyle(style->Model.get());
    customer->AddRevengeHairAccessories(style->HairAccessories);
    customer->AddRevengeHairAccessoriesObjects(style->HairObjects);
    PhaseSpecificToolBase::ItemSelected(item);
}

void HairstyleTool::ItemRemoved(const IInventoryItem* item) {
    Character* customer = ToolTarget();
    if (!item || !customer) return;
    PhaseSpecificToolBase::ItemRemoved(item);
    customer->RemoveRevengeHairAccessories();
    customer->RemoveRevengeHairAccessoriesObjects();
    MixerPart* initial = DefaultMixerPart();
    if (!initial) return;
    // Her first hair is built again from the model it came from; the swap dresses it in the
    // materials she wears now, so a colour chosen before this phase stays.
    MixerPartTemplate first;
    first.SetName(initial->Owner().Name());
    first.PartType = initial->PartType;
    first.Model = initial->SourceModel;
    customer->SetHairstyle(&first);
}

}  // namespace kurlos
