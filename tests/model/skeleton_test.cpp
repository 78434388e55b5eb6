// Skeletons: the bind pose, blending animated poses, bone matrices, refusals and the writer.
#include "core/model/p3dconvert.h"
#include "ox/skeleton.h"
#include "skeleton_fixtures.h"
#include "support/debug_capture.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

TEST(Skeleton, BindPoseComposesParentAndChild)
{
    // The arm hangs on bone 0 and the hand on bone 1, so a parent always has a lower index than
    // its child. No pose or update call follows: the constructor itself has to leave the bone
    // matrices ready.
    TSkeleton skeleton("rig",
                       {TBone("root", "r", TBone::kNoBone, Translation(0, 0, 5)),
                        TBone("arm", "a", 0, Translation(1, 0, 0)), TBone("hand", "h", 1, Translation(0, 2, 0))});
    // The bind translations add up along the chain: (0, 0, 5) + (1, 0, 0) + (0, 2, 0) = (1, 2, 5).
    EXPECT_TRUE(MatNear(skeleton.GetBone(2).GetBoneToSkinMatrix(), Translation(1, 2, 5)));
    EXPECT_EQ(skeleton.GetBoneIdxByName("arm"), 1u);
    EXPECT_EQ(skeleton.GetBoneIdxById("h"), 2u);
    EXPECT_EQ(skeleton.GetBoneIdxByName("tail"), TBone::kNoBone);
    EXPECT_EQ(skeleton.GetBoneIdxByName("a"), TBone::kNoBone); // names and ids are apart
}

TEST(Skeleton, RootIgnoresScaleAndChildScalesItsColumns)
{
    TSkeleton skeleton = MakeTwoBoneSkeleton();
    const auto animation = MakePoseAnimation({{"a", TQuat::IDENTITY, TVec3(1, 0, 0), TVec3(2, 2, 2)},
                                              {"b", TQuat::IDENTITY, TVec3(0, 2, 0), TVec3(2, 3, 4)}});
    skeleton.SetToAnimatedState({MakeInstance(animation, 1.0f)});
    skeleton.UpdateBoneMatrices();
    // The root takes the animated translation but drops the scale of 2.
    EXPECT_TRUE(MatNear(skeleton.GetBone(0).GetBoneToSkinMatrix(), Translation(1, 0, 0)));
    // The child's own scale (2, 3, 4) shows on the diagonal because its rotation is the identity.
    // The w column is the parent's (1, 0, 0) plus the child's (0, 2, 0); if the parent's scale of
    // 2 reached the child, y would be 4.
    EXPECT_TRUE(
        MatNear(skeleton.GetBone(1).GetBoneToSkinMatrix(), TMat4(2, 0, 0, 1, 0, 3, 0, 2, 0, 0, 4, 0, 0, 0, 0, 1)));
}

