/*
 * Runs the colour strip as an endless row of swatches and reports the one nearest the cursor.
 * SetupData gathers the unlocked hair colours, SetupItems turns them into swatches with the
 * customer's own colour in front, and the scroll surface's events take over from there. A value
 * change goes through UpdateItems, which settles the selection and then carries swatches from one
 * end of the row to the other as the boundary markers require. A drag cancels a running snap or
 * reset, and the end of inertia starts a snap. The order of items is the order on screen, so a
 * reorder needs RebuildLayout after it.
 */
#include "game/ui/color_palette/color_palette_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/character/item_data.h"
#include "game/services/kurlos_inventory.h"
#include "game/ui/color_palette/color_palette_settings.h"
#include "toolkit/core/settings_or_default.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {

KURLOS_REGISTER(ColorPaletteScroll)

namespace {

// The reset never crawls: an authored curve that touches zero would otherwise never arrive.
constexpr float kSlowestResetSpeed = 60.0f;

const ColorPaletteSettings& PaletteSettings() {
    return SettingsOrDefault(ColorPaletteSettings::GlobalInstance());
}

float Width(const ColorPaletteItem& item) {
    return item.PreferredWidth();
}

}  // namespace

void ColorPaletteScroll::Describe(eng::Fields<ColorPaletteScroll>& f) {
    f("ScrollRect", &ColorPaletteScroll::ScrollRect);
    f("Cursor", &ColorPaletteScroll::Cursor);
}

// ---- geometry ----

float ColorPaletteScroll::CanvasCenterX(const eng::ui::RectTransform& rect) const {
    const eng::Rect r = rect.CanvasRect();
    return r.x + r.width * 0.5f;
}

float ColorPaletteScroll::OffsetFromCursor(const ColorPaletteItem& item) const {
    // With no cursor assigned, the strip's own rect serves as the point to measure from.
    const eng::ui::RectTransform* cursor = Cursor ? Cursor.Get() : GetComponent<eng::ui::RectTransform>();
    if (!item.RectTransform || !cursor) return 0.0f;
    return CanvasCenterX(*item.RectTransform) - CanvasCenterX(*cursor);
}

ColorPaletteItem* ColorPaletteScroll::NearestItem(float* offset) const {
    ColorPaletteItem* nearest = nullptr;
    float best = 0.0f;
    for (const auto& ref : items) {
        ColorPaletteItem* item = ref.Get();
        if (!item) continue;
        const float at = OffsetFromCursor(*item);
        // Distances are compared without sign, but the signed one is handed back: of -30, 20 and
        // 60 the second swatch wins and offset becomes 20. On a tie the swatch earlier in the row
        // stays.
        if (!nearest || std::abs(at) < std::abs(best)) {
            nearest = item;
            best = at;
        }
    }
    if (offset) *offset = best;
    return nearest;
}

void ColorPaletteScroll::RebuildLayout() {
    eng::ui::RectTransform* content = ScrollRect ? ScrollRect->Content.Get() : nullptr;
    if (!content) return;
    float along = 0.0f;
    for (const auto& ref : items) {
        ColorPaletteItem* item = ref.Get();
        if (!item || !item->RectTransform) continue;
        eng::ui::RectTransform& rect = *item->RectTransform;
        const float width = Width(*item);
        rect.AnchorMin = rect.AnchorMax = glm::vec2(0.0f, 0.5f);
        rect.Pivot = glm::vec2(0.5f);
        // The pivot is the swatch's middle, so half its width is added to the running edge.
        // Swatches 100 and 60 wide get centres at 50 and 130, and the content becomes 160 wide.
        rect.AnchoredPosition = glm::vec2(along + width * 0.5f, 0.0f);
        along += width;
    }
    content->SizeDelta.x = along;
}

