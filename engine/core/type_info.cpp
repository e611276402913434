/*
 * Maps short names to type descriptions in one process-wide table filled by registrations, and
 * looks up types and their own fields by name.
 */
#include "engine/core/type_info.h"

#include "engine/core/log.h"

namespace eng {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use, so registrations during static initialization work in whatever order
    // they run.
    static TypeRegistry registry;
    return registry;
}

bool TypeRegistry::Register(const TypeInfo& type) {
    auto [it, inserted] = byName.emplace(type.shortName, &type);
    // The first type keeps the name; repeating the same registration just returns false.
    if (!inserted && it->second != &type) {
        clashes.push_back(type.shortName);
        Log::Error("Two types share the short name '" + type.shortName + "'");
    }
    return inserted;
}

const TypeInfo* TypeRegistry::Find(std::string_view shortName) const {
    auto it = byName.find(std::string(shortName));
    return it == byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (auto& [name, type] : byName) all.push_back(type);
    return all;
}

}  // namespace eng
