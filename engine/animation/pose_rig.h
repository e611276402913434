#pragma once
// The bones an animator drives. Every node name that one of its clips animates gets a slot; a slot is
// bound to the first scene object of that name below the animator's root (depth-first, the root itself
// included), and remembers the rest pose that object had when it was first bound. Clips are compiled
// to tracks on slots, so sampling touches no strings.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/pose.h"
#include "engine/core/object.h"
#include "engine/render/animation_clip.h"

namespace eng {

class SceneObject;

// One clip's channels that landed on bound bones.
struct BoundClip {
    struct Track {
        uint32_t slot;
        ChannelPath path;
        const AnimationChannel* channel;
    };
    const AnimationClip* clip = nullptr;
    std::vector<Track> tracks;

    // Sets the tracked channels of `pose` to their values `seconds` into the clip.
    void SampleOnto(Pose& pose, float seconds) const;
};

class PoseRig {
public:
    // Makes slots for the channels of `clips` (null entries are skipped); Bind comes next. Bones bound
    // before keep their rest pose. The clips must outlive the rig's use of them.
    void Build(const std::vector<const AnimationClip*>& clips);

    // Binds every slot below `root`, keeping the rest pose of slots that find the same object again, and
    // recompiles the clips. Returns the names that match no object, in slot order.
    std::vector<std::string> Bind(SceneObject& root);

    size_t SlotCount() const { return slots.size(); }
    const std::string& SlotName(size_t slot) const { return slots[slot].name; }
    SceneObject* SlotBone(size_t slot) const { return slots[slot].bone.Get(); }
    // Compiled tracks of the clip at the index given to Build.
    const BoundClip& Clip(size_t index) const { return compiled[index]; }

    // The pose of every bound bone as it stood when bound; the ground the first layer is laid on.
    const Pose& RestPose() const { return rest; }

    // Writes the channels some clip drives onto each bound bone that is still alive. Unchanged values are
    // not written, so transforms that hold still keep their version.
    void Write(const Pose& pose) const;

private:
    struct Slot {
        std::string name;
        Ref<SceneObject> bone;
        uint8_t driven = 0;  // channels some clip animates
    };
    std::vector<Slot> slots;
    std::unordered_map<std::string, uint32_t> slotByName;
    std::vector<const AnimationClip*> sources;
    std::vector<BoundClip> compiled;
    Pose rest;
};

}  // namespace eng
