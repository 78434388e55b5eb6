// Skinned meshes: building from model-file records, linear blend skinning against a skeleton,
// the refusals and the writer.
#include "core/model/p3dconvert.h"
#include "ox/assetmanager.h"
#include "ox/skinmesh.h"
#include "skeleton_fixtures.h"
#include "support/debug_capture.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

struct TInfluences
{
    std::initializer_list<uint32_t> bones;
    std::initializer_list<float> weights;
};

// A strip along x over bones "a" (at the origin) and "b" (one unit along x): vertex i at (i, 0, 0)
// with normal (0, 1, 0) and the given influences.
VtProtoBuf::Skin MakeStripSkin(std::initializer_list<TInfluences> influences,
                               std::initializer_list<const char*> boneNames = {"a", "b"})
{
    VtProtoBuf::Skin skin;
    skin.set_skinname("strip");
    VtProtoBuf::Mesh& mesh = *skin.mutable_unskinnedmesh();
    mesh.set_meshname("strip-bind");
    mesh.set_meshtype(VtProtoBuf::Mesh_MeshType_LINE_STRIP);
    int i = 0;
    for (const TInfluences& vertex : influences)
    {
        VtProtoBuf::Vertex& v = AddVertex(mesh, TVec3(float(i), 0, 0));
        SetVec3(*v.mutable_normal(), 0, 1, 0);
        v.mutable_color()->set_value(0xFF000000u | uint32_t(i));
        mesh.add_indices(i++);
        VtProtoBuf::Skin_VertexSkinData& data = *skin.add_vertexskindata();
        for (uint32_t b : vertex.bones)
            data.add_boneindices(b);
        for (float w : vertex.weights)
            data.add_weights(w);
    }
    float offset = 0.0f;
    for (const char* name : boneNames)
    {
        skin.add_bonenames(name);
        WriteMatToProto(Translation(-offset, 0, 0), *skin.add_inversebindmatrices()); // bone k sits at x = k
        offset += 1.0f;
    }
    return skin;
}

// Bone "b" bent a quarter turn about z at x = 1.
void BendElbow(TSkeleton& skeleton)
{
    skeleton.SetToAnimatedState({MakeInstance(MakePoseAnimation({{"b", QuarterTurnZ(), TVec3(1, 0, 0)}}), 1.0f)});
    skeleton.UpdateBoneMatrices();
}

TEST(SkinMesh, BentStripHasExactPositionsAndNormals)
{
    const auto skin =
        TSkinMesh::Create("file", MakeStripSkin({{{0}, {1.0f}}, {{0, 1}, {0.5f, 0.5f}}, {{1}, {1.0f}}, {{1}, {0.0f}}}));
    ASSERT_TRUE(skin);
    TSkeleton skeleton = MakeTwoBoneSkeleton();
    BendElbow(skeleton);
    skin->Pose(skeleton);
    const TVert* v = skin->GetVerts();
    // The quarter turn takes bone b's x axis to -y and its y axis to +x.
    EXPECT_TRUE(Vec3Near(v[0].position, TVec3(0, 0, 0)));
    EXPECT_TRUE(Vec3Near(v[0].normal, TVec3(0, 1, 0)));
    EXPECT_TRUE(Vec3Near(v[1].position, TVec3(1, 0, 0)));
    EXPECT_TRUE(Vec3Near(v[1].normal, TVec3(std::sqrt(0.5f), std::sqrt(0.5f), 0))); // normalised after blending
    EXPECT_TRUE(Vec3Near(v[2].position, TVec3(1, -1, 0)));
    EXPECT_TRUE(Vec3Near(v[2].normal, TVec3(1, 0, 0)));
    // First weight 0: no influence, the origin and a zero normal.
    EXPECT_EQ(v[3].position, TVec3(0, 0, 0));
    EXPECT_EQ(v[3].normal, TVec3(0, 0, 0));

    // Posing again starts from the bind pose: nothing accumulates.
    skin->Pose(skeleton);
    EXPECT_TRUE(Vec3Near(skin->GetVerts()[2].position, TVec3(1, -1, 0)));
}

