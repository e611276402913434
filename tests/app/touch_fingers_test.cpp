// A phone's fingers: the first one is the pointer the game's tools follow (0, the mouse's), and
// ids are handed out again once lifted.
#include <gtest/gtest.h>

#include "app/touch_fingers.h"

namespace kurlos {
namespace {

TEST(TouchFingersTest, TheFirstFingerIsThePointerTheToolsFollow) {
    TouchFingers fingers;
    // SDL's finger ids are whatever the device says, rarely 0.
    EXPECT_EQ(fingers.Down(7340032, false), 0);
    EXPECT_EQ(fingers.Find(7340032), 0);
    EXPECT_EQ(fingers.Down(99, false), 1);
    EXPECT_EQ(fingers.Up(7340032), 0);
    // Pointer 0 is free again: the next finger steers the tools while the second is still down.
    EXPECT_EQ(fingers.Down(5, false), 0);
    EXPECT_EQ(fingers.Find(99), 1);
}

TEST(TouchFingersTest, AFingerBesideAHeldMouseButtonKeepsOffItsPointer) {
    TouchFingers fingers;
    EXPECT_EQ(fingers.Down(3, true), 1);
    EXPECT_EQ(fingers.Down(4, true), 2);
    EXPECT_EQ(fingers.Up(3), 1);
    EXPECT_EQ(fingers.Down(8, true), 1);
}

TEST(TouchFingersTest, UnknownFingersHaveNoPointer) {
    TouchFingers fingers;
    EXPECT_EQ(fingers.Find(1), std::nullopt);
    EXPECT_EQ(fingers.Up(1), std::nullopt);
    EXPECT_EQ(fingers.Down(1, false), 0);
    EXPECT_EQ(fingers.Down(1, false), 0);  // a repeated down keeps its pointer
    EXPECT_EQ(fingers.Up(1), 0);
    EXPECT_EQ(fingers.Up(1), std::nullopt);
}

}  // namespace
}  // namespace kurlos
