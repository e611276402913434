#pragma once
// A uniform random pick from authored lists that may have been left empty. An empty list is a
// content mistake: it is reported once per owner (not every emoji burst) and the caller skips
// what it would have played.

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace kurlos {

template <class T>
const T* PickOne(const std::vector<T>& list, bool& reported, const std::string& emptyMessage,
                 const eng::Object* context) {
    if (list.empty()) {
        if (!reported) eng::Log::Warning(emptyMessage, context);
        reported = true;
        return nullptr;
    }
    return &list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size()) - 1))];
}

}  // namespace kurlos
