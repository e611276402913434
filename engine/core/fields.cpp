/*
 * Reads JSON values into typed fields and objects, and reports failures with the path of the field
 * concerned. BuildObject picks a type and creates the object, ApplyFields matches its keys to
 * registered fields, and the ReadField overloads convert single values. The LoadContext passed
 * along carries the current path, the unknown keys and the deferred steps. Readers throw without a
 * path; WithField adds it on the way out.
 */
#include "engine/core/fields.h"

#include <cmath>
#include <limits>
#include <optional>

namespace eng {

// The path is left empty on purpose: a reader does not know where it is, and the innermost
// WithField fills it in.
void ThrowFieldError(const std::string& message) {
    throw LoadError("", message);
}

LoadError AsLoadError(const std::exception& error, const std::string& field) {
    // nlohmann prefixes its messages with an id ("[json.exception.type_error.302] "); the
    // rest reads as a field error on its own.
    std::string what = error.what();
    if (what.rfind("[json.exception.", 0) == 0) {
        // Skips the bracket and the space after it; a message without "] " is kept whole.
        if (size_t end = what.find("] "); end != std::string::npos) what = what.substr(end + 2);
    }
    return LoadError(field, what);
}

// The phrases are worded to follow "found" in the error messages.
std::string JsonKind(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

FieldScope::FieldScope(LoadContext& c, const std::string& name)
    : ctx(c), previousLength(c.fieldPrefix.size()) {
    // Names are joined by dots, except where they bring their own separator: "Blend" then "Curve"
    // gives "Blend.Curve", and a further "[2]" gives "Blend.Curve[2]".
    if (!ctx.fieldPrefix.empty() && name[0] != '[' && name[0] != '.') ctx.fieldPrefix += '.';
    // At the top level there is nothing to separate from, so a leading dot is dropped and ".x"
    // becomes "x".
    ctx.fieldPrefix += name[0] == '.' && ctx.fieldPrefix.empty() ? name.substr(1) : name;
}

FieldScope::~FieldScope() {
    // Cutting back to the old length works because scopes nest: the inner ones have already
    // removed their parts. Being a destructor, it also runs when an error unwinds.
    ctx.fieldPrefix.resize(previousLength);
}

void WithField(LoadContext& ctx, const std::string& name, const std::function<void()>& read) {
    // Declared outside the try block so that the path still includes this field when the handlers
    // read it.
    FieldScope scope(ctx, name);
    try {
        read();
    } catch (LoadError& e) {
        // An error from a nested field already has its longer path, which the outer levels must
        // not replace.
        if (e.fieldPath.empty()) e.fieldPath = ctx.fieldPrefix;
        throw;
    } catch (const std::exception& e) {
        // The innermost field is known only here: a reader that trusted the JSON's shape fails
        // as that field instead of escaping the loader.
        throw AsLoadError(e, ctx.fieldPrefix);
    }
}

void ReadEntries(const Json& value, const std::function<bool(const std::string&, const Json&)>& readOne,
                 LoadContext& ctx) {
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        if (key.rfind("//", 0) == 0) continue;  // comments
        bool known = true;
        WithField(ctx, key, [&] { known = readOne(key, it.value()); });
        if (!known) {
            // The scope opened by WithField has ended by now, so the path is built again for the
            // record. An unknown key is collected instead of thrown, and the remaining entries are
            // still read.
            FieldScope scope(ctx, key);
            ctx.unknownFields.push_back(ctx.fieldPrefix);
        }
    }
}

void ReadField(const Json& value, bool& out, LoadContext&) {
    if (!value.is_boolean()) ThrowFieldError("expected a bool, found " + JsonKind(value));
    out = value.get<bool>();
}

namespace {
// Accepts an integer of whatever JSON form, provided it fits I. `out` is written after the checks,
// so a rejected value leaves it unchanged.
template <class I>
void ReadInteger(const Json& value, I& out) {
    using Limits = std::numeric_limits<I>;
    bool inRange = false;
    // This test comes first because nlohmann's is_number_integer is also true for unsigned values,
    // and those above the long long maximum would not survive the signed branch.
    if (value.is_number_unsigned()) {
        inRange = value.get<unsigned long long>() <= static_cast<unsigned long long>(Limits::max());
    } else if (value.is_number_integer()) {
        long long n = value.get<long long>();
        inRange = n >= 0
                      ? static_cast<unsigned long long>(n) <= static_cast<unsigned long long>(Limits::max())
                      : Limits::is_signed && n >= static_cast<long long>(Limits::min());
    } else if (value.is_number_float()) {
        double d = value.get<double>();
        // Whole numbers written as floats are welcome: 3.0 passes, 3.5 does not.
        if (std::floor(d) != d) ThrowFieldError("expected an integer, found " + value.dump());
        // Compared against powers of two, which doubles hold exactly (the maximum may not be).
        double upper = std::ldexp(1.0, Limits::digits);
        // For a 32-bit int, digits is 31 and upper is 2147483648.0: 2147483647.0 passes,
        // 2147483648.0 fails, and -2147483648.0 is still allowed.
        inRange = d < upper && d >= (Limits::is_signed ? -upper : 0.0);
    } else {
        ThrowFieldError("expected an integer, found " + JsonKind(value));
    }
    if (!inRange) ThrowFieldError("integer out of range, found " + value.dump());
    // The cast relies on the range check above, since converting a double that does not fit is
    // undefined.
    out = value.is_number_float() ? static_cast<I>(value.get<double>()) : value.get<I>();
}

float Number(const Json& value) {
    if (!value.is_number()) ThrowFieldError("expected a number, found " + JsonKind(value));
    double d = value.get<double>();
    // A JSON number is read as a double and may exceed what a float holds, as 1e39 does.
    if (std::fabs(d) > std::numeric_limits<float>::max())
        ThrowFieldError("number out of range, found " + value.dump());
    return static_cast<float>(d);
}

// "#rrggbb" or "#rrggbbaa"; every digit must be hex, so a typo cannot read as another colour.
std::optional<glm::vec4> HexColour(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    unsigned long bits = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return std::nullopt;
        // Each digit pushes the earlier ones up by four bits, so the first pair ends up highest.
        bits = (bits << 4) | static_cast<unsigned long>(digit);
    }
    // Without alpha the colour is opaque: "#ffcc88" becomes 0xffcc88ff, which is about (1, 0.8,
    // 0.533, 1).
    if (s.size() == 7) bits = (bits << 8) | 0xff;
    return glm::vec4((bits >> 24) & 0xff, (bits >> 16) & 0xff, (bits >> 8) & 0xff, bits & 0xff) / 255.0f;
}

template <int N>
void ReadVector(const Json& value, float* out) {
    // The length must match exactly; neither missing nor extra elements are tolerated.
    if (!value.is_array() || value.size() != N)
        ThrowFieldError("expected a list of " + std::to_string(N) + " numbers, found " + JsonKind(value));
    for (int i = 0; i < N; ++i) out[i] = Number(value[i]);
}
}  // namespace