TEST(Skeleton, BlendsWeightedInstances)
{
    TSkeleton skeleton = MakeTwoBoneSkeleton();
    const TQuat turn = QuarterTurnZ();
    const auto first = MakePoseAnimation({{"b", TQuat::IDENTITY, TVec3(4, 0, 0), TVec3(1, 1, 1)}});
    const auto second = MakePoseAnimation({{"b", turn, TVec3(0, 8, 0), TVec3(5, 1, 1)}});
    const auto one = MakeInstance(first, 1.0f), three = MakeInstance(second, 3.0f);
    // The instance without an animation adds neither a pose nor its weight: the total stays 1 + 3
    // = 4, where counting it would divide the sums by 5.
    skeleton.SetToAnimatedState({one, three, MakeInstance(nullptr, 1.0f)});
    skeleton.UpdateBoneMatrices();

    // Rotations blend as a weighted sum of quaternions that is then normalised. Here z = 3 *
    // 0.7071 = 2.121 and w = 1 + 2.121 = 3.121, which normalise to about 0.562 and 0.827: a turn
    // of about 68.4 degrees, not the 67.5 that three quarters of the angle would give.
    TQuat rotation = TQuat(1.0f * TQuat::IDENTITY + 3.0f * turn);
    rotation.Normalize();
    TMat4 expected;
    rotation.ToMatrix(expected);
    // Scale is a weighted mean too, (1 * 1 + 3 * 5) / 4 = 4 along x. The translation has to be set
    // after this loop, which clears w in the rows it rewrites.
    for (int r = 0; r < 3; ++r)
        expected[r] = TVec4(expected[r].x * 4.0f, expected[r].y, expected[r].z, 0.0f); // scale (4, 1, 1)
    // x = (1 * 4 + 3 * 0) / 4 = 1 and y = (1 * 0 + 3 * 8) / 4 = 6.
    expected[0].w = 1.0f; // translation (1, 6, 0), the weighted mean
    expected[1].w = 6.0f;
    // Bone "a" is moved by no instance: it stays in its bind pose, the identity.
    EXPECT_TRUE(MatNear(skeleton.GetBone(0).GetBoneToSkinMatrix(), TMat4()));
    EXPECT_TRUE(MatNear(skeleton.GetBone(1).GetBoneToSkinMatrix(), expected, 1e-5f));

    // With every weight 0 the bones go back to the bind pose.
    one->SetWeight(0.0f);
    three->SetWeight(0.0f);
    // The skeleton still holds the blended pose from above, so a total weight of 0 has to replace
    // that pose, not leave it in place.
    skeleton.SetToAnimatedState({one, three});
    skeleton.UpdateBoneMatrices();
    EXPECT_TRUE(skeleton.GetBone(1).IsInBindState());
    EXPECT_TRUE(MatNear(skeleton.GetBone(1).GetBoneToSkinMatrix(), Translation(1, 0, 0)));
}

TEST(Skeleton, SamplesInstancesAtTheirClockTime)
{
    TSkeleton skeleton = MakeTwoBoneSkeleton();
    TAnimationChannel channel{str("b")};
    // The rotation and scale keys are equal in pairs, so only the translation changes with time.
    channel.rotations = {TQuat::IDENTITY, TQuat::IDENTITY};
    channel.translations = {TVec3(0, 0, 0), TVec3(10, 0, 0)};
    channel.scales = {TVec3(1, 1, 1), TVec3(1, 1, 1)};
    const auto animation = std::make_shared<TSkeletalAnimation>("slide", std::vector<TAnimationChannel>{channel}, 2.0f);
    const TClockPtr clock = TClock::Create();
    const auto instance = std::make_shared<T3dAnimationInstance>(animation, clock, 1.0f);
    clock->SetTime(500); // 0.5 s at 1 key per second
    skeleton.SetToAnimatedState({instance});
    skeleton.UpdateBoneMatrices();
    // Half a second lies midway between the two keys: 0 + 0.5 * 10 = 5. The animated translation
    // replaces the bind translation of 1 along x; added to it, the result would be 6.
    EXPECT_TRUE(MatNear(skeleton.GetBone(1).GetBoneToSkinMatrix(), Translation(5, 0, 0)));
}

TEST(Skeleton, CreateRefusesBrokenHierarchies)
{
    const auto record = [](std::initializer_list<int> parents) {
        VtProtoBuf::Skeleton msg;
        msg.set_skeletonname("rig");
        int i = 0;
        for (int parent : parents)
        {
            VtProtoBuf::Skeleton_Bone& bone = *msg.add_bones();
            bone.set_bonename(std::to_string(i));
            // The index moves on only here, after the name has used it, so a bone's name and id
            // are the same number.
            bone.set_boneid(std::to_string(i++));
            bone.set_parentindex(parent);
        }
        return msg;
    };
    // A parent index is valid when it is -1, for a root, or the index of an earlier bone. Several
    // roots are allowed. {1, -1} fails although bone 1 exists, since it comes after its child;
    // parents first means one forward pass finds the parent's matrix ready.
    const struct
    {
        const char* what;
        std::initializer_list<int> parents;
        bool accepted;
    } cases[] = {
        {"roots and earlier parents", {-1, 0, 1, 0, -1}, true},
        {"parent past the bone count", {-1, 5}, false},
        {"parent after its child", {1, -1}, false},
        {"own parent", {-1, 1}, false},
        {"negative parent other than -1", {-1, -2}, false},
    };
    for (const auto& c : cases)
    {
        // A new capture for each case keeps one case's refusal message from counting for the next.
        Testing::TDebugCapture capture;
        const TSkeletonPtr skeleton = TSkeleton::Create("file", record(c.parents));
        EXPECT_EQ(skeleton != nullptr, c.accepted) << c.what;
        EXPECT_EQ(capture.Contains("TSkeleton : Skeleton rig refused"), !c.accepted) << c.what;
    }
}

