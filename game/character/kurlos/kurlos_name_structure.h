#pragma once
// The naming grammar of kurlo cluster items, which is how the selection matches a cluster to a
// place on the head without any extra data: <quadrant>_<quadrant size>_<size>_<name>_<side>, e.g.
// "2_Full_Small_SlickCurl_Left". Parts beyond the fifth are ignored; a name containing "Slick" is a
// slick cluster.

#include <optional>
#include <string>

namespace kurlos {

class KurlosPositionObject;

struct KurlosNameStructure {
    static constexpr const char* QuadrantSizeFull = "Full";
    static constexpr const char* QuadrantSizeHalfLeft = "HalfLeft";
    static constexpr const char* QuadrantSizeHalfRight = "HalfRight";
    static constexpr const char* HeadSideLeft = "Left";
    static constexpr const char* HeadSideRight = "Right";
    static constexpr const char* SizeSmall = "Small";
    static constexpr const char* SizeMedium = "Medium";

    std::string FileName;
    int QuadrantIndex = 0;
    std::string QuadrantSize;
    std::string Size;
    std::string Name;
    std::string HeadSide;

    // Null with `error` filled in when the name breaks the grammar: fewer than five parts, or a
    // first part that is not a plain decimal number ("2x", "", " 2" are refused).
    static std::optional<KurlosNameStructure> TryParse(const std::string& fileName,
                                                       std::string* error = nullptr);
    // As TryParse, logging the error, so a caller can skip a badly named item and go on.
    static std::optional<KurlosNameStructure> Parse(const std::string& fileName);

    bool IsSlick() const { return Name.find("Slick") != std::string::npos; }
    bool IsLeft() const { return HeadSide == HeadSideLeft; }
    // Same quadrant, an allowed size, the same side and the same slickness; the quadrant size is
    // not consulted.
    bool Fits(const KurlosPositionObject& position) const;
};

}  // namespace kurlos