void ColorPaletteScroll::CreateBoundaries(float width) {
    auto marker = [this](eng::Ref<eng::ui::RectTransform>& field, const char* name) {
        // A marker is made once and only moved by later set-ups. It has no size because the wrap
        // compares centres alone.
        if (!field) {
            eng::SceneObject& object = Owner().CreateChild(name);
            field = &object.AddComponent<eng::ui::RectTransform>();
            field->SizeDelta = glm::vec2(0.0f);
        }
        return field.Get();
    };
    const float y = Cursor ? Cursor->AnchoredPosition.y : 0.0f;
    marker(leftBoundaryTransform, "Left Cursor")->AnchoredPosition = glm::vec2(-kMarkerShare * width, y);
    marker(rightBoundaryTransform, "Right Cursor")->AnchoredPosition = glm::vec2(kMarkerShare * width, y);
}

// ---- set-up ----

void ColorPaletteScroll::SetupData(Character* character) {
    std::vector<std::shared_ptr<HairColorObject>> colours;
    if (KurlosInventory* inventory = KurlosInventory::Instance()) {
        // Items whose colour data cannot be loaded are left out of the strip.
        for (const auto& item :
             inventory->GetUnlockedItems<IInventoryItem>("HairColor", InventoryItemSortOption::NewestFirst))
            if (auto colour = LoadItemData<HairColorObject>(item.get())) colours.push_back(std::move(colour));
    }
    // Stays empty when there is no customer, hair, renderer or first material; SetupItems then
    // marks no default swatch.
    std::string startMaterial;
    MixerCharacter* mixer = character ? character->GetMixerCharacter() : nullptr;
    MixerPart* hair = mixer ? mixer->Hair() : nullptr;
    if (eng::SkinnedMeshRenderer* renderer = hair ? hair->Renderer() : nullptr)
        if (auto first = renderer->SharedMaterial(0)) startMaterial = first->Name();
    SetupItems(colours, startMaterial);
}

void ColorPaletteScroll::SetupItems(const std::vector<std::shared_ptr<HairColorObject>>& colours,
                                    const std::string& startMaterial) {
    // The old row goes before the checks below, so a set-up that stops there leaves the strip
    // empty rather than showing earlier colours.
    ClearData();
    eng::ui::RectTransform* content = ScrollRect ? ScrollRect->Content.Get() : nullptr;
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    const std::string& swatch = PaletteSettings().ColorPaletteItemTemplate();
    if (!content || !db) return;
    for (const auto& colour : colours) {
        eng::SceneObject* object = db->Instantiate(swatch, *Owner().GetScene(), &content->Owner());
        auto* item = object ? object->GetComponent<ColorPaletteItem>() : nullptr;
        if (!item || !item->RectTransform) {
            eng::Log::Error("The colour swatch template '" + swatch + "' has no ColorPaletteItem.", this);
            if (object) object->Destroy();
            continue;
        }
        item->SetHairColorObject(colour);
        item->SetLocked(false);
        items.emplace_back(item);
    }
    float width = 0.0f;
    for (const auto& item : items) width += Width(*item);
    CreateBoundaries(width);

    // Freeze switches the surface off, so a new set-up has to switch it on again.
    ScrollRect->SetEnabled(true);
    surfaceListeners.emplace_back(ScrollRect->OnValueChanged, [this] { UpdateItems(); });
    surfaceListeners.emplace_back(ScrollRect->OnInertiaStop, [this] { HandleInertiaStop(); });
    surfaceListeners.emplace_back(ScrollRect->OnStartDrag, [this] { HandleStartDrag(); });

    if (!startMaterial.empty()) {
        for (size_t i = 0; i < items.size(); ++i) {
            // A swatch matches when its material's name occurs anywhere in hers, so "Red" matches
            // "Red Copy". Empty names are skipped because an empty string is found in every name.
            // The first match wins.
            const auto& colour = items[i]->HairColorObject();
            if (!colour || !colour->Material || colour->Material->Name().empty() ||
                startMaterial.find(colour->Material->Name()) == std::string::npos)
                continue;
            defaultColorItem = items[i];
            // Brings the match to the front and keeps the others in order: with the third of A B C
            // D matching, the row becomes C A B D.
            std::rotate(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i),
                        items.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            break;
        }
    }
    content->AnchoredPosition.x = 0.0f;
    RebuildLayout();
    CenterOnFirstItem();
}

