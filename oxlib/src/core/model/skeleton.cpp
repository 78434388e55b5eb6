/*
 * Holds a tree of bones, blends weighted animations into a pose and works out the matrix that
 * takes points from each bone's space to the skin's. Bones read from a protobuf record must pass
 * IsValidHierarchy before a skeleton is built from them. A new pose takes two calls in order:
 * SetToAnimatedState sets rotation, translation and scale, then UpdateBoneMatrices turns them into
 * matrices. Draw and skinned meshes use those matrices as they stand. Translation sits in the w of
 * a matrix's first three rows.
 */
#include "ox/skeleton.h"

#include "core/model/p3dconvert.h"
#include "ox/oxos.h"
#include "ox/renderer.h"
#include "ox/skinmesh.h"

#include "model/proto/skeleton.pb.h"

#include <limits>

namespace VT51 {

namespace {

// A finite value, so it can be tested with ==, and far outside the translations of a real model.
constexpr float kBindMark = std::numeric_limits<float>::lowest();

} // namespace

TBone::TBone(const str& name, const str& id, uint32_t parentIndex, const TMat4& bindMatrix)
    : mBind(bindMatrix), mName(name), mId(id), mParentIndex(parentIndex)
{
    SetToBindMatrix();
}

// Only marks the bone: mBoneToSkin keeps its old value until UpdateMatrix runs.
void TBone::SetToBindMatrix()
{
    mRotation = TQuat::INVALID;
    mTranslation = TVec3(kBindMark, kBindMark, kBindMark);
    mScale = mTranslation;
}

void TBone::SetPose(const TQuat& rotation, const TVec3& translation, const TVec3& scale)
{
    mRotation = rotation;
    mTranslation = translation;
    mScale = scale;
}

bool TBone::IsInBindState() const
{
    return mTranslation.x == kBindMark;
}

// The parent's mBoneToSkin must already be current. Without rotation or scale, a parent at x = 2
// and a child translation of x = 3 put the child at x = 5.
void TBone::UpdateMatrix(const TBone* parent)
{
    TMat4 local;
    if (IsInBindState())
    {
        local = mBind;
    }
    else
    {
        mRotation.ToMatrix(local);
        // Scaling column c stretches the bone along its own axis c before it is rotated: (2, 1, 1)
        // doubles the first column only.
        if (parent) // a root bone keeps its size: scale only shapes a bone against its parent
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    local[r][c] *= mScale[c];
        local[0].w = mTranslation.x;
        local[1].w = mTranslation.y;
        local[2].w = mTranslation.z;
    }
    mBoneToSkin = parent ? parent->mBoneToSkin * local : local;
}

void TBone::SetP3dBone(VtProtoBuf::Skeleton_Bone& msg) const
{
    msg.set_bonename(mName.get_utf8());
    msg.set_boneid(mId.get_utf8());
    if (mParentIndex != 0)
        msg.set_parentindex(static_cast<int32_t>(mParentIndex));
    WriteVecToProto(TVec3(mBind[0].w, mBind[1].w, mBind[2].w), *msg.mutable_bindtranslation());
    TQuat rotation;
    rotation.FromMatrix(mBind);
    WriteVecToProto(rotation, *msg.mutable_bindrotation()->mutable_rot());
}

// Expects bones that passed IsValidHierarchy, as nothing is checked here. Among duplicate names or
// ids the last bone takes the index entry.
TSkeleton::TSkeleton(const str& name, const std::vector<TBone>& bones) : mName(name), mBones(bones)
{
    for (uint32_t i = 0; i < mBones.size(); ++i)
    {
        mNameIndex[mBones[i].GetName()] = i;
        mIdIndex[mBones[i].GetId()] = i;
    }
    UpdateBoneMatrices();
}

// Bone 2 may have 0 or 1 as its parent, but not 2 or 3. This rules out cycles and lets one forward
// pass bring every parent up to date before its children.
bool TSkeleton::IsValidHierarchy(const std::vector<TBone>& bones)
{
    for (uint32_t i = 0; i < bones.size(); ++i)
    {
        const uint32_t parent = bones[i].GetParentIndex();
        if (parent != TBone::kNoBone && parent >= i)
            return false;
    }
    return true;
}

TBone TSkeleton::ReadP3dBone(const VtProtoBuf::Skeleton_Bone& msg)
{
    TQuat rotation;
    ReadVecFromProto(msg.bindrotation().rot(), rotation);
    TVec3 translation;
    ReadVecFromProto(msg.bindtranslation(), translation);
    TMat4 bind;
    rotation.ToMatrix(bind);
    bind[0].w = translation.x;
    bind[1].w = translation.y;
    bind[2].w = translation.z;
    // -1 in the file is "no parent".
    return TBone(str(msg.bonename().c_str()), str(msg.boneid().c_str()), static_cast<uint32_t>(msg.parentindex()),
                 bind);
}

TSkeletonPtr TSkeleton::Create(const str& /*baseName*/, const VtProtoBuf::Skeleton& msg)
{
    std::vector<TBone> bones;
    bones.reserve(msg.bones_size());
    for (const VtProtoBuf::Skeleton_Bone& bone : msg.bones())
        bones.push_back(ReadP3dBone(bone));
    if (!IsValidHierarchy(bones))
    {
        oxWriteDbg(str::getFormattedUnsafe(
            "TSkeleton : Skeleton %s refused: a bone's parent is neither none nor an earlier bone",
            msg.skeletonname().c_str()));
        return nullptr;
    }
    return std::make_shared<TSkeleton>(str(msg.skeletonname().c_str()), bones);
}

void TSkeleton::UpdateBoneMatrices()
{
    for (TBone& bone : mBones)
    {
        const uint32_t parent = bone.GetParentIndex();
        bone.UpdateMatrix(parent < mBones.size() ? &mBones[parent] : nullptr);
    }
}

void TSkeleton::SetToAnimatedState(const std::vector<T3dAnimationInstancePtr>& instances)
{
    // Instances are updated once, ahead of the bone loop, so that all bones are sampled after the
    // same update.
    for (const T3dAnimationInstancePtr& instance : instances)
        if (instance && instance->GetAnimation() && instance->GetWeight() != 0.0f)
            instance->Update();

    for (TBone& bone : mBones)
    {
        TQuat rotationSum = TQuat::ZERO;
        TVec3 translationSum, scaleSum;
        float weightSum = 0.0f;
        for (const T3dAnimationInstancePtr& instance : instances)
        {
            if (!instance || !instance->GetAnimation() || instance->GetWeight() == 0.0f)
                continue;
            const T3dAnimationPtr animation = instance->GetAnimation()->GetCast<T3dAnimation>();
            if (!animation)
                continue;
            TQuat rotation;
            TVec3 translation, scale;
            if (!animation->GetBoneAtTime(bone.GetId(), instance->GetCurrentAnimTime(), rotation, translation, scale))
                continue;
            const float weight = instance->GetWeight();
            // Only instances that have data for this bone count. With x = 0 at weight 1 and x = 4
            // at weight 3 the result is 12 / 4 = 3; a bone known only to the second gets 12 / 3 =
            // 4, not a weakened 3.
            weightSum += weight;
            rotationSum += weight * rotation;
            translationSum += weight * translation;
            scaleSum += weight * scale;
        }
        // No instance moved this bone, or the weights cancelled out; the bind pose also avoids a
        // division by zero.
        if (weightSum == 0.0f)
        {
            bone.SetToBindMatrix();
            continue;
        }
        // Summed as they come, without aligning signs, then normalised as a four-vector.
        rotationSum.Normalize();
        bone.SetPose(rotationSum, translationSum / weightSum, scaleSum / weightSum);
    }
}

uint32_t TSkeleton::GetBoneIdxByName(const str& name) const
{
    const auto found = mNameIndex.find(name);
    return found == mNameIndex.end() ? TBone::kNoBone : found->second;
}

uint32_t TSkeleton::GetBoneIdxById(const str& id) const
{
    const auto found = mIdIndex.find(id);
    return found == mIdIndex.end() ? TBone::kNoBone : found->second;
}

void TSkeleton::Draw(const TMeshPtr& mesh, const str& boneId)
{
    if (!mesh)
        return;
    TRenderer* renderer = TRenderer::GetExistingInstance();
    const uint32_t bone = boneId.bytes() ? GetBoneIdxById(boneId) : TBone::kNoBone;
    TMat4 world;
    const bool attached = renderer && bone != TBone::kNoBone;
    if (attached)
    {
        // The bone's matrix is transposed so that its translation moves from the w column to the
        // bottom row, to suit a product with the world matrix on the right. The saved matrix is
        // put back after the draw.
        renderer->GetWorldMatrix(world);
        renderer->SetWorldMatrix(mBones[bone].GetBoneToSkinMatrix().Transpose() * world);
    }
    // Posing comes first because the skinned draw uses the vertices that Pose writes.
    if (TSkinMesh* skin = oxClassCast<TSkinMesh>(mesh.get()))
        skin->Pose(*this);
    mesh->Draw();
    if (attached)
        renderer->SetWorldMatrix(world);
}

void TSkeleton::CopyToP3dSkeleton(VtProtoBuf::Skeleton& msg) const
{
    msg.set_skeletonname(mName.get_utf8());
    for (const TBone& bone : mBones)
        bone.SetP3dBone(*msg.add_bones());
}

} // namespace VT51
