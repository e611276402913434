#pragma once
// A button of the game's item strips: the item's icon (mirrored for a flipped data point), a
// lock with its reason ("Day\n3", "VIP", "SPECIAL") on progression-locked items, the video badge
// on RV-locked ones, and a "new" badge with rays behind it on a free item the player has not seen
// (seeing it here marks it viewed).

#include <memory>
#include <vector>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "framework/inventory/inventory_item.h"
#include "framework/ui/selector/selector_button.h"
#include "game/ui/selectors/displayable_selector_data.h"

namespace kurlos {

class KurlosSelectorButton : public BaseSelectorButton<DisplayableSelectorData> {
    KURLOS_COMPONENT(KurlosSelectorButton, SelectorButtonBase)

public:
    eng::Ref<eng::ui::UIImage> Image;  // the item's icon
    eng::Ref<eng::ui::UIText> LockText;
    eng::Ref<eng::ui::UIImage> LockIcon;
    eng::Ref<eng::ui::UIText> NewItem;
    eng::Ref<eng::SceneObject> Rays;
    glm::vec4 LockedIconColor{0.55f, 0.5f, 0.6f, 1.0f};

    // The VIP rewards of the series, collected on creation.
    const std::vector<std::shared_ptr<IInventoryItem>>& SpecialRewards() const { return specialRewards; }

    static void Describe(eng::Fields<KurlosSelectorButton>& f);

protected:
    void Awake() override;
    void SetupView(const DisplayableSelectorData& data) override;
    void OnUnlock() override;

    // Puts the item's picture on the icon; variants show it their own way.
    virtual void ShowIcon(const DisplayableSelectorData& data);

private:
    bool IsSpecialReward(const IInventoryItem* item) const;

    std::vector<std::shared_ptr<IInventoryItem>> specialRewards;
};

}  // namespace kurlos
