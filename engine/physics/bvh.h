#pragma once
// A bounding-volume tree over the triangles of a mesh: binned surface-area splits, small leaves.
// Built once per mesh; when only the vertices move (a new pose of the same mesh, a placement) the
// boxes are refitted instead, until the moves have made the tree much worse than a fresh build
// would be. Every buffer is kept between builds so that rebuilding a mesh of the same size
// allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/lanes.h"
#include "engine/physics/shapes.h"

namespace eng {

class Bvh {
public:
    struct Node {
        glm::vec3 min{0.0f};
        std::uint32_t first = 0;  // inner node: index of the left child (the right one follows it);
                                  // leaf: first slot in TriangleOrder()
        glm::vec3 max{0.0f};
        std::uint32_t count = 0;  // triangles of a leaf; 0 for an inner node

        bool IsLeaf() const { return count > 0; }
    };

    // The deepest a tree gets: past a fixed depth the builder splits at the median, which bounds
    // the depth by that plus log2 of the triangle count. Traversal stacks are sized by this.
    static constexpr int kMaxDepth = 96;

    void Build(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices);
    // New boxes for moved vertices, same tree: the triangles stay those it was built over.
    void Refit(std::span<const glm::vec3> positions);
    // True once refitting has made the expected cost of a cast (by the surface-area estimate)
    // so much higher than at the last build that building again pays.
    bool Degraded() const;
    void Clear();
    // The same tree, reusing this one's buffers.
    void CopyFrom(const Bvh& other);

    bool Empty() const { return nodes.empty(); }
    std::span<const Node> Nodes() const { return nodes; }
    // Triangle numbers in leaf order.
    std::span<const std::uint32_t> TriangleOrder() const { return order; }
    int Depth() const { return depth; }
    // The surface-area estimate of a cast's cost, in box and triangle tests, now and when built.
    float Cost() const { return cost; }
    float BuiltCost() const { return builtCost; }
    // How many times this tree was built from scratch: refitting is meant to keep this still.
    std::uint64_t Builds() const { return builds; }

private:
    // A node still to be split, with the bounds of its triangles and of their centres, which
    // its parent's split already knew.
    struct Task {
        std::uint32_t node;
        std::uint32_t begin;
        std::uint32_t end;
        int depth;
        Aabb bounds;
        Aabb centroidBounds;
    };

    void Split(const Task& task);
    template <int Axis>
    void SplitAlong(const Task& task);
    std::uint32_t SplitAtMedian(const Task& task, int axis);
    // Turns a leaf into an inner node with two new children; returns the left one.
    std::uint32_t MakeChildren(std::uint32_t parent);
    void PushChild(std::uint32_t node, std::uint32_t begin, std::uint32_t end, int childDepth);
    float MeasureCost() const;
    // Lays out what Refit() walks, once per build.
    void PlanRefit(std::span<const std::uint32_t> indices);

    std::vector<Node> nodes;
    std::vector<std::uint32_t> order;
    // A refit is two passes with no leaf-or-inner test: every leaf's box from its vertices, then every inner
    // node from its children, deepest first. Whether a node is a leaf, and how many triangles it
    // holds, would otherwise be guessed wrong by the branch predictor at about every other node.
    struct RefitLeaf {
        std::uint32_t node;
        std::uint32_t firstVertex;  // in refitVertices
        std::uint32_t groups;       // of kRefitGroup vertex numbers each
        float triangles;            // its weight in the cost estimate
    };
    static constexpr std::uint32_t kRefitGroup = 4;
    std::vector<RefitLeaf> refitLeaves;
    // Each leaf's distinct vertex numbers, padded with repeats to whole groups: neighbouring
    // triangles share corners, so this reads each vertex about once per leaf instead of per corner.
    std::vector<std::uint32_t> refitVertices;
    std::vector<std::uint32_t> innerNodes;  // from the deepest (highest index) up
    // The positions of the refit under way, padded to four lanes so that each is one load.
    std::vector<lanes::Lanes> refitPoints;
    std::vector<Aabb> triangleBounds;
    std::vector<glm::vec3> centroids;
    std::vector<Task> tasks;
    int depth = 0;
    float cost = 0.0f;
    float builtCost = 0.0f;
    std::uint64_t builds = 0;
};

}  // namespace eng
