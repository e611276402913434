/*
 * Draws one strip button from its data point and its lock state. Awake collects the series' VIP
 * rewards once, and SetupView later looks items up in that list by id to choose the lock text.
 * Each SetupView sets the lock parts and turns the badge and rays off before deciding on them, so
 * a button given another data point does not keep the last one's badge.
 */
#include "game/ui/selectors/kurlos_selector_button.h"

#include <cmath>

#include "engine/assets/asset_database.h"
#include "framework/levels/level_flow_settings.h"
#include "game/flow/revenge_level_settings.h"
#include "game/services/kurlos_inventory.h"
#include "game/ui/selectors/selector_item_rules.h"

namespace kurlos {

KURLOS_REGISTER(KurlosSelectorButton)

namespace {

void Show(eng::Component* part, bool on) {
    if (part) part->Owner().SetActive(on);
}

// The item's icon; for an item authored without one, the picture made for its id when there is one
// (the generator names item pictures textures/items/<id>.png).
std::string IconAddress(const IDisplayableInventoryItem* item) {
    // An empty address means there is no picture, whether for want of an item, a generated file or
    // an asset database; ShowIcon then hides the icon object.
    if (!item) return {};
    if (!item->GetIcon().empty()) return item->GetIcon();
    const std::string generated = "textures/items/" + item->GetUniqueId() + ".png";
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    return db && db->Exists(generated) ? generated : std::string();
}

}  // namespace

void KurlosSelectorButton::Describe(eng::Fields<KurlosSelectorButton>& f) {
    f("Image", &KurlosSelectorButton::Image);
    f("LockText", &KurlosSelectorButton::LockText);
    f("LockIcon", &KurlosSelectorButton::LockIcon);
    f("NewItem", &KurlosSelectorButton::NewItem);
    f("Rays", &KurlosSelectorButton::Rays);
    f("LockedIconColor", &KurlosSelectorButton::LockedIconColor);
}

void KurlosSelectorButton::Awake() {
    LevelFlowSettings* flow = LevelFlowSettings::GlobalInstance();
    // Without flow settings the list stays empty, so no locked item reads "VIP".
    specialRewards = SeriesSpecialRewards(flow ? flow->GetLevelSeries() : nullptr);
    NullCheckBaseRVButton(RvImage, "RvImage");
}

void KurlosSelectorButton::ShowIcon(const DisplayableSelectorData& data) {
    eng::ui::UIImage* icon = Image.Get();
    if (!icon) return;
    icon->Sprite = IconAddress(data.Item.get());
    icon->Color = glm::vec4(1.0f);
    // No picture at all would draw a blank square over the tile.
    icon->Owner().SetActive(!icon->Sprite.empty());
    // Mirrored on the icon alone: the button's own scale is the Dugme's rest scale, and the lock
    // text must stay readable.
    glm::vec3 scale = icon->Owner().LocalScale();
    // The absolute value makes repeated set-ups safe: a scale of -0.8 left by a flipped item
    // becomes 0.8 for an unflipped one and stays -0.8 for another flipped one.
    scale.x = std::abs(scale.x) * (data.FlippedIcon ? -1.0f : 1.0f);
    icon->Owner().SetLocalScale(scale);
}

void KurlosSelectorButton::SetupView(const DisplayableSelectorData& data) {
    const bool rv = LockType == SelectorLockType::RV;
    if (Rays) Rays->SetActive(false);
    Show(LockIcon.Get(), !IsUnlocked && !rv);
    Show(LockText.Get(), !IsUnlocked && !rv);
    Show(NewItem.Get(), false);
    ShowIcon(data);

    KurlosInventory* inventory = KurlosInventory::Instance();
    const IInventoryItem* item = data.Item.get();
    // Only an item shown with the badge is marked viewed here. A locked, video-locked or VIP-level
    // item is not, so this set-up does not use up its badge.
    if (inventory && item && !inventory->IsViewed(item) && IsUnlocked && !rv && !data.IsVipLevel) {
        Show(NewItem.Get(), true);
        if (Rays) Rays->SetActive(true);
        inventory->MarkViewed(item);
    }
    // A video-locked button stops here too, keeping the white icon from ShowIcon and no lock text.
    if (IsUnlocked || rv) return;

    if (eng::ui::UIImage* icon = Image.Get()) icon->Color = LockedIconColor;
    eng::ui::UIText* text = LockText.Get();
    if (!text) return;
    RevengeLevelSettings* revenge = RevengeLevelSettings::GlobalInstance();
    // The order decides the text for an item in both lists: the VIP check comes first, and the
    // unlock day is used only when neither list holds it.
    if (IsSpecialReward(item))
        text->Text = "VIP";
    else if (revenge && HoldsItem(revenge->revengeLevelSpecialItems, item))
        text->Text = "SPECIAL";
    else
        text->Text = "Day\n" + std::to_string(data.UnlockDay);
}

void KurlosSelectorButton::OnUnlock() {
    if (eng::ui::UIImage* icon = Image.Get()) icon->Color = glm::vec4(1.0f);
}

bool KurlosSelectorButton::IsSpecialReward(const IInventoryItem* item) const {
    return HoldsItem(specialRewards, item);
}

}  // namespace kurlos
