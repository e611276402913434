#pragma once
// A read-only view of one field across an array: either a packed array of that field, or one
// member of each element of an array of structs (an interleaved vertex buffer), so the bake can
// read a renderer's vertices where they lie.

#include <cstddef>
#include <span>
#include <vector>

namespace eng {

template <class T>
class StridedSpan {
public:
    StridedSpan() = default;
    StridedSpan(std::span<const T> packed)
        : first(reinterpret_cast<const unsigned char*>(packed.data())),
          count(packed.size()),
          stride(sizeof(T)) {}
    StridedSpan(const std::vector<T>& packed) : StridedSpan(std::span<const T>(packed)) {}
    template <class V>
    StridedSpan(std::span<const V> items, const T V::*member) : count(items.size()), stride(sizeof(V)) {
        if (!items.empty()) first = reinterpret_cast<const unsigned char*>(&(items[0].*member));
    }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const T& operator[](std::size_t i) const { return *reinterpret_cast<const T*>(first + i * stride); }

private:
    const unsigned char* first = nullptr;
    std::size_t count = 0;
    std::size_t stride = sizeof(T);
};

}  // namespace eng
