/*
 * Maps a collection name to one of three selector strips and switches that strip's owner object
 * on. SetActiveSelector stores the name, turns all three off, then activates whatever
 * GetActiveSelector finds for the stored name.
 */
#include "game/phases/makeup_screen.h"

namespace kurlos {

KURLOS_REGISTER(MakeupScreen)

void MakeupScreen::Describe(eng::Fields<MakeupScreen>& f) {
    f("Controls", &MakeupScreen::Controls);
    f("EyeshadowSelector", &MakeupScreen::EyeshadowSelector);
    f("LipstickSelector", &MakeupScreen::LipstickSelector);
    f("StickersSelector", &MakeupScreen::StickersSelector);
    f("TabGroup", &MakeupScreen::TabGroup);
    f("EyeshadowPanel", &MakeupScreen::EyeshadowPanel);
    f("LipstickPanel", &MakeupScreen::LipstickPanel);
    f("StickerPanel", &MakeupScreen::StickerPanel);
}

void MakeupScreen::SetActiveSelector(const std::string& collectionType) {
    activeCollection = collectionType;
    // Has to run before the activation below; afterwards it would switch the chosen strip off as
    // well.
    DisableSelectors();
    if (KurlosSelector* selector = GetActiveSelector()) selector->Owner().SetActive(true);
}

// Null means either that the stored name matches no strip or that the matching reference is unset.
KurlosSelector* MakeupScreen::GetActiveSelector() const {
    if (activeCollection == "Eyeshadow") return EyeshadowSelector.Get();
    if (activeCollection == "Lipstick") return LipstickSelector.Get();
    if (activeCollection == "Sticker") return StickersSelector.Get();
    return nullptr;
}

void MakeupScreen::DisableSelectors() {
    for (KurlosSelector* selector : {EyeshadowSelector.Get(), LipstickSelector.Get(), StickersSelector.Get()})
        if (selector) selector->Owner().SetActive(false);
}

}  // namespace kurlos