TEST(SkinMesh, LitSkinPosesPositionsAndKeepsColours)
{
    VtProtoBuf::Skin record = MakeStripSkin({{{0}, {1.0f}}, {{1}, {1.0f}}, {{1}, {1.0f}}});
    record.mutable_unskinnedmesh()->set_vertextype(VtProtoBuf::LIT_VERT);
    const auto skin = TSkinMesh::Create("file", record);
    ASSERT_TRUE(skin);
    TSkeleton skeleton = MakeTwoBoneSkeleton();
    BendElbow(skeleton);
    skin->Pose(skeleton);
    EXPECT_EQ(skin->GetVerts(), nullptr);
    const TLitVert* v = skin->GetLitVerts();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(Vec3Near(v[2].position, TVec3(1, -1, 0)));
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(v[i].color.value, 0xFF000000u | i);
}

TEST(SkinMesh, BindPoseBeforeTheFirstPose)
{
    const auto skin = TSkinMesh::Create("file", MakeStripSkin({{{0}, {1.0f}}, {{1}, {1.0f}}}));
    ASSERT_TRUE(skin);
    const TVert* v = skin->GetVerts();
    ASSERT_NE(v, nullptr);
    EXPECT_NE(v, skin->GetUnskinnedMesh()->GetVerts()); // a copy
    EXPECT_EQ(v[1].position, TVec3(1, 0, 0));
    EXPECT_EQ(skin->GetNumVerts(), 2u);
    EXPECT_EQ(skin->GetNumIndices(), 2u);
    EXPECT_STREQ(skin->GetTypeName(), "TSkinMesh");
    EXPECT_TRUE(skin->IsKindOf(TMesh::ClassId()) && skin->IsKindOf(TAsset::ClassId()));
}

TEST(SkinMesh, LeftOutInfluences)
{
    // Vertex 0: bone 7 is outside the skin; vertex 1: no bone index at all (the starting -1);
    // vertex 2: bone "ghost" is missing from the skeleton; vertex 3: half on a left-out bone.
    const auto skin = TSkinMesh::Create(
        "file", MakeStripSkin({{{7}, {1.0f}}, {{}, {}}, {{2}, {1.0f}}, {{1, 2}, {0.5f, 0.5f}}}, {"a", "b", "ghost"}));
    ASSERT_TRUE(skin);
    TSkeleton skeleton = MakeTwoBoneSkeleton();
    BendElbow(skeleton);
    skin->Pose(skeleton);
    const TVert* v = skin->GetVerts();
    for (int i = 0; i < 3; ++i)
    { // all left out: the bind pose
        EXPECT_EQ(v[i].position, TVec3(float(i), 0, 0)) << i;
        EXPECT_EQ(v[i].normal, TVec3(0, 1, 0)) << i;
    }
    // Bone b carries the whole weight: (3, 0, 0) bent about x = 1 lands at (1, -2, 0).
    EXPECT_TRUE(Vec3Near(v[3].position, TVec3(1, -2, 0)));
}

TEST(SkinMesh, MoreThanFourInfluencesKeepTheLargest)
{
    const auto skin = TSkinMesh::Create(
        "file", MakeStripSkin({{{0, 1, 2, 3, 4}, {0.1f, 0.3f, 0.05f, 0.25f, 0.3f}}}, {"a", "b", "c", "d", "e"}));
    ASSERT_TRUE(skin);
    const TSkinMesh::TVertexSkinInfo& info = skin->GetSkinInfo()[0];
    const int16_t bones[4] = {1, 4, 3, 0};
    const float kept[4] = {0.3f, 0.3f, 0.25f, 0.1f};
    float sum = 0.0f;
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(info.boneIndices[k], bones[k]);
        EXPECT_NEAR(info.weights[k], kept[k] / 0.95f, 1e-6f);
        sum += info.weights[k];
    }
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
}

