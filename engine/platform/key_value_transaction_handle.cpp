// The transaction handle is the same on every platform: it hands its level back to the store that
// began it, once, whichever of Commit, Rollback or its end comes first.
#include <utility>

#include "engine/platform/key_value_store.h"

namespace eng {

KeyValueStore::Transaction::Transaction(Transaction&& other) noexcept
    : store(std::exchange(other.store, nullptr)), level(other.level) {}

KeyValueStore::Transaction::~Transaction() {
    Rollback();
}

bool KeyValueStore::Transaction::Commit() {
    if (!store) return false;
    return std::exchange(store, nullptr)->Finish(level, true);
}

void KeyValueStore::Transaction::Rollback() {
    if (store) std::exchange(store, nullptr)->Finish(level, false);
}

}  // namespace eng
