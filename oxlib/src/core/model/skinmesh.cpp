/*
 * Deforms a mesh on the CPU so that its vertices follow the bones of a skeleton. Create checks a
 * protobuf record and builds the mesh from it. Pose then copies the unskinned vertices on first
 * use, refreshes one matrix pair per bone and rewrites each copied vertex as a weighted sum over
 * its influences. Draw sends the copies to the renderer with the unskinned mesh's indices. The
 * unskinned mesh stays the source of every pose, so errors do not build up from one pose to the
 * next.
 */
#include "ox/skinmesh.h"

#include "core/model/p3dconvert.h"
#include "ox/assetmanager.h"
#include "ox/oxos.h"
#include "ox/skeleton.h"

#include "model/proto/skin.pb.h"

#include <algorithm>
#include <numeric>

namespace VT51 {

// boneNames needs at least one name per inverse bind matrix, because UpdateSkinMatrices uses the
// same index for both. Create checks this before it calls here.
TSkinMesh::TSkinMesh(const str& name, const TMeshImplPtr& unskinnedMesh, const std::vector<TVertexSkinInfo>& skinInfo,
                     const std::vector<TMat4>& inverseBindMatrices, const std::vector<str>& boneNames)
    : TMesh(name), mUnskinned(unskinnedMesh), mSkinInfo(skinInfo), mSkinMatrices(inverseBindMatrices.size()),
      mBoneNames(boneNames)
{
    for (size_t i = 0; i < inverseBindMatrices.size(); ++i)
        mSkinMatrices[i].inverseBind = inverseBindMatrices[i];
    SetStatus(kLoaded);
}

namespace {

void RefuseSkin(const VtProtoBuf::Skin& msg, const char* reason)
{
    oxWriteDbg(str::getFormattedUnsafe("TSkinMesh : Skin %s refused: %s", msg.skinname().c_str(), reason));
}

// One vertex's influences; false when the record gives fewer weights than bone indices.
bool ReadSkinInfo(const VtProtoBuf::Skin_VertexSkinData& from, TSkinMesh::TVertexSkinInfo& to)
{
    const int count = from.boneindices_size();
    if (from.weights_size() < count)
        return false;
    // Positions in the record are sorted instead of the data, so that each bone index stays with
    // its weight. Ties keep the record's order.
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    float scale = 1.0f;
    if (count > TSkinMesh::kMaxInfluences)
    {
        // Keep the largest weights, scaled so that they carry the weight all of them had.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return from.weights(a) > from.weights(b); });
        float all = 0.0f, kept = 0.0f;
        for (int k = 0; k < count; ++k)
            (k < TSkinMesh::kMaxInfluences ? kept : all) += from.weights(order[k]);
        all += kept;
        // If four influences were allowed, weights 0.4, 0.3, 0.1, 0.1, 0.1 would keep 0.9 of 1.0,
        // and a scale of 1.111 would bring the kept four back to a sum of 1.0.
        if (kept != 0.0f)
            scale = all / kept;
    }
    for (int k = 0; k < std::min(count, TSkinMesh::kMaxInfluences); ++k)
    {
        // The index is stored signed but read back through uint16_t: 40000 is held as -25536 and
        // comes out as 40000 again.
        to.boneIndices[k] = static_cast<int16_t>(from.boneindices(order[k]));
        to.weights[k] = from.weights(order[k]) * scale;
    }
    return true;
}

} // namespace

// Returns null, after a debug line with the reason, when the record cannot be used. The asset is
// registered only after all checks have passed.
std::shared_ptr<TSkinMesh> TSkinMesh::Create(const str& baseName, const VtProtoBuf::Skin& msg)
{
    if (msg.bonenames_size() < msg.inversebindmatrices_size())
    {
        RefuseSkin(msg, "fewer bone names than inverse bind matrices");
        return nullptr;
    }
    std::vector<TVertexSkinInfo> skinInfo(msg.vertexskindata_size());
    for (int v = 0; v < msg.vertexskindata_size(); ++v)
    {
        if (!ReadSkinInfo(msg.vertexskindata(v), skinInfo[v]))
        {
            RefuseSkin(msg, "fewer weights than bone indices");
            return nullptr;
        }
    }
    const TMeshImplPtr mesh = msg.has_unskinnedmesh() ? TMeshImpl::Create(baseName, msg.unskinnedmesh()) : nullptr;
    if (!mesh)
    {
        RefuseSkin(msg, "no usable unskinned mesh");
        return nullptr;
    }
    // Extra records are accepted; too few would leave vertices without influences.
    if (skinInfo.size() < mesh->GetNumVerts())
    {
        RefuseSkin(msg, "fewer influence records than vertices");
        return nullptr;
    }

    std::vector<str> boneNames;
    boneNames.reserve(msg.bonenames_size());
    for (const std::string& name : msg.bonenames())
        boneNames.emplace_back(name.c_str());
    std::vector<TMat4> inverseBind(msg.inversebindmatrices_size());
    for (int i = 0; i < msg.inversebindmatrices_size(); ++i)
        ReadMatFromProto(msg.inversebindmatrices(i), inverseBind[i]);

    const str name(msg.skinname().c_str());
    auto skin = std::make_shared<TSkinMesh>(name, mesh, skinInfo, inverseBind, boneNames);
    if (TAssetManager* manager = TAssetManager::GetInstance())
        manager->AddAsset(baseName + "<" + name + ">", skin, false);
    return skin;
}

// Whole vertices are copied because posing rewrites only positions and normals; the other fields
// must come from the source. At most one of the two arrays is made, and later calls leave it
// alone.
void TSkinMesh::InitializeArrays()
{
    if (mPosedVerts || mPosedLitVerts)
        return;
    const uint32_t count = mUnskinned->GetNumVerts();
    if (const TVert* source = mUnskinned->GetVerts())
    {
        mPosedVerts = std::make_unique<TVert[]>(count);
        std::copy(source, source + count, mPosedVerts.get());
    }
    else if (const TLitVert* lit = mUnskinned->GetLitVerts())
    {
        mPosedLitVerts = std::make_unique<TLitVert[]>(count);
        std::copy(lit, lit + count, mPosedLitVerts.get());
    }
}

// Name look-ups are done once per skeleton name and then reused, so skeletons that share a name
// must have their bones in the same order.
void TSkinMesh::UpdateSkinMatrices(const TSkeleton& skeleton)
{
    auto table = mBoneIndexTables.find(skeleton.GetName());
    if (table == mBoneIndexTables.end())
    {
        std::vector<uint32_t> indices(mBoneNames.size());
        for (size_t i = 0; i < mBoneNames.size(); ++i)
            indices[i] = skeleton.GetBoneIdxByName(mBoneNames[i]);
        table = mBoneIndexTables.emplace(skeleton.GetName(), std::move(indices)).first;
    }
    mActiveTable = &table->second;
    for (size_t j = 0; j < mSkinMatrices.size(); ++j)
    {
        const uint32_t bone = table->second[j];
        if (bone >= skeleton.GetNumBones())
            continue; // the skeleton lacks this bone: its influences are left out
        TSkinMatrices& matrices = mSkinMatrices[j];
        // The inverse bind matrix takes a vertex into the bone's space, and the bone's current
        // matrix brings it back out. For a bone bound at x = 3 and now at x = 5, a vertex at x = 4
        // becomes 1 and then 6.
        matrices.skin = skeleton.GetBone(bone).GetBoneToSkinMatrix() * matrices.inverseBind;
        // Normals need the inverse transpose to stay perpendicular to the surface under uneven
        // scale: where x is stretched by 2, the normal's x is multiplied by 0.5.
        TMat4 inverse;
        matrices.skin.Inverse(inverse);
        matrices.normal = inverse.Transpose();
    }
}

// Calls add for each usable influence and returns the factor that makes up for those left out. If
// 0.2 is dropped from 0.5, 0.3 and 0.2, the factor is 1.0 / 0.8 = 1.25. It is 1 when nothing was
// dropped and 0 when everything was.
template <class TAddFn>
float TSkinMesh::ForEachInfluence(uint32_t index, TAddFn add) const
{
    if (index >= mSkinInfo.size())
        return 0.0f;
    const TVertexSkinInfo& info = mSkinInfo[index];
    float listed = 0.0f, used = 0.0f;
    bool dropped = false;
    for (int k = 0; k < kMaxInfluences && info.weights[k] != 0.0f; ++k)
    {
        listed += info.weights[k];
        const uint16_t bone = static_cast<uint16_t>(info.boneIndices[k]);
        // The size test must come first: it keeps the index inside both mSkinMatrices and the
        // table, which is at least as long.
        if (bone >= mSkinMatrices.size() || !mActiveTable || (*mActiveTable)[bone] == TBone::kNoBone)
        {
            dropped = true;
            continue;
        }
        add(info.weights[k], mSkinMatrices[bone]);
        used += info.weights[k];
    }
    if (!dropped)
        return 1.0f;
    return used != 0.0f ? listed / used : 0.0f;
}

// InitializeArrays and UpdateSkinMatrices must have run before this.
void TSkinMesh::PoseTVert(uint32_t index)
{
    const TVert& source = mUnskinned->GetVerts()[index];
    TVert& target = mPosedVerts[index];
    TVec3 position, normal;
    const float factor = ForEachInfluence(index, [&](float weight, const TSkinMatrices& matrices) {
        position += weight * (matrices.skin * source.position);
        // Each normal is brought to unit length before weighting, so that a bone's scale does not
        // change its share.
        TVec3 n = matrices.normal * source.normal;
        n.Normalize();
        normal += weight * n;
    });
    if (factor == 0.0f)
    { // every influence was left out: the bind pose
        position = source.position;
        normal = source.normal;
    }
    else
    {
        position *= factor;
    }
    // This removes any difference in length, which is why the normal was not multiplied by the
    // factor.
    normal.Normalize();
    target.position = position;
    target.normal = normal;
}

void TSkinMesh::PoseTLitVert(uint32_t index)
{
    const TLitVert& source = mUnskinned->GetLitVerts()[index];
    TVec3 position;
    const float factor = ForEachInfluence(index, [&](float weight, const TSkinMatrices& matrices) {
        position += weight * (matrices.skin * source.position);
    });
    mPosedLitVerts[index].position = factor == 0.0f ? source.position : position * factor;
}

void TSkinMesh::Pose(const TSkeleton& skeleton)
{
    InitializeArrays();
    UpdateSkinMatrices(skeleton);
    const uint32_t count = GetNumVerts();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (mPosedVerts)
            PoseTVert(i);
        else if (mPosedLitVerts)
            PoseTLitVert(i);
    }
}

