// COLLADA skins, skeletons and scenes: influence sorting and limits, the skeleton's root, bones
// made from nodes, material binding and attachment of static meshes to nodes.
#include "dae_fixtures.h"
#include "model_fixtures.h"
#include "ox/skeleton.h"
#include "ox/skinmesh.h"
#include "p3d_fixtures.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

// Sixteen numbers per matrix, matching the stride of 16 that Controller gives the bind poses. The
// trailing space keeps one matrix apart from the next and adds nothing to the count, as
// FloatSource counts words.
std::string Identities(int count)
{
    std::string values;
    for (int i = 0; i < count; ++i)
        values += "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ";
    return values;
}

// The tests fill this by position, as in {3, "1", "1 1 1", "0 0 1 0 2 0"}, so the order of the
// fields matters. The lists are put into the document unchecked, which lets a test make them
// disagree.
struct TSkinSpec
{
    int joints = 3;
    // The table of weights that v points into. Several influences may use the same entry.
    std::string weights;
    // The number of influences per vertex, in vertex order; v then holds one pair of indices for
    // each influence.
    std::string vcount;
    std::string v;
    bool weightFirst = false;
    // Written as the count of vertex_weights whatever vcount holds. The default matches the three
    // corners of TriangleGeometry.
    int vertexCount = 3;
};

// Controller "skin" over geometry "g" with joints j0, j1, ... and identity bind poses.
std::string Controller(const TSkinSpec& spec)
{
    std::string names;
    for (int j = 0; j < spec.joints; ++j)
        names += "j" + std::to_string(j) + " ";
    // The offsets stay 0 for the joint and 1 for the weight; weightFirst swaps the order in which
    // the two elements are written.
    const std::string joint = Input("JOINT", "skin-joints", 0);
    const std::string weight = Input("WEIGHT", "skin-weights", 1);
    // The number of weights is taken as the spaces plus one: "0.2 0.5 0.3" has two spaces and
    // three weights. The list therefore needs single spaces and none at the end.
    return "<library_controllers><controller id=\"skin\"><skin source=\"#g\">"
           "<source id=\"skin-joints\"><Name_array id=\"skin-joints-array\" count=\"" +
           std::to_string(spec.joints) + "\">" + names +
           "</Name_array><technique_common><accessor source=\"#skin-joints-array\" count=\"" +
           std::to_string(spec.joints) +
           "\"><param name=\"JOINT\" type=\"name\"/></accessor></technique_common></source>" +
           FloatSource("skin-poses", Identities(spec.joints), spec.joints, 16, {"TRANSFORM:float4x4"}) +
           FloatSource("skin-weights", spec.weights, int(std::count(spec.weights.begin(), spec.weights.end(), ' ')) + 1,
                       1, {"WEIGHT:float"}) +
           "<joints>" + Input("JOINT", "skin-joints", 0) + Input("INV_BIND_MATRIX", "skin-poses", 0) +
           "</joints><vertex_weights count=\"" + std::to_string(spec.vertexCount) + "\">" +
           (spec.weightFirst ? weight + joint : joint + weight) + "<vcount>" + spec.vcount + "</vcount><v>" + spec.v +
           "</v></vertex_weights></skin></controller></library_controllers>";
}

// A skeleton root "Root" (sid r) and the skin instanced under "Holder".
std::string SkinDocument(const TSkinSpec& spec)
{
    return Collada("<library_geometries>" + TriangleGeometry() + "</library_geometries>" + Controller(spec) +
                   Scene(Node("Root", "", "r") +
                         Node("Holder", Instance("controller", "skin", "", "<skeleton>#Root</skeleton>"))));
}

// Null when no mesh is a skin, which is how the failure test uses it. With several skins the last
// one would be returned, so it suits documents with one controller.
std::shared_ptr<TSkinMesh> OnlySkin(const TDaeRead& read)
{
    std::shared_ptr<TSkinMesh> skin;
    for (const TMeshPtr& mesh : read.Meshes())
        if (auto cast = std::dynamic_pointer_cast<TSkinMesh>(mesh))
            skin = cast;
    return skin;
}

class DaeSkinTest : public ::testing::Test
{
protected:
    TAssetManager mManager;
};

