#pragma once
// Poses and clips for the customer rig, authored as joint angles in degrees on top of the bind
// pose (see rig.h for the axes), plus a root offset, a whole-body turn and eyelid closure.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace kurlos::artgen {

class Rig;

struct Pose {
    std::vector<glm::vec3> angles;   // per rig bone, degrees (pitch X, turn Y, roll Z)
    glm::vec3 root{0.0f};            // jt_root offset from its rest position, metres
    float yaw = 0.0f;                // whole-body turn about Y, degrees
    float lidL = 0.0f, lidR = 0.0f;  // 0 open, 1 closed

    Pose();
    // Adds to one joint; the name is the full bone name.
    Pose& Add(const std::string& bone, glm::vec3 degrees);
    // Adds to the _l joint and its mirror image to the _r joint (turn and roll flip).
    Pose& Both(const std::string& base, glm::vec3 degreesLeft);
    // Adds only to one side, given as the left side's angles, mirrored when `left` is false.
    Pose& Side(const std::string& base, bool left, glm::vec3 degreesLeft);
    Pose& Lids(float closed);
    Pose& Root(glm::vec3 offset);
    Pose& Turn(float degrees);

    Pose operator+(const Pose& o) const;
    Pose operator*(float k) const;
};

Pose Mix(const Pose& a, const Pose& b, float t);

// Arm aiming: directions in the body's frame (x her left, y up, z forward), given for the left
// arm and mirrored for the right. Returns `base` with that arm's shoulder-to-wrist angles replaced
// so the upper arm and forearm point along `upper` and `fore` (the torso assumed upright).
Pose AimArm(const Pose& base, bool left, glm::vec3 upper, glm::vec3 fore);
Pose AimArms(const Pose& base, glm::vec3 upper, glm::vec3 fore);

// A keyed timeline, smooth through its keys (Catmull-Rom), holding still at both ends.
class Timeline {
public:
    Timeline& Key(float time, const Pose& pose);
    Pose At(float time) const;
    float End() const { return keys.empty() ? 0.0f : keys.back().first; }

private:
    std::vector<std::pair<float, Pose>> keys;
};

struct Clip {
    std::string name;  // the animator trigger that plays it
    float duration;
    bool loop;
    std::string description;
    std::function<Pose(float)> sample;
};

std::vector<Clip> CustomerClips();

}  // namespace kurlos::artgen