// Null when the mesh has lit vertices instead. Before the first Pose this is the bind pose; later
// calls to Pose overwrite the same array.
const TVert* TSkinMesh::GetVerts()
{
    InitializeArrays();
    return mPosedVerts.get();
}

const TLitVert* TSkinMesh::GetLitVerts()
{
    InitializeArrays();
    return mPosedLitVerts.get();
}

// Without posed arrays the unskinned mesh is drawn, which shows the bind pose.
void TSkinMesh::Draw()
{
    const uint32_t count = GetNumVerts();
    if (mPosedVerts)
        TMeshImpl::DrawMesh(TVertexSet(mPosedVerts.get(), count), mUnskinned->GetIndexList(),
                            mUnskinned->GetDrawType());
    else if (mPosedLitVerts)
        TMeshImpl::DrawMesh(TVertexSet(mPosedLitVerts.get(), count), mUnskinned->GetIndexList(),
                            mUnskinned->GetDrawType());
    else
        mUnskinned->Draw();
}

// Writes the bind data and not the current pose. Influences go out as ReadSkinInfo left them,
// already cut to kMaxInfluences and rescaled.
void TSkinMesh::CopyToP3dSkin(VtProtoBuf::Skin& msg) const
{
    msg.set_skinname(mName.get_utf8());
    for (const TVertexSkinInfo& info : mSkinInfo)
    {
        VtProtoBuf::Skin_VertexSkinData& to = *msg.add_vertexskindata();
        for (int k = 0; k < kMaxInfluences && info.weights[k] != 0.0f; ++k)
        {
            to.add_boneindices(static_cast<uint16_t>(info.boneIndices[k]));
            to.add_weights(info.weights[k]);
        }
    }
    mUnskinned->CopyToP3dMesh(*msg.mutable_unskinnedmesh());
    for (const str& name : mBoneNames)
        msg.add_bonenames(name.get_utf8());
    for (const TSkinMatrices& matrices : mSkinMatrices)
        WriteMatToProto(matrices.inverseBind, *msg.add_inversebindmatrices());
}

} // namespace VT51
