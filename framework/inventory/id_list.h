#pragma once
// The stored id lists ("torbicka", "vec_videno"): plain JSON arrays of id strings, `["a","b"]`,
// and the two insertion rules that keep them free of duplicates.

#include <string>
#include <string_view>
#include <vector>

namespace kurlos {

// Unlocked list: a new id goes first (most recent first); a known one keeps its place.
void InsertNewestFirst(std::vector<std::string>& ids, const std::string& id);
// Viewed list: a new id goes last (in the order first seen); a known one keeps its place.
void InsertInOrderSeen(std::vector<std::string>& ids, const std::string& id);

std::string EncodeIdList(const std::vector<std::string>& ids);

struct DecodedIdList {
    std::vector<std::string> ids;
    // False when the text was not a JSON array of distinct strings; `ids` then holds what could
    // be read of it (string elements in order, first occurrence of each).
    bool clean = true;
    int skipped = 0;  // elements dropped: not strings, or repeats
};
DecodedIdList DecodeIdList(std::string_view text);

}  // namespace kurlos
