// Skin controllers: each skin wraps every static mesh its geometry made in a skinned mesh, with
// at most four influences per vertex. Controllers are read when the scene first instances them.
#include "core/model/collada/dae_parser.h"

#include <algorithm>

namespace VT51 {

using namespace oxDae;

namespace {

// The vertex_weights of one skin: per document vertex, vcount[i] blocks of k integers in v.
struct TVertexWeights
{
    const TFloatAccessor* weights = nullptr;
    std::vector<int32_t> v, vcount;
    uint32_t k = 0;
    int32_t jointPlace = -1;
    int32_t weightPlace = -1;
};

struct TInfluence
{
    float weight;
    int32_t joint;
};

// The kept influences of one document vertex: the four heaviest (ties: the larger joint first),
// divided by their sum. Influences on joints the skin does not have are dropped. False when a
// weight index lies outside the weights; a vertex left without weight keeps the starting record.
bool MakeSkinInfo(const TVertexWeights& w, size_t base, int32_t n, uint32_t boneCount, TSkinMesh::TVertexSkinInfo& info)
{
    std::vector<TInfluence> influences;
    influences.reserve(size_t(n));
    for (int32_t m = 0; m < n; ++m)
    {
        const size_t block = base + size_t(m) * w.k;
        const int32_t weightIndex = w.v[block + size_t(w.weightPlace)];
        const int32_t joint = w.v[block + size_t(w.jointPlace)];
        if (weightIndex < 0 || uint32_t(weightIndex) >= w.weights->Count())
            return false;
        if (joint < 0 || uint32_t(joint) >= boneCount)
            continue;
        influences.push_back({(*w.weights)(uint32_t(weightIndex), 0), joint});
    }
    std::sort(influences.begin(), influences.end(), [](const TInfluence& a, const TInfluence& b) {
        return a.weight != b.weight ? a.weight > b.weight : a.joint > b.joint;
    });
    const size_t kept = std::min<size_t>(influences.size(), TSkinMesh::kMaxInfluences);
    float sum = 0.0f;
    for (size_t j = 0; j < kept; ++j)
        sum += influences[j].weight;
    if (!(sum > 0.0f) || !std::isfinite(sum))
        return true; // nothing to divide by: the vertex keeps its bind position
    info = TSkinMesh::TVertexSkinInfo();
    for (size_t j = 0; j < TSkinMesh::kMaxInfluences; ++j)
    {
        info.boneIndices[j] = j < kept ? int16_t(influences[j].joint) : int16_t(-1);
        info.weights[j] = j < kept ? influences[j].weight / sum : 0.0f;
    }
    return true;
}

} // namespace

bool TDAEModelParser::FindSkin(TMeshRecords& records, const str& controllerId, const str& skeleton)
{
    if (!mControllerSkins.count(controllerId))
    {
        const TElement* found = nullptr;
        for (const TElement* library : Children(mRoot, "library_controllers"))
        {
            for (const TElement* controller : Children(library, "controller"))
                if (Attr(controller, "id") == controllerId)
                {
                    found = controller;
                    break;
                }
            if (found)
                break;
        }
        if (!found)
            return false;
        const bool parsed = ParseController(found);
        if (!mControllerSkins.count(controllerId))
        {
            mControllerSkins[controllerId]; // parsed once, even when it made nothing
            return parsed;
        }
    }
    for (TMeshMaterialData record : mControllerSkins[controllerId])
    {
        record.skeleton = skeleton;
        records.push_back(record);
    }
    return true;
}

bool TDAEModelParser::ParseController(const TElement* controller)
{
    const TElement* skin = Child(controller, "skin");
    if (!skin)
        return false; // morph controllers make nothing
    TMeshRecords records;
    if (!FindMesh(records, RefAttr(skin, "source")))
        return false;
    const str controllerId = Attr(controller, "id");
    bool result = true;
    for (const TMeshMaterialData& record : records)
        result = ParseSkin(controllerId, skin, record) && result;
    // A skin whose data is damaged fails the document, though the scene goes on without it.
    mResult = mResult && result;
    return result;
}

bool TDAEModelParser::ParseSkin(const str& controllerId, const TElement* skin, const TMeshMaterialData& record)
{
    bool result = true;
    for (const TElement* source : Children(skin, "source"))
        result = mSources.ParseSource(source) && result;

    TMat4 bindShape;
    if (const TElement* matrix = Child(skin, "bind_shape_matrix"))
        if (!ScanMatrix(bindShape, Text(matrix), mUnitScale))
            return false;

    TVertexWeights w;
    const TElement* vertexWeights = Child(skin, "vertex_weights");
    for (const TElement* input : Children(vertexWeights, "input"))
    {
        const str semantic = Attr(input, "semantic");
        if (semantic == str("JOINT"))
            w.jointPlace = int32_t(w.k);
        else if (semantic == str("WEIGHT"))
        {
            w.weights = mSources.GetFloatSourceFromInput(input);
            w.weightPlace = int32_t(w.k);
        }
        ++w.k;
    }
    const TElement* v = Child(vertexWeights, "v");
    const TElement* vcount = Child(vertexWeights, "vcount");
    if (!v || !vcount)
        return result;
    const int32_t count = ToInt(vertexWeights->Attribute("count"));
    ParseIntArray(w.v, Text(v));
    if (count < 0 || !ParseIntArray(w.vcount, Text(vcount), uint32_t(count)))
        return false; // fewer vertices listed than counted

    const TNameAccessor* jointNames = nullptr;
    const TFloatAccessor* inverseBindSource = nullptr;
    for (const TElement* input : Children(Child(skin, "joints"), "input"))
    {
        const str semantic = Attr(input, "semantic");
        if (semantic == str("JOINT"))
            jointNames = mSources.GetStringSourceFromInput(input);
        else if (semantic == str("INV_BIND_MATRIX"))
            inverseBindSource = mSources.GetFloatSourceFromInput(input);
    }
    if (!w.weights || !inverseBindSource || w.jointPlace < 0)
        return result;

    const TMeshImplPtr unskinned = std::dynamic_pointer_cast<TMeshImpl>(record.mesh);
    std::vector<TMat4> inverseBinds;
    if (!unskinned || !ReadMat4s(inverseBinds, *inverseBindSource, 1.0f))
        return false;
    std::vector<str> boneNames;
    for (uint32_t j = 0; jointNames && j < jointNames->Count(); ++j)
        boneNames.push_back((*jointNames)(j, 0));
    if (boneNames.size() != inverseBinds.size())
        return false; // every bone needs its inverse bind matrix
    for (TMat4& inverseBind : inverseBinds)
    {
        if (mUnitScale != 1.0f)
        {
            // Scale the bind pose's translation, not the inverse's.
            TMat4 bind;
            inverseBind.Inverse(bind);
            bind[0].w *= mUnitScale;
            bind[1].w *= mUnitScale;
            bind[2].w *= mUnitScale;
            bind.Inverse(inverseBind);
        }
        inverseBind = inverseBind * bindShape;
    }

    std::vector<TSkinMesh::TVertexSkinInfo> influences(unskinned->GetNumVerts());
    const TPositionRemap& remap = mVertexRemaps[record.mesh];
    size_t base = 0;
    for (size_t i = 0; i < w.vcount.size(); ++i)
    {
        const int32_t n = w.vcount[i];
        if (n < 0 || base + size_t(n) * w.k > w.v.size())
            return false; // the v list ends before its blocks do
        if (n > TSkinMesh::kMaxInfluences)
            mManyInfluences = true;
        const auto engineVertices = remap.find(uint32_t(i));
        if (engineVertices != remap.end())
        {
            TSkinMesh::TVertexSkinInfo info;
            if (!MakeSkinInfo(w, base, n, uint32_t(boneNames.size()), info))
                return false;
            for (uint32_t e : engineVertices->second)
                influences[e] = info;
        }
        base += size_t(n) * w.k;
    }

    auto skinned = std::make_shared<TSkinMesh>(controllerId, unskinned, influences, inverseBinds, boneNames);
    RegisterUnderFreeName(controllerId, skinned);
    mControllerSkins[controllerId].emplace_back(skinned, record.material);
    mMeshes.PushBack(skinned);
    return result;
}

} // namespace VT51
