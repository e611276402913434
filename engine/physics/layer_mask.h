#pragma once
// Collision layers: every collider sits on one of 32 layers and every query names the layers it sees
// as a bit mask. Layer 2 is the "ignore ray casts" layer, left out of the default query mask so that
// helper objects (telegraph props, triggers) can carry colliders without catching the player's rays.

#include <cstdint>

namespace eng {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;

inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(LayerMask{1} << kIgnoreRaycastLayer);

// The mask of a single layer; layers outside 0..31 give an empty mask.
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
}

constexpr bool MaskHasLayer(LayerMask mask, int layer) {
    return (mask & LayerBit(layer)) != 0;
}

}  // namespace eng