void ColorPaletteScroll::CenterOnFirstItem() {
    if (items.empty() || !ScrollRect || !ScrollRect->Content) return;
    // Moves the content against the offset: a first swatch 50 units right of the cursor shifts the
    // row 50 left.
    ScrollRect->Content->AnchoredPosition.x -= OffsetFromCursor(*items.front());
    // Enough swatches in front of hers that the strip reaches past the left marker.
    for (size_t n = 0; n < items.size() &&
                       CanvasCenterX(*items.front()->RectTransform) > CanvasCenterX(*leftBoundaryTransform);
         ++n)
        SetLastItemAsFirst();
    ScrollRect->OnLayoutRebuilt();
}

void ColorPaletteScroll::ClearData() {
    // Movement stops first, so no snap or reset goes on working with swatches that are about to be
    // destroyed.
    ClearMovement();
    for (const auto& item : items)
        if (item) item->Owner().Destroy();
    items.clear();
    // Dropping the subscriptions keeps a second set-up from handling each scroll event twice.
    surfaceListeners.clear();
    // They named swatches that are gone now.
    currentSelectedItem = nullptr;
    defaultColorItem = nullptr;
}

// ---- the endless wrap ----

void ColorPaletteScroll::UpdateItems() {
    // Selection is settled before the wrap, while the row still stands where the movement left it.
    UpdateCurrentSelectedItem();
    if (items.empty() || !ScrollRect || !leftBoundaryTransform || !rightBoundaryTransform) return;
    // The direction of this frame's movement, before any wrap shifts the row.
    const float direction = ScrollRect->MoveDirection();
    if (direction > 0.0f) {
        // A row moving right must not open a gap on the left, so swatches come over from the far
        // end until the first one's centre reaches the marker. The count caps this at one full
        // turn when the row is too short to get there.
        for (size_t n = 0; n < items.size() && CanvasCenterX(*items.front()->RectTransform) >
                                                   CanvasCenterX(*leftBoundaryTransform);
             ++n)
            SetLastItemAsFirst();
    } else if (direction < 0.0f) {
        for (size_t n = 0; n < items.size() && CanvasCenterX(*items.back()->RectTransform) <
                                                   CanvasCenterX(*rightBoundaryTransform);
             ++n)
            SetFirstItemAsLast();
    }
}

void ColorPaletteScroll::UpdateCurrentSelectedItem() {
    ColorPaletteItem* nearest = NearestItem();
    // Sound, haptic and event fire only when the nearest swatch changes, not on every scroll step.
    // After ClearData nothing is selected, so the first call reports whichever swatch is nearest.
    if (!nearest || nearest == currentSelectedItem.Get()) return;
    currentSelectedItem = nearest;
    const ColorPaletteSettings& settings = PaletteSettings();
    UiFeedback::PlaySound(settings.itemChangeSFX);
    UiFeedback::PlayHaptic(settings.itemChangeHaptic);
    OnChangeItem.Invoke(nearest);
}

void ColorPaletteScroll::SetLastItemAsFirst() {
    eng::Ref<ColorPaletteItem> last = items.back();
    items.pop_back();
    items.insert(items.begin(), last);
    RebuildLayout();
    // Putting a swatch in front pushes the others right by its width, and the offset takes that
    // back. With three swatches 100 wide, the old first moves from 50 to 150 within the content,
    // and the shift of -100 keeps it in place on screen.
    ScrollRect->AdjustOffset(-Width(*last));
}

