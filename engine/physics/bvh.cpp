#include "engine/physics/bvh.h"

#include <algorithm>
#include <array>

namespace eng {
namespace {

constexpr int kBinCount = 16;
constexpr std::uint32_t kAlwaysLeaf = 2;   // this few triangles are never split
constexpr std::uint32_t kMaxLeaf = 8;      // a leaf may hold this many when splitting would not pay
constexpr int kSurfaceSplitDepth = 64;     // deeper than this, median splits keep the depth bounded

struct Bin {
    Aabb bounds = Aabb::Empty();
    std::uint32_t count = 0;
};

int LongestAxis(const glm::vec3& extent) {
    if (extent.x >= extent.y && extent.x >= extent.z) return 0;
    return extent.y >= extent.z ? 1 : 2;
}

}  // namespace

void Bvh::Clear() {
    nodes.clear();
    order.clear();
    depth = 0;
}

void Bvh::CopyFrom(const Bvh& other) {
    nodes.assign(other.nodes.begin(), other.nodes.end());
    order.assign(other.order.begin(), other.order.end());
    depth = other.depth;
}

void Bvh::Build(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices) {
    Clear();
    const std::uint32_t triangleCount = static_cast<std::uint32_t>(indices.size() / 3);
    if (triangleCount == 0) return;

    order.resize(triangleCount);
    triangleBounds.resize(triangleCount);
    centroids.resize(triangleCount);
    for (std::uint32_t t = 0; t < triangleCount; ++t) {
        Aabb box = Aabb::Empty();
        for (int k = 0; k < 3; ++k) box.Grow(positions[indices[t * 3 + k]]);
        triangleBounds[t] = box;
        centroids[t] = box.Center();
        order[t] = t;
    }

    // A binary tree over n leaves has at most 2n - 1 nodes; reserving them keeps indices stable.
    nodes.reserve(2 * static_cast<std::size_t>(triangleCount));
    nodes.push_back(Node{});
    tasks.clear();
    tasks.push_back(Task{0, 0, triangleCount, 1});
    while (!tasks.empty()) {
        const Task task = tasks.back();
        tasks.pop_back();
        Split(task);
    }
}

void Bvh::Split(const Task& task) {
    Aabb box = Aabb::Empty();
    Aabb centroidBox = Aabb::Empty();
    for (std::uint32_t i = task.begin; i < task.end; ++i) {
        box.Grow(triangleBounds[order[i]]);
        centroidBox.Grow(centroids[order[i]]);
    }
    Node& node = nodes[task.node];
    node.min = box.min;
    node.max = box.max;
    node.first = task.begin;
    node.count = task.end - task.begin;
    depth = std::max(depth, task.depth);

    const std::uint32_t count = task.end - task.begin;
    if (count <= kAlwaysLeaf) return;

    const glm::vec3 extent = centroidBox.Extent();
    std::uint32_t mid = task.begin;
    if (task.depth >= kSurfaceSplitDepth || (extent.x <= 0.0f && extent.y <= 0.0f && extent.z <= 0.0f)) {
        mid = SplitAtMedian(task, LongestAxis(extent));
    } else {
        std::array<std::array<Bin, kBinCount>, 3> bins{};
        glm::vec3 scale(0.0f);
        for (int a = 0; a < 3; ++a) scale[a] = extent[a] > 0.0f ? kBinCount / extent[a] : 0.0f;
        auto binOf = [&](const glm::vec3& c, int a) {
            const int b = static_cast<int>((c[a] - centroidBox.min[a]) * scale[a]);
            return std::clamp(b, 0, kBinCount - 1);
        };
        for (std::uint32_t i = task.begin; i < task.end; ++i) {
            const std::uint32_t t = order[i];
            for (int a = 0; a < 3; ++a) {
                Bin& bin = bins[a][binOf(centroids[t], a)];
                bin.bounds.Grow(triangleBounds[t]);
                ++bin.count;
            }
        }

        // Cost of a split relative to the node's area: one traversal step plus the triangles each
        // side would test, weighted by how likely a ray meets that side.
        float bestCost = static_cast<float>(count);
        int bestAxis = -1;
        int bestSplit = 0;
        const float area = box.HalfArea();
        for (int a = 0; a < 3; ++a) {
            if (extent[a] <= 0.0f) continue;
            std::array<float, kBinCount> leftCost{};
            Aabb left = Aabb::Empty();
            std::uint32_t leftCount = 0;
            for (int s = 1; s < kBinCount; ++s) {
                left.Grow(bins[a][s - 1].bounds);
                leftCount += bins[a][s - 1].count;
                leftCost[s] = left.HalfArea() * static_cast<float>(leftCount);
            }
            Aabb right = Aabb::Empty();
            std::uint32_t rightCount = 0;
            for (int s = kBinCount - 1; s >= 1; --s) {
                right.Grow(bins[a][s].bounds);
                rightCount += bins[a][s].count;
                if (rightCount == 0 || rightCount == count) continue;
                const float cost =
                    1.0f + (leftCost[s] + right.HalfArea() * static_cast<float>(rightCount)) / area;
                if (cost < bestCost) {
                    bestCost = cost;
                    bestAxis = a;
                    bestSplit = s;
                }
            }
        }
        if (bestAxis < 0) {
            if (count <= kMaxLeaf) return;
            mid = SplitAtMedian(task, LongestAxis(extent));
        } else {
            auto first = order.begin() + task.begin;
            auto last = order.begin() + task.end;
            auto split = std::partition(first, last, [&](std::uint32_t t) {
                return binOf(centroids[t], bestAxis) < bestSplit;
            });
            mid = static_cast<std::uint32_t>(split - order.begin());
        }
    }
    if (mid <= task.begin || mid >= task.end) mid = task.begin + count / 2;

    const std::uint32_t leftChild = static_cast<std::uint32_t>(nodes.size());
    nodes.push_back(Node{});
    nodes.push_back(Node{});
    Node& parent = nodes[task.node];
    parent.first = leftChild;
    parent.count = 0;
    tasks.push_back(Task{leftChild + 1, mid, task.end, task.depth + 1});
    tasks.push_back(Task{leftChild, task.begin, mid, task.depth + 1});
}

std::uint32_t Bvh::SplitAtMedian(const Task& task, int axis) {
    const std::uint32_t mid = task.begin + (task.end - task.begin) / 2;
    std::nth_element(order.begin() + task.begin, order.begin() + mid, order.begin() + task.end,
                     [&](std::uint32_t x, std::uint32_t y) { return centroids[x][axis] < centroids[y][axis]; });
    return mid;
}

void Bvh::Refit(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices) {
    // Children always come after their parent, so one backwards pass sees children first.
    for (std::size_t i = nodes.size(); i-- > 0;) {
        Node& node = nodes[i];
        Aabb box = Aabb::Empty();
        if (node.IsLeaf()) {
            for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
                const std::uint32_t t = order[k];
                for (int c = 0; c < 3; ++c) box.Grow(positions[indices[t * 3 + c]]);
            }
        } else {
            const Node& left = nodes[node.first];
            const Node& right = nodes[node.first + 1];
            box.min = glm::min(left.min, right.min);
            box.max = glm::max(left.max, right.max);
        }
        node.min = box.min;
        node.max = box.max;
    }
}

}  // namespace eng
