/*
 * Fills the holder with buttons copied from a template and ties each press to the subclass's
 * LoadLevel. Start walks the series, AddButton makes and labels one button, and Pick runs on the
 * press, loading the level before it hides the menu.
 */
#include "framework/levels/debug_level_selector.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "framework/levels/level_flow_settings.h"

namespace kurlos {

KURLOS_REGISTER(DebugLevelSelector)

void DebugLevelSelector::Start() {
    LevelFlowSettings* flow = LevelFlowSettings::GlobalInstance();
    LevelSeries* series = flow ? flow->GetLevelSeries() : nullptr;
    if (!series) {
        eng::Log::Error("Missing level series from Level Flow Settings.", this);
        return;
    }
    for (const std::shared_ptr<Level>& level : series->GetLevels()) {
        if (!level) continue;
        AddButton(level->Name(), level, false);
        // A level named A with SpecialType B gets a second button labelled A_B, carrying the same
        // level record with the special flag on.
        if (level->SpecialAfterLevel) AddButton(level->Name() + "_" + level->SpecialType, level, true);
    }
}

void DebugLevelSelector::AddButton(const std::string& label, std::shared_ptr<Level> level, bool isSpecial) {
    eng::SceneObject* holder = Holder.Get();
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    if (!holder || !db) return;
    eng::SceneObject* made = db->Instantiate(ButtonTemplate, *holder->GetScene(), holder);
    eng::ui::Button* button = made ? made->GetComponentInChildren<eng::ui::Button>(true) : nullptr;
    if (!button) {
        eng::Log::Error("The debug level button template '" + ButtonTemplate + "' has no Button.", this);
        // The copy already stands under the holder, so one without a Button is destroyed again
        // instead of staying there.
        if (made) made->Destroy();
        return;
    }
    made->SetName(label);
    if (auto* text = made->GetComponentInChildren<eng::ui::UIText>(true)) text->Text = label;
    // The buttons may outlive the list (they sit under another object), so they hold it weakly.
    eng::Ref<DebugLevelSelector> self(this);
    // The level is captured as a shared pointer, so it lives as long as this handler does, even if
    // the series lets go of it.
    button->OnClick.Subscribe([self, level, isSpecial] {
        if (DebugLevelSelector* selector = self.Get()) selector->Pick(level.get(), isSpecial);
    });
}

void DebugLevelSelector::Pick(const Level* level, bool isSpecial) {
    LoadLevel(level, isSpecial);
    if (eng::SceneObject* menu = DevMenu.Get()) menu->SetActive(false);
}

}  // namespace kurlos