void ColorPaletteScroll::SetFirstItemAsLast() {
    eng::Ref<ColorPaletteItem> first = items.front();
    items.erase(items.begin());
    items.push_back(first);
    RebuildLayout();
    // The mirror case: the remaining swatches slide left in the content by the width of the one
    // removed, so the shift is positive.
    ScrollRect->AdjustOffset(Width(*first));
}

// ---- movement ----

void ColorPaletteScroll::ClearMovement() {
    resetSequence.Stop();
    snapTween.Kill();
    if (ScrollRect) ScrollRect->StopMovement();
}

void ColorPaletteScroll::Freeze() {
    ClearMovement();
    if (ScrollRect) ScrollRect->SetEnabled(false);
}

void ColorPaletteScroll::HandleStartDrag() {
    ClearMovement();
    OnStartMoving.Invoke();
}

void ColorPaletteScroll::HandleInertiaStop() {
    SnapToClosest();
    OnStopMoving.Invoke();
}

void ColorPaletteScroll::SnapToClosest() {
    float offset = 0.0f;
    eng::ui::RectTransform* content = ScrollRect ? ScrollRect->Content.Get() : nullptr;
    if (!content || !NearestItem(&offset)) return;
    snapTween.Kill();
    // The target position removes the remaining offset: with the content at -100 and the nearest
    // swatch 20 right of the cursor, it glides to -120.
    snapTween =
        eng::Tweens::Float([content] { return content->AnchoredPosition.x; },
                           [content](const float& x) { content->AnchoredPosition.x = x; },
                           content->AnchoredPosition.x - offset, PaletteSettings().snapDuration, content);
}

void ColorPaletteScroll::ResetDefault() {
    ClearMovement();
    if (!defaultColorItem) {
        // With no colour of hers to return to, the strip settles on the nearest swatch. Forgetting
        // the selection makes the next UpdateItems announce that swatch even if it was already
        // chosen.
        currentSelectedItem = nullptr;
        SnapToClosest();
        return;
    }
    resetSequence = StartSequence(ResetSequence());
}

eng::Sequence ColorPaletteScroll::ResetSequence() {
    eng::Ref<ColorPaletteItem> target = defaultColorItem;
    eng::ui::RectTransform* content = ScrollRect ? ScrollRect->Content.Get() : nullptr;
    if (!target || !content) co_return;
    const ColorPaletteSettings& settings = PaletteSettings();
    const float offset = OffsetFromCursor(*target);
    // The run goes past the swatch by a share of its width, and the snap at the end brings the row
    // back. The distance is fixed here and counted down by steps, because wraps shift the
    // content's position on the way.
    const float distance = std::abs(offset) + kResetOvershoot * Width(*target);
    float remaining = distance;
    while (remaining > 0.0f) {
        // The curve is read by the share of the distance covered, from 0 at the start towards 1.
        // If it gives zero, the floor of 60 units a second still moves the row 1.2 units in a
        // frame of 0.02 seconds.
        const float speed = std::max(kSlowestResetSpeed,
                                     settings.ResetSpeedOverDistanceCurve((distance - remaining) / distance) *
                                         settings.resetSpeedMultiplier);
        // Capping the step at what remains makes the last one bring the count to exactly zero,
        // which ends the loop.
        const float step = std::min(remaining, speed * GetWorld().Time().unscaledDeltaTime);
        // This frame's step alone tells the wrap which way the row goes.
        ScrollRect->OnLayoutRebuilt();
        content->AnchoredPosition.x += offset >= 0.0f ? -step : step;
        remaining -= step;
        // Called directly so that the selection and the wrap keep up with each step of the reset.
        UpdateItems();
        co_await eng::Wait::NextFrame();
    }
    SnapToClosest();
    // The sequence lasts until the snap has finished, so whoever waits on it resumes with the row
    // at rest.
    co_await snapTween;
}

}  // namespace kurlos
