// The settings store in a browser: the table as a JSON file, `prefs.json`, in the data folder that
// the page keeps in IndexedDB (browser_storage.h). Each commit replaces the whole file atomically
// and has the browser copy it back, so a write, or a transaction, lands whole or not at all; the
// table is a few dozen small values, so rewriting it costs nothing worth a journal.
//
// The file: an array of [key, type code, value] entries. A key or text that is not valid UTF-8
// (JSON has no way to hold it) is written as {"hex": "..."}, and an infinite float as
// {"real": "inf"}, so every value comes back as stored.
//
// KURLOS_BROWSER_STORE builds it on the desktop too, for its tests (tests/engine/browser_store).
#if defined(__EMSCRIPTEN__) || defined(KURLOS_BROWSER_STORE)

#include <cmath>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/corrupt_file_name.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/stored_value_codes.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kHexDigits = "0123456789abcdef";

json Bytes(const std::string& bytes) {
    try {
        json text = bytes;
        (void)text.dump();  // throws on bytes that are not UTF-8
        return text;
    } catch (const json::exception&) {
        std::string hex;
        for (unsigned char c : bytes) {
            hex += kHexDigits[c >> 4];
            hex += kHexDigits[c & 15];
        }
        return json{{"hex", hex}};
    }
}

bool ReadBytes(const json& value, std::string* out) {
    if (value.is_string()) {
        *out = value.get<std::string>();
        return true;
    }
    if (!value.is_object() || !value.contains("hex") || !value["hex"].is_string()) return false;
    const std::string hex = value["hex"].get<std::string>();
    if (hex.size() % 2) return false;
    out->clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        auto digit = [](char c) {
            return c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= '0' && c <= '9' ? c - '0' : -1;
        };
        int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        *out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// JSON has no infinities (nlohmann writes them as null), but a float setting may hold one.
json Real(double real) {
    if (std::isfinite(real)) return real;
    return json{{"real", real > 0 ? "inf" : "-inf"}};
}

bool ReadReal(const json& value, double* out) {
    if (value.is_number()) {
        *out = value.get<double>();
        return true;
    }
    if (!value.is_object() || !value.contains("real") || !value["real"].is_string()) return false;
    const std::string text = value["real"].get<std::string>();
    if (text != "inf" && text != "-inf") return false;
    *out = text == "inf" ? HUGE_VAL : -HUGE_VAL;
    return true;
}

std::string Quoted(std::string_view key) {
    std::string quoted(1, '"');
    quoted += key;
    quoted += '"';
    return quoted;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("Could not create the data folder \"" + dataDir.string() + "\": " + ec.message());
        return nullptr;
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(dataDir / "prefs.json"));
}

KeyValueStore::KeyValueStore(fs::path f) : ScopedCurrent("key-value store"), file(std::move(f)) {
    Files folder(file.parent_path());
    std::optional<std::string> text = folder.ReadFile(file.filename().string());
    if (!text) return;  // a first start
    std::map<std::string, Stored, std::less<>> read;
    bool usable = false;
    try {
        json table = json::parse(*text);
        usable = table.is_array();
        for (const json& entry : usable ? table : json::array()) {
            std::string key;
            Stored value;
            if (!entry.is_array() || entry.size() != 3 || !ReadBytes(entry[0], &key) ||
                !entry[1].is_number_integer()) {
                usable = false;
                break;
            }
            value.type = entry[1].get<int>();
            const json& v = entry[2];
            bool ok = false;
            if (value.type == kStoredInteger && v.is_number_integer()) {
                value.integer = v.get<int64_t>();
                ok = true;
            }
            if (value.type == kStoredFloat) ok = ReadReal(v, &value.real);
            if (value.type == kStoredText || value.type == kStoredBlob) ok = ReadBytes(v, &value.text);
            if (value.type == kStoredNull) ok = v.is_null();
            if (!ok) {
                usable = false;
                break;
            }
            read.insert_or_assign(std::move(key), std::move(value));
        }
    } catch (const json::exception&) {
        usable = false;
    }
    if (usable) {
        values = std::move(read);
        return;
    }
    // Never deleted: it is the player's data. A fresh store starts beside it.
    fs::path aside = CorruptFileName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
        Log::Error("\"" + file.string() +
                   "\" is not a settings file and could not be moved aside: " + ec.message());
    else
        Log::Warning("\"" + file.string() + "\" was not a settings file; moved it to \"" + aside.string() +
                     "\"");
}

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::Save(const char* failure) {
    json table = json::array();
    for (const auto& [key, value] : values) {
        json v;
        if (value.type == kStoredInteger) v = value.integer;
        if (value.type == kStoredFloat) v = Real(value.real);
        if (value.type == kStoredText || value.type == kStoredBlob) v = Bytes(value.text);
        table.push_back(json::array({Bytes(key), value.type, v}));
    }
    if (WriteFileAtomically(file, table.dump())) return true;
    Log::Error(failure);
    return false;
}

bool KeyValueStore::Write(std::string_view key, Stored value) {
    auto it = values.find(key);
    std::optional<Stored> before;
    if (it != values.end()) {
        before = it->second;
        it->second = std::move(value);
    } else {
        it = values.emplace(std::string(key), std::move(value)).first;
    }
    if (depth > 0) return true;  // the outermost commit saves
    if (Save(("Could not save setting " + Quoted(key)).c_str())) return true;
    if (before)
        it->second = std::move(*before);
    else
        values.erase(it);
    return false;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return true;
    Stored before = std::move(it->second);
    values.erase(it);
    if (depth > 0 || Save(("Could not delete setting " + Quoted(key)).c_str())) return true;
    values.emplace(std::string(key), std::move(before));
    return false;
}

bool KeyValueStore::DeleteAll() {
    auto before = std::move(values);
    values.clear();
    if (depth > 0 || Save("Could not delete the settings")) return true;
    values = std::move(before);
    return false;
}

// --- Transactions: memory holds the open one, `committed` what the file has ---

KeyValueStore::Transaction KeyValueStore::Begin() {
    int level = ++depth;
    if (level == 1) {
        rollbackOnly = false;
        committed = values;
    }
    return Transaction(this, level);
}

bool KeyValueStore::Finish(int level, bool commit) {
    if (level > depth) return false;
    if (level != depth) Log::Error("A settings transaction was ended while an inner one was still open");
    if (level > 1) {
        depth = level - 1;
        if (!commit) rollbackOnly = true;
        return commit && !rollbackOnly;
    }
    depth = 0;
    bool ok = commit && !rollbackOnly;
    if (commit && rollbackOnly)
        Log::Warning(
            "Settings transaction rolled back instead of committed: part of it failed or was abandoned");
    if (ok) ok = Save("Could not commit the settings transaction");
    if (!ok) values = std::move(committed);
    committed.clear();
    rollbackOnly = false;
    return ok;
}

}  // namespace eng

#endif
