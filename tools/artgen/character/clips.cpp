// The customer's clips, one per animator trigger the game uses. Every clip starts and ends in the
// neutral standing pose at the origin (except where its name says it ends elsewhere: the
// walk-out, sitting, the "_In" halves of the selfie poses), so any clip can follow any other.

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "tools/artgen/character/pose.h"

namespace kurlos::artgen {

namespace {

constexpr float kPi = glm::pi<float>();

// Where the customer enters: just outside the salon door (the salon's CustomerEntry mark is
// inside the door on the same line).
const glm::vec3 kDoor(3.3f, 0.0f, 1.55f);
// Walk::At divides the distance covered by this to get the cycle phase, so a longer stride means
// fewer steps over the same path.
constexpr float kStride = 1.1f;  // metres per full walk cycle (two steps)
// How far the styling chair's holder is behind her spot (the salon scene's two holders).
constexpr float kChairBehind = 0.7f;

float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Linear progress of `t` through [a, b], held at 0 before and at 1 after. Needs a < b, as equal
// bounds would divide by zero. Window(3.35, 3.0, 3.7) is 0.5.
float Window(float t, float a, float b) {
    return std::clamp((t - a) / (b - a), 0.0f, 1.0f);
}

// Relaxed standing: arms a little in and soft at the elbow, weight centred.
// The hands turn in towards the thighs and the weight rests a little on one leg, so she never
// stands to attention.
Pose Neutral() {
    // This is the base that the clips build on. Helpers that take a `base` return it with their
    // change included, so their results must not have the neutral pose added a second time.
    Pose p = AimArms(Pose(), {0.14f, -0.98f, -0.04f}, {0.05f, -0.94f, 0.3f});
    p.Both("jt_hand", {-10, 12, 0});
    // The spine rolls against the hips, 1.5 degrees against 2, so the tilt of the hips hardly
    // reaches the shoulders.
    p.Add("jt_root", {0, 0, 2}).Add("jt_spine_02", {0, 0, -1.5f}).Add("jt_head", {0, 0, 2});
    return p.Side("jt_calf", false, {6, 0, 0});
}

// An offset to add to a full pose, not a pose to show by itself. The sine is zero at the start and
// after each whole period, so a clip that lasts a whole number of periods begins and ends without
// any breath in it.
Pose Breath(float t, float period, float amount = 1.0f) {
    const float s = std::sin(2.0f * kPi * t / period);
    Pose p;
    p.Add("jt_spine_02", {-1.2f * s * amount, 0, 0}).Add("jt_spine_03", {-1.0f * s * amount, 0, 0});
    p.Both("jt_clavicle", {0, 0, 1.2f * s * amount});
    // The head pitches the opposite way to the chest, taking back 0.8 of the 2.2 degrees the spine
    // leans, which steadies the gaze.
    p.Add("jt_head", {0.8f * s * amount, 0, 0});
    return p;
}

// One walk cycle at `phase` (radians), scaled by `amount` (0 standing .. 1 full stride).
Pose WalkCycle(float phase, float amount, float stomp = 0.0f) {
    // Every term below is scaled by `amount`, so 0 yields no offset at all and the cycle can fade
    // in and out by that one factor. Like Breath, the result is meant to be added to a standing
    // pose.
    Pose p;
    const float s = std::sin(phase), c = std::cos(phase);
    for (bool left : {true, false}) {
        // Flipping the sign of both sine and cosine shifts the phase by half a cycle, which puts
        // the right leg exactly one step behind the left.
        const float ls = left ? s : -s;
        const float lc = left ? c : -c;
        // Negative pitch swings the thigh forward, so the left leg is furthest forward, at 26
        // degrees, when the sine is 1.
        p.Side("jt_thigh", left, {-26.0f * ls * amount, 0, 0});
        // The knee bends while the leg swings forward, and a little on contact.
        const float swing = std::max(0.0f, lc);
        // The cosine is positive while the thigh moves forward. At phase 0 the left thigh passes
        // the vertical with the knee bent 48 + 6 = 54 degrees, while the right knee keeps just the
        // 6.
        p.Side("jt_calf", left, {(48.0f * swing + 6.0f) * amount, 0, 0});
        p.Side("jt_foot", left, {(-14.0f * ls - 10.0f * swing) * amount, 0, 0});
        // Same sine as the thigh but opposite sign, so each arm swings back as the leg on its side
        // goes forward. A full stomp widens the swing from 18 to 26 degrees.
        p.Side("jt_upperarm", left, {(18.0f + 8.0f * stomp) * ls * amount, 0, -4.0f * amount});
        // The elbow bends further, from 14 up to 20 degrees, while its arm is in front of the
        // body.
        p.Side("jt_forearm", left, {(-14.0f - 6.0f * std::max(0.0f, -ls)) * amount, 0, 0});
    }
    // The hips turn with the leading leg and the spine turns back 5 of those 6 degrees, so the
    // chest keeps facing nearly straight ahead.
    p.Add("jt_root", {0, 6.0f * s * amount, 0}).Add("jt_spine_02", {0, -5.0f * s * amount, 0});
    p.Add("jt_spine_01", {4.0f * amount + 6.0f * stomp * amount, 0, 0});
    // Twice the phase gives one rise per step: 0.8 cm up as the legs pass each other and 2.8 cm
    // down when they are spread widest. A stomp sinks her by another centimetre.
    p.Root({0, (0.018f * std::cos(2.0f * phase) - 0.01f - 0.01f * stomp) * amount, 0});
    // Without a stomp the head tips back 2 degrees against the forward lean; with a full one it
    // drops 4 degrees forward, like a glare.
    p.Add("jt_head", {(-2.0f + 6.0f * stomp) * amount, 0, 0});
    return p;
}

// Walking from `from` to `to` over [t0, t1] with eased speed: position, facing and cycle phase.
struct Walk {
    glm::vec3 from, to;
    // Start and end in clip seconds, with t0 < t1. Outside that span she stands still at the
    // nearer end of the path, so a clip may be longer than its walk.
    float t0, t1;
    float Distance() const { return glm::length(to - from); }
    // Yaw in degrees, 0 facing the camera along +z and positive towards +x. Walking from the
    // origin to the door gives about 65, and walking back in gives about -115.
    float Heading() const { return glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); }
    // Eased progress: accelerate over the first step, decelerate over the last.
    float Progress(float t) const {
        const float u = Window(t, t0, t1);
        const float a = 0.18f;  // fraction spent accelerating and braking
        // Each ramp covers half the distance that full speed would in the same time, so the
        // cruising speed must be 1 / (1 - 0.18), about 1.22, for the progress to end at 1.
        const float vmax = 1.0f / (1.0f - a);
        if (u < a) return vmax * u * u / (2.0f * a);
        if (u > 1.0f - a) return 1.0f - vmax * (1.0f - u) * (1.0f - u) / (2.0f * a);
        // Joins both ramps without a jump: at u = 0.18 this and the first formula both give about
        // 0.11, and at u = 0.5 it gives 0.5.
        return vmax * (u - a * 0.5f);
    }
    float Speed(float t) const {
        const float u = Window(t, t0, t1);
        if (u <= 0.0f || u >= 1.0f) return 0.0f;
        // Speed relative to cruising, used as the size of the stride. The 0.18 is the ramp length
        // `a` in Progress and has to change with it, or the legs would no longer match the
        // movement. At u = 0.09 it gives 0.5.
        return std::min(1.0f, std::min(u, 1.0f - u) / 0.18f);
    }
    // The returned pose is an offset to add to a standing pose, and it carries no yaw: each clip
    // sets the facing itself, since the turns overlap the walk differently.
    Pose At(float t, float stomp = 0.0f) const {
        const float d = Progress(t) * Distance();
        // The phase follows the distance covered, not the time, so the steps slow down with her
        // and the feet do not slide. The path from the door is about 3.65 m, or 3.3 cycles.
        Pose p = WalkCycle(2.0f * kPi * d / kStride, Speed(t), stomp);
        p.Root(glm::mix(from, to, Progress(t)));
        return p;
    }
};

// Arm poses: each returns `base` with the arms aimed (directions for her left arm; x her left,
// y up, z forward).
Pose HandOnHip(const Pose& base, bool left) {
    // The first vector aims the upper arm, the second the forearm: the elbow goes out and down,
    // then the forearm comes back in to the waist. The other arm is left as `base` has it.
    return AimArm(base, left, {0.62f, -0.74f, -0.12f}, {-0.78f, -0.55f, 0.22f});
}

Pose ArmsCrossed(const Pose& base) {
    // The two arms get different directions, with the left forearm higher and further forward, so
    // that they lie over each other instead of meeting in the same place.
    Pose p = AimArm(base, true, {0.2f, -0.8f, 0.52f}, {-0.96f, 0.12f, 0.22f});
    // Continues from `p`, not `base`, or the left arm aimed just before would be lost.
    return AimArm(p, false, {0.2f, -0.84f, 0.46f}, {-0.97f, 0.06f, 0.12f});
}

Pose HandsTogether(const Pose& base) {
    // Both forearms point inwards, a little up and well forward, which brings the hands together
    // in front of the chest.
    return AimArms(base, {0.22f, -0.82f, 0.5f}, {-0.52f, 0.32f, 0.8f});
}
Pose HandsClaspedLow(const Pose& base) {
    return AimArms(base, {0.08f, -0.95f, 0.22f}, {-0.55f, -0.5f, 0.62f});
}
Pose HandsToCheeks(const Pose& base) {
    // The forearms go almost straight up and lean inwards, so the hands end beside the face. Also
    // used for shock and crying.
    return AimArms(base, {0.2f, -0.62f, 0.72f}, {-0.38f, 0.9f, 0.05f});
}
Pose HandsOnHeart(const Pose& base) {
    // The forearms differ in height and depth so that one hand rests over the other.
    Pose p = AimArm(base, true, {0.25f, -0.85f, 0.45f}, {-0.75f, 0.45f, 0.42f});
    return AimArm(p, false, {0.22f, -0.86f, 0.45f}, {-0.95f, 0.28f, 0.2f});
}
// One arm up, forearm upright by the head, swinging side to side: a wave.
Pose WaveArm(const Pose& base, bool left, float swing) {
    // Just the sideways part of the forearm depends on `swing`: -1 gives -0.26 and +1 gives 0.5,
    // so the upper arm stays still while the hand moves.
    return AimArm(base, left, {0.92f, 0.2f, 0.18f}, {0.12f + 0.38f * swing, 1.0f, 0.15f});
}
Pose Fists(const Pose& base) {
    Pose p = AimArms(base, {0.14f, -0.98f, -0.06f}, {0.08f, -0.92f, 0.35f});
    return p.Both("jt_hand", {-20, 0, 0});
}
Pose Shrug(const Pose& base) {
    Pose p = AimArms(base, {0.34f, -0.93f, 0.08f}, {0.5f, 0.05f, 0.86f});
    return p.Both("jt_clavicle", {0, 0, 10}).Add("jt_head", {0, 0, 8});
}
Pose Slump(const Pose& base) {
    Pose p = base;
    // The bones form a chain, so the bends add up: 8 + 6 + 8 + 14 tips the head 36 degrees further
    // forward than in `base`.
    p.Add("jt_spine_02", {8, 0, 0})
        .Add("jt_spine_03", {6, 0, 0})
        .Add("jt_neck_01", {8, 0, 0})
        .Add("jt_head", {14, 0, 0});
    p.Both("jt_clavicle", {0, 0, -6});
    return AimArms(p, {0.1f, -0.99f, 0.1f}, {0.02f, -0.96f, 0.28f});
}
Pose Seated(const Pose& base) {
    Pose p = base;
    // Lowers the hips 0.3 m and moves them 0.56 m back from her spot, to where the chair's seat
    // is.
    p.Root({0.0f, -0.3f, -0.56f});
    // The pitches nearly cancel along the leg: -86 lays the thigh forward, 84 brings the shin back
    // to almost vertical, and 4 leaves the foot within 2 degrees of level.
    p.Both("jt_thigh", {-86, 0, 4}).Both("jt_calf", {84, 0, 0}).Both("jt_foot", {4, 0, 0});
    p.Add("jt_spine_01", {-4, 0, 0});
    return AimArms(p, {0.16f, -0.92f, 0.36f}, {-0.12f, -0.35f, 0.93f});
}
Pose Gesture(const Pose& base, float k) {
    // `k` runs from -1 to 1 and moves the forearm out and up together; its upward part goes from
    // -0.03 to 0.27, so the hand beats from about level to raised.
    return AimArm(base, false, {0.25f, -0.9f, 0.3f}, {0.25f + 0.1f * k, 0.12f + 0.15f * k, 0.96f});
}

// Helpers to write clips compactly.
Clip Make(const std::string& name, float duration, bool loop, const std::string& what,
          std::function<Pose(float)> f) {
    return Clip{name, duration, loop, what, std::move(f)};
}

// The duration is the time of the last key, so moving that key changes the clip's length.
// `breathe` scales the breathing laid over the keys, and 0 turns it off.
Clip FromTimeline(const std::string& name, bool loop, const std::string& what, Timeline tl,
                  float breathe = 1.0f) {
    const float d = tl.End();
    // The timeline is captured by value because the clip outlives the local variables it was built
    // from.
    return Make(name, d, loop, what, [tl, d, breathe](float t) {
        // Breathing with a whole number of cycles, so loops close.
        const float period = d / std::max(1.0f, std::round(d / 3.0f));
        // A 3.2 s clip rounds to one breath of 3.2 s, and a 1.2 s clip would round to none but is
        // raised to one. The breath is zero at both ends, so the first and last keys are met
        // exactly.
        return tl.At(t) + Breath(t, period, breathe);
    });
}

}  // namespace

