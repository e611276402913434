#pragma once
// The salon's pastel palette, as sRGB hex. Models convert with Linear(), textures with Srgb().

#include <cstdint>

namespace kurlos::artgen::palette {

constexpr uint32_t kCream = 0xFFF6EC;
constexpr uint32_t kWhiteWarm = 0xFFFBF6;
constexpr uint32_t kWallPink = 0xF9DCE4;
constexpr uint32_t kWallPinkStripe = 0xF4CAD7;
constexpr uint32_t kMint = 0xBDE8D7;
constexpr uint32_t kMintDeep = 0x92D3BD;
constexpr uint32_t kLilac = 0xD9C8F2;
constexpr uint32_t kLilacDeep = 0xB9A2E6;
constexpr uint32_t kRose = 0xF4A6BE;
constexpr uint32_t kRoseDeep = 0xE9809F;
constexpr uint32_t kPeach = 0xFFCFB3;
constexpr uint32_t kButter = 0xFFE7A3;
constexpr uint32_t kSky = 0xBFE3F7;
constexpr uint32_t kSkyDeep = 0x8ECBEE;
constexpr uint32_t kWoodLight = 0xEACBA8;
constexpr uint32_t kWoodMid = 0xDDB48D;
constexpr uint32_t kLeaf = 0x86CC95;
constexpr uint32_t kLeafDeep = 0x5DB079;
constexpr uint32_t kTerracotta = 0xF0AE95;
constexpr uint32_t kSoil = 0x8A6A58;
constexpr uint32_t kChrome = 0xE3E1EE;
constexpr uint32_t kGold = 0xF2CD85;
constexpr uint32_t kLampGlow = 0xFFF0C8;
constexpr uint32_t kInk = 0x5B4A63;  // soft plum instead of black for outlines and text

}  // namespace kurlos::artgen::palette
