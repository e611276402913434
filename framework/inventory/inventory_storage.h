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
// result may name an existing backup that already holds exactly what `key` holds.
std::string BackupKeyFor(const eng::KeyValueStore& store, std::string_view key);
// Copies the value under `key`, exactly as stored, to BackupKeyFor(key); an earlier backup of the
// same value is not copied again and an older different one never overwritten. The backup key,
// or nullopt when the copy could not be written.
std::optional<std::string> KeepAside(eng::KeyValueStore& store, std::string_view key);

// An int key as a 32-bit value. Missing: nullopt. Another type (the store warns) or beyond the
// 32-bit range (warned here): nullopt, and the stored value is kept aside (KeepAside) so the save
// that follows loses nothing.
std::optional<int> ReadStoredInt32(eng::KeyValueStore& store, std::string_view key);
// Like ReadStoredInt32, but a total beyond the range is held at its end (with a warning, and the
// value kept aside): money that grew past the limit is still the most money there can be.
std::optional<int> ReadStoredMoney(eng::KeyValueStore& store, std::string_view key);

}  // namespace kurlos
