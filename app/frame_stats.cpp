#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace kurlos {
namespace {
std::string Percentiles(const char* label, std::vector<double> v) {
    if (v.empty()) return std::string(label) + ": no frames";
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))]; };
    char line[160];
    std::snprintf(line, sizeof line, "%s ms: p50 %.3f  p90 %.3f  p99 %.3f  max %.3f", label, at(0.5), at(0.9), at(0.99),
                  v.back());
    return line;
}
}  // namespace

std::string FrameStats::Summary() const {
    return "frames: " + std::to_string(update.size()) + "\n" + Percentiles("update", update) + "\n" +
           Percentiles("render", render);
}

}  // namespace kurlos
