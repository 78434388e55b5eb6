// Skeletal animation: sampling keys in time, the guarded edge cases, and the file round trip.
#include "model_fixtures.h"
#include "ox/animation3d.h"
#include "ox/assetmanager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace VT51::test {
namespace {

// Key k of a channel: translation (k, 0, 0), scale (1 + k, 1, 1), rotation k * 0.1 rad about x.
TQuat KeyRotation(int k)
{
    // A quaternion holds the half angle, hence 0.05 per key for a turn of 0.1 rad; x, y, z come
    // first and w last.
    return TQuat(std::sin(0.05f * k), 0, 0, std::cos(0.05f * k));
}

// Each key has values of its own, so a sampled result tells which key, or which mix of two, it
// came from. With 0 keys the three lists stay empty.
TAnimationChannel MakeChannel(const char* bone, int keys)
{
    TAnimationChannel channel{str(bone)};
    for (int k = 0; k < keys; ++k)
    {
        channel.rotations.push_back(KeyRotation(k));
        channel.translations.emplace_back(float(k), 0.0f, 0.0f);
        channel.scales.emplace_back(1.0f + k, 1.0f, 1.0f);
    }
    return channel;
}

struct TSample
{
    bool found = false;
    // These starting values occur in no key, so a test can tell outputs that were never written
    // from sampled ones.
    TQuat rotation = TQuat::INVALID;
    TVec3 translation{-1, -1, -1};
    TVec3 scale{-1, -1, -1};
};

TSample Sample(const TSkeletalAnimation& animation, const char* bone, float time)
{
    TSample s;
    s.found = animation.GetBoneAtTime(bone, time, s.rotation, s.translation, s.scale);
    return s;
}

TEST(SkeletalAnimation, SamplesTenKeysOverTwoSeconds)
{
    const TSkeletalAnimation animation("walk", {MakeChannel("hip", 10)}, 2.0f);
    EXPECT_EQ(animation.NumFrames(), 10);
    // The rate is keys over duration, 10 / 2 s, not gaps over duration. Key k therefore lies at k
    // / 5 s, and the last one at 1.8 s, before the end.
    EXPECT_FLOAT_EQ(animation.GetFPS(), 5.0f);

    // 0.3 s times 5 keys a second is 1.5.
    const TSample between = Sample(animation, "hip", 0.3f); // keys 1 and 2, halfway
    ASSERT_TRUE(between.found);
    EXPECT_TRUE(Vec3Near(between.translation, TVec3(1.5f, 0, 0)));
    EXPECT_TRUE(Vec3Near(between.scale, TVec3(2.5f, 1, 1)));
    EXPECT_TRUE(Vec4Near(between.rotation, TQuat::Slerp(KeyRotation(1), KeyRotation(2), 0.5f)));

    const struct
    {
        // Times outside the keys are held and do not loop: from 1.8 s on key 9 stays, below 0 key
        // 0 does. A time that is not a number ends at the last key, so it never becomes an index
        // out of range.
        float time;
        int key;
    } held[] = {{1.9f, 9}, {5.0f, 9}, {2.0f, 9}, {-1.0f, 0}, {0.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 9}};
    for (const auto& h : held)
    {
        const TSample s = Sample(animation, "hip", h.time);
        ASSERT_TRUE(s.found);
        EXPECT_TRUE(Vec3Near(s.translation, TVec3(float(h.key), 0, 0))) << h.time;
        EXPECT_TRUE(Vec4Near(s.rotation, KeyRotation(h.key))) << h.time;
    }
}

TEST(SkeletalAnimation, OneKeyEverywhereAndUnknownBones)
{
    // The bone asked for is in the second channel, so it has to be found by name and not by place.
    const TSkeletalAnimation animation("pose", {MakeChannel("other", 1), MakeChannel("hip", 1)}, 2.0f);
    // A single key gives no rate, so such a channel does not count as frames, yet it can still be
    // sampled.
    EXPECT_EQ(animation.NumFrames(), 0);
    for (float time : {-1.0f, 0.0f, 0.7f, 9.0f})
    {
        const TSample s = Sample(animation, "hip", time);
        ASSERT_TRUE(s.found);
        // Compared exactly, since one key is returned as it is with nothing to blend.
        EXPECT_EQ(s.translation, TVec3(0, 0, 0));
        EXPECT_EQ(s.scale, TVec3(1, 1, 1));
    }
    const TSample missing = Sample(animation, "HIP", 0.5f); // names match exactly
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.translation, TVec3(-1, -1, -1)); // outputs untouched
}

