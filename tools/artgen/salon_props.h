#pragma once
// The salon's furniture, each built around its own origin on the floor (wall pieces: on the
// wall plane, facing +Z). Material keys are resolved by the salon file.

#include <cstdint>

#include "tools/artgen/prop.h"

namespace kurlos::artgen {

namespace mat {
inline constexpr const char* kPaint = "Paint";    // matte, vertex coloured
inline constexpr const char* kGloss = "Gloss";    // shiny, vertex coloured (ceramic, plastic)
inline constexpr const char* kFabric = "Fabric";  // matte, double sided (leaves, curtains)
inline constexpr const char* kChrome = "Chrome";
inline constexpr const char* kGold = "Gold";
inline constexpr const char* kGlow = "GlowUnlit";  // lamp bulbs; the name picks the unlit shader
inline constexpr const char* kGlass = "MirrorGlass";
inline constexpr const char* kWallpaper = "Wallpaper";
inline constexpr const char* kFloor = "FloorWood";
inline constexpr const char* kRug = "Rug";
inline constexpr const char* kSky = "WindowSky";
inline constexpr const char* kSign = "Sign";
inline constexpr const char* kPicture0 = "Picture0";
inline constexpr const char* kPicture1 = "Picture1";
inline constexpr const char* kPicture2 = "Picture2";
}  // namespace mat

// Room size: the floor spans x and z in [-kRoomHalf, kRoomHalf]; walls at z = -kRoomHalf and
// x = +-kRoomHalf; the +Z side is open towards the camera.
inline constexpr float kRoomHalf = 3.0f;
inline constexpr float kWallHeight = 3.2f;
inline constexpr float kWainscotHeight = 1.05f;
inline constexpr float kChairSeatHeight = 0.5f;

Prop BuildFloor();
Prop BuildBackWall();
Prop BuildSideWall(bool left);
Prop BuildCeiling();
Prop BuildStylingChair();
Prop BuildMirror();
Prop BuildVanity();
Prop BuildShelf(uint32_t seed);
Prop BuildPlantTall(uint32_t seed);
Prop BuildPlantBush(uint32_t seed);
Prop BuildSnakePlant();
Prop BuildCounter();
Prop BuildCashRegister();
Prop BuildPendantLamp(float cordLength);
Prop BuildRug();
Prop BuildWindow();
Prop BuildDoor();
Prop BuildSofa();
Prop BuildSideTable();
Prop BuildHoodDryer();
Prop BuildSign();
Prop BuildPicture(const char* material);

}  // namespace kurlos::artgen
