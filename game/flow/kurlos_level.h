/*
 * Holds one level's data as public fields, adding character configurations, items, texts and
 * switches to the base Level. The skip flags sit in a struct held by value, so they exist on every
 * level, while configurations and items are shared pointers. All switches start off: a fresh
 * record skips no phase and is not a revenge level.
 */
#pragma once
// The game's level record: the customer (and her special and narrative variants), what she asks
// for, the rewards and the per-level phase switches.

#include <memory>
#include <string>

#include "framework/inventory/inventory_item.h"
#include "framework/levels/level.h"
#include "game/character/character_configuration.h"

namespace kurlos {

// Each set flag asks the named phase to skip itself in this level.
struct KurlosSkippablePhases {
    bool KurlosSelection = false;
    bool KurlosStraightening = false;
    bool Decoration = false;
    bool Hairstyle = false;
    bool Coloring = false;
    bool Glitter = false;
    bool Posing = false;
    bool Accessories = false;
    bool RevengeNecklaceSelection = false;
    bool RevengeEarringsSelection = false;
    bool RevengeSunglassesSelection = false;

    // Pairs each flag with its content key. A new flag needs a line here as well, or content has
    // no key to set it by.
    static void Describe(eng::Fields<KurlosSkippablePhases>& f) {
        f("KurlosSelection", &KurlosSkippablePhases::KurlosSelection);
        f("KurlosStraightening", &KurlosSkippablePhases::KurlosStraightening);
        f("Decoration", &KurlosSkippablePhases::Decoration);
        f("Hairstyle", &KurlosSkippablePhases::Hairstyle);
        f("Coloring", &KurlosSkippablePhases::Coloring);
        f("Glitter", &KurlosSkippablePhases::Glitter);
        f("Posing", &KurlosSkippablePhases::Posing);
        f("Accessories", &KurlosSkippablePhases::Accessories);
        f("RevengeNecklaceSelection", &KurlosSkippablePhases::RevengeNecklaceSelection);
        f("RevengeEarringsSelection", &KurlosSkippablePhases::RevengeEarringsSelection);
        f("RevengeSunglassesSelection", &KurlosSkippablePhases::RevengeSunglassesSelection);
    }
};

class KurlosLevel : public Level {
    KURLOS_OBJECT(KurlosLevel, Level)
public:
    // Allocates the four configurations. The pointers are public, so they can still be replaced or
    // reset afterwards.
    KurlosLevel();

    // The member has the same name as its type, and inside the class the bare name means the
    // member. The type is therefore written with its full `::kurlos::` path here and in the
    // constructor.
    std::shared_ptr<::kurlos::CharacterConfiguration> CharacterConfiguration;
    std::shared_ptr<::kurlos::CharacterConfiguration> SpecialCharacterConfiguration;
    // Null unless the level sets it, like the other item pointers below, so test it before use.
    std::shared_ptr<IInventoryItem> SpecialReward;
    std::string VipChatBubbleMessage;
    KurlosSkippablePhases SkippablePhases;
    std::shared_ptr<IInventoryItem> RequestedItem;
    bool RvChoice = false;
    // Stands apart from the other Revenge fields: the two revenge configurations are created even
    // when this is false, so their presence says nothing about the kind of level.
    bool RevengeLevel = false;
    std::shared_ptr<IInventoryItem> RevengeLevelTarget;
    std::shared_ptr<::kurlos::CharacterConfiguration> RevengeProtagonistCharacterConfiguration;
    std::shared_ptr<::kurlos::CharacterConfiguration> RevengeMaleCharacterConfiguration;
    std::shared_ptr<IInventoryItem> RevengeLevelReward;
    std::string RevengeCTAText;
    std::string RevengeNarrative;

    static void Describe(eng::Fields<KurlosLevel>& f);
};

}  // namespace kurlos
