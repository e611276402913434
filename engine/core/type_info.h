#pragma once
// Run-time type information for components, assets and data records: the short name, the base
// type, a factory and the fields data files may set. Types register once (KURLOS_REGISTER in
// their .cpp) so scenes, templates and settings files can name them.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Object;
class LoadContext;

struct FieldInfo {
    std::string name;
    std::function<void(Object&, const nlohmann::json&, LoadContext&)> read;
};

struct TypeInfo {
    std::string shortName;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Object>()> factory;  // empty for abstract types
    std::vector<FieldInfo> fields;                     // this type's own; bases hold theirs

    bool IsKindOf(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    const FieldInfo* FindField(std::string_view field) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    bool Register(const TypeInfo& type);
    const TypeInfo* Find(std::string_view shortName) const;
    std::vector<const TypeInfo*> All() const;
    // Short names registered by two different types; data files could not tell them apart.
    const std::vector<std::string>& Clashes() const { return clashes; }

private:
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::vector<std::string> clashes;
};

}  // namespace eng

// In the public part of a class body: its type information, with Base as its base type.
#define KURLOS_OBJECT(Type, Base)                                                   \
public:                                                                             \
    using Super = Base;                                                             \
    static const ::eng::TypeInfo& StaticType() { return ::eng::BuildType<Type>(#Type); } \
    const ::eng::TypeInfo& GetType() const override { return StaticType(); }

#define KURLOS_COMPONENT(Type, Base) KURLOS_OBJECT(Type, Base)

#define KURLOS_CONCAT_INNER(a, b) a##b
#define KURLOS_CONCAT(a, b) KURLOS_CONCAT_INNER(a, b)
// In the type's .cpp: makes the type known by its short name.
#define KURLOS_REGISTER(Type)                                                                 \
    namespace {                                                                               \
    [[maybe_unused]] const bool KURLOS_CONCAT(kurlosRegistered_, __LINE__) =                  \
        ::eng::TypeRegistry::Instance().Register(Type::StaticType());                         \
    }
