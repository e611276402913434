#pragma once
// One swatch of the colour strip: an icon tinted with its colour and a lock picture for a colour
// the player cannot use yet.

#include <memory>

#include "engine/core/events.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/character/hair_color_object.h"

namespace kurlos {

class ColorPaletteItem : public eng::Component {
    KURLOS_COMPONENT(ColorPaletteItem, eng::Component)

public:
    eng::Ref<eng::ui::RectTransform> RectTransform;
    eng::Ref<eng::ui::UIImage> ColorIcon;
    eng::Ref<eng::ui::LayoutElement> LayoutElement;
    eng::Ref<eng::ui::UIImage> LockImage;

    void SetHairColorObject(std::shared_ptr<::kurlos::HairColorObject> colour);
    void SetLocked(bool locked);
    bool IsLocked() const { return isLocked; }
    const std::shared_ptr<::kurlos::HairColorObject>& HairColorObject() const { return hairColorObject; }
    // The room the swatch takes in the strip (its own width; the strip lays swatches edge to edge).
    float PreferredWidth() const;

    static void Describe(eng::Fields<ColorPaletteItem>& f);

protected:
    void Awake() override;

private:
    std::shared_ptr<::kurlos::HairColorObject> hairColorObject;
    bool isLocked = false;
};

using ColorPaletteItemEvent = eng::Event<ColorPaletteItem*>;

}  // namespace kurlos
