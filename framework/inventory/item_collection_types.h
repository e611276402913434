/*
 * Holds the collection names as compile-time strings and gathers the same constants in one array
 * for code that needs the whole set. The array is built from the constants, so the spelling of a
 * name stands in one place. ItemCollectionRepository matches names by exact string comparison, so
 * a value changed here must be changed in the authored "Type" entries as well.
 */
#pragma once
// The sixteen collection names. They key the item repository and are an item's "category".

#include <array>
#include <string_view>

namespace kurlos {

struct ItemCollectionTypes {
    // Kept as C strings, these convert to the string_view that GetCollection takes and to the
    // std::string that SetCollection takes.
    static constexpr const char* KurlosCameraPositions = "KurlosCameraPositions";
    static constexpr const char* Kurlos = "Kurlos";
    static constexpr const char* KurlosPositions = "KurlosPositions";
    static constexpr const char* Decoration = "Decoration";
    static constexpr const char* Earings = "Earings";
    static constexpr const char* Eyeshadow = "Eyeshadow";
    static constexpr const char* Glasses = "Glasses";
    static constexpr const char* HairColor = "HairColor";
    static constexpr const char* Hairstyle = "Hairstyle";
    static constexpr const char* HeadAccessories = "HeadAccessories";
    static constexpr const char* Lipstick = "Lipstick";
    static constexpr const char* Necklaces = "Necklaces";
    // Items that stand for whole styling phases.
    static constexpr const char* PhaseUnlocks = "PhaseUnlocks";
    static constexpr const char* Pose = "Pose";
    static constexpr const char* RvUnlocks = "RvUnlocks";
    static constexpr const char* Sticker = "Sticker";

    // A new constant must be added here by hand. The size is written out: a seventeenth entry does
    // not compile until the 16 is raised, while an entry removed without lowering it leaves an
    // empty name at the end.
    static constexpr std::array<std::string_view, 16> All{KurlosCameraPositions,
                                                          Kurlos,
                                                          KurlosPositions,
                                                          Decoration,
                                                          Earings,
                                                          Eyeshadow,
                                                          Glasses,
                                                          HairColor,
                                                          Hairstyle,
                                                          HeadAccessories,
                                                          Lipstick,
                                                          Necklaces,
                                                          PhaseUnlocks,
                                                          Pose,
                                                          RvUnlocks,
                                                          Sticker};
};

}  // namespace kurlos
