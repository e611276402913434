#pragma once
// Data fields: each type lists once, in a static Describe(Fields<T>&), what a data file may set.
// Reading a value that has the wrong shape throws LoadError naming the field; the loader turns
// that into one log line naming the file and the field. Any other exception from inside a field
// (a custom reader calling nlohmann's get<T>() on the wrong kind) becomes that field's error.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/load_context.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace eng {

using Json = nlohmann::json;

// Names for an enumeration's values in data files; specialise with a static table. An enum
// field needs one: it is also the list of values a file may use.
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

#define KURLOS_ENUM_NAMES(E, ...)                                                   \
    template <>                                                                     \
    struct eng::EnumNames<E> {                                                      \
        static constexpr bool defined = true;                                       \
        static const std::vector<std::pair<const char*, E>>& Table() {              \
            static const std::vector<std::pair<const char*, E>> table{__VA_ARGS__}; \
            return table;                                                           \
        }                                                                           \
    };

template <class T>
class Fields;

namespace detail {
template <class T>
concept Describable = requires(Fields<T>& f) {
    T::Describe(f);
};
template <class T>
concept HasStaticType = requires {
    T::StaticType();
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

[[noreturn]] void ThrowFieldError(const std::string& message);
// Any other error met while reading (a JSON type error from a custom reader, a library's own
// exception) as a LoadError for `field`, so it reaches the player's log like every other one.
LoadError AsLoadError(const std::exception& error, const std::string& field);
std::string JsonKind(const Json& value);

template <class T>
void ReadField(const Json& value, T& out, LoadContext& ctx);

// Reads the fields of a plain record (a struct with a static Describe) from a JSON object.
template <class T>
void ReadRecord(const Json& value, T& out, LoadContext& ctx);

// Builds an object of a registered type from JSON ({"type": "...", fields...}); the type may be
// omitted when `fallback` can be built. Throws LoadError on an unknown or unfitting type.
std::unique_ptr<Object> BuildObject(const Json& value, const TypeInfo& expected, LoadContext& ctx);
// Applies the fields of `value` to an existing object, base type fields first.
void ApplyFields(Object& object, const Json& value, LoadContext& ctx);

template <class T>
class Fields {
public:
    using Reader = std::function<void(T&, const Json&, LoadContext&)>;
    struct Entry {
        std::string name;
        Reader read;
    };

    // `member` may belong to a base of T (fields of template bases are listed by their users).
    template <class M, class C>
    requires std::is_base_of_v<C, T> Fields& operator()(const char* name, M C::*member) {
        entries.push_back({name, [member](T& self, const Json& v, LoadContext& ctx) {
                               ReadField(v, static_cast<C&>(self).*member, ctx);
                           }});
        return *this;
    }
    // A field with its own reader, for shapes no member type describes.
    Fields& Custom(const char* name, Reader reader) {
        entries.push_back({name, std::move(reader)});
        return *this;
    }

    std::vector<Entry> entries;
};

template <class T>
const std::vector<typename Fields<T>::Entry>& RecordFields() {
    static const std::vector<typename Fields<T>::Entry> entries = [] {
        Fields<T> f;
        if constexpr (detail::Describable<T>) T::Describe(f);
        return f.entries;
    }();
    return entries;
}

// Type information for an engine object type; see KURLOS_OBJECT.
template <class T>
const TypeInfo& BuildType(const char* shortName) {
    static const TypeInfo info = [shortName] {
        TypeInfo t;
        t.shortName = shortName;
        if constexpr (detail::HasStaticType<typename T::Super>) t.base = &T::Super::StaticType();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.factory = [] { return std::unique_ptr<Object>(new T()); };
        if constexpr (detail::Describable<T>) {
            for (auto& entry : RecordFields<T>()) {
                auto read = entry.read;
                t.fields.push_back({entry.name, [read](Object& o, const Json& v, LoadContext& ctx) {
                                        read(static_cast<T&>(o), v, ctx);
                                    }});
            }
        }
        return t;
    }();
    return info;
}

// ---- readers for field types ----

void ReadField(const Json& value, bool& out, LoadContext& ctx);
void ReadField(const Json& value, int& out, LoadContext& ctx);
void ReadField(const Json& value, long long& out, LoadContext& ctx);
void ReadField(const Json& value, long& out, LoadContext& ctx);
void ReadField(const Json& value, unsigned& out, LoadContext& ctx);
void ReadField(const Json& value, float& out, LoadContext& ctx);
void ReadField(const Json& value, double& out, LoadContext& ctx);
void ReadField(const Json& value, std::string& out, LoadContext& ctx);
void ReadField(const Json& value, glm::vec2& out, LoadContext& ctx);
void ReadField(const Json& value, glm::vec3& out, LoadContext& ctx);
void ReadField(const Json& value, glm::vec4& out, LoadContext& ctx);
// A rotation: [x, y, z] Euler angles in degrees, or [x, y, z, w] quaternion.
void ReadField(const Json& value, glm::quat& out, LoadContext& ctx);
void ReadField(const Json& value, Json& out, LoadContext& ctx);

// Only the listed values are accepted, by name or by their number: an enum value nobody listed
// would reach code that indexes by it (a mixer bus, a table row).
template <class E>
requires std::is_enum_v<E>
void ReadField(const Json& value, E& out, LoadContext&) {
    static_assert(EnumNames<E>::defined, "an enumeration read from data needs KURLOS_ENUM_NAMES");
    if (value.is_number_integer()) {
        // A number beyond long long would wrap onto a small one; none of those is listed.
        bool fits = !value.is_number_unsigned() ||
                    value.get<unsigned long long>() <= std::numeric_limits<long long>::max();
        for (auto& entry : EnumNames<E>::Table()) {
            if (fits && value.get<long long>() == static_cast<long long>(entry.second)) {
                out = entry.second;
                return;
            }
        }
        ThrowFieldError("unknown value " + value.dump());
    }
    if (value.is_string()) {
        for (auto& [name, e] : EnumNames<E>::Table()) {
            if (value.get<std::string>() == name) {
                out = e;
                return;
            }
        }
        ThrowFieldError("unknown value \"" + value.get<std::string>() + "\"");
    }
    ThrowFieldError("expected an enumeration value, found " + JsonKind(value));
}

template <class T>
void ReadField(const Json& value, std::optional<T>& out, LoadContext& ctx) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    T v{};
    ReadField(value, v, ctx);
    out = std::move(v);
}

template <class T>
void ReadField(const Json& value, std::vector<T>& out, LoadContext& ctx);

template <class T>
void ReadField(const Json& value, std::map<std::string, T>& out, LoadContext& ctx);

// An owned polymorphic value: {"type": "...", ...}.
template <class T>
void ReadField(const Json& value, std::unique_ptr<T>& out, LoadContext& ctx) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    auto object = BuildObject(value, T::StaticType(), ctx);
    out.reset(static_cast<T*>(object.release()));
}