// Each integer type has its own overload, so the limits follow the field: 3000000000 is rejected
// for a 32-bit int but fits a long long.
void ReadField(const Json& value, int& out, LoadContext&) {
    ReadInteger(value, out);
}
void ReadField(const Json& value, long long& out, LoadContext&) {
    ReadInteger(value, out);
}
void ReadField(const Json& value, long& out, LoadContext&) {
    ReadInteger(value, out);
}
void ReadField(const Json& value, unsigned& out, LoadContext&) {
    ReadInteger(value, out);
}
void ReadField(const Json& value, float& out, LoadContext&) {
    out = Number(value);
}
void ReadField(const Json& value, double& out, LoadContext&) {
    if (!value.is_number()) ThrowFieldError("expected a number, found " + JsonKind(value));
    out = value.get<double>();
}
void ReadField(const Json& value, std::string& out, LoadContext&) {
    if (!value.is_string()) ThrowFieldError("expected a string, found " + JsonKind(value));
    out = value.get<std::string>();
}
void ReadField(const Json& value, glm::vec2& out, LoadContext&) {
    ReadVector<2>(value, &out.x);
}
void ReadField(const Json& value, glm::vec3& out, LoadContext&) {
    ReadVector<3>(value, &out.x);
}
void ReadField(const Json& value, glm::vec4& out, LoadContext&) {
    // Colours may be written as hex strings: "#ffcc88" or "#ffcc88aa".
    if (value.is_string()) {
        std::string s = value.get<std::string>();
        auto colour = HexColour(s);
        if (!colour) ThrowFieldError("expected a colour like \"#rrggbb\", found \"" + s + "\"");
        out = *colour;
        return;
    }
    ReadVector<4>(value, &out.x);
}
void ReadField(const Json& value, glm::quat& out, LoadContext&) {
    if (value.is_array() && value.size() == 3) {
        glm::vec3 euler;
        ReadVector<3>(value, &euler.x);
        // glm builds a quaternion from Euler angles in radians, while the data gives degrees.
        out = glm::quat(glm::radians(euler));
        return;
    }
    if (value.is_array() && value.size() == 4) {
        glm::vec4 q;
        ReadVector<4>(value, &q.x);
        // The data has w last, but this glm constructor takes it first. Normalising lets [0, 0, 0,
        // 2] stand for the identity.
        out = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
        return;
    }
    ThrowFieldError("expected a rotation ([x, y, z] degrees or [x, y, z, w]), found " + JsonKind(value));
}
void ReadField(const Json& value, Json& out, LoadContext&) {
    out = value;
}

