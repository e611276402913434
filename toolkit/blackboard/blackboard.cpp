/*
 * Both writers store a weak handle under the key and replace whatever was there. They differ only
 * in when they warn: AddAs when the key is taken, UpdateAs when it is free. A null object or key
 * leaves the store unchanged.
 */
#include "toolkit/blackboard/blackboard.h"

namespace kurlos {

void Blackboard::AddAs(const eng::TypeInfo* key, eng::Object* obj) {
    if (!obj || !key) {
        eng::Log::Warning("Trying to add a null object.");
        return;
    }
    // This counts keys, not live objects, so an entry whose object was destroyed still warns.
    if (storage.count(key)) {
        eng::Log::Warning("You are adding a new object of type '" + key->shortName +
                          "' to the storage while there is another of that type in there");
    }
    storage[key] = eng::Ref<eng::Object>(obj);
}

void Blackboard::UpdateAs(const eng::TypeInfo* key, eng::Object* obj) {
    if (!obj || !key) {
        eng::Log::Warning("Trying to update with a null object.");
        return;
    }
    if (!storage.count(key)) {
        eng::Log::Warning("You are updating an object of type '" + key->shortName +
                          "' to the storage but there is no object that type in there, adding instead");
    }
    storage[key] = eng::Ref<eng::Object>(obj);
}

}  // namespace kurlos
