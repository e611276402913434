/*
 * Builds the end-of-run report from the stored samples. Column copies one field of every sample
 * and sorts it, and Percentiles reads ranks from that sorted copy. The worst frames were already
 * picked out by Add, so they are printed without a search.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace kurlos {
namespace {

template <class Field>
std::vector<double> Column(const std::vector<FrameSample>& samples, Field field) {
    std::vector<double> v;
    v.reserve(samples.size());
    for (const auto& s : samples) v.push_back(static_cast<double>(s.*field));
    std::sort(v.begin(), v.end());
    return v;
}

// The rank is q times the count, rounded down: with 10 values, 0.5 gives index 5 and 0.99 gives
// index 9, the last. The list must not be empty, or size() - 1 would wrap around; Summary returns
// early for that case.
double At(const std::vector<double>& sorted, double q) {
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))];
}

std::string Percentiles(const char* label, const std::vector<double>& v, int decimals) {
    char line[200];
    std::snprintf(line, sizeof line, "%s: p50 %.*f  p90 %.*f  p99 %.*f  max %.*f", label, decimals,
                  At(v, 0.5), decimals, At(v, 0.9), decimals, At(v, 0.99), decimals, v.back());
    return line;
}

std::string Frame(const char* label, const FrameSample& s, std::size_t frame, const std::string& where) {
    char line[320];
    std::snprintf(line, sizeof line, "%s: frame %zu, %.3f ms (update %.3f, render %.3f), in %s", label, frame,
                  s.updateMs + s.renderMs, s.updateMs, s.renderMs, where.c_str());
    return line;
}

}  // namespace

std::string FrameStats::Summary() const {
    if (samples.empty()) return "frames: 0";
    std::string out = "frames: " + std::to_string(samples.size()) + "\n";
    out += Percentiles("update ms", Column(samples, &FrameSample::updateMs), 3) + "\n";
    out += Percentiles("render ms", Column(samples, &FrameSample::renderMs), 3) + "\n";
    out += Percentiles("draw calls", Column(samples, &FrameSample::drawCalls), 0) + "\n";
    out += Percentiles("triangles", Column(samples, &FrameSample::triangles), 0) + "\n";
    out += Frame("worst frame", worst, worstFrame, worstWhere);
    // Frame numbers start at 1, so 0 means no set-up frame was added.
    if (worstSetupFrame > 0)
        out += "\n" + Frame("worst level set-up frame", worstSetup, worstSetupFrame, worstSetupWhere);
    return out;
}

}  // namespace kurlos