std::unique_ptr<Object> BuildObject(const Json& value, const TypeInfo& expected, LoadContext& ctx) {
    if (!value.is_object()) ThrowFieldError("expected an object, found " + JsonKind(value));
    // Without a "type" key the expected type itself is built; with one, the named type must be of
    // the expected kind, so the caller may treat the result as that.
    const TypeInfo* type = &expected;
    if (auto it = value.find("type"); it != value.end()) {
        if (!it->is_string()) ThrowFieldError("\"type\" must be a type name");
        type = TypeRegistry::Instance().Find(it->get<std::string>());
        if (!type) ThrowFieldError("unknown type \"" + it->get<std::string>() + "\"");
        if (!type->IsKindOf(expected))
            ThrowFieldError("type \"" + type->shortName + "\" is not a kind of " + expected.shortName);
    }
    // Checked after the tag is resolved, so a type without a factory can still be expected as long
    // as the data names one that has it.
    if (!type->factory) ThrowFieldError("type \"" + type->shortName + "\" cannot be created from data");
    auto object = type->factory();
    ApplyFields(*object, value, ctx);
    return object;
}

void ApplyFields(Object& object, const Json& value, LoadContext& ctx) {
    if (!value.is_object()) ThrowFieldError("expected an object, found " + JsonKind(value));
    std::vector<const TypeInfo*> chain;
    // Runs from the object's own type to its bases, so a derived field hides a base field of the
    // same name.
    for (const TypeInfo* t = &object.GetType(); t; t = t->base) chain.push_back(t);
    ReadEntries(
        value,
        [&](const std::string& key, const Json& v) {
            if (key == "type") return true;  // the type tag, read by BuildObject
            // Handled before the field lookup, so a registered field called "name" would not be
            // reached from here.
            if (key == "name") {
                std::string name;
                ReadField(v, name, ctx);
                object.SetName(name);
                return true;
            }
            for (const TypeInfo* t : chain) {
                if (const FieldInfo* f = t->FindField(key)) {
                    f->read(object, v, ctx);
                    return true;
                }
            }
            // Makes ReadEntries list the key as unknown.
            return false;
        },
        ctx);
}

void LoadContext::RunDeferred() {
    // A deferred step may defer more (nested templates); run until none is left.
    while (!deferred.empty()) {
        // The batch is moved out before it runs because a step may append to `deferred`, which
        // would invalidate a loop over it. New steps form the next batch, after the whole current
        // one.
        auto steps = std::move(deferred);
        deferred.clear();
        for (auto& step : steps) step();
    }
}

}  // namespace eng