TEST_F(DaeSkinTest, InfluencesAreSortedCutToFourAndNormalised)
{
    // Pairs in v are joint, then weight index: "2 0 0 1 1 2" gives joint 2 the weight 0.2, joint 0
    // 0.5 and joint 1 0.3. With six influences, joints 3 and 4 tie at 0.1 for the last place and
    // the larger one stays; the four kept add up to 0.85, by which they are divided. With the
    // weight written first, "0 1 1 2" is weight 0 for joint 1 and weight 1 for joint 2.
    const struct
    {
        const char* what;
        TSkinSpec spec;
        std::vector<int16_t> bones;
        std::vector<float> weights;
        // Whether the reader reports a vertex with more than four influences.
        bool many;
    } cases[] = {
        {"sorted by weight", {3, "0.2 0.5 0.3", "3 0 0", "2 0 0 1 1 2"}, {0, 1, 2, -1}, {0.5f, 0.3f, 0.2f, 0}, false},
        {"six influences keep four",
         {6, "0.3 0.25 0.2 0.1 0.1 0.05", "6 0 0", "0 0 1 1 2 2 3 3 4 4 5 5"},
         {0, 1, 2, 4},
         {0.3f / 0.85f, 0.25f / 0.85f, 0.2f / 0.85f, 0.1f / 0.85f},
         true},
        {"equal weights: the larger joint first",
         {8, "0.5", "2 0 0", "3 0 7 0"},
         {7, 3, -1, -1},
         {0.5f, 0.5f, 0, 0},
         false},
        {"weight before joint",
         {3, "0.25 0.75", "2 0 0", "0 1 1 2", true},
         {2, 1, -1, -1},
         {0.75f, 0.25f, 0, 0},
         false},
        {"a joint the skin lacks is dropped", {2, "0.5 0.5", "2 0 0", "1 0 9 1"}, {1, -1, -1, -1}, {1, 0, 0, 0}, false},
        {"weights adding up to 0 keep the bind position",
         {2, "0", "2 0 0", "0 0 1 0"},
         {-1, -1, -1, -1},
         {1, 0, 0, 0},
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto read = ReadDae(SkinDocument(c.spec));
        EXPECT_TRUE(read->reader->mResult);
        EXPECT_EQ(read->reader->HasManyInfluences(), c.many);
        const auto skin = OnlySkin(*read);
        ASSERT_TRUE(skin);
        // Vertex 0 carries the influences of every case; the vcount lists give the other two
        // vertices none.
        const TSkinMesh::TVertexSkinInfo& info = skin->GetSkinInfo()[0];
        for (int j = 0; j < 4; ++j)
        {
            EXPECT_EQ(info.boneIndices[j], c.bones[j]) << j;
            EXPECT_NEAR(info.weights[j], c.weights[j], 1e-6f) << j;
        }
        // Vertices without influences keep the starting record (their bind position).
        EXPECT_EQ(skin->GetSkinInfo()[1].boneIndices[0], -1);
    }
}

TEST_F(DaeSkinTest, ShortListsAndMissingWeightsFailTheSkin)
{
    // Three vertices with one influence need six numbers in v, and the first case has four. A
    // weight index out of range fails the skin, whereas a joint index out of range is dropped, as
    // the test above shows.
    const struct
    {
        const char* what;
        TSkinSpec spec;
    } cases[] = {
        {"v shorter than its blocks", {3, "1", "1 1 1", "0 0 1 0"}},
        {"vcount shorter than its count", {3, "1", "1 1", "0 0 1 0"}},
        {"a weight index past the weights", {3, "1", "1 0 0", "0 5"}},
        {"a negative influence count", {3, "1", "-1 0 0", "0 0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto read = ReadDae(SkinDocument(c.spec));
        EXPECT_FALSE(read->reader->mResult);
        EXPECT_FALSE(OnlySkin(*read));
        EXPECT_EQ(read->Meshes().size(), 1u); // the static mesh stays
    }
}

class DaeStripTest : public ::testing::Test
{
protected:
    void SetUp() override { mRead = ReadDae(ReadDaeData("strip.dae")); }

    TAssetManager mManager;
    // Declared after the manager and so destroyed before it.
    std::unique_ptr<TDaeRead> mRead;
};

TEST_F(DaeStripTest, TheStripIsSkinnedToItsSkeletonInMetres)
{
    EXPECT_TRUE(mRead->reader->mResult);
    const auto skin = OnlySkin(*mRead);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->GetName(), str("strip-skin"));
    // These are the joint names the skin lists; the skeleton's bones carry node ids, "Bone2" for
    // the second, so the two spellings differ.
    EXPECT_EQ(skin->GetBoneNames(), (std::vector<str>{str("bone1"), str("bone2")}));
    // Bind translations scaled to metres, rotations untouched.
    EXPECT_TRUE(Vec4Near(skin->GetSkinMatrices()[1].inverseBind[0], TVec4(1, 0, 0, -1)));
    EXPECT_TRUE(Vec3Near(skin->GetUnskinnedMesh()->GetVerts()[9].position, TVec3(2, 0.2f, 0)));
    // The elbow column follows both bones by halves; the tip bone2 alone.
    for (uint32_t v = 0; v < skin->GetNumVerts(); ++v)
    {
        // The skin's influence records run parallel to the vertices of its unskinned mesh, so one
        // index serves both.
        const TVec3 p = skin->GetUnskinnedMesh()->GetVerts()[v].position;
        const auto& info = skin->GetSkinInfo()[v];
        // The position has been scaled and is compared with a tolerance, while 0.5 and 1 are exact
        // as floats and can be compared directly.
        if (std::fabs(p.x - 1.0f) < 1e-4f)
        {
            EXPECT_EQ(info.weights[0], 0.5f);
            EXPECT_EQ(info.weights[1], 0.5f);
        }
        else
        {
            EXPECT_EQ(info.boneIndices[0], p.x < 1.0f ? 0 : 1);
            EXPECT_EQ(info.weights[0], 1.0f);
        }
    }

    ASSERT_EQ(mRead->reader->mModels.Size(), 1);
    const auto model = std::dynamic_pointer_cast<TSkinnedModel>(mRead->reader->mModels.GetFront());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetName(), str("Scene"));
    ASSERT_TRUE(model->GetSkeleton());
    EXPECT_EQ(model->GetSkeleton()->GetName(), str("bone1"));
    ASSERT_EQ(model->GetSkeleton()->GetNumBones(), 2u);
    EXPECT_EQ(model->GetSkeleton()->GetBone(1).GetId(), str("Bone2"));
    // The +1 in the last place is the bone's x translation in metres, the opposite of the -1 in
    // the inverse bind matrix above.
    EXPECT_TRUE(Vec4Near(model->GetSkeleton()->GetBone(1).GetBindMatrix()[0], TVec4(1, 0, 0, 1)));
    const auto records = ModelRecords(*mRead);
    ASSERT_EQ(records.size(), 1u);
    // The record holds the same mesh object the reader lists, not a second one.
    EXPECT_EQ(records[0].mesh, skin);
    EXPECT_EQ(records[0].boneNodeId, str("StripNode"));
    EXPECT_TRUE(records[0].effect); // mat0 bound to Wood
}

class DaeSceneTest : public ::testing::Test
{
protected:
    TAssetManager mManager;
};

// Spine with two arms, each arm holding a skin instance whose skeleton names that arm.
std::string TwoArmDocument(const std::string& extraNodes = "")
{
    // One full influence per vertex: vertex 0 follows j0, vertex 1 j1 and vertex 2 j2, all through
    // the single weight 1.
    const std::string skin = Controller({3, "1", "1 1 1", "0 0 1 0 2 0"});
    auto holder = [](const std::string& id, const std::string& root) {
        return Node(id, Instance("controller", "skin", "", "<skeleton>#" + root + "</skeleton>"));
    };
    // The holders A and B stand beside Hips, outside the skeleton. LeftArm and RightArm meet first
    // in Spine, so Hips above it should not become a bone. The joints j0, j1 and j2 are found as
    // the sids of LeftArm, RightArm and LeftHand.
    return Collada("<library_geometries>" + TriangleGeometry() + "</library_geometries>" + skin +
                   Scene(Node("Hips",
                              Node("Spine",
                                   Node("LeftArm", Node("LeftHand", "", "j2"), "j0") + Node("RightArm", "", "j1") +
                                       Node("Head", Instance("geometry", "g")) + Node("", Node("Lost", "", "x")) +
                                       "<node id=\"Plain\"/>",
                                   "spine"),
                              "hips") +
                         holder("A", "LeftArm") + holder("B", "RightArm") + extraNodes));
}

TEST_F(DaeSceneTest, TheSkeletonGrowsFromTheSkinsCommonRoot)
{
    auto read = ReadDae(TwoArmDocument());
    EXPECT_TRUE(read->reader->mResult);
    const auto model = std::dynamic_pointer_cast<TSkinnedModel>(read->reader->mModels.GetFront());
    ASSERT_TRUE(model && model->GetSkeleton());
    const TSkeleton& skeleton = *model->GetSkeleton();
    // Spine, its arms, the hand, Head and Plain; the node without id is left out with its child.
    std::vector<std::string> ids, names;
    for (uint32_t b = 0; b < skeleton.GetNumBones(); ++b)
    {
        ids.push_back(skeleton.GetBone(b).GetId().get_utf8());
        names.push_back(skeleton.GetBone(b).GetName().get_utf8());
    }
    // Bones are listed depth first, a parent ahead of its children, which puts LeftHand between
    // the two arms. A bone's name is the node's sid, and a node without one is named NOT_A_BONE
    // but keeps its place.
    EXPECT_EQ(ids, (std::vector<std::string>{"Spine", "LeftArm", "LeftHand", "RightArm", "Head", "Plain"}));
    EXPECT_EQ(names, (std::vector<std::string>{"spine", "j0", "j2", "j1", "NOT_A_BONE", "NOT_A_BONE"}));
    EXPECT_EQ(skeleton.GetBone(2).GetParentIndex(), 1u);
    EXPECT_EQ(skeleton.GetBone(0).GetParentIndex(), TBone::kNoBone);

    // The controller is parsed once: both instances share its skinned mesh. The geometry under
    // Head hangs from the Head bone.
    const auto records = ModelRecords(*read);
    // Records follow the order of the nodes in the scene: Head inside the Hips tree, then the
    // holders A and B.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].boneNodeId, str("Head"));
    EXPECT_EQ(records[1].mesh, records[2].mesh);
    EXPECT_EQ(records[1].boneNodeId, str("A"));
    EXPECT_EQ(records[2].boneNodeId, str("B"));
    EXPECT_EQ(read->Meshes().size(), 2u); // the static mesh and one skin
}

TEST_F(DaeSceneTest, EveryRecordOfAnUnboundInstanceHangsFromItsNode)
{
    // Two primitive elements make two meshes, so two instances give four records. The triangles
    // carry no material symbol and the instances bind none.
    const std::string geometry =
        Geometry("g", Xyz("g-positions", "0 0 0 1 0 0 0 1 0", 3),
                 "<triangles count=\"1\">" + Input("VERTEX", "g-vertices", 0) + "<p>0 1 2</p></triangles>" +
                     "<triangles count=\"1\">" + Input("VERTEX", "g-vertices", 0) + "<p>2 1 0</p></triangles>");
    auto read =
        ReadDae(Collada("<library_geometries>" + geometry + "</library_geometries>" +
                        Scene(Node("Arm", Instance("geometry", "g")) + Node("Leg", Instance("geometry", "g")))));
    const auto records = ModelRecords(*read);
    ASSERT_EQ(records.size(), 4u);
    const char* expected[] = {"Arm", "Arm", "Leg", "Leg"};
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].boneNodeId, str(expected[i])) << i;
    // Records 0 and 2 are the first element of the geometry under Arm and under Leg.
    EXPECT_EQ(records[0].mesh, records[2].mesh); // one mesh, instanced twice
    const auto model = std::dynamic_pointer_cast<TSkinnedModel>(read->reader->mModels.GetFront());
    // Without a controller there is no skeleton, though the model is still a TSkinnedModel; code
    // that uses the skeleton has to allow for null.
    EXPECT_FALSE(model->GetSkeleton());
}

TEST_F(DaeSceneTest, ScenesThatInstanceNothingMakeNoModel)
{
    // The first text names no visual scene at all; the second names one whose single node
    // instances nothing.
    for (const std::string& scenes : std::vector<std::string>{
             "<scene/>", "<library_visual_scenes><visual_scene id=\"Empty\"><node id=\"n\"/></visual_scene>"
                         "</library_visual_scenes><scene><instance_visual_scene url=\"#Empty\"/></scene>"})
    {
        auto read = ReadDae(Collada("<library_geometries>" + TriangleGeometry() + "</library_geometries>" + scenes));
        // An empty scene is no failure, even though the library holds a readable geometry that
        // goes unused.
        EXPECT_TRUE(read->reader->mResult);
        EXPECT_EQ(read->reader->mModels.Size(), 0);
    }
}

} // namespace
} // namespace VT51::test
