// TSkinMesh: a mesh whose vertices follow a skeleton. It wraps the unskinned mesh (the bind
// pose, the indices and the draw type) and adds up to four bone influences per vertex, one
// inverse bind matrix per skin bone and the names of those bones. Pose skins on the processor
// (linear blend) into a private copy of the vertices, which Draw then draws.
//
// Matrices are in the column-vector form of the bone code (ox/skeleton.h).
#pragma once

#include "ox/matrix.h"
#include "ox/mesh.h"
#include "ox/str.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace VtProtoBuf {
class Skin;
}

namespace VT51 {

class TSkeleton;

class TSkinMesh : public TMesh
{
    OX_CLASS(TSkinMesh, TMesh)

    static constexpr int kMaxInfluences = 4;

    // The influences of one vertex. The list ends at the first weight of 0.
    struct TVertexSkinInfo
    {
        int16_t boneIndices[kMaxInfluences] = {-1, -1, -1, -1}; // into the skin's bones, read as unsigned
        float weights[kMaxInfluences] = {1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Per skin bone.
    struct TSkinMatrices
    {
        TMat4 inverseBind; // skin space to the bone's space in the bind pose
        TMat4 skin;        // skeleton bone-to-skin * inverse bind
        TMat4 normal;      // transpose of the skin matrix's inverse
    };

    // The skin of a model-file record, registered with the asset manager as
    // "<baseName><<skinname>>". Empty, with a debug line, when the record cannot make a sound
    // skin: no usable unskinned mesh, fewer influence records than vertices, fewer weights
    // than bone indices in a record, or fewer bone names than inverse bind matrices. A record
    // with more than four influences keeps its four largest, scaled to the weight they all had.
    static std::shared_ptr<TSkinMesh> Create(const str& baseName, const VtProtoBuf::Skin& msg);

    // Loaded from construction on. skinInfo holds one record per vertex of the mesh.
    TSkinMesh(const str& name, const TMeshImplPtr& unskinnedMesh, const std::vector<TVertexSkinInfo>& skinInfo,
              const std::vector<TMat4>& inverseBindMatrices, const std::vector<str>& boneNames);

    bool Process() override { return GetStatus() == kLoaded; }

    // Skins every vertex against the skeleton's current bone matrices. An influence whose bone
    // is outside the skin's bones or missing from the skeleton is left out and the vertex's
    // other influences carry its weight; a vertex whose influences are all left out keeps its
    // bind pose. A vertex whose first weight is 0 has no influence and lands at the origin.
    void Pose(const TSkeleton& skeleton);
    // Creates the posed arrays as a copy of the bind pose, once.
    void InitializeArrays();
    void UpdateSkinMatrices(const TSkeleton& skeleton);
    void PoseTVert(uint32_t index);
    void PoseTLitVert(uint32_t index);

    // Draws the posed vertices, or the unskinned mesh while there are none.
    void Draw() override;
    const uint16_t* GetIndices() const override { return mUnskinned->GetIndices(); }
    uint32_t GetNumIndices() const override { return mUnskinned->GetNumIndices(); }
    // The posed arrays (a copy of the bind pose before the first Pose).
    const TVert* GetVerts() override;
    const TLitVert* GetLitVerts() override;
    uint32_t GetNumVerts() const override { return mUnskinned->GetNumVerts(); }

    virtual void CopyToP3dSkin(VtProtoBuf::Skin& msg) const;

    const TMeshImplPtr& GetUnskinnedMesh() const { return mUnskinned; }
    const std::vector<TVertexSkinInfo>& GetSkinInfo() const { return mSkinInfo; }
    const std::vector<TSkinMatrices>& GetSkinMatrices() const { return mSkinMatrices; }
    const std::vector<str>& GetBoneNames() const { return mBoneNames; }

private:
    // Hands each usable influence of the vertex to add (weight, matrices). Answers the factor
    // that lets the used influences carry the weight of those left out: 1 when none was left
    // out (or the list is empty), 0 when the list had influences but all were left out.
    template <class TAddFn>
    float ForEachInfluence(uint32_t index, TAddFn add) const;

    TMeshImplPtr mUnskinned;
    std::vector<TVertexSkinInfo> mSkinInfo;
    std::unique_ptr<TVert[]> mPosedVerts;
    std::unique_ptr<TLitVert[]> mPosedLitVerts;
    std::vector<TSkinMatrices> mSkinMatrices;
    // Per skeleton name: the skeleton's bone index of each skin bone (kNoBone when missing).
    std::map<str, std::vector<uint32_t>> mBoneIndexTables;
    const std::vector<uint32_t>* mActiveTable = nullptr;
    std::vector<str> mBoneNames;
};

using TSkinMeshPtr = std::shared_ptr<TSkinMesh>;

} // namespace VT51
