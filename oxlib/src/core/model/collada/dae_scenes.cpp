// Visual scenes to models: each "scene" makes one model named after its visual scene, holding
// the meshes the scene's nodes instance with their materials' effects and, when skins are
// involved, a skeleton built from the subtree of the skins' common root node.
#include "core/model/collada/dae_parser.h"

#include "ox/model.h"
#include "ox/skeleton.h"

namespace VT51 {

using namespace oxDae;

namespace {

// Bone name for nodes that have an id but no sid.
constexpr const char* kNotABone = "NOT_A_BONE";

// Whether the subtree of node (itself included) holds the ids a and b; the deepest node whose
// subtree holds both is written to result.
void FindMutualAncestorFromNode(const TElement* node, const str& a, bool& foundA, const str& b, bool& foundB,
                                str& result)
{
    // A node counts as part of its own subtree, so one of the two ids can itself be the answer:
    // with "knee" below "hip", searching for both gives "hip".
    const str id = Attr(node, "id");
    foundA = foundA || id == a;
    foundB = foundB || id == b;
    for (const TElement* child : Children(node, "node"))
    {
        // Each child gets fresh flags. If "arm_l" and "arm_r" are siblings and shared the flags,
        // the call on "arm_r" would see both as found and write itself instead of the parent.
        bool childA = false, childB = false;
        FindMutualAncestorFromNode(child, a, childA, b, childB, result);
        foundA = foundA || childA;
        foundB = foundB || childB;
        if (foundA && foundB)
            break;
    }
    // Children are searched before this test, so a deeper match has already filled result and is
    // kept. A common node without an id writes an empty string, which lets the next ancestor that
    // has an id supply the name.
    if (foundA && foundB && result.empty())
        result = id;
}

} // namespace

// Works in two steps: every visual scene first files its mesh records under its id, then each
// "scene" element looks its records up by url and turns them into a model. A scene that names an
// unknown or empty visual scene makes no model and does not count as a failure.
bool TDAEModelParser::ReadAllModels()
{
    bool result = true;
    for (const TElement* library : Children(mRoot, "library_visual_scenes"))
        for (const TElement* scene : Children(library, "visual_scene"))
            result = ParseVisualScene(scene) && result;

    for (const TElement* scene : Children(mRoot, "scene"))
    {
        const TElement* instance = Child(scene, "instance_visual_scene");
        if (!instance)
            continue;
        const str id = RefAttr(instance, "url");
        const auto records = mSceneMeshes.find(id);
        if (records == mSceneMeshes.end() || records->second.empty())
            continue;

        TModel::TMeshDataList meshes;
        str skeletonName;
        // The first skinned record sets the skeleton for the whole model; static records carry an
        // empty skeleton name and join whichever it is.
        for (const TMeshMaterialData& record : records->second)
        {
            if (!record.mesh)
                continue;
            // One skeleton per model: meshes skinned against another one are left out.
            if (!skeletonName.empty() && !record.skeleton.empty() && record.skeleton != skeletonName)
                continue;
            if (!record.skeleton.empty())
                skeletonName = record.skeleton;
            TModel::TModelMeshData data(record.mesh);
            // The return value is not used: the mesh joins the model whether or not a material is
            // found, and the result of the pass is unaffected.
            FindMaterial(data.effect, record.material);
            data.boneNodeId = record.node;
            meshes.PushBack(data);
        }
        std::shared_ptr<TSkeleton> skeleton;
        if (!skeletonName.empty())
            result = FindSkeleton(skeleton, skeletonName) && result;
        mModels.PushBack(std::make_shared<TSkinnedModel>(id, skeleton, meshes, TMat4()));
    }
    return result;
}

// Needs two walks over the nodes. A skeleton reference late in the scene can still move the common
// root upwards, so meshes are collected only once the root is final; a single walk would give
// earlier skins a root that is too deep.
bool TDAEModelParser::ParseVisualScene(const TElement* scene)
{
    str rootName;
    for (const TElement* node : Children(scene, "node"))
        FindRootSkeletonNode(node, rootName, scene);
    const str id = Attr(scene, "id");
    for (const TElement* node : Children(scene, "node"))
        ParseNode(node, id, rootName);
    return true;
}

// Folds all skeleton references of the subtree into rootName. With "#leg_l" and then "#leg_r",
// both below "hip", rootName goes from "leg_l" to "hip", and later references are compared with
// "hip". If two roots share no ancestor, the earlier name stays.
void TDAEModelParser::FindRootSkeletonNode(const TElement* node, str& rootName, const TElement* scene)
{
    for (const TElement* instance : Children(node, "instance_controller"))
        for (const TElement* skeleton : Children(instance, "skeleton"))
        {
            const str text = TextStr(skeleton);
            // Drops the leading "#" of the reference; empty text is passed through, since it has
            // no first character to drop.
            const str root = text.empty() ? text : text.substr(1);
            if (rootName.empty())
            {
                rootName = root;
            }
            else if (const str mutual = FindMutualAncestorBone(scene, root, rootName); !mutual.empty())
            {
                rootName = mutual;
            }
        }
    for (const TElement* child : Children(node, "node"))
        FindRootSkeletonNode(child, rootName, scene);
}

// Gives an empty string when the ids lie under different top-level nodes, because each of those
// trees is searched with its own flags. Equal ids are returned at once, without looking for them
// in the scene.
str TDAEModelParser::FindMutualAncestorBone(const TElement* scene, const str& a, const str& b)
{
    if (a == b)
        return a;
    str result;
    for (const TElement* node : Children(scene, "node"))
    {
        bool foundA = false, foundB = false;
        FindMutualAncestorFromNode(node, a, foundA, b, foundB, result);
        if (foundA && foundB)
            break;
    }
    return result;
}

void TDAEModelParser::ParseNode(const TElement* node, const str& sceneId, const str& rootName)
{
    // The reference stays valid through the recursion, since adding entries to a std::map does not
    // move existing ones. Looking it up also creates the entry, so a scene with nodes but no
    // meshes has an empty list.
    TMeshRecords& records = mSceneMeshes[sceneId];
    const str nodeId = Attr(node, "id");
    for (const TElement* instance : Children(node, "instance_controller"))
        ParseMeshInstances(nodeId, instance, rootName, records);
    for (const TElement* instance : Children(node, "instance_geometry"))
        ParseMeshInstances(nodeId, instance, str(), records);
    for (const TElement* child : Children(node, "node"))
        ParseNode(child, sceneId, rootName);
}

void TDAEModelParser::ParseMeshInstances(const str& nodeId, const TElement* instance, const str& skeletonName,
                                         TMeshRecords& records)
{
    const str url = RefAttr(instance, "url");
    // Marks where this instance's records begin, so that the loop below leaves those of earlier
    // instances alone.
    const size_t first = records.size();
    if (skeletonName.empty())
        FindMesh(records, url);
    else
        FindSkin(records, url, skeletonName);
    const TElement* binding = Child(Child(instance, "bind_material"), "technique_common");
    // Every record of the instance hangs from the instancing node, bound or not.
    for (size_t i = first; i < records.size(); ++i)
    {
        TMeshMaterialData& record = records[i];
        record.node = nodeId;
        for (const TElement* material : Children(binding, "instance_material"))
            if (Attr(material, "symbol") == record.material)
            {
                // The symbol is overwritten by the material id, so the search must stop here: with
                // A bound to B and B bound to C, going on would turn A's record into C. A record
                // without a matching symbol keeps its symbol, which is later looked up as if it
                // were a material id.
                record.material = RefAttr(material, "target");
                break;
            }
    }
}

// Skeletons are built once per root node id and then shared between models. When no visual scene
// holds the node, skeleton is left as it came in and the call still succeeds.
bool TDAEModelParser::FindSkeleton(std::shared_ptr<TSkeleton>& skeleton, const str& name)
{
    if (const auto it = mSkeletons.find(name); it != mSkeletons.end())
    {
        skeleton = it->second;
        return skeleton != nullptr;
    }
    for (const TElement* library : Children(mRoot, "library_visual_scenes"))
        for (const TElement* scene : Children(library, "visual_scene"))
        {
            const TElement* root = FindNodeById(scene, name);
            if (!root)
                continue;
            std::vector<TBone> bones;
            AddSkeletonBoneFromNode(bones, root, TBone::kNoBone);
            if (bones.empty())
                return true; // a root without id makes no bones
            skeleton = std::make_shared<TSkeleton>(bones[0].GetName(), bones);
            mSkeletons[name] = skeleton;
            return true;
        }
    return true;
}

// Searches depth first in document order, so the first of several nodes with the same id wins. The
// starting element itself is not compared.
const TDAEModelParser::TElement* TDAEModelParser::FindNodeById(const TElement* element, const str& id)
{
    for (const TElement* node : Children(element, "node"))
    {
        if (Attr(node, "id") == id)
            return node;
        if (const TElement* found = FindNodeById(node, id))
            return found;
    }
    return nullptr;
}

// Appends the node before its children, so a parent's index is smaller than its children's and the
// root is bone 0. A hip with the children knee and tail, and a foot below the knee, gives hip 0,
// knee 1 (parent 0), foot 2 (parent 1), tail 3 (parent 0).
void TDAEModelParser::AddSkeletonBoneFromNode(std::vector<TBone>& bones, const TElement* node, uint32_t parentIndex)
{
    TMat4 bind;
    if (const TElement* matrix = Child(node, "matrix"))
        if (!ScanMatrix(bind, Text(matrix), mUnitScale))
            mResult = false; // a damaged matrix: the bone keeps the identity
    const str id = Attr(node, "id");
    // Ends the whole branch: nodes below one without an id make no bones either, even if they have
    // ids.
    if (id.empty())
        return;
    str name = Attr(node, "sid");
    if (name.empty())
        name = kNotABone;
    // Passed on as an index, not as a pointer or reference, because the recursion grows the vector
    // and may move its elements.
    const uint32_t index = uint32_t(bones.size());
    bones.emplace_back(name, id, parentIndex, bind);
    for (const TElement* child : Children(node, "node"))
        AddSkeletonBoneFromNode(bones, child, index);
}

} // namespace VT51
