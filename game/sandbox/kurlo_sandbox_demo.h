#pragma once
// A player for the kurlo sandbox, for headless runs and their screenshots: once the customer is
// seated it turns to the head camera that sees each cluster best and drags a finger along the
// cluster's middle strand, root to tip and back, until the cluster has curled; then the next one.
// It acts only through the pointer input, between frames, as a finger would.
//
// Its stage names the picture to take: "straight" before the first stroke, "half-curled" once
// the clusters are halfway on average, "finished" when every one has curled.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class Input;
class World;
}  // namespace eng

namespace kurlos {

class KurlosAnimation;

class KurloSandboxDemo {
public:
    // Any error logged after `errorsBefore` (the log's count) fails the run, as it fails autoplay.
    KurloSandboxDemo(eng::World& world, eng::Input& input, int errorsBefore);

    // After each frame; false once it is done (or has given up).
    bool Frame();
    const std::string& Stage() const { return stage; }
    bool Failed() const { return failed; }
    std::string Summary() const;

private:
    void Fail(std::string why);
    void StartCluster();
    bool Stroke();
    std::vector<glm::vec2> StrokePath(const KurlosAnimation& target) const;

    eng::World& world;
    eng::Input& input;
    int errorsBefore = 0;
    std::string stage = "opening";
    std::string reason;
    bool failed = false;
    int frame = 0;
    int wait = 0;                 // frames to let pass before the next step
    size_t cluster = 0;           // the one being combed
    int passes = 0;               // strokes over the current cluster
    std::vector<glm::vec2> path;  // the stroke under way, in screen pixels
    size_t along = 0;             // next point of the stroke; 0 before the press
    bool backwards = false;
    int finished = 0;
    int settling = 0;  // frames waited for the last curls
};

}  // namespace kurlos
