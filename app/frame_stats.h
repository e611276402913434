#pragma once
// What --stats prints at the end of a run: frame-time percentiles (update, render), draw calls and
// triangles per frame, and the worst frame with where it happened, so a slow level set-up is named.

#include <cstdint>
#include <string>
#include <vector>

namespace kurlos {

struct FrameSample {
    double updateMs = 0.0;
    double renderMs = 0.0;  // up to the GPU's end of the frame
    std::uint64_t drawCalls = 0;
    std::uint64_t triangles = 0;
};

class FrameStats {
public:
    // `where` says what the frame did ("set-up of Level_3", or the phase); it is read only when the
    // frame is the worst so far, so callers pass a cheap function.
    template <class Where>
    void Add(const FrameSample& sample, bool levelSetup, Where&& where) {
        const double total = sample.updateMs + sample.renderMs;
        if (samples.empty() || total > Total(worst)) {
            worst = sample;
            worstFrame = samples.size() + 1;
            worstWhere = where();
        }
        if (levelSetup && (worstSetupFrame == 0 || total > Total(worstSetup))) {
            worstSetup = sample;
            worstSetupFrame = samples.size() + 1;
            worstSetupWhere = where();
        }
        samples.push_back(sample);
    }
    std::string Summary() const;

private:
    static double Total(const FrameSample& s) { return s.updateMs + s.renderMs; }

    std::vector<FrameSample> samples;
    FrameSample worst;
    std::size_t worstFrame = 0;
    std::string worstWhere;
    FrameSample worstSetup;
    std::size_t worstSetupFrame = 0;
    std::string worstSetupWhere;
};

}  // namespace kurlos
