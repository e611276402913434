/*
 * Plays the sandbox unattended, one small step per call to Frame, by sending pointer presses,
 * moves and releases. Frame first checks for failure, then counts down wait, then holds until the
 * customer is ready, and only after that lets Stroke work on the current cluster. Stroke returns
 * false once that cluster has completed, which makes Frame advance the index and StartCluster
 * choose a camera for the next. A pause is just a value put in wait, so no step blocks the frame
 * loop.
 */
#include "game/sandbox/kurlo_sandbox_demo.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/cameras/main_camera.h"
#include "game/sandbox/kurlo_sandbox.h"

namespace kurlos {
namespace {

constexpr int kReadyFrames = 600;  // a sandbox not seated by then is stuck
constexpr int kBlendFrames = 50;   // a head camera change blends for a little under a second
constexpr int kStrokeSteps = 24;   // moves per stroke
constexpr int kMaxPasses = 80;     // strokes before a cluster counts as stuck
constexpr int kSettleFrames = 90;  // for the last cluster to finish curling by itself

// Which head camera sees a spot best: the one it faces.
SandboxCamera CameraFacing(const glm::vec3& up, const glm::vec3& customerLeft) {
    // Both vectors have unit length, so 0.5 is the cosine of 60 degrees: a spot turned 70 degrees
    // from her front toward her left gives about 0.94 and picks Left, while one turned 20 degrees
    // gives 0.34 and stays with Front.
    const float side = glm::dot(up, customerLeft);
    if (side > 0.5f) return SandboxCamera::Left;
    if (side < -0.5f) return SandboxCamera::Right;
    return SandboxCamera::Front;
}

}  // namespace

KurloSandboxDemo::KurloSandboxDemo(eng::World& w, eng::Input& i, int errorsBefore)
    : world(w), input(i), errorsBefore(errorsBefore) {}

void KurloSandboxDemo::Fail(std::string why) {
    failed = true;
    reason = std::move(why);
}

std::string KurloSandboxDemo::Summary() const {
    if (failed) return "sandbox: FAILED (" + reason + ")";
    return "sandbox: ok (" + std::to_string(finished) + " clusters curled in " + std::to_string(frame) +
           " frames)";
}

bool KurloSandboxDemo::Frame() {
    ++frame;
    if (failed) return false;
    if (eng::Log::ErrorCount() > errorsBefore) {
        Fail("an error was logged");
        return false;
    }
    KurloSandbox* sandbox = KurloSandbox::Instance();
    if (!sandbox) {
        Fail("the sandbox closed");
        return false;
    }
    // Counted down after the failure checks, so a logged error or a closed sandbox still ends the
    // run during a pause.
    if (wait > 0) {
        --wait;
        return true;
    }
    if (!sandbox->IsReady()) {
        if (frame > kReadyFrames) Fail("the customer was never seated");
        return !failed;
    }
    const std::vector<KurlosAnimation*> clusters = sandbox->Clusters();
    if (clusters.empty()) {
        Fail("the customer has no kurlo clusters");
        return false;
    }
    if (stage == "opening") {
        stage = "straight";
        StartCluster();
        return true;
    }
    if (stage != "half-curled" && stage != "finished" && sandbox->Progress() >= 0.5f) stage = "half-curled";
    if (cluster >= clusters.size()) {
        const bool done = std::all_of(clusters.begin(), clusters.end(), [](KurlosAnimation* c) {
            return c->IsCompleted() && !c->IsAutocompleting();
        });
        if (done && stage != "finished") {
            stage = "finished";
            wait = 30;  // a last look
            return true;
        }
        // Reached once the 30-frame pause has run out, since the wait check above returns before
        // this.
        if (stage == "finished") return false;
        if (++settling > kSettleFrames) Fail("the clusters did not finish curling");
        return !failed;
    }
    // A failing stroke returns true, so the cluster index stays put and the failure shows in the
    // return value below.
    if (!Stroke()) {
        ++cluster;
        StartCluster();
    }
    return !failed;
}

void KurloSandboxDemo::StartCluster() {
    KurloSandbox* sandbox = KurloSandbox::Instance();
    const std::vector<KurlosAnimation*> clusters = sandbox->Clusters();
    passes = 0;
    along = 0;
    if (cluster >= clusters.size() || !sandbox->Customer()) return;
    const std::vector<eng::Ref<Kurlo>>& strands = clusters[cluster]->Kurlos();
    const Kurlo* middle = strands.empty() ? nullptr : strands[strands.size() / 2].Get();
    if (!middle || middle->Nodes().empty()) return;
    const eng::CurveSample& node = middle->Nodes()[middle->Nodes().size() / 2];
    // The 3x3 part drops the translation, which has no meaning for a direction, and normalizing
    // removes uniform scale, so CameraFacing gets a unit vector.
    const glm::vec3 up = glm::normalize(glm::mat3(middle->Owner().LocalToWorld()) * node.up);
    const glm::vec3 left = sandbox->Customer()->Owner().Rotation() * glm::vec3(1, 0, 0);
    const SandboxCamera best = CameraFacing(up, left);
    if (best != sandbox->Showing()) {
        sandbox->ShowCamera(best);
        wait = kBlendFrames;
    }
}

std::vector<glm::vec2> KurloSandboxDemo::StrokePath(const KurlosAnimation& target) const {
    const eng::Camera* camera = FindMainCamera(world);
    const std::vector<eng::Ref<Kurlo>>& strands = target.Kurlos();
    const Kurlo* middle = strands.empty() ? nullptr : strands[strands.size() / 2].Get();
    if (!camera || !middle || middle->Nodes().size() < 2) return {};
    const glm::mat4& toWorld = middle->Owner().LocalToWorld();
    std::vector<glm::vec2> nodes;
    for (const eng::CurveSample& node : middle->Nodes())
        nodes.push_back(
            glm::vec2(camera->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(node.location, 1.0f)))));
    if (backwards) std::reverse(nodes.begin(), nodes.end());
    // Evenly many moves whatever the node count, so every stroke takes the same time.
    std::vector<glm::vec2> stroke;
    for (int i = 0; i <= kStrokeSteps; ++i) {
        const float at = static_cast<float>(i) / kStrokeSteps * static_cast<float>(nodes.size() - 1);
        // With 5 nodes, step 12 gives at = 2 and lands on node 2; step 24 gives at = 4, where the
        // cap holds k at 3 and the blend of 1 lands on node 4 without reading past the end.
        const size_t k = std::min(static_cast<size_t>(at), nodes.size() - 2);
        stroke.push_back(glm::mix(nodes[k], nodes[k + 1], at - static_cast<float>(k)));
    }
    return stroke;
}

bool KurloSandboxDemo::Stroke() {
    KurloSandbox* sandbox = KurloSandbox::Instance();
    KurlosAnimation* target = sandbox->Clusters()[cluster];
    // Completion is looked at only between strokes, so a cluster that curls mid-stroke still gets
    // its release before the next one starts.
    if (along == 0) {
        if (target->IsCompleted()) {
            ++finished;
            return false;
        }
        if (++passes > kMaxPasses) {
            Fail("cluster " + std::to_string(cluster + 1) + " did not curl");
            return true;
        }
        path = StrokePath(*target);
        if (path.empty()) {
            Fail("cluster " + std::to_string(cluster + 1) + " has no strand to follow");
            return true;
        }
        input.PointerDown(0, path.front());
        along = 1;
        wait = 8;  // past the tool's start delay, still on the root
        return true;
    }
    // Point 0 was the press, so 24 moves follow, one per call. With the press, the release and the
    // waits of 8 and 2, a full stroke takes 36 frames.
    if (along < path.size()) {
        input.PointerMove(0, path[along++]);
        return true;
    }
    input.PointerUp(0, path.back());
    along = 0;
    backwards = !backwards;
    wait = 2;
    return true;
}

}  // namespace kurlos
