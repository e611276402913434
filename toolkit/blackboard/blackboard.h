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
        if (!obj) {
            eng::Log::Warning("Trying to add a null object.");
            return;
        }
        InternalAdd(obj->GetType(), obj);
    }
    template <class T, class TKey>
    void AddDerived(T* obj) {
        static_assert(std::is_base_of_v<TKey, T>, "the key must be a base of the object's type");
        if (!obj) {
            eng::Log::Warning("Trying to add a null object.");
            return;
        }
        InternalAdd(TKey::StaticType(), obj);
    }
    template <class T>
    void Update(T* obj) {
        if (!obj) {
            eng::Log::Warning("Trying to update with a null object.");
            return;
        }
        InternalUpdate(obj->GetType(), obj);
    }
    template <class T, class TKey>
    void UpdateDerived(T* obj) {
        static_assert(std::is_base_of_v<TKey, T>, "the key must be a base of the object's type");
        if (!obj) {
            eng::Log::Warning("Trying to update with a null object.");
            return;
        }
        InternalUpdate(TKey::StaticType(), obj);
    }

    // Publishing by a type known only at run time (scene-object map, settings list).
    void AddAs(const eng::TypeInfo& key, eng::Object* obj);

    void ResetBlackboard() { storage.clear(); }
    size_t Count() const { return storage.size(); }
    bool Contains(const eng::TypeInfo& key) const { return storage.count(&key) != 0; }

private:
    void InternalAdd(const eng::TypeInfo& key, eng::Object* obj);
    void InternalUpdate(const eng::TypeInfo& key, eng::Object* obj);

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

// Marks a field that InjectFromBB fills; documentation only.
#define BB_INJECT

}  // namespace kurlos