TEST(Skeleton, ReadsBonesAndWritesThemBack)
{
    VtProtoBuf::Skeleton record;
    record.set_skeletonname("rig");
    const struct
    {
        const char* name;
        int parent;
        TVec3 translation;
        TQuat rotation;
    } bones[] = {{"root", -1, TVec3(0, 0, 1), TQuat::IDENTITY},
                 {"arm", 0, TVec3(1, 0, 0), QuarterTurnZ()},
                 {"hand", 1, TVec3(0, 2, 0), TQuat(0.0f, std::sin(0.3f), 0.0f, std::cos(0.3f))}};
    for (const auto& b : bones)
    {
        VtProtoBuf::Skeleton_Bone& bone = *record.add_bones();
        bone.set_bonename(b.name);
        bone.set_boneid(std::string(b.name) + "-id");
        // The arm's parent 0 is left out of the record, so the reader has to take an absent index
        // as bone 0 and not as a root.
        if (b.parent != 0)
            bone.set_parentindex(b.parent);
        SetVec3(*bone.mutable_bindtranslation(), b.translation.x, b.translation.y, b.translation.z);
        SetQuat(*bone.mutable_bindrotation(), b.rotation);
    }
    const TSkeletonPtr skeleton = TSkeleton::Create("file", record);
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->GetName(), "rig");
    EXPECT_EQ(skeleton->GetBone(0).GetParentIndex(), TBone::kNoBone);
    TMat4 armBind;
    QuarterTurnZ().ToMatrix(armBind);
    armBind[0].w = 1.0f;
    EXPECT_TRUE(MatNear(skeleton->GetBone(1).GetBindMatrix(), armBind));
    // The root's bind translation adds to the arm's, giving a w column of (1, 0, 1) with the arm's
    // rotation unchanged.
    EXPECT_TRUE(MatNear(skeleton->GetBone(1).GetBoneToSkinMatrix(), Translation(0, 0, 1) * armBind));

    VtProtoBuf::Skeleton written;
    skeleton->CopyToP3dSkeleton(written);
    ASSERT_TRUE(written.IsInitialized());
    ASSERT_EQ(written.bones_size(), 3);
    EXPECT_FALSE(written.bones(1).has_parentindex()); // parent 0 is left unset
    EXPECT_EQ(written.bones(0).parentindex(), -1);
    EXPECT_EQ(written.bones(2).parentindex(), 1);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(written.bones(i).bonename(), record.bones(i).bonename());
        EXPECT_EQ(written.bones(i).boneid(), record.bones(i).boneid());
        TVec3 translation;
        ReadVecFromProto(written.bones(i).bindtranslation(), translation);
        EXPECT_TRUE(Vec3Near(translation, bones[i].translation));
        TQuat rotation;
        ReadVecFromProto(written.bones(i).bindrotation().rot(), rotation);
        // q and -q are the same rotation but differ when compared by component, so the round trip
        // has to keep the sign.
        EXPECT_TRUE(Vec4Near(rotation, bones[i].rotation, 1e-6f));
    }
}

} // namespace
} // namespace VT51::test
