/*
 * Samples bone poses from keyframe channels and converts whole animations from and to their
 * protobuf message. A channel holds one bone's rotation, translation and scale keys, taken as
 * evenly spaced at a rate shared by the whole animation. GetBoneAtTime turns a time into a key
 * position through that rate and blends the two neighbouring keys.
 */
#include "ox/animation3d.h"

#include "core/model/p3dconvert.h"
#include "ox/assetmanager.h"

#include "model/proto/skeletalanimation.pb.h"

#include <algorithm>
#include <cmath>

namespace VT51 {

TSkeletalAnimation::TSkeletalAnimation(const str& name, const std::vector<TAnimationChannel>& channels, float duration)
    : T3dAnimation(name), mChannels(channels), mDuration(duration)
{
    // The keys are all passed in, so the asset counts as loaded from the start.
    SetStatus(kLoaded);
}

int TSkeletalAnimation::NumFrames() const
{
    // The first channel with more than one rotation key sets the count for all; channels with a
    // single key are constant and say nothing about the rate. Zero means no such channel exists.
    for (const TAnimationChannel& channel : mChannels)
        if (channel.rotations.size() > 1)
            return static_cast<int>(channel.rotations.size());
    return 0;
}

float TSkeletalAnimation::GetFPS() const
{
    // A zero duration gives infinity, or not-a-number when there are no frames either;
    // GetBoneAtTime tests for both.
    return static_cast<float>(NumFrames()) / mDuration;
}

namespace {

void CopyKey(const TAnimationChannel& channel, size_t key, TQuat& rotation, TVec3& translation, TVec3& scale)
{
    rotation = channel.rotations[key];
    translation = channel.translations[key];
    scale = channel.scales[key];
}

} // namespace

bool TSkeletalAnimation::GetBoneAtTime(const str& boneName, float time, TQuat& rotation, TVec3& translation,
                                       TVec3& scale) const
{
    const float duration = GetDuration();
    // Together with the next line this holds the time between 0 and the duration.
    const float held = duration > time ? time : duration; // a time that is not a number: the end
    const float t = held > 0.0f ? held : 0.0f;

    const auto channel = std::find_if(mChannels.begin(), mChannels.end(),
                                      [&](const TAnimationChannel& c) { return c.boneName == boneName; });
    // The three outputs are left untouched whenever the answer is false.
    if (channel == mChannels.end())
        return false;
    // Lists of unequal length are sampled within the shortest; a channel without keys poses nothing.
    const size_t n = std::min({channel->rotations.size(), channel->translations.size(), channel->scales.size()});
    if (n == 0)
        return false;

    const float fps = GetFPS();
    // Without a usable rate there is no key position to compute, so the first key stands for the
    // whole animation. The negated comparison also catches a rate that is not a number.
    if (n == 1 || !(fps > 0.0f) || std::isinf(fps))
    {
        CopyKey(*channel, 0, rotation, translation, scale);
        return true;
    }
    // With 30 frames over 2 seconds the rate is 15, so 1.25 s gives 18.75: keys 18 and 19, blended
    // at 0.75.
    const float e = fps * t;
    const size_t u = e > 0.0f ? static_cast<size_t>(e) : 0; // not a number gives 0 too
    // At 2 s the position is 30, which is cut to key 29, the last. A channel with fewer keys than
    // the frame count holds its last key in the same way.
    const size_t i0 = std::min(u, n - 1);
    const size_t i1 = std::min(i0 + 1, n - 1);
    if (i0 == i1)
    {
        CopyKey(*channel, i1, rotation, translation, scale);
        return true;
    }
    // Here i0 was not cut, since a cut index equals i1 and has returned above; f is therefore the
    // fraction of e, from 0 to below 1.
    const float f = e - static_cast<float>(i0);
    rotation = TQuat::Slerp(channel->rotations[i0], channel->rotations[i1], f);
    translation = (1.0f - f) * channel->translations[i0] + f * channel->translations[i1];
    scale = (1.0f - f) * channel->scales[i0] + f * channel->scales[i1];
    return true;
}

TSkeletalAnimationPtr TSkeletalAnimation::Create(const str& baseName, const VtProtoBuf::SkeletalAnimation& msg)
{
    std::vector<TAnimationChannel> channels;
    channels.reserve(msg.channels_size());
    for (const VtProtoBuf::SkeletalAnimation_AnimationChannel& from : msg.channels())
    {
        TAnimationChannel& to = channels.emplace_back(str(from.bonename().c_str()));
        // Each list takes its own length from the message; unequal lengths are kept here and dealt
        // with when sampling or writing.
        to.rotations.resize(from.rotations_size());
        to.translations.resize(from.translations_size());
        to.scales.resize(from.scales_size());
        for (int k = 0; k < from.rotations_size(); ++k)
            ReadVecFromProto(from.rotations(k).rot(), to.rotations[k]);
        for (int k = 0; k < from.translations_size(); ++k)
            ReadVecFromProto(from.translations(k), to.translations[k]);
        for (int k = 0; k < from.scales_size(); ++k)
            ReadVecFromProto(from.scales(k), to.scales[k]);
    }
    const str name(msg.animname().c_str());
    auto animation = std::make_shared<TSkeletalAnimation>(name, channels, msg.duration());
    // An animation "walk" under the base name "hero" is registered as "hero<walk>". Without an
    // asset manager it is still made and returned.
    if (TAssetManager* manager = TAssetManager::GetInstance())
        manager->AddAsset(baseName + "<" + name + ">", animation, false);
    return animation;
}

void TSkeletalAnimation::CopyToP3dAnimation(VtProtoBuf::SkeletalAnimation& msg) const
{
    msg.set_animname(mName.get_utf8());
    msg.set_duration(GetDuration());
    // Channels are appended, so any already in the message stay in front of these.
    for (const TAnimationChannel& channel : mChannels)
    {
        VtProtoBuf::SkeletalAnimation_AnimationChannel& to = *msg.add_channels();
        to.set_bonename(channel.boneName.get_utf8());
        // Only keys that all three lists have are written, so the message gets lists of equal
        // length and longer tails are left out.
        const size_t keys = std::min({channel.rotations.size(), channel.translations.size(), channel.scales.size()});
        for (size_t k = 0; k < keys; ++k)
        {
            WriteVecToProto(channel.rotations[k], *to.add_rotations()->mutable_rot());
            WriteVecToProto(channel.translations[k], *to.add_translations());
            WriteVecToProto(channel.scales[k], *to.add_scales());
        }
    }
}

} // namespace VT51
