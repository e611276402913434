#pragma once
// What the mixer throws when a caller breaks its contract (a null template, a piece of the wrong
// kind, a second single piece, a wrong material count). Inconsistent content is logged instead.

#include <stdexcept>
#include <string>

namespace kurlos {

class MixerError : public std::logic_error {
public:
    explicit MixerError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace kurlos
