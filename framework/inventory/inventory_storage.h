#pragma once
// Reading the inventory's keys defensively: a stored value that is missing or malformed reads as
// absent (or as what can be saved of it), with a warning, and the game goes on.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class KeyValueStore;
}

namespace kurlos {

// The id list under `key`; empty when the key is missing. A value that is not a JSON array of
// distinct strings keeps its readable string elements (first occurrence of each), and its raw
// value is copied under a backup key first (see BackupKeyFor), so the next save loses nothing.
std::vector<std::string> ReadStoredIdList(eng::KeyValueStore& store, std::string_view key);

// "<key>_backup", or "<key>_backup_2", "_3"... when earlier backups hold something else. The
// result may name an existing backup that already holds exactly `raw`.
std::string BackupKeyFor(const eng::KeyValueStore& store, std::string_view key, std::string_view raw);

// An int key as a 32-bit value. Missing, another type (the store warns), or beyond the 32-bit
// range (warned here): nullopt.
std::optional<int> ReadStoredInt32(const eng::KeyValueStore& store, std::string_view key);
// Like ReadStoredInt32, but a total beyond the range is held at its end (with a warning): money
// that grew past the limit is still the most money there can be.
std::optional<int> ReadStoredMoney(const eng::KeyValueStore& store, std::string_view key);

}  // namespace kurlos
