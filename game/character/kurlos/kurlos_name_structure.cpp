/*
 * Splits a cluster's file name at its underscores into a record of fields, and tests that record
 * against a place on the head. TryParse does the work and reports through the optional string,
 * Parse adds the logging, and Fits only compares fields.
 */
#include "game/character/kurlos/kurlos_name_structure.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/core/log.h"
#include "game/character/kurlos/kurlos_object.h"

namespace kurlos {

namespace {

// Empty pieces are kept, so "2__Small" gives "2", "" and "Small", and a text without the separator
// comes back whole as one part. The result is therefore not empty, even for an empty text.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The whole text must be the number: from_chars alone would take "2x" as 2.
std::optional<int> StrictInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number too large for an int is refused through ec, and trailing text through ptr. A
    // leading minus passes, so "-1" gives -1.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<KurlosNameStructure> KurlosNameStructure::TryParse(const std::string& fileName,
                                                                 std::string* error) {
    const std::vector<std::string> parts = Split(fileName, '_');
    if (parts.size() < 5) {
        if (error) *error = "Malformed kurlos name " + fileName + ".";
        return std::nullopt;
    }
    const std::optional<int> quadrant = StrictInt(parts[0]);
    if (!quadrant) {
        if (error)
            *error =
                "The kurlos name " + fileName + " does not start with a quadrant number: '" + parts[0] + "'.";
        return std::nullopt;
    }
    KurlosNameStructure name;
    name.FileName = fileName;
    name.QuadrantIndex = *quadrant;
    name.QuadrantSize = parts[1];
    name.Size = parts[2];
    name.Name = parts[3];
    name.HeadSide = parts[4];
    return name;
}

std::optional<KurlosNameStructure> KurlosNameStructure::Parse(const std::string& fileName) {
    std::string error;
    auto name = TryParse(fileName, &error);
    if (!name) eng::Log::Error(error);
    return name;
}

bool KurlosNameStructure::Fits(const KurlosPositionObject& position) const {
    const bool sizeAllowed =
        std::find(position.Sizes.begin(), position.Sizes.end(), Size) != position.Sizes.end();
    // "2_Full_Small_SlickCurl_Left" fits a place with Position 2, "Small" among its Sizes, and
    // both Left and Slick set.
    return QuadrantIndex == position.Position && sizeAllowed &&
           HeadSide == (position.Left ? HeadSideLeft : HeadSideRight) && IsSlick() == position.Slick;
}

}  // namespace kurlos
