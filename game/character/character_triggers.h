#pragma once
// The animator triggers the customer's own code sets by name (walks, poses, idle loops). The
// customer's animator controller (content/animators/customer.json) must answer every one; the
// reactions and narrative animations are named by the settings instead.

namespace kurlos::CharacterTriggers {

inline constexpr const char* WalkIn = "ANI_Female_Walk_In";
inline constexpr const char* WalkInRevenge = "ANI_Female_Revenge_Customer_In";
inline constexpr const char* WalkOut = "ANI_Female_Walk_Out";
inline constexpr const char* WalkOutRevenge = "ANI_Female_Revenge_Customer_Out";
inline constexpr const char* VipIntro = "ANI_Female_VIP_Intro";
inline constexpr const char* MakeupPoseIn = "ANI_Female_Makeup_PhaseIn";
inline constexpr const char* MakeupPoseOut = "ANI_Female_Makeup_PhaseOut";
inline constexpr const char* IdleInGame = "ANI_Female_Idle_InGame";
inline constexpr const char* BlinkInGame = "ANI_Female_Blink_InGame";
inline constexpr const char* RevengeIdle = "ANI_Female_Pose_Revenge_Idle";
inline constexpr const char* WaveCustomer = "ANI_Female_Wave_Customer";
inline constexpr const char* IdleCustomer = "ANI_Female_Idle_Customer";
inline constexpr const char* RevengeIdleReaction = "ANI_Female_Revenge_Customer_IdleReaction";
inline constexpr const char* RevengeCustomerIdle = "ANI_Female_Revenge_Customer_Idle";
inline constexpr const char* VipWave = "ANI_Female_VIP_Wave";
inline constexpr const char* VipIdle = "ANI_Female_VIP_Idle";
inline constexpr const char* SitIdle = "ANI_Female_Sit_Idle";
inline constexpr const char* StandUp = "ANI_Female_Stand_Up";

inline constexpr const char* All[] = {
    WalkIn,
    WalkInRevenge,
    WalkOut,
    WalkOutRevenge,
    VipIntro,
    MakeupPoseIn,
    MakeupPoseOut,
    IdleInGame,
    BlinkInGame,
    RevengeIdle,
    WaveCustomer,
    IdleCustomer,
    RevengeIdleReaction,
    RevengeCustomerIdle,
    VipWave,
    VipIdle,
    SitIdle,
    StandUp,
};

}  // namespace kurlos::CharacterTriggers
