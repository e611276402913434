#include "engine/physics/bvh.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/physics/lanes.h"

namespace eng {
namespace {

constexpr int kBinCount = 16;
constexpr std::uint32_t kAlwaysLeaf = 2;  // this few triangles are never split
constexpr std::uint32_t kMaxLeaf = 8;     // a leaf may hold this many when splitting would not pay
constexpr int kSurfaceSplitDepth = 64;    // deeper than this, median splits keep the depth bounded
// A refitted tree is kept until a cast would cost this many times what it did after the build.
// Bones turning a head hardly move the estimate; a mesh whose triangles have been thrown about
// passes it soon.
constexpr float kDegradedCostRatio = 2.0f;

struct Bin {
    Aabb bounds = Aabb::Empty();
    Aabb centroidBounds = Aabb::Empty();
    std::uint32_t count = 0;
};

int LongestAxis(const glm::vec3& extent) {
    if (extent.x >= extent.y && extent.x >= extent.z) return 0;
    return extent.y >= extent.z ? 1 : 2;
}

// Every node is reached with the chance of its area over the root's: an inner node then costs two
// box tests, a leaf one test per triangle.
float NodeWeight(const Bvh::Node& node) {
    return node.IsLeaf() ? static_cast<float>(node.count) : 2.0f;
}
float HalfArea(const Bvh::Node& node) {
    return Aabb{node.min, node.max}.HalfArea();
}
float RelativeCost(float weightedArea, float rootArea) {
    return rootArea > 0.0f ? weightedArea / rootArea : 0.0f;
}

// A node is its min and first child, then its max and triangle count: two 16-byte halves whose
// first three lanes are a box corner.
static_assert(sizeof(Bvh::Node) == 32 && offsetof(Bvh::Node, min) == 0 && offsetof(Bvh::Node, max) == 16);
unsigned char* BoxMin(Bvh::Node& node) {
    return reinterpret_cast<unsigned char*>(&node);
}
unsigned char* BoxMax(Bvh::Node& node) {
    return reinterpret_cast<unsigned char*>(&node) + 16;
}

}  // namespace

void Bvh::Clear() {
    nodes.clear();
    order.clear();
    refitLeaves.clear();
    refitVertices.clear();
    innerNodes.clear();
    depth = 0;
    cost = builtCost = 0.0f;
}

void Bvh::CopyFrom(const Bvh& other) {
    nodes.assign(other.nodes.begin(), other.nodes.end());
    order.assign(other.order.begin(), other.order.end());
    refitLeaves.assign(other.refitLeaves.begin(), other.refitLeaves.end());
    refitVertices.assign(other.refitVertices.begin(), other.refitVertices.end());
    innerNodes.assign(other.innerNodes.begin(), other.innerNodes.end());
    refitPoints.resize(other.refitPoints.size());
    depth = other.depth;
    cost = other.cost;
    builtCost = other.builtCost;
}

bool Bvh::Degraded() const {
    return cost > kDegradedCostRatio * builtCost;
}

float Bvh::MeasureCost() const {
    float sum = 0.0f;
    for (const Node& node : nodes) sum += HalfArea(node) * NodeWeight(node);
    return nodes.empty() ? 0.0f : RelativeCost(sum, HalfArea(nodes[0]));
}

void Bvh::Build(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices) {
    Clear();
    ++builds;
    const std::uint32_t triangleCount = static_cast<std::uint32_t>(indices.size() / 3);
    if (triangleCount == 0) return;

    order.resize(triangleCount);
    triangleBounds.resize(triangleCount);
    centroids.resize(triangleCount);
    Aabb bounds = Aabb::Empty();
    Aabb centroidBounds = Aabb::Empty();
    for (std::uint32_t t = 0; t < triangleCount; ++t) {
        Aabb box = Aabb::Empty();
        for (int k = 0; k < 3; ++k) box.Grow(positions[indices[t * 3 + k]]);
        triangleBounds[t] = box;
        centroids[t] = box.Center();
        order[t] = t;
        bounds.Grow(box);
        centroidBounds.Grow(centroids[t]);
    }

    // A binary tree over n leaves has at most 2n - 1 nodes; reserving them keeps indices stable.
    nodes.reserve(2 * static_cast<std::size_t>(triangleCount));
    nodes.push_back(Node{});
    tasks.clear();
    tasks.push_back(Task{0, 0, triangleCount, 1, bounds, centroidBounds});
    while (!tasks.empty()) {
        const Task task = tasks.back();
        tasks.pop_back();
        Split(task);
    }
    PlanRefit(indices);
    // Sized here, so that refitting the same mesh never allocates.
    refitPoints.resize(positions.size());
    cost = builtCost = MeasureCost();
}

void Bvh::Split(const Task& task) {
    Node& node = nodes[task.node];
    node.min = task.bounds.min;
    node.max = task.bounds.max;
    node.first = task.begin;
    node.count = task.end - task.begin;
    depth = std::max(depth, task.depth);

    const std::uint32_t count = task.end - task.begin;
    if (count <= kAlwaysLeaf) return;

    const glm::vec3 extent = task.centroidBounds.Extent();
    const int axis = LongestAxis(extent);
    if (task.depth >= kSurfaceSplitDepth || extent[axis] <= 0.0f) {
        const std::uint32_t mid = extent[axis] > 0.0f ? SplitAtMedian(task, axis) : task.begin + count / 2;
        const std::uint32_t leftChild = MakeChildren(task.node);
        PushChild(leftChild + 1, mid, task.end, task.depth + 1);
        PushChild(leftChild, task.begin, mid, task.depth + 1);
        return;
    }

    // Binning along the longest spread of centres only: three times cheaper than all three axes
    // and, on meshes as even as a head, hardly a worse tree.
    switch (axis) {
        case 0:
            SplitAlong<0>(task);
            break;
        case 1:
            SplitAlong<1>(task);
            break;
        default:
            SplitAlong<2>(task);
            break;
    }
}

// The axis is a template argument so that every centre lookup in the hot loops is a fixed field.
template <int Axis>
void Bvh::SplitAlong(const Task& task) {
    const std::uint32_t count = task.end - task.begin;
    // Small nodes get as many bins as triangles: their split is as good and far cheaper to find.
    const int binCount = static_cast<int>(std::min<std::uint32_t>(count, kBinCount));
    const float origin = task.centroidBounds.min[Axis];
    const float scale = binCount / (task.centroidBounds.max[Axis] - origin);
    auto binOf = [&](std::uint32_t t) {
        const int b = static_cast<int>((centroids[t][Axis] - origin) * scale);
        return std::clamp(b, 0, binCount - 1);
    };
    std::array<Bin, kBinCount> bins;
    for (int b = 0; b < binCount; ++b) bins[b] = Bin{};
    for (std::uint32_t i = task.begin; i < task.end; ++i) {
        const std::uint32_t t = order[i];
        Bin& bin = bins[binOf(t)];
        bin.bounds.Grow(triangleBounds[t]);
        bin.centroidBounds.Grow(centroids[t]);
        ++bin.count;
    }

    // Cost of a split relative to the node's area: one traversal step plus the triangles each
    // side would test, weighted by how likely a ray meets that side.
    std::array<float, kBinCount> leftCost;
    Aabb left = Aabb::Empty();
    std::uint32_t leftCount = 0;
    for (int s = 1; s < binCount; ++s) {
        left.Grow(bins[s - 1].bounds);
        leftCount += bins[s - 1].count;
        leftCost[s] = left.HalfArea() * static_cast<float>(leftCount);
    }
    float bestCost = static_cast<float>(count);
    int bestSplit = -1;
    const float area = task.bounds.HalfArea();
    Aabb right = Aabb::Empty();
    std::uint32_t rightCount = 0;
    for (int s = binCount - 1; s >= 1; --s) {
        right.Grow(bins[s].bounds);
        rightCount += bins[s].count;
        if (rightCount == 0 || rightCount == count) continue;
        const float cost = 1.0f + (leftCost[s] + right.HalfArea() * static_cast<float>(rightCount)) / area;
        if (cost < bestCost) {
            bestCost = cost;
            bestSplit = s;
        }
    }
    if (bestSplit < 0) {
        if (count <= kMaxLeaf) return;
        // No split pays, yet the node is too big for a leaf: halve it at the median.
        const std::uint32_t mid = SplitAtMedian(task, Axis);
        const std::uint32_t leftChild = MakeChildren(task.node);
        PushChild(leftChild + 1, mid, task.end, task.depth + 1);
        PushChild(leftChild, task.begin, mid, task.depth + 1);
        return;
    }

    auto split = std::partition(order.begin() + task.begin, order.begin() + task.end,
                                [&](std::uint32_t t) { return binOf(t) < bestSplit; });
    const std::uint32_t mid = static_cast<std::uint32_t>(split - order.begin());
    Task leftTask{0, task.begin, mid, task.depth + 1, Aabb::Empty(), Aabb::Empty()};
    Task rightTask{0, mid, task.end, task.depth + 1, Aabb::Empty(), Aabb::Empty()};
    for (int b = 0; b < binCount; ++b) {
        Task& side = b < bestSplit ? leftTask : rightTask;
        side.bounds.Grow(bins[b].bounds);
        side.centroidBounds.Grow(bins[b].centroidBounds);
    }
    const std::uint32_t leftChild = MakeChildren(task.node);
    leftTask.node = leftChild;
    rightTask.node = leftChild + 1;
    tasks.push_back(rightTask);
    tasks.push_back(leftTask);
}

std::uint32_t Bvh::MakeChildren(std::uint32_t parent) {
    const std::uint32_t leftChild = static_cast<std::uint32_t>(nodes.size());
    nodes.push_back(Node{});
    nodes.push_back(Node{});
    nodes[parent].first = leftChild;
    nodes[parent].count = 0;
    return leftChild;
}

void Bvh::PushChild(std::uint32_t node, std::uint32_t begin, std::uint32_t end, int childDepth) {
    Task task{node, begin, end, childDepth, Aabb::Empty(), Aabb::Empty()};
    for (std::uint32_t i = begin; i < end; ++i) {
        task.bounds.Grow(triangleBounds[order[i]]);
        task.centroidBounds.Grow(centroids[order[i]]);
    }
    tasks.push_back(task);
}

std::uint32_t Bvh::SplitAtMedian(const Task& task, int axis) {
    const std::uint32_t mid = task.begin + (task.end - task.begin) / 2;
    std::nth_element(
        order.begin() + task.begin, order.begin() + mid, order.begin() + task.end,
        [&](std::uint32_t x, std::uint32_t y) { return centroids[x][axis] < centroids[y][axis]; });
    return mid;
}

void Bvh::PlanRefit(std::span<const std::uint32_t> indices) {
    for (std::uint32_t i = static_cast<std::uint32_t>(nodes.size()); i-- > 0;) {
        const Node& node = nodes[i];
        if (!node.IsLeaf()) {
            innerNodes.push_back(i);
            continue;
        }
        const std::size_t begin = refitVertices.size();
        for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t v = indices[order[k] * 3 + c];
                if (std::find(refitVertices.begin() + begin, refitVertices.end(), v) == refitVertices.end())
                    refitVertices.push_back(v);
            }
        }
        const std::uint32_t distinct = static_cast<std::uint32_t>(refitVertices.size() - begin);
        const std::uint32_t groups = (distinct + kRefitGroup - 1) / kRefitGroup;
        refitVertices.resize(begin + groups * kRefitGroup, refitVertices[begin]);
        refitLeaves.push_back(
            RefitLeaf{i, static_cast<std::uint32_t>(begin), groups, static_cast<float>(node.count)});
    }
}