TEST(SkeletalAnimation, RateComesFromTheFirstChannelWithSeveralKeys)
{
    // The 5-key channel sets the rate (5 keys / 1 s); the 3-key channel reaches its last key early.
    const TSkeletalAnimation animation("mixed", {MakeChannel("a", 1), MakeChannel("b", 5), MakeChannel("c", 3)}, 1.0f);
    // Channel "a" is passed over for its single key, so "b" decides for the whole animation, "c"
    // included.
    EXPECT_EQ(animation.NumFrames(), 5);
    EXPECT_TRUE(Vec3Near(Sample(animation, "c", 0.3f).translation, TVec3(1.5f, 0, 0)));
    // 0.9 s is position 4.5, past key 2, the last of "c", which is then held.
    EXPECT_TRUE(Vec3Near(Sample(animation, "c", 0.9f).translation, TVec3(2, 0, 0)));
}

TEST(SkeletalAnimation, GuardedChannels)
{
    TAnimationChannel uneven = MakeChannel("uneven", 10);
    // Rotations and scales keep their 10 keys, so only the translations run short.
    uneven.translations.resize(3);
    TAnimationChannel empty{str("empty")};
    const TSkeletalAnimation animation("guarded", {uneven, empty}, 2.0f);
    // Sampled within the shortest list: key 2 is the last.
    EXPECT_TRUE(Vec3Near(Sample(animation, "uneven", 0.3f).translation, TVec3(1.5f, 0, 0)));
    // 1.9 s is position 9.5, far beyond the three translations; sampling must stop at key 2 and
    // not read past that list.
    EXPECT_TRUE(Vec3Near(Sample(animation, "uneven", 1.9f).translation, TVec3(2, 0, 0)));
    // The scale is held at key 2 as well, although its own list goes on to key 9, so the three
    // parts stay on the same key.
    EXPECT_TRUE(Vec3Near(Sample(animation, "uneven", 1.9f).scale, TVec3(3, 1, 1)));
    // A channel without keys counts as not found, just like an unknown bone.
    EXPECT_FALSE(Sample(animation, "empty", 0.5f).found);

    // A duration of 0 gives no time scale: key 0.
    const TSkeletalAnimation instant("instant", {MakeChannel("hip", 4)}, 0.0f);
    for (float time : {0.0f, 1.0f})
    {
        const TSample s = Sample(instant, "hip", time);
        ASSERT_TRUE(s.found);
        EXPECT_EQ(s.translation, TVec3(0, 0, 0));
        EXPECT_EQ(s.rotation, KeyRotation(0));
    }
}

TEST(SkeletalAnimation, CreateRegistersAndWriterReadsBack)
{
    // It is not passed to Create, yet the animation turns up in it below, so it has to exist
    // before that call.
    TAssetManager manager;
    VtProtoBuf::SkeletalAnimation record;
    record.set_animname("run");
    record.set_duration(1.5f);
    VtProtoBuf::SkeletalAnimation_AnimationChannel& channel = *record.add_channels();
    channel.set_bonename("knee");
    for (int k = 0; k < 3; ++k)
    {
        SetQuat(*channel.add_rotations(), KeyRotation(k));
        // The three axes differ, so a swapped component would show after the round trip.
        SetVec3(*channel.add_translations(), float(k), 1, 2);
        SetVec3(*channel.add_scales(), 1, float(k), 1);
    }
    const TSkeletalAnimationPtr animation = TSkeletalAnimation::Create("models/chef", record);
    ASSERT_TRUE(animation);
    // The key joins the model's path and the animation's name in angle brackets, so one model can
    // hold several animations.
    EXPECT_EQ(manager.GetAsset("models/chef<run>"), animation);
    EXPECT_EQ(animation->GetName(), "run");
    EXPECT_FLOAT_EQ(animation->GetDuration(), 1.5f);
    EXPECT_TRUE(animation->Process());
    EXPECT_TRUE(animation->IsKindOf(T3dAnimation::ClassId()));
    EXPECT_TRUE(animation->IsKindOf(TAnimation::ClassId()));
    EXPECT_STREQ(animation->GetTypeName(), "TSkeletalAnimation");
    ASSERT_EQ(animation->GetChannels().size(), 1u);
    EXPECT_EQ(animation->GetChannels()[0].translations[2], TVec3(2, 1, 2));

    VtProtoBuf::SkeletalAnimation written;
    animation->CopyToP3dAnimation(written);
    // Checks that the required fields are set before the record is serialized.
    ASSERT_TRUE(written.IsInitialized());
    // Comparing the bytes covers name, duration and every key at once.
    EXPECT_EQ(written.SerializeAsString(), record.SerializeAsString());

    // Through the engine's base class as well.
    VtProtoBuf::SkeletalAnimation viaBase;
    // The call goes through the base type, so it gives the same record only if it reaches the
    // skeletal version.
    static_cast<const TAnimation&>(*animation).CopyToP3dAnimation(viaBase);
    EXPECT_EQ(viaBase.SerializeAsString(), record.SerializeAsString());
}

} // namespace
} // namespace VT51::test