TEST(SkinMesh, RefusedRecords)
{
    const auto valid = [] { return MakeStripSkin({{{0}, {1.0f}}, {{1}, {1.0f}}}); };
    const struct
    {
        const char* what;
        VtProtoBuf::Skin record;
        const char* reason;
    } cases[] = {
        {"fewer weights than indices",
         [&] {
             VtProtoBuf::Skin s = valid();
             s.mutable_vertexskindata(1)->add_boneindices(0);
             return s;
         }(),
         "fewer weights than bone indices"},
        {"fewer records than vertices",
         [&] {
             VtProtoBuf::Skin s = valid();
             s.mutable_vertexskindata()->RemoveLast();
             return s;
         }(),
         "fewer influence records than vertices"},
        {"fewer bone names than matrices",
         [&] {
             VtProtoBuf::Skin s = valid();
             s.mutable_bonenames()->RemoveLast();
             return s;
         }(),
         "fewer bone names than inverse bind matrices"},
        {"no unskinned mesh",
         [&] {
             VtProtoBuf::Skin s = valid();
             s.clear_unskinnedmesh();
             return s;
         }(),
         "no usable unskinned mesh"},
        {"unskinned mesh of vertex type 3",
         [&] {
             VtProtoBuf::Skin s = valid();
             s.mutable_unskinnedmesh()->set_vertextype(VtProtoBuf::TRANSFORMED_LIT_VERT);
             return s;
         }(),
         "no usable unskinned mesh"},
    };
    for (const auto& c : cases)
    {
        TAssetManager manager;
        Testing::TDebugCapture capture;
        EXPECT_FALSE(TSkinMesh::Create("file", c.record)) << c.what;
        EXPECT_TRUE(capture.Contains(std::string("TSkinMesh : Skin strip refused: ") + c.reason))
            << c.what << ": " << capture.Text();
        EXPECT_FALSE(manager.GetAsset("file<strip>")) << c.what;
    }
}

TEST(SkinMesh, OneBoneTablePerSkeletonName)
{
    const auto skin = TSkinMesh::Create("file", MakeStripSkin({{{0}, {1.0f}}, {{1}, {1.0f}}}));
    ASSERT_TRUE(skin);
    TSkeleton first = MakeTwoBoneSkeleton("rig");
    skin->Pose(first);
    // Same name, bones in the other order: the first skeleton's table still maps the bones.
    TSkeleton reordered(
        "rig", {TBone("b", "b", TBone::kNoBone, Translation(1, 0, 0)), TBone("a", "a", TBone::kNoBone, TMat4())});
    BendElbow(reordered); // bone "b" of this skeleton, index 0, is bent
    skin->Pose(reordered);
    // Skin bone b still uses skeleton bone 1 ("a", unbent): vertex 1 stays put.
    EXPECT_TRUE(Vec3Near(skin->GetVerts()[1].position, TVec3(0, 0, 0)));
}

TEST(SkinMesh, CreateRegistersAndWriterReadsBack)
{
    TAssetManager manager;
    const VtProtoBuf::Skin record = MakeStripSkin({{{0}, {1.0f}}, {{0, 1}, {0.25f, 0.75f}}, {{1}, {1.0f}}});
    const auto skin = TSkinMesh::Create("models/chef", record);
    ASSERT_TRUE(skin);
    EXPECT_EQ(manager.GetAsset("models/chef<strip>"), skin);
    EXPECT_TRUE(manager.GetAsset("models/chef<strip-bind>"));

    VtProtoBuf::Skin written;
    skin->CopyToP3dSkin(written);
    ASSERT_TRUE(written.IsInitialized());
    VtProtoBuf::Skin expected = record;
    // The mesh writer adds every field, with normals as the mesh holds them.
    expected.mutable_unskinnedmesh()->CopyFrom(written.unskinnedmesh());
    EXPECT_EQ(written.SerializeAsString(), expected.SerializeAsString());
    const auto back = TSkinMesh::Create("models/chef", written);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetBoneNames(), skin->GetBoneNames());
    EXPECT_EQ(back->GetSkinMatrices()[1].inverseBind, skin->GetSkinMatrices()[1].inverseBind);
    EXPECT_EQ(back->GetUnskinnedMesh()->GetVerts()[2].position, TVec3(2, 0, 0));
}

} // namespace
} // namespace VT51::test