void Bvh::Refit(std::span<const glm::vec3> positions) {
    refitPoints.resize(positions.size());
    // Each point but the last is read as 16 bytes, the fourth of them the next point's x.
    const std::size_t count = positions.size();
    for (std::size_t v = 0; v + 1 < count; ++v) refitPoints[v] = lanes::LoadPoint(&positions[v]);
    if (count > 0) refitPoints[count - 1] = lanes::Of(positions[count - 1]);

    // Each node's box goes over its own 16 bytes of min-and-first and max-and-count, keeping the
    // fourth value. The areas' products are summed lane-wise and added up once at the end.
    lanes::Lanes leafTerms{0.0f, 0.0f, 0.0f, 0.0f};
    Node* const tree = nodes.data();
    const lanes::Lanes* point = refitPoints.data();
    const std::uint32_t* vertex = refitVertices.data();
    for (const RefitLeaf& leaf : refitLeaves) {
        const std::uint32_t* v = vertex + leaf.firstVertex;
        lanes::Lanes lo = point[v[0]];
        lanes::Lanes hi = lo;
        for (std::uint32_t g = 0; g < leaf.groups; ++g, v += kRefitGroup) {
            for (std::uint32_t k = 0; k < kRefitGroup; ++k) {
                lo = lanes::Min(lo, point[v[k]]);
                hi = lanes::Max(hi, point[v[k]]);
            }
        }
        Node& node = tree[leaf.node];
        lanes::StorePoint(lo, BoxMin(node));
        lanes::StorePoint(hi, BoxMax(node));
        leafTerms += lanes::HalfAreaTerms(lo, hi) * leaf.triangles;
    }
    // Children always come after their parent, so going from the highest index up sees children first.
    lanes::Lanes innerTerms{0.0f, 0.0f, 0.0f, 0.0f};
    for (const std::uint32_t i : innerNodes) {
        Node& node = tree[i];
        Node* const child = &tree[node.first];
        const lanes::Lanes lo =
            lanes::Min(lanes::LoadPoint(BoxMin(child[0])), lanes::LoadPoint(BoxMin(child[1])));
        const lanes::Lanes hi =
            lanes::Max(lanes::LoadPoint(BoxMax(child[0])), lanes::LoadPoint(BoxMax(child[1])));
        lanes::StorePoint(lo, BoxMin(node));
        lanes::StorePoint(hi, BoxMax(node));
        innerTerms += lanes::HalfAreaTerms(lo, hi);
    }
    const float weightedArea = lanes::SumOfTerms(leafTerms) + 2.0f * lanes::SumOfTerms(innerTerms);
    if (!nodes.empty()) cost = RelativeCost(weightedArea, HalfArea(nodes[0]));
}

}  // namespace eng
