/*
 * Creates a level record and names its fields for content. Construction gives each of the four
 * character configurations an object of its own, so a fresh level has no null among them and a
 * change to one does not show in another. The item pointers are left null.
 */
#include "game/flow/kurlos_level.h"

namespace kurlos {

KURLOS_REGISTER(KurlosLevel)

KurlosLevel::KurlosLevel()
    : CharacterConfiguration(std::make_shared<::kurlos::CharacterConfiguration>()),
      SpecialCharacterConfiguration(std::make_shared<::kurlos::CharacterConfiguration>()),
      RevengeProtagonistCharacterConfiguration(std::make_shared<::kurlos::CharacterConfiguration>()),
      RevengeMaleCharacterConfiguration(std::make_shared<::kurlos::CharacterConfiguration>()) {}

// The strings are the keys that content uses, so a member can be renamed freely as long as its
// string stays the same.
void KurlosLevel::Describe(eng::Fields<KurlosLevel>& f) {
    f("CharacterConfiguration", &KurlosLevel::CharacterConfiguration);
    f("SpecialCharacterConfiguration", &KurlosLevel::SpecialCharacterConfiguration);
    f("SpecialReward", &KurlosLevel::SpecialReward);
    f("VipChatBubbleMessage", &KurlosLevel::VipChatBubbleMessage);
    f("SkippablePhases", &KurlosLevel::SkippablePhases);
    f("RequestedItem", &KurlosLevel::RequestedItem);
    f("RvChoice", &KurlosLevel::RvChoice);
    f("RevengeLevel", &KurlosLevel::RevengeLevel);
    f("RevengeLevelTarget", &KurlosLevel::RevengeLevelTarget);
    f("RevengeProtagonistCharacterConfiguration", &KurlosLevel::RevengeProtagonistCharacterConfiguration);
    f("RevengeMaleCharacterConfiguration", &KurlosLevel::RevengeMaleCharacterConfiguration);
    f("RevengeLevelReward", &KurlosLevel::RevengeLevelReward);
    f("RevengeCTAText", &KurlosLevel::RevengeCTAText);
    f("RevengeNarrative", &KurlosLevel::RevengeNarrative);
}

}  // namespace kurlos