// A shared asset: its address as a string, or an inline object.
template <class T>
void ReadField(const Json& value, std::shared_ptr<T>& out, LoadContext& ctx) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    if (value.is_string()) {
        if (!ctx.loadAsset) ThrowFieldError("asset references cannot be resolved here");
        auto asset = ctx.loadAsset(value.get<std::string>(), T::StaticType());
        if (!asset) ThrowFieldError("missing asset \"" + value.get<std::string>() + "\"");
        if (!asset->IsKindOf(T::StaticType()))
            ThrowFieldError("asset \"" + value.get<std::string>() + "\" is a " + asset->GetType().shortName +
                            ", not a " + T::StaticType().shortName);
        out = std::static_pointer_cast<T>(asset);
        return;
    }
    auto object = BuildObject(value, T::StaticType(), ctx);
    out = std::shared_ptr<T>(static_cast<T*>(object.release()));
}

// A scene reference: "Path/To/Object" or {"object": "Path/To/Object", "component": "Type"};
// resolved once the whole file is built. Declared here, defined in scene_ref.h.
template <class T>
void ReadField(const Json& value, Ref<T>& out, LoadContext& ctx);

// Plain records.
template <class T>
requires(detail::Describable<T> && !std::is_base_of_v<Object, T>) void ReadField(const Json& value, T& out,
                                                                                 LoadContext& ctx) {
    ReadRecord(value, out, ctx);
}

class FieldScope {
public:
    FieldScope(LoadContext& ctx, const std::string& name);
    ~FieldScope();

private:
    LoadContext& ctx;
    size_t previousLength;
};

// Runs `read` with `name` appended to the field path; an error from inside gets that path.
void WithField(LoadContext& ctx, const std::string& name, const std::function<void()>& read);

template <class T>
void ReadField(const Json& value, std::vector<T>& out, LoadContext& ctx) {
    if (!value.is_array()) ThrowFieldError("expected a list, found " + JsonKind(value));
    out.clear();
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        out.emplace_back();
        WithField(ctx, "[" + std::to_string(i) + "]", [&] { ReadField(value[i], out.back(), ctx); });
    }
}

template <class T>
void ReadField(const Json& value, std::map<std::string, T>& out, LoadContext& ctx) {
    if (!value.is_object()) ThrowFieldError("expected an object, found " + JsonKind(value));
    out.clear();
    for (auto it = value.begin(); it != value.end(); ++it) {
        WithField(ctx, "." + it.key(), [&] { ReadField(it.value(), out[it.key()], ctx); });
    }
}

// Reads each key of a JSON object through `readOne`; keys it does not know are noted in
// ctx.unknownFields.
void ReadEntries(const Json& value, const std::function<bool(const std::string&, const Json&)>& readOne,
                 LoadContext& ctx);

template <class T>
void ReadRecord(const Json& value, T& out, LoadContext& ctx) {
    if (!value.is_object()) ThrowFieldError("expected an object, found " + JsonKind(value));
    const auto& entries = RecordFields<T>();
    ReadEntries(
        value,
        [&](const std::string& key, const Json& v) {
            for (auto& e : entries) {
                if (e.name == key) {
                    e.read(out, v, ctx);
                    return true;
                }
            }
            return false;
        },
        ctx);
}

}  // namespace eng
