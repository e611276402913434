#pragma once
// Whether this level's customer got what she asked for: 1 once a styling phase confirms the
// requested item, 0 otherwise (absent reads as 0). Kept in the settings store so reactions
// played later in the level read the outcome.

#include "engine/platform/key_value_store.h"

namespace kurlos {

struct RequestFulfilled {
    static constexpr const char* Key = "RequestFulfilled";

    static bool Get() {
        eng::KeyValueStore* store = eng::KeyValueStore::Current();
        return store && store->GetInt(Key, 0) == 1;
    }
    static void Set(bool fulfilled) {
        if (eng::KeyValueStore* store = eng::KeyValueStore::Current()) store->SetInt(Key, fulfilled ? 1 : 0);
    }
};

}  // namespace kurlos
