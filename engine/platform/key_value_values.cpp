// The store's reads and typed writes, the same on every platform: how a stored value is read as
// the type asked for. Where the values are kept is the platform's (key_value_store.cpp on SQLite,
// key_value_store_browser.cpp in the browser).
#include <cfloat>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/stored_value_codes.h"

namespace eng {
namespace {

// Every whole number up to this magnitude is exactly a float.
constexpr int64_t kLargestExactFloatInt = int64_t{1} << 24;

std::string Quoted(std::string_view key) {
    std::string quoted(1, '"');
    quoted += key;
    quoted += '"';
    return quoted;
}

// Any code without a case of its own, a stored null included, falls to the default and is
// described as no value.
const char* Describe(int storedType) {
    switch (storedType) {
        case kStoredInteger:
            return "an int";
        case kStoredFloat:
            return "a float";
        case kStoredText:
            return "a string";
        case kStoredBlob:
            return "binary data";
        default:
            return "no value";
    }
}

// Called for a key that is present but cannot be read as asked. The caller then returns nullopt,
// so the log is the only place where this differs from a missing key.
void WarnUnreadable(std::string_view key, std::string_view what) {
    std::string message = "Setting \"";
    message += key;
    message += "\" holds ";
    message += what;
    message += "; reading it as absent";
    Log::Warning(message);
}

void WarnWrongType(std::string_view key, int storedType, std::string_view wanted) {
    WarnUnreadable(key, std::string(Describe(storedType)) + ", not " + std::string(wanted));
}

}  // namespace

// The pointer leads into the map itself, so it is good only until that entry is erased or the map
// is replaced.
const KeyValueStore::Stored* KeyValueStore::Lookup(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// None means the key is absent. A blob or a stored null is present and gives Other.
StoredType KeyValueStore::ValueType(std::string_view key) const {
    const Stored* value = Lookup(key);
    if (!value) return StoredType::None;
    switch (value->type) {
        case kStoredInteger:
            return StoredType::Int;
        case kStoredFloat:
            return StoredType::Float;
        case kStoredText:
            return StoredType::String;
        default:
            return StoredType::Other;
    }
}

// True for a stored null too, although each TryGet function returns nullopt for it.
bool KeyValueStore::HasKey(std::string_view key) const {
    return Lookup(key) != nullptr;
}

// Nothing is converted: a float 3.0 is not read as the int 3 but warns and counts as absent.
std::optional<int64_t> KeyValueStore::TryGetInt(std::string_view key) const {
    const Stored* value = Lookup(key);
    if (!value) return std::nullopt;
    if (value->type == kStoredInteger) return value->integer;
    WarnWrongType(key, value->type, "an int");
    return std::nullopt;
}

std::optional<float> KeyValueStore::TryGetFloat(std::string_view key) const {
    const Stored* value = Lookup(key);
    if (!value) return std::nullopt;
    if (value->type == kStoredFloat) {
        // A finite double such as 1e39 has no float to go to, and casting it would be undefined
        // behaviour. Infinity skips this test and is returned as a float infinity.
        if (std::isfinite(value->real) && std::fabs(value->real) > FLT_MAX) {
            WarnUnreadable(key, "a number beyond the float range");
            return std::nullopt;
        }
        return static_cast<float>(value->real);
    }
    if (value->type == kStoredInteger) {
        // Both bounds are included: 16777216 is returned, while 16777217 would round to 16777216
        // and so is refused.
        if (value->integer >= -kLargestExactFloatInt && value->integer <= kLargestExactFloatInt) {
            return static_cast<float>(value->integer);
        }
        WarnUnreadable(key, "an int too large to be read exactly as a float");
        return std::nullopt;
    }
    WarnWrongType(key, value->type, "a float");
    return std::nullopt;
}

std::optional<std::string> KeyValueStore::TryGetString(std::string_view key) const {
    const Stored* value = Lookup(key);
    if (!value) return std::nullopt;
    // A blob keeps its bytes in the same field, but its type code differs, so it is not returned
    // as a string.
    if (value->type == kStoredText) return value->text;
    WarnWrongType(key, value->type, "a string");
    return std::nullopt;
}

// The fallback also stands in for a value of the wrong type, after the warning, and is not written
// to the store.
int64_t KeyValueStore::GetInt(std::string_view key, int64_t fallback) const {
    return TryGetInt(key).value_or(fallback);
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    return TryGetFloat(key).value_or(fallback);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> value = TryGetString(key);
    return value ? std::move(*value) : std::string(fallback);
}

bool KeyValueStore::SetInt(std::string_view key, int64_t value) {
    Stored stored;
    stored.type = kStoredInteger;
    stored.integer = value;
    return Write(key, std::move(stored));
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    // Refused before Write, so the key keeps its earlier value. Infinities pass.
    if (std::isnan(value)) {
        Log::Error("Setting " + Quoted(key) + " not saved: NaN is not a number that can be stored");
        return false;
    }
    Stored stored;
    stored.type = kStoredFloat;
    // Widening float to double is exact, so TryGetFloat's cast gives the same float back.
    stored.real = value;
    return Write(key, std::move(stored));
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Stored stored;
    stored.type = kStoredText;
    // Copied by length, so zero bytes inside the text are kept.
    stored.text.assign(value.data(), value.size());
    return Write(key, std::move(stored));
}

// Copies the type along with the value, so blobs and nulls can be copied too. With no source it
// returns false and leaves the target as it was.
bool KeyValueStore::CopyValue(std::string_view from, std::string_view to) {
    const Stored* value = Lookup(from);
    if (!value) return false;
    return Write(to, *value);
}

// Types must match before values are compared: int 1 and float 1.0 differ, as do text and a blob
// with equal bytes. Two absent keys are not the same either.
bool KeyValueStore::SameValue(std::string_view a, std::string_view b) const {
    const Stored* x = Lookup(a);
    const Stored* y = Lookup(b);
    if (!x || !y || x->type != y->type) return false;
    switch (x->type) {
        case kStoredInteger:
            return x->integer == y->integer;
        case kStoredFloat:
            return x->real == y->real;
        case kStoredText:
        case kStoredBlob:
            return x->text == y->text;
        default:
            return true;  // NULL
    }
}

}  // namespace eng
