// Skeleton fixtures: bones built in code, single-key animations that pose them, and instances
// on a clock the test sets.
#pragma once

#include "model_fixtures.h"
#include "ox/animation3d.h"
#include "ox/clock.h"
#include "ox/renderer.h"
#include "ox/skeleton.h"

#include <memory>
#include <vector>

namespace VT51::test {

inline TMat4 Translation(float x, float y, float z)
{
    TMat4 m;
    m[0].w = x;
    m[1].w = y;
    m[2].w = z;
    return m;
}

// A quarter turn about z, as the bone code writes rotations.
inline TQuat QuarterTurnZ()
{
    return TQuat(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f));
}

struct TBonePose
{
    const char* boneId;
    TQuat rotation;
    TVec3 translation;
    TVec3 scale{1, 1, 1};
};

// An animation that holds one pose per listed bone.
inline std::shared_ptr<TSkeletalAnimation> MakePoseAnimation(std::initializer_list<TBonePose> poses)
{
    std::vector<TAnimationChannel> channels;
    for (const TBonePose& pose : poses)
    {
        TAnimationChannel& channel = channels.emplace_back(str(pose.boneId));
        channel.rotations.push_back(pose.rotation);
        channel.translations.push_back(pose.translation);
        channel.scales.push_back(pose.scale);
    }
    return std::make_shared<TSkeletalAnimation>("pose", channels, 1.0f);
}

inline T3dAnimationInstancePtr MakeInstance(const TAnimationPtr& animation, float weight)
{
    return std::make_shared<T3dAnimationInstance>(animation, TClock::Create(), weight);
}

// Root "a" at the origin and child "b" one unit along x, both unrotated in the bind pose.
inline TSkeleton MakeTwoBoneSkeleton(const char* name = "rig")
{
    return TSkeleton(name, {TBone("a", "a", TBone::kNoBone, TMat4()), TBone("b", "b", 0, Translation(1, 0, 0))});
}

// A mesh that records the world matrix and the effect it is drawn with.
class TRecordingMesh : public TMesh
{
public:
    explicit TRecordingMesh(const char* name = "recorder") : TMesh(name) {}
    void Draw() override
    {
        TRenderer::GetExistingInstance()->GetWorldMatrix(world);
        effect = TRenderer::GetExistingInstance()->GetEffect();
        ++draws;
    }
    const uint16_t* GetIndices() const override { return nullptr; }
    uint32_t GetNumIndices() const override { return 0; }
    const TVert* GetVerts() override { return nullptr; }
    const TLitVert* GetLitVerts() override { return nullptr; }
    uint32_t GetNumVerts() const override { return 0; }

    TMat4 world;
    std::shared_ptr<TEffect> effect;
    int draws = 0;
};

inline ::testing::AssertionResult MatNear(const TMat4& actual, const TMat4& expected, float tolerance = 1e-6f)
{
    for (int r = 0; r < 4; ++r)
    {
        ::testing::AssertionResult row = Vec4Near(actual[r], expected[r], tolerance);
        if (!row)
            return row << " in row " << r;
    }
    return ::testing::AssertionSuccess();
}

} // namespace VT51::test