// Builds the clips in a fixed order, which the rig file and the manifest keep. Poses used by
// several clips are built once and shared, so that where one clip ends in a pose and another
// starts from it, the two match exactly.
std::vector<Clip> CustomerClips() {
    std::vector<Clip> clips;
    const Pose n = Neutral();
    // An offset that turns just the head, to be added to a full pose.
    auto head = [](glm::vec3 d) { return Pose().Add("jt_head", d); };

    // --- Arrivals and departures -----------------------------------------------------------
    {
        // The walk ends at 3.2 s but the turn runs from 3.0 to 3.7 s, so she begins to turn during
        // her last step and then stands for 0.2 s.
        const Walk w{kDoor, glm::vec3(0.0f), 0.0f, 3.2f};
        clips.push_back(Make("ANI_Female_Walk_In", 3.9f, false,
                             "walks in from the door to the stage and turns to the camera", [w, n](float t) {
                                 const float u = Window(t, 3.0f, 3.7f);
                                 // A small half cycle of steps goes with the turn, so she does not
                                 // pivot on planted feet. Its size is zero at both ends of the
                                 // turn and 0.3 in the middle.
                                 Pose p = n + w.At(t) + WalkCycle(kPi * u, 0.3f * std::sin(kPi * u));
                                 p.yaw = glm::mix(w.Heading(), 0.0f, Ease(u));
                                 return p;
                             }));
    }
    {
        const Walk w{glm::vec3(0.0f), kDoor, 0.5f, 3.6f};
        clips.push_back(Make("ANI_Female_Walk_Out", 3.6f, false,
                             "turns towards the door and walks out; ends outside the door", [w, n](float t) {
                                 Pose p = n + w.At(t);
                                 // She starts turning half a second before she sets off and has
                                 // the right heading 0.1 s into the walk, while she is still
                                 // speeding up.
                                 p.yaw = glm::mix(0.0f, w.Heading(), Ease(Window(t, 0.0f, 0.6f)));
                                 return p;
                             }));
    }
    // Shared by the angry clips, both the walks and the reactions on the spot.
    const Pose fists = Fists(n);
    {
        const Walk w{kDoor, glm::vec3(0.0f), 0.0f, 2.6f};
        clips.push_back(Make("ANI_Female_Revenge_Customer_In", 3.4f, false,
                             "stomps in angrily, fists clenched, and faces the camera",
                             [w, n, fists](float t) {
                                 // Stays at 1 until 3.0 s, then fades to 0, so she comes in with
                                 // 70 percent of the fists pose and ends in the plain neutral one.
                                 const float k = 1.0f - Ease(Window(t, 3.0f, 3.4f));
                                 Pose p = Mix(n, fists, 0.7f * k) + w.At(t, 1.0f);
                                 p.yaw = glm::mix(w.Heading(), 0.0f, Ease(Window(t, 2.4f, 3.0f)));
                                 return p;
                             }));
    }
    {
        const Walk w{glm::vec3(0.0f), kDoor, 0.4f, 2.9f};
        clips.push_back(Make("ANI_Female_Revenge_Customer_Out", 2.9f, false,
                             "storms out to the door; ends outside the door", [w, n, fists](float t) {
                                 // The fists close during the 0.4 s before she moves, so the anger
                                 // shows first and the walk follows.
                                 Pose p = Mix(n, fists, 0.7f * Ease(Window(t, 0.0f, 0.4f))) + w.At(t, 1.0f);
                                 p.yaw = glm::mix(0.0f, w.Heading(), Ease(Window(t, 0.0f, 0.45f)));
                                 return p;
                             }));
    }
    {
        const Walk w{kDoor, glm::vec3(0.0f), 0.0f, 3.2f};
        // Left hand on the hip and right arm raised; WaveArm takes the hip pose as its base, so
        // both arms are kept.
        const Pose star =
            WaveArm(HandOnHip(n, true), false, 0.0f) + head({0, 0, -10}) + Pose().Add("jt_root", {0, 0, 4});
        clips.push_back(
            Make("ANI_Female_VIP_Intro", 5.4f, false,
                 "a glamorous entrance: walks in, twirls and strikes a pose", [w, n, star](float t) {
                     const float spin = Ease(Window(t, 3.0f, 4.1f));
                     // Rises from 4.0 to 4.4 s as the twirl finishes, holds until 5.0 s, and is
                     // back to 0 at the clip's end.
                     const float pose = Ease(Window(t, 4.0f, 4.4f)) * (1.0f - Ease(Window(t, 5.0f, 5.4f)));
                     Pose p = Mix(n, star, pose) + w.At(t);
                     // Going from about -115 to 360 gives a full turn on top of the turn to the
                     // camera. The finished spin is stored as 0, the same facing, so the clip ends
                     // with a neutral yaw.
                     p.yaw = spin >= 1.0f ? 0.0f : glm::mix(w.Heading(), 360.0f, spin);
                     return p;
                 }));
    }

    // --- Idles ---------------------------------------------------------------------------------
    clips.push_back(Make("ANI_Female_Idle_InGame", 4.0f, true,
                         "standing still while being styled: breathing, a slight sway", [n](float t) {
                             // One sway per 4 s clip and two breaths of 2 s: both fit a whole
                             // number of times, so the loop closes.
                             const float s = std::sin(2.0f * kPi * t / 4.0f);
                             Pose p = n + Breath(t, 2.0f);
                             p.Add("jt_root", {0, 0, 1.5f * s})
                                 .Add("jt_spine_02", {0, 0, -1.2f * s})
                                 .Add("jt_head", {0, 2.0f * s, -0.8f * s});
                             return p;
                         }));
    clips.push_back(Make(
        "ANI_Female_Idle_02", 4.0f, true, "a second idle: shifts her weight and glances aside", [n](float t) {
            const float w = std::sin(kPi * t / 4.0f);
            // The squared sine rises from 0 to 1 at 2 s and falls back, with no slope at either
            // end, so the loop has no visible jerk.
            const float shift = w * w;
            Pose p = n + Breath(t, 2.0f);
            p.Add("jt_root", {0, 0, -4.0f * shift}).Add("jt_spine_02", {0, 0, 3.0f * shift});
            // The left knee softens as the hips slide to her right, which puts the weight on the
            // right leg.
            p.Side("jt_thigh", true, {-4.0f * shift, 0, 0}).Side("jt_calf", true, {8.0f * shift, 0, 0});
            p.Add("jt_head", {-3.0f * shift, 14.0f * shift, 4.0f * shift});
            p.Root({-0.012f * shift, -0.004f * shift, 0});
            return p;
        }));
    {
        const Pose c = HandsClaspedLow(n);
        // The loop passes through neutral at 0 and 3 s, so the hands unclasp briefly each time
        // round.
        clips.push_back(FromTimeline("ANI_Female_Idle_Customer", true,
                                     "waits with her hands clasped, rocking gently",
                                     Timeline()
                                         .Key(0.0f, n)
                                         .Key(0.5f, c + Pose().Add("jt_root", {0, 0, 2}))
                                         .Key(1.5f, c + Pose().Add("jt_root", {0, 0, -2}) + head({0, 0, 4}))
                                         .Key(2.5f, c + Pose().Add("jt_root", {0, 0, 1}))
                                         .Key(3.0f, n)));
    }
    {
        Timeline tl;
        tl.Key(0.0f, n);
        // Five keys, 0.3 s apart from 0.4 to 1.6 s, alternate between the two ends of the swing
        // and finish on the side they began.
        for (int i = 0; i < 5; ++i)
            tl.Key(0.4f + i * 0.3f, WaveArm(n, false, i % 2 ? -1.0f : 1.0f) + head({0, -6, 6}));
        tl.Key(2.2f, n);
        clips.push_back(
            FromTimeline("ANI_Female_Wave_Customer", false, "waves hello with her right hand", tl));
    }
    clips.push_back(Make("ANI_Female_Blink_InGame", 0.3f, false, "one blink in the idle pose", [n](float t) {
        Pose p = n;
        // The factor 1.25 squeezes the blink into the first 0.24 s, with the lids shut at 0.12 s.
        // The last 0.06 s holds the eyes open.
        p.Lids(std::sin(kPi * std::min(1.0f, Window(t, 0.0f, 0.3f) * 1.25f)));
        return p;
    }));
    const Pose crossed = ArmsCrossed(n);
    // Begins and ends with the arms already crossed, so the loop repeats without dropping them.
    // The yaw of 10 degrees to each side makes the head shake.
    clips.push_back(FromTimeline("ANI_Female_Pose_Revenge_Idle", true,
                                 "arms crossed, shaking her head, impatient",
                                 Timeline()
                                     .Key(0.0f, crossed)
                                     .Key(0.8f, crossed + head({2, 10, 0}))
                                     .Key(1.5f, crossed + head({2, -10, 0}))
                                     .Key(2.3f, crossed + head({4, 0, 5}))
                                     .Key(3.0f, crossed)));
    {
        Timeline tl;
        tl.Key(0.0f, n).Key(0.4f, crossed);
        // Each tap lifts the toes and puts them down 0.22 s later. The last one lands at 2.27 s,
        // which leaves time to uncross the arms by 3.0 s.
        for (int i = 0; i < 4; ++i) {
            tl.Key(0.7f + i * 0.45f, crossed + Pose().Side("jt_foot", false, {-18, 0, 0}) + head({-3, 0, 0}));
            tl.Key(0.92f + i * 0.45f, crossed + head({-3, 0, 0}));
        }
        tl.Key(3.0f, n);
        clips.push_back(FromTimeline("ANI_Female_Revenge_Customer_Idle", false,
                                     "waits with arms crossed, tapping her foot", tl));
    }
    {
        Timeline tl;
        tl.Key(0.0f, n);
        for (int i = 0; i < 3; ++i) {
            // Left, right, left: the lifted leg alternates, starting with the left.
            const bool left = i % 2 == 0;
            tl.Key(0.3f + i * 0.5f, fists +
                                        Pose()
                                            .Root({0, 0.02f, 0})
                                            .Side("jt_thigh", left, {-30, 0, 0})
                                            .Side("jt_calf", left, {40, 0, 0}) +
                                        head({8, 0, 0}));
            // A quarter of a second after the lift, both legs are straight again and the hips drop
            // from 2 cm above to 2 cm below, which gives the stamp its weight.
            tl.Key(0.55f + i * 0.5f, fists + Pose().Root({0, -0.02f, 0}) + head({4, 0, 0}));
        }
        tl.Key(2.0f, n);
        clips.push_back(FromTimeline("ANI_Female_Revenge_Customer_IdleReaction", false,
                                     "stomps her feet and shakes her fists", tl));
    }
    const Pose hip = HandOnHip(n, true);
    {
        Timeline tl;
        tl.Key(0.0f, n).Key(0.3f, hip);
        // Waving from `hip` instead of `n` keeps the left hand in place while the right arm moves.
        // The smaller swing of 0.6 makes it calmer than the ordinary wave.
        for (int i = 0; i < 4; ++i)
            tl.Key(0.55f + i * 0.3f, WaveArm(hip, false, i % 2 ? -0.6f : 0.6f) + head({0, -8, -8}));
        tl.Key(1.9f, hip).Key(2.3f, n);
        clips.push_back(
            FromTimeline("ANI_Female_VIP_Wave", false, "a star's wave, her other hand on her hip", tl));
    }
    clips.push_back(FromTimeline("ANI_Female_VIP_Idle", true,
                                 "poses with a hand on her hip, tilting her head",
                                 Timeline()
                                     .Key(0.0f, n)
                                     .Key(0.5f, hip + Pose().Add("jt_root", {0, 0, 4}) + head({0, 0, -8}))
                                     .Key(1.6f, hip + Pose().Add("jt_root", {0, 0, 5}) + head({-2, 6, -10}))
                                     .Key(2.6f, hip + Pose().Add("jt_root", {0, 0, 4}) + head({0, 0, -6}))
                                     .Key(3.2f, n)));

    // --- Makeup ----------------------------------------------------------------------------------
    const Pose chinUp =
        n + Pose().Add("jt_neck_01", {-6, 0, 0}).Add("jt_spine_03", {-2, 0, 0}) + head({-10, 0, 0});
    // No breathing here, so the head moves just with the lift. The last key is the first key of
    // the phase-out clip, so the two join without a jump.
    clips.push_back(FromTimeline("ANI_Female_Makeup_PhaseIn", false,
                                 "lifts her chin for the makeup; ends in that pose",
                                 Timeline().Key(0.0f, n).Key(0.8f, chinUp), 0.0f));
    clips.push_back(FromTimeline("ANI_Female_Makeup_PhaseOut", false, "relaxes back to standing",
                                 Timeline().Key(0.0f, chinUp).Key(0.8f, n), 0.0f));

    // --- Talking and reactions ---------------------------------------------------------------
    {
        Timeline tl;
        tl.Key(0.0f, n);
        // The hand beat and the nod change on the same keys, every 0.5 s: a raised hand goes with
        // the head down and turned one way, a lowered hand with the opposite.
        for (int i = 0; i < 4; ++i)
            tl.Key(0.4f + 0.5f * i,
                   Gesture(n, i % 2 ? 1.0f : -1.0f) + head({i % 2 ? 6.0f : -3.0f, i % 2 ? 5.0f : -4.0f, 0}));
        tl.Key(2.5f, n);
        clips.push_back(FromTimeline("ANI_Female_Talk", false,
                                     "tells what she would like, with a hand gesture and nods", tl));
    }
    {
        // The inner call brings the right hand to the chin, the outer one lays the left forearm
        // across the body beneath it.
        const Pose think = AimArm(AimArm(n, false, {0.12f, -0.8f, 0.58f}, {-0.35f, 0.92f, 0.12f}), true,
                                  {0.1f, -0.95f, 0.3f}, {-0.75f, 0.2f, 0.62f});
        clips.push_back(FromTimeline("ANI_Female_Think", false, "thinks, a hand at her chin",
                                     Timeline()
                                         .Key(0.0f, n)
                                         .Key(0.5f, think + head({-4, 0, 8}))
                                         .Key(1.6f, think + head({-6, 8, 10}))
                                         .Key(2.2f, n)));
    }
    {
        const Pose clap = HandsTogether(n);
        const Pose apart = AimArms(n, {0.3f, -0.78f, 0.52f}, {-0.1f, 0.35f, 0.93f});
        Timeline tl;
        // Crouch before the hop: the hips drop 3 cm while the knees and thighs bend, so the feet
        // stay near the floor.
        tl.Key(0.0f, n).Key(
            0.2f,
            apart + Pose().Root({0, -0.03f, 0}).Both("jt_calf", {14, 0, 0}).Both("jt_thigh", {-8, 0, 0}));
        // Top of the hop, 7 cm up, with the toes pointing down and the hands meeting. The next key
        // bends the knees again for the landing.
        tl.Key(0.45f, clap + Pose().Root({0, 0.07f, 0}).Both("jt_foot", {20, 0, 0}) + head({-8, 0, 0}));
        tl.Key(0.7f,
               apart + Pose().Root({0, -0.02f, 0}).Both("jt_calf", {10, 0, 0}).Both("jt_thigh", {-5, 0, 0}));
        tl.Key(0.9f, clap).Key(1.1f, apart).Key(1.25f, clap).Key(1.6f, n);
        clips.push_back(FromTimeline("ANI_Female_Happy", false, "a little hop and a clap", tl));
    }
    {
        const Pose cheeks = HandsToCheeks(n);
        Timeline tl;
        tl.Key(0.0f, n);
        // Two rises with a dip between them, 0.35 s apart, with the head tilting to the other side
        // each time.
        for (int i = 0; i < 3; ++i)
            tl.Key(0.3f + i * 0.35f,
                   cheeks + Pose().Root({0, i % 2 ? -0.01f : 0.02f, 0}) + head({0, 0, i % 2 ? 6.0f : -6.0f}));
        tl.Key(1.6f, n);
        clips.push_back(
            FromTimeline("ANI_Female_Excited", false, "hands to her cheeks, bouncing with delight", tl));
    }
    {
        const Pose heart = HandsOnHeart(n);
        // The lids are shut at both middle keys and open at the outer ones, so the eyes close as
        // the hands rise and open as they fall.
        clips.push_back(FromTimeline(
            "ANI_Female_Love", false, "hands on her heart, eyes closed, swaying",
            Timeline()
                .Key(0.0f, n)
                .Key(0.4f, heart + Pose().Lids(1.0f).Add("jt_root", {0, 0, 3}) + head({-4, 0, 8}))
                .Key(1.2f, heart + Pose().Lids(1.0f).Add("jt_root", {0, 0, -3}) + head({-4, 0, -8}))
                .Key(1.8f, n)));
    }
    // The second nod is smaller, 10 degrees after 12, with a slight lift between them, so the
    // movement dies down.
    clips.push_back(FromTimeline("ANI_Female_Nod", false, "nods yes",
                                 Timeline()
                                     .Key(0.0f, n)
                                     .Key(0.2f, n + head({12, 0, 0}))
                                     .Key(0.4f, n + head({-2, 0, 0}))
                                     .Key(0.6f, n + head({10, 0, 0}))
                                     .Key(1.0f, n)));
    const Pose slump = Slump(n);
    clips.push_back(FromTimeline(
        "ANI_Female_Sad", false, "hangs her head and sighs",
        Timeline().Key(0.0f, n).Key(0.6f, slump).Key(1.4f, slump + head({4, 8, 0})).Key(2.0f, n)));
    const Pose shrug = Shrug(n);
    // The shoulders are already sinking, at 60 percent of the shrug, when the head turns the
    // second way.
    clips.push_back(FromTimeline("ANI_Female_Disappointed", false, "shrugs and shakes her head",
                                 Timeline()
                                     .Key(0.0f, n)
                                     .Key(0.4f, shrug)
                                     .Key(0.8f, shrug + head({4, 12, 0}))
                                     .Key(1.2f, Mix(n, shrug, 0.6f) + head({4, -12, 0}))
                                     .Key(2.0f, n)));
    {
        Timeline tl;
        tl.Key(0.0f, n).Key(
            0.25f, fists + Pose().Side("jt_thigh", true, {-35, 0, 0}).Side("jt_calf", true, {45, 0, 0}) +
                       head({8, 0, 0}));
        // The stamp lands 0.2 s after the knee was raised: the hips drop, both knees give a little
        // and the upper body follows through.
        tl.Key(0.45f,
               fists + Pose().Root({0, -0.025f, 0}).Both("jt_calf", {8, 0, 0}).Add("jt_spine_02", {6, 0, 0}) +
                   head({12, 0, 0}));
        tl.Key(1.1f, fists + head({6, 0, 0})).Key(1.6f, n);
        clips.push_back(FromTimeline("ANI_Female_Angry", false, "stamps a foot, fists down", tl));
    }

    // --- Sitting and turning ------------------------------------------------------------------
    const Pose seated = Seated(n);
    // A point 35 percent of the way to sitting, with the trunk bent 18 degrees further forward to
    // balance the hips as they move back. Sitting down and standing up both pass through it.
    const Pose rising = Mix(n, seated, 0.35f) + Pose().Add("jt_spine_01", {18, 0, 0});
    clips.push_back(FromTimeline("ANI_Female_Sit_Down", false,
                                 "sits down in the styling chair behind her; ends seated",
                                 Timeline().Key(0.0f, n).Key(0.5f, rising).Key(1.4f, seated), 0.5f));
    // The seated idle is played on the chair's own holder, which stands kChairBehind behind her
    // spot; sitting down and standing up are played on the spot.
    const Pose onChair = seated + Pose().Root({0.0f, 0.0f, kChairBehind});
    // The seated pose puts the hips 0.56 m behind her spot and the holder stands 0.7 m behind it,
    // so here they are 0.14 m in front of the holder: the same place in the room.
    clips.push_back(
        Make("ANI_Female_Sit_Idle", 4.0f, true, "seated in the styling chair, breathing", [onChair](float t) {
            return onChair + Breath(t, 2.0f) +
                   Pose().Add("jt_head", {0, 4.0f * std::sin(2.0f * kPi * t / 4.0f), 0});
        }));
    // Starts from the same seated pose that sitting down ends in and takes the keys in reverse,
    // though it needs longer to leave the chair.
    clips.push_back(FromTimeline("ANI_Female_Stand_Up", false, "gets up from the chair back to the stage",
                                 Timeline().Key(0.0f, seated).Key(0.8f, rising).Key(1.4f, n), 0.5f));
    clips.push_back(Make("ANI_Female_Turn_Around", 2.0f, false,
                         "turns once around on the spot to show her look", [n](float t) {
                             const float u = Ease(Window(t, 0.1f, 1.9f));
                             // Two full walk cycles, or four small steps, go with the turn. Their
                             // size is zero at its start and end, so she leaves and reaches the
                             // neutral stance smoothly.
                             Pose p = n + WalkCycle(2.0f * kPi * u * 2.0f, 0.35f * std::sin(kPi * u));
                             // 360 and 0 face the same way; storing 0 at the end leaves the yaw as
                             // other clips expect it.
                             p.yaw = u >= 1.0f ? 0.0f : 360.0f * u;
                             return p;
                         }));

    // --- Selfie poses: _In ends holding the pose, _Out returns to standing ----------------------
    struct Selfie {
        const char* name;
        const char* what;
        Pose pose;
    };
    std::vector<Selfie> selfies;
    selfies.push_back({"Peace", "a hand raised by her face, head tilted",
                       AimArm(n, false, {0.5f, -0.42f, 0.75f}, {-0.12f, 0.97f, 0.2f}) + head({0, -6, 10}) +
                           Pose().Add("jt_root", {0, 0, -3})});
    selfies.push_back(
        {"HandOnHip", "a hand on her hip, hip out",
         hip + Pose().Add("jt_root", {0, -6, 6}).Add("jt_spine_02", {0, 0, -5}) + head({0, 6, -8})});
    selfies.push_back({"ArmsUp", "both arms up in a cheer",
                       AimArms(n, {0.5f, 0.86f, 0.1f}, {0.25f, 0.97f, 0.05f}) + head({-8, 0, 0})});
    selfies.push_back({"Cheeks", "hands at her cheeks, cute",
                       HandsToCheeks(n) + head({4, 0, 10}) + Pose().Add("jt_spine_02", {6, 0, 0})});
    {
        // The waving arm is held at a fixed swing of 0.3, so this is a still pose and not a moving
        // wave.
        Pose wink = WaveArm(n, false, 0.3f) + head({0, -5, 8});
        // Closes the right lid alone; the left one stays as in the neutral pose.
        wink.lidR = 1.0f;
        selfies.push_back({"Wink", "a wink and a little wave", wink});
    }
    selfies.push_back({"Kiss", "blows a kiss",
                       AimArm(n, false, {0.15f, -0.55f, 0.82f}, {-0.3f, 0.72f, 0.62f}) + head({-4, -4, 4})});
    // The upper arms go up and out and the forearms up and in by the same amount, so the hands
    // meet above the head.
    selfies.push_back({"Heart", "arms in a heart shape over her head",
                       AimArms(n, {0.72f, 0.68f, 0.12f}, {-0.72f, 0.68f, 0.08f}) + head({-4, 0, 0})});
    // Each entry yields two clips that share its pose, so the end of _In and the start of _Out
    // agree. Breathing is off, which keeps the held pose still. The entry's name becomes part of
    // the clip names.
    for (const Selfie& s : selfies) {
        clips.push_back(FromTimeline(std::string("ANI_Female_Pose_") + s.name + "_In", false,
                                     std::string(s.what) + "; ends holding the pose",
                                     Timeline().Key(0.0f, n).Key(0.6f, s.pose), 0.0f));
        clips.push_back(FromTimeline(std::string("ANI_Female_Pose_") + s.name + "_Out", false,
                                     "back to standing from the pose",
                                     Timeline().Key(0.0f, s.pose).Key(0.5f, n), 0.0f));
    }

    // --- Cut-scene pairs: an action, then a loop that follows it -------------------------------
    const Pose point = AimArm(n, false, {0.25f, 0.02f, 0.97f}, {0.2f, 0.05f, 0.98f}) +
                       Pose().Add("jt_spine_02", {0, -10, 0}) + head({0, -8, 0});
    clips.push_back(
        FromTimeline("ANI_Female_Narrative_Point", false, "points accusingly",
                     Timeline().Key(0.0f, n).Key(0.4f, point).Key(1.5f, point + head({4, 0, 0}))));
    // Same pose at both ends so that the loop closes; the arm stays out while the head turns 8
    // degrees to each side.
    clips.push_back(FromTimeline("ANI_Female_Narrative_Point_Idle", true, "keeps pointing, shaking her head",
                                 Timeline()
                                     .Key(0.0f, point)
                                     .Key(0.7f, point + head({0, 8, 0}))
                                     .Key(1.4f, point + head({0, -8, 0}))
                                     .Key(2.0f, point)));
    // Mixing in half of the joined hands leaves them partly raised before her, while the head and
    // spine lean back.
    const Pose laugh =
        Mix(n, HandsTogether(n), 0.5f) + head({-10, 0, 6}) + Pose().Add("jt_spine_02", {-4, 0, 0});
    // The added 4 degrees cancel the backward lean of `laugh`, so switching between the two rocks
    // the trunk and lifts the body 1 cm.
    const Pose laughBob = laugh + Pose().Root({0, 0.01f, 0}).Add("jt_spine_02", {4, 0, 0});
    clips.push_back(FromTimeline("ANI_Female_Narrative_Laugh", false, "laughs, head thrown back",
                                 Timeline().Key(0.0f, n).Key(0.5f, laugh).Key(1.5f, laugh)));
    // Two bobs in 1.2 s, starting and ending on `laugh`, the pose that the clip before it holds at
    // its end.
    clips.push_back(FromTimeline("ANI_Female_Narrative_Laugh_Idle", true, "keeps laughing",
                                 Timeline()
                                     .Key(0.0f, laugh)
                                     .Key(0.3f, laughBob)
                                     .Key(0.6f, laugh)
                                     .Key(0.9f, laughBob)
                                     .Key(1.2f, laugh)));
    // The spine leans back and the hips shift 3 cm backwards, so the whole body recoils and not
    // just the head.
    const Pose shocked =
        HandsToCheeks(n) + Pose().Add("jt_spine_02", {-6, 0, 0}).Root({0, 0, -0.03f}) + head({-6, 0, 0});
    clips.push_back(FromTimeline("ANI_Female_Narrative_Shocked", false, "recoils in shock",
                                 Timeline().Key(0.0f, n).Key(0.3f, shocked).Key(1.2f, shocked)));
    clips.push_back(FromTimeline("ANI_Female_Narrative_Shocked_Idle", true, "still shocked, trembling",
                                 Timeline()
                                     .Key(0.0f, shocked)
                                     .Key(0.5f, shocked + head({0, 4, 0}))
                                     .Key(1.0f, shocked + head({0, -4, 0}))
                                     .Key(1.5f, shocked)));
    // Takes the slumped pose as its base, so the bent spine and hanging head stay while the arms
    // are aimed at the face.
    const Pose cry = HandsToCheeks(slump) + Pose().Lids(1.0f);
    // One heave of a sob: the back curls further and the shoulders rise. The loop below goes
    // between this and `cry` twice in 1.6 s.
    const Pose sob = cry + Pose().Add("jt_spine_02", {4, 0, 0}).Both("jt_clavicle", {0, 0, 5});
    clips.push_back(FromTimeline("ANI_Female_Narrative_Cry", false, "bursts into tears",
                                 Timeline().Key(0.0f, n).Key(0.5f, cry).Key(1.5f, cry)));
    clips.push_back(
        FromTimeline("ANI_Female_Narrative_Cry_Idle", true, "sobs",
                     Timeline().Key(0.0f, cry).Key(0.4f, sob).Key(0.8f, cry).Key(1.2f, sob).Key(1.6f, cry)));
    return clips;
}

}  // namespace kurlos::artgen
