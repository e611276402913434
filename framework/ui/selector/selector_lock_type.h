#pragma once
// Why an item in a selector strip cannot be picked yet, and what a data point of a strip must say.

#include <string>

#include "engine/core/fields.h"

namespace kurlos {

enum class SelectorLockType {
    None = 0,         // free
    Progression = 1,  // unlocks on a later day
    RV = 2,           // unlocks by watching a rewarded video
};

// A data point of a strip. Selectors keep data points by value and tell them apart by their own
// equality, so a derived type needs operator==.
class ISelectorButtonData {
public:
    virtual ~ISelectorButtonData() = default;
    virtual std::string Name() const = 0;
    // How the data point reads in messages.
    virtual std::string ToString() const { return Name(); }

    SelectorLockType LockType = SelectorLockType::None;
};

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::SelectorLockType, {"None", kurlos::SelectorLockType::None},
                  {"Progression", kurlos::SelectorLockType::Progression},
                  {"RV", kurlos::SelectorLockType::RV})
