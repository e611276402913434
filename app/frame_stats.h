#pragma once
// Frame-time samples (update and render, milliseconds) and their percentiles for --stats.

#include <string>
#include <vector>

namespace kurlos {

class FrameStats {
public:
    void Add(double updateMs, double renderMs) {
        update.push_back(updateMs);
        render.push_back(renderMs);
    }
    std::string Summary() const;

private:
    std::vector<double> update;
    std::vector<double> render;
};

}  // namespace kurlos
