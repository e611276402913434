#pragma once
// The customer's skeleton. Every piece file carries a copy of these joints with the same names,
// rest transforms and inverse bind matrices, so the game can bind any piece to any customer by
// bone name. In the bind pose every joint is axis aligned (identity rotation), so a joint's
// rotation axes are the character's: X pitches (positive tips the spine forward), Y turns
// (positive towards her left, +X), Z rolls (positive lifts her left arm outwards).

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace kurlos::artgen {

struct Bone {
    std::string name;
    int parent;           // -1 for the skeleton root
    glm::vec3 head;       // bind-pose world position of the joint
    glm::vec3 tail;       // where the bone's influence ends (for skin weights)
    glm::vec3 restScale;  // the joint's scale at rest (eyelids rest folded away)
};

class Rig {
public:
    static const Rig& Customer();

    const std::vector<Bone>& Bones() const { return bones; }
    int Find(const std::string& name) const;  // -1 when absent
    const Bone& Get(const std::string& name) const;
    // Rest translation relative to the parent joint.
    glm::vec3 LocalTranslation(int bone) const;
    glm::mat4 InverseBind(int bone) const;

private:
    Rig();
    std::vector<Bone> bones;
};

// Rig proportions other builders share.
namespace rig {
inline constexpr float kRootHeight = 0.93f;
inline constexpr float kShoulderHeight = 1.285f;
inline constexpr float kStandingHeight = 1.65f;  // top of the skull, without hair
}  // namespace rig

}  // namespace kurlos::artgen
