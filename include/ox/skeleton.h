// Skeletons: a list of bones, each parent before its children, with a bind pose and an
// animated pose blended from skeletal animations (ox/animation3d.h).
//
// Bone matrices are in the column-vector form (translation in the fourth column, a point p
// becomes M * p, parent * child); Draw transposes a bone's matrix before it meets the
// renderer's row-vector world matrix. A skinned model re-poses its own copy of the skeleton at
// every draw:
//
//   skeleton.SetToAnimatedState(instances);
//   skeleton.UpdateBoneMatrices();
//   skeleton.Draw(mesh, boneId);
#pragma once

#include "ox/animation3d.h"
#include "ox/matrix.h"
#include "ox/mesh.h"
#include "ox/quat.h"
#include "ox/str.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace VtProtoBuf {
class Skeleton;
class Skeleton_Bone;
} // namespace VtProtoBuf

namespace VT51 {

class TBone
{
public:
    // Parent index of a bone without a parent; also what a skeleton answers for an unknown name.
    static constexpr uint32_t kNoBone = 0xFFFFFFFFu;

    // Starts in the bind pose with an identity bone-to-skin matrix.
    TBone(const str& name, const str& id, uint32_t parentIndex, const TMat4& bindMatrix);
    virtual ~TBone() = default;
    TBone(const TBone&) = default;
    TBone& operator=(const TBone&) = default;

    // Bone-to-skin = parent's bone-to-skin * local, where local is the bind matrix in the bind
    // pose, else rotation, scale (ignored on a root bone) and translation.
    void UpdateMatrix(const TBone* parent);
    void SetToBindMatrix();
    // Takes an animated local pose.
    void SetPose(const TQuat& rotation, const TVec3& translation, const TVec3& scale);
    bool IsInBindState() const;

    const TMat4& GetBoneToSkinMatrix() const { return mBoneToSkin; }
    const TMat4& GetBindMatrix() const { return mBind; }
    const str& GetName() const { return mName; }
    const str& GetId() const { return mId; }
    uint32_t GetParentIndex() const { return mParentIndex; }

    // Writes the bone into a model-file record; a parent index of 0 is left unset.
    void SetP3dBone(VtProtoBuf::Skeleton_Bone& msg) const;

private:
    TMat4 mBoneToSkin;
    TQuat mRotation;
    TVec3 mTranslation;
    TVec3 mScale;
    TMat4 mBind;
    str mName;
    str mId;
    uint32_t mParentIndex;
};

class TSkeleton;
using TSkeletonPtr = std::shared_ptr<TSkeleton>;

class TSkeleton
{
public:
    // The skeleton of a model-file record (the base name is not used); empty, with a debug
    // line, when a parent index is neither none nor an earlier bone.
    static TSkeletonPtr Create(const str& baseName, const VtProtoBuf::Skeleton& msg);
    static TBone ReadP3dBone(const VtProtoBuf::Skeleton_Bone& msg);
    // True when every parent index is none or names an earlier bone.
    static bool IsValidHierarchy(const std::vector<TBone>& bones);

    // Indexes the bones by name and by id (a later bone wins a shared key) and computes their
    // matrices. The bones must form a valid hierarchy (see IsValidHierarchy).
    TSkeleton(const str& name, const std::vector<TBone>& bones);
    virtual ~TSkeleton() = default;
    TSkeleton(const TSkeleton&) = default;

    // Recomputes every bone's bone-to-skin matrix, parents first.
    void UpdateBoneMatrices();
    // Blends each bone's pose from the instances with a weight other than 0, by bone id; a bone
    // no weighted instance moves goes back to its bind pose. Matrices are not recomputed.
    void SetToAnimatedState(const std::vector<T3dAnimationInstancePtr>& instances);
    // Draws the mesh attached to the bone with that id (the world matrix is restored after),
    // or unattached for an empty or unknown id; a skinned mesh is posed against this skeleton first.
    void Draw(const TMeshPtr& mesh, const str& boneId);

    // kNoBone for a name the skeleton does not hold.
    uint32_t GetBoneIdxByName(const str& name) const;
    uint32_t GetBoneIdxById(const str& id) const;
    const str& GetName() const { return mName; }
    uint32_t GetNumBones() const { return static_cast<uint32_t>(mBones.size()); }
    const TBone& GetBone(uint32_t index) const { return mBones[index]; }

    void CopyToP3dSkeleton(VtProtoBuf::Skeleton& msg) const;

private:
    str mName;
    std::vector<TBone> mBones;
    std::map<str, uint32_t> mNameIndex;
    std::map<str, uint32_t> mIdIndex;
};

} // namespace VT51
