/*
 * Stored values pass a type check and a range or format check before use. One that fails is copied
 * to a backup key before the reader returns, because the caller's next save would overwrite it.
 * What comes back differs: lists keep their readable ids, plain integers read as absent, and money
 * is held at the limit.
 */
#include "framework/inventory/inventory_storage.h"

#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "framework/inventory/id_list.h"
#include "framework/inventory/money_arithmetic.h"

namespace kurlos {

namespace {
bool InInt32Range(int64_t value) {
    // Both ends are included: 2147483647 passes, 2147483648 does not.
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

std::string Quoted(std::string_view key) {
    return "'" + std::string(key) + "'";
}

// The next save overwrites what could not be read; the player's value must survive somewhere.
void KeepUnreadableAside(eng::KeyValueStore& store, std::string_view key) {
    if (std::optional<std::string> backupKey = KeepAside(store, key)) {
        eng::Log::Warning("Stored value " + Quoted(key) + " is kept under " + Quoted(*backupKey));
    } else {
        eng::Log::Warning("Stored value " + Quoted(key) + " could not be kept aside");
    }
}
}  // namespace

std::string BackupKeyFor(const eng::KeyValueStore& store, std::string_view key) {
    const std::string base = std::string(key) + "_backup";
    for (int n = 1;; ++n) {
        std::string candidate = n == 1 ? base : base + "_" + std::to_string(n);
        // Reusing an equal backup keeps repeated reads of the same bad value from adding a new
        // copy each time. If "torbicka_backup" holds something else and "torbicka_backup_2" is
        // free, the second is returned.
        if (!store.HasKey(candidate) || store.SameValue(candidate, key)) return candidate;
    }
}

std::optional<std::string> KeepAside(eng::KeyValueStore& store, std::string_view key) {
    std::string backupKey = BackupKeyFor(store, key);
    // BackupKeyFor names an existing key only when its value equals this one, so finding the key
    // means the copy is already there. CopyValue therefore only ever writes to a free key.
    if (store.HasKey(backupKey) || store.CopyValue(key, backupKey)) return backupKey;
    return std::nullopt;
}

std::vector<std::string> ReadStoredIdList(eng::KeyValueStore& store, std::string_view key) {
    eng::StoredType type = store.ValueType(key);
    if (type == eng::StoredType::None) return {};

    DecodedIdList decoded;
    if (type == eng::StoredType::String) {
        decoded = DecodeIdList(store.GetString(key));
        if (decoded.clean) return std::move(decoded.ids);
    } else {
        // A value of another type has no ids to save: the list stays empty, but the value is still
        // backed up below.
        decoded.clean = false;
    }

    const std::optional<std::string> backupKey = KeepAside(store, key);
    std::string message = "Stored list " + Quoted(key) + " is not a JSON array of distinct strings; kept " +
                          std::to_string(decoded.ids.size()) + " readable ids";
    if (backupKey) {
        message += ", the stored value is kept under " + Quoted(*backupKey);
    } else {
        message += ", the stored value could not be kept aside";
    }
    eng::Log::Warning(message);
    return std::move(decoded.ids);
}

std::optional<int> ReadStoredInt32(eng::KeyValueStore& store, std::string_view key) {
    // With missing keys out of the way here, an empty result from TryGetInt means a value that
    // could not be read as an integer.
    if (!store.HasKey(key)) return std::nullopt;
    std::optional<int64_t> value = store.TryGetInt(key);  // warns when it holds another type
    if (value && !InInt32Range(*value)) {
        eng::Log::Warning("Stored number " + Quoted(key) +
                          " is beyond the 32-bit range; reading it as absent");
        // Emptying the value sends an out-of-range number down the same backup path as a wrong
        // type.
        value.reset();
    }
    if (!value) {
        KeepUnreadableAside(store, key);
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<int> ReadStoredMoney(eng::KeyValueStore& store, std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    std::optional<int64_t> value = store.TryGetInt(key);  // warns when it holds another type
    if (value && !InInt32Range(*value)) {
        eng::Log::Warning("Stored money " + Quoted(key) +
                          " is beyond the 32-bit range; holding it at the limit");
    }
    // Held at the limit, the total is saved back as the limit at the next change.
    if (!value || !InInt32Range(*value)) KeepUnreadableAside(store, key);
    // Only an unreadable type ends here; a number out of range goes on to the clamp, so 3000000000
    // returns 2147483647.
    if (!value) return std::nullopt;
    return ClampToInt32(*value);
}

}  // namespace kurlos
