// Skeletal animation: the key-framed local rotation, translation and scale of each animated
// bone, sampled at any time.
//
// T3dAnimation is the abstract 3D animation, TSkeletalAnimation the key-framed one with one
// TAnimationChannel per bone, and T3dAnimationInstance the weighted playback that skeletons
// blend (ox/skeleton.h). Keys are evenly spaced: the frame rate is the key count of the first
// channel with more than one key divided by the duration, and it applies to every channel. An
// animation plays once and holds its last pose.
#pragma once

#include "ox/animation.h"
#include "ox/quat.h"
#include "ox/str.h"
#include "ox/vectors.h"

#include <memory>
#include <vector>

namespace VtProtoBuf {
class SkeletalAnimation;
}

namespace VT51 {

// The keys of one bone; key k of each list belongs to the same instant.
struct TAnimationChannel
{
    explicit TAnimationChannel(const str& name = str()) : boneName(name) {}

    str boneName; // matched exactly against a skeleton bone's id
    std::vector<TQuat> rotations;
    std::vector<TVec3> translations;
    std::vector<TVec3> scales;
};

class T3dAnimation : public TAnimation
{
public:
    using TOxClass = T3dAnimation;
    static TClassId ClassId() { return reinterpret_cast<TClassId>(&T3dAnimation::ClassId); }
    const char* GetTypeName() const override { return "T3dAnimation"; }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TAnimation::IsKindOf(id); }

    using TAnimation::TAnimation;

    void CopyToP3dAnimation(VtProtoBuf::SkeletalAnimation& /*msg*/) const override {}
    // The bone's local pose at the time (seconds); false, with the outputs untouched, when the
    // animation does not move that bone.
    virtual bool GetBoneAtTime(const str& boneName, float time, TQuat& rotation, TVec3& translation,
                               TVec3& scale) const = 0;
};

using T3dAnimationPtr = std::shared_ptr<T3dAnimation>;

class TSkeletalAnimation;
using TSkeletalAnimationPtr = std::shared_ptr<TSkeletalAnimation>;

class TSkeletalAnimation : public T3dAnimation
{
public:
    using TOxClass = TSkeletalAnimation;
    static TClassId ClassId() { return reinterpret_cast<TClassId>(&TSkeletalAnimation::ClassId); }
    const char* GetTypeName() const override { return "TSkeletalAnimation"; }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || T3dAnimation::IsKindOf(id); }

    // The animation of a model-file record, registered with the asset manager as
    // "<baseName><<animname>>".
    static TSkeletalAnimationPtr Create(const str& baseName, const VtProtoBuf::SkeletalAnimation& msg);

    // Loaded from construction on.
    TSkeletalAnimation(const str& name, const std::vector<TAnimationChannel>& channels, float duration);

    bool Process() override { return GetStatus() == kLoaded; }
    float GetDuration() const override { return mDuration; }
    void CopyToP3dAnimation(VtProtoBuf::SkeletalAnimation& msg) const override;
    // The time is held to 0 .. duration. Between two keys the rotation is interpolated
    // spherically and the translation and scale linearly; key lists of unequal length are
    // sampled within the shortest, and a channel without keys answers false.
    bool GetBoneAtTime(const str& boneName, float time, TQuat& rotation, TVec3& translation,
                       TVec3& scale) const override;
    // Keys per second: NumFrames() / duration. Where that gives no usable rate (a duration of 0)
    // every channel is sampled at its first key.
    virtual float GetFPS() const;
    // The rotation key count of the first channel with more than one; 0 when none has.
    int NumFrames() const;

    const std::vector<TAnimationChannel>& GetChannels() const { return mChannels; }

private:
    std::vector<TAnimationChannel> mChannels;
    float mDuration;
};

// Playback of a 3D animation with a blend weight: 0 switches it off; skeletons normalise the
// weights of the instances they blend by their sum.
class T3dAnimationInstance : public TAnimationInstance
{
public:
    T3dAnimationInstance(const TAnimationPtr& animation, const TClockPtr& clock, float weight = 1.0f)
        : TAnimationInstance(animation, clock), mWeight(weight)
    {
    }

    float GetWeight() const { return mWeight; }
    void SetWeight(float weight) { mWeight = weight; }

private:
    float mWeight;
};

using T3dAnimationInstancePtr = std::shared_ptr<T3dAnimationInstance>;

} // namespace VT51
