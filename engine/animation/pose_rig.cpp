/*
 * Maps the node names that clips animate onto numbered slots, and the slots onto scene objects.
 * Build makes the slots and notes their driven channels, Bind finds the objects and compiles each
 * clip into tracks, SampleOnto fills a pose from those tracks, and Write copies a pose to the
 * objects. Build leaves the tracks empty, so clips sample nothing until Bind has run. Poses are
 * indexed by slot and need at least SlotCount bones.
 */
#include "engine/animation/pose_rig.h"

#include "engine/core/scene_object.h"

namespace eng {

namespace {

uint8_t ChannelBit(ChannelPath path) {
    switch (path) {
        case ChannelPath::Translation:
            return kPoseTranslation;
        case ChannelPath::Rotation:
            return kPoseRotation;
        case ChannelPath::Scale:
            return kPoseScale;
    }
    return 0;
}

BonePose LocalPoseOf(const SceneObject& object) {
    return {object.LocalPosition(), object.LocalRotation(), object.LocalScale()};
}

}  // namespace

// Channels without a track keep the value and mask bit they had, so the ground shows through.
void BoundClip::SampleOnto(Pose& pose, float seconds) const {
    for (const Track& track : tracks) {
        BonePose& bone = pose.bones[track.slot];
        switch (track.path) {
            case ChannelPath::Translation:
                bone.position = track.channel->SampleVector(seconds);
                break;
            case ChannelPath::Rotation:
                bone.rotation = track.channel->SampleRotation(seconds);
                break;
            case ChannelPath::Scale:
                bone.scale = track.channel->SampleVector(seconds);
                break;
        }
        pose.mask[track.slot] |= ChannelBit(track.path);
    }
}

void PoseRig::Build(const std::vector<const AnimationClip*>& clips) {
    // Bones bound before keep their rest pose through a change of clips: by now they may stand in an
    // animated frame.
    std::unordered_map<std::string, std::pair<Ref<SceneObject>, BonePose>> known;
    // Has to run before slots and rest are rebuilt below, as it reads both by the old slot
    // numbers.
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].bone) known.emplace(slots[i].name, std::make_pair(slots[i].bone, rest.bones[i]));

    slots.clear();
    slotByName.clear();
    sources = clips;
    compiled.assign(clips.size(), BoundClip{});
    for (const AnimationClip* clip : clips) {
        if (!clip) continue;
        for (const AnimationChannel& channel : clip->channels) {
            // emplace leaves an existing name alone and returns its first slot, so two clips that
            // move and turn the same node share one slot, with driven 1 | 2 = 3. For a new name,
            // the size before push_back is the new slot's index.
            auto [it, added] = slotByName.emplace(channel.targetNode, static_cast<uint32_t>(slots.size()));
            if (added) slots.push_back({channel.targetNode, nullptr, 0});
            slots[it->second].driven |= ChannelBit(channel.path);
        }
    }
    // Every entry starts as the identity pose; known bones then get their old rest pose back, and
    // Bind fills in the others it finds.
    rest.Resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        if (auto it = known.find(slots[i].name); it != known.end()) {
            slots[i].bone = it->second.first;
            rest.bones[i] = it->second.second;
        }
    }
}

std::vector<std::string> PoseRig::Bind(SceneObject& root) {
    std::vector<SceneObject*> found(slots.size(), nullptr);
    size_t left = slots.size();
    // Depth-first in hierarchy order; the first object of a name wins.
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty() && left > 0) {
        SceneObject* node = stack.back();
        stack.pop_back();
        if (auto it = slotByName.find(node->Name()); it != slotByName.end() && !found[it->second]) {
            found[it->second] = node;
            --left;
        }
        const auto& children = node->Children();
        // The stack returns the last push first, so children go on in reverse to be visited in
        // their own order, which decides the winner among equal names.
        for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(child->get());
    }

    std::vector<std::string> missing;
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (!found[i]) {
            // Write skips a slot without a bone, and a later Bind that finds the name takes a
            // fresh rest pose.
            slot.bone = nullptr;
            missing.push_back(slot.name);
            continue;
        }
        // A bone found again keeps the rest pose it had; its current one may be an animated frame.
        if (slot.bone.Get() != found[i]) rest.bones[i] = LocalPoseOf(*found[i]);
        // Assigned after the comparison above, which needs the former bone to tell a new object
        // from a kept one.
        slot.bone = found[i];
    }

    for (size_t c = 0; c < sources.size(); ++c) {
        BoundClip& bound = compiled[c];
        bound.clip = sources[c];
        bound.tracks.clear();
        if (!bound.clip) continue;
        for (const AnimationChannel& channel : bound.clip->channels) {
            // at throws for a name that had no slot in Build, so a clip that gains nodes needs
            // Build again.
            const uint32_t slot = slotByName.at(channel.targetNode);
            if (!found[slot] || channel.values.empty()) continue;
            // The track points into the clip's own channel list, so changing that list calls for a
            // new Bind before sampling.
            bound.tracks.push_back({slot, channel.path, &channel});
        }
    }
    return missing;
}

void PoseRig::Write(const Pose& pose) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        SceneObject* bone = slots[i].bone.Get();
        if (!bone) continue;
        const BonePose& value = pose.bones[i];
        // Goes by what any clip drives, not by pose.mask: a channel the current clip leaves out is
        // written too, and so returns to the value the pose holds for it.
        const uint8_t driven = slots[i].driven;
        if ((driven & kPoseTranslation) && bone->LocalPosition() != value.position)
            bone->SetLocalPosition(value.position);
        if ((driven & kPoseRotation) && bone->LocalRotation() != value.rotation)
            bone->SetLocalRotation(value.rotation);
        if ((driven & kPoseScale) && bone->LocalScale() != value.scale) bone->SetLocalScale(value.scale);
    }
}

}  // namespace eng
