#pragma once
// The type-keyed store of the objects a level needs. At most one object per key; the key is the
// object's own run-time type (Add/Update) or a type the caller names (AddDerived/UpdateDerived).
// Lookups are by exact key, never by base type. The blackboard owns nothing: it keeps weak
// handles, so an object destroyed since it was added reads as null until the next reset.

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace kurlos {

class Blackboard {
public:
    // The entry under key T, or null (no message).
    template <class T>
    T* Get() const {
        auto it = storage.find(&T::StaticType());
        if (it == storage.end()) return nullptr;
        return static_cast<T*>(it->second.Get());
    }

    template <class T>
    void Add(T* obj) {
        AddAs(obj ? &obj->GetType() : nullptr, obj);
    }
    template <class T, class TKey>
    void AddDerived(T* obj) {
        static_assert(std::is_base_of_v<TKey, T>, "the key must be a base of the object's type");
        AddAs(&TKey::StaticType(), obj);
    }
    template <class T>
    void Update(T* obj) {
        UpdateAs(obj ? &obj->GetType() : nullptr, obj);
    }
    template <class T, class TKey>
    void UpdateDerived(T* obj) {
        static_assert(std::is_base_of_v<TKey, T>, "the key must be a base of the object's type");
        UpdateAs(&TKey::StaticType(), obj);
    }

    // By a type known only at run time (the scene-object map, the settings list).
    void AddAs(const eng::TypeInfo* key, eng::Object* obj);
    void UpdateAs(const eng::TypeInfo* key, eng::Object* obj);

    void ResetBlackboard() { storage.clear(); }
    size_t Count() const { return storage.size(); }
    bool Contains(const eng::TypeInfo& key) const { return storage.count(&key) != 0; }

private:
    std::unordered_map<const eng::TypeInfo*, eng::Ref<eng::Object>> storage;
};

namespace BlackboardExtensions {
// Runs `action` with the entry under T only when both exist.
template <class T, class F>
void RunSafe(const Blackboard* blackboard, F&& action) {
    if (!blackboard) return;
    if (T* obj = blackboard->Get<T>()) action(obj);
}
}  // namespace BlackboardExtensions

}  // namespace kurlos
