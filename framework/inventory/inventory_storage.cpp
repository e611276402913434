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
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

std::string Quoted(std::string_view key) {
    return "'" + std::string(key) + "'";
}

// Copies the unreadable value aside, keeping its stored type. True when it is safe somewhere.
bool BackUp(eng::KeyValueStore& store, std::string_view key, const std::string& backupKey) {
    switch (store.ValueType(key)) {
        case eng::StoredType::String:
            return store.SetString(backupKey, store.GetString(key));
        case eng::StoredType::Int:
            return store.SetInt(backupKey, store.GetInt(key));
        case eng::StoredType::Float:
            return store.SetFloat(backupKey, store.GetFloat(key));
        default:
            return false;
    }
}

// The value as text, for comparing with earlier backups.
std::string RawText(const eng::KeyValueStore& store, std::string_view key) {
    switch (store.ValueType(key)) {
        case eng::StoredType::String:
            return "s:" + store.GetString(key);
        case eng::StoredType::Int:
            return "i:" + std::to_string(store.GetInt(key));
        case eng::StoredType::Float:
            return "f:" + std::to_string(store.GetFloat(key));
        default:
            return "?";
    }
}
}  // namespace

std::string BackupKeyFor(const eng::KeyValueStore& store, std::string_view key, std::string_view raw) {
    const std::string base = std::string(key) + "_backup";
    for (int n = 1;; ++n) {
        std::string candidate = n == 1 ? base : base + "_" + std::to_string(n);
        if (!store.HasKey(candidate) || RawText(store, candidate) == raw) return candidate;
    }
}

std::vector<std::string> ReadStoredIdList(eng::KeyValueStore& store, std::string_view key) {
    eng::StoredType type = store.ValueType(key);
    if (type == eng::StoredType::None) return {};

    DecodedIdList decoded;
    if (type == eng::StoredType::String) {
        decoded = DecodeIdList(store.GetString(key));
        if (decoded.clean) return std::move(decoded.ids);
    } else {
        decoded.clean = false;
    }

    const std::string backupKey = BackupKeyFor(store, key, RawText(store, key));
    const bool saved = store.HasKey(backupKey) || BackUp(store, key, backupKey);
    std::string message = "Stored list " + Quoted(key) + " is not a JSON array of distinct strings; kept " +
                          std::to_string(decoded.ids.size()) + " readable ids";
    if (saved) {
        message += ", the stored value is kept under " + Quoted(backupKey);
    } else {
        message += ", the stored value could not be kept aside";
    }
    eng::Log::Warning(message);
    return std::move(decoded.ids);
}

std::optional<int> ReadStoredInt32(const eng::KeyValueStore& store, std::string_view key) {
    std::optional<int64_t> value = store.TryGetInt(key);
    if (!value) return std::nullopt;
    if (!InInt32Range(*value)) {
        eng::Log::Warning("Stored number " + Quoted(key) +
                          " is beyond the 32-bit range; reading it as absent");
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<int> ReadStoredMoney(const eng::KeyValueStore& store, std::string_view key) {
    std::optional<int64_t> value = store.TryGetInt(key);
    if (!value) return std::nullopt;
    if (!InInt32Range(*value)) {
        eng::Log::Warning("Stored money " + Quoted(key) +
                          " is beyond the 32-bit range; holding it at the limit");
    }
    return ClampToInt32(*value);
}

}  // namespace kurlos
