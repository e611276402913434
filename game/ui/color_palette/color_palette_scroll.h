#pragma once
// The endless strip of hair colours under a fixed centre cursor. The player's unlocked colours,
// newest first, are laid edge to edge in `items` order; whichever swatch is nearest the cursor is
// the current colour, and each new one raises OnChangeItem (with a tick and a haptic). The strip
// wraps: when its left end comes in past the left marker (0.45 of the strip's width left of the
// centre) while it moves right, the last swatch moves to the front and the row shifts back by its
// width, so nothing visibly jumps; the mirror image on the right. A fling ends snapped onto the
// nearest swatch; the reset scrolls back to the customer's own colour along its speed curve,
// a quarter swatch past it, and snaps back.
//
// The palette only ever holds as many swatch objects as there are colours: wrapping changes the
// list order and one content offset, nothing else.

#include <vector>

#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "game/character/character.h"
#include "game/ui/color_palette/color_palette_item.h"
#include "game/ui/color_palette/color_palette_scroll_rect.h"

namespace kurlos {

class ColorPaletteScroll : public eng::Component {
    KURLOS_COMPONENT(ColorPaletteScroll, eng::Component)

public:
    static constexpr float kMarkerShare = 0.45f;     // of the strip's width, either side of the cursor
    static constexpr float kResetOvershoot = 0.25f;  // of the starting swatch's width

    eng::Ref<ColorPaletteScrollRect> ScrollRect;
    eng::Ref<eng::ui::RectTransform> Cursor;
    ColorPaletteItemEvent OnChangeItem;
    eng::VoidEvent OnStartMoving;
    eng::VoidEvent OnStopMoving;

    // Builds the swatches of the player's colours with hers first under the cursor. Raises no
    // OnChangeItem: her hair keeps its colour until the strip first moves.
    void SetupData(Character* character);
    void ClearData();
    // Scrolls back to her starting colour. Without one (her hair matched no swatch) the strip only
    // stops where it is and forgets its current colour.
    void ResetDefault();
    // Stops the strip and keeps the finger off it (after the choice is confirmed).
    void Freeze();

    ColorPaletteItem* CurrentSelectedItem() const { return currentSelectedItem.Get(); }
    ColorPaletteItem* DefaultColorItem() const { return defaultColorItem.Get(); }
    const std::vector<eng::Ref<ColorPaletteItem>>& Items() const { return items; }
    bool IsResetting() const { return resetSequence.IsRunning(); }
    bool IsSnapping() const { return snapTween.IsActive(); }
    eng::ui::RectTransform* LeftBoundary() const { return leftBoundaryTransform.Get(); }
    eng::ui::RectTransform* RightBoundary() const { return rightBoundaryTransform.Get(); }

    // The swatch's horizontal distance from the cursor (canvas units; negative: left of it).
    float OffsetFromCursor(const ColorPaletteItem& item) const;
    // Builds the strip from these colours (the set-up's own path, for a given list).
    void SetupItems(const std::vector<std::shared_ptr<HairColorObject>>& colours,
                    const std::string& startMaterial);
    // Wraps and picks the current colour; the drag surface calls it whenever the row moved.
    void UpdateItems();

    static void Describe(eng::Fields<ColorPaletteScroll>& f);

private:
    void UpdateCurrentSelectedItem();
    void SetLastItemAsFirst();
    void SetFirstItemAsLast();
    void RebuildLayout();
    void CenterOnFirstItem();
    void CreateBoundaries(float width);
    float CanvasCenterX(const eng::ui::RectTransform& rect) const;
    ColorPaletteItem* NearestItem(float* offset = nullptr) const;
    void ClearMovement();
    void SnapToClosest();
    void HandleStartDrag();
    void HandleInertiaStop();
    eng::Sequence ResetSequence();

    eng::Ref<eng::ui::RectTransform> leftBoundaryTransform;
    eng::Ref<eng::ui::RectTransform> rightBoundaryTransform;
    eng::Ref<ColorPaletteItem> currentSelectedItem;
    eng::Ref<ColorPaletteItem> defaultColorItem;
    std::vector<eng::Ref<ColorPaletteItem>> items;
    eng::TweenHandle snapTween;
    eng::SequenceHandle resetSequence;
    std::vector<eng::Subscription> surfaceListeners;
};

}  // namespace kurlos
