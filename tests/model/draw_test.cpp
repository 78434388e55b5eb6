// Drawing meshes, bone-attached meshes and skins through the renderer: bone matrices (column
// vectors) meet the renderer's row-vector world matrix transposed.
#include "core/model/p3dconvert.h"
#include "ox/skinmesh.h"
#include "render/render_fixture.h"
#include "skeleton_fixtures.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

// A lit square of the given size at the origin, as a triangle list in pixels.
VtProtoBuf::Mesh LitSquare(float size, uint32_t argb)
{
    VtProtoBuf::Mesh mesh =
        MakeMesh("square", {TVec3(0, 0, 0.1f), TVec3(size, 0, 0.1f), TVec3(0, size, 0.1f), TVec3(size, size, 0.1f)},
                 {0, 1, 2, 2, 1, 3});
    mesh.set_vertextype(VtProtoBuf::LIT_VERT);
    for (int i = 0; i < 4; ++i)
        mesh.mutable_vertices(i)->mutable_color()->set_value(argb);
    return mesh;
}

class ModelDrawTest : public RenderTest
{
protected:
    void BeginDrawing()
    {
        ClearScreen(0, 0, 0);
        BeginFrame();
        ASSERT_TRUE(mRenderer->Begin2d()); // pixel projection, identity world and view
        mRenderer->GetDefault2dEffect()->SetTexture(TTestTexture::Solid("white", 1, 1, 0xFFFFFFFFu));
    }
    void EndDrawing()
    {
        mRenderer->End2d();
        EndFrame();
    }
};

TEST_F(ModelDrawTest, AttachedMeshDrawsThroughTheTransposedBoneMatrix)
{
    TSkeleton skeleton("rig",
                       {TBone("root", "r", TBone::kNoBone, Translation(10, 0, 0)), TBone("arm", "a", 0, TMat4())});
    skeleton.SetToAnimatedState({MakeInstance(MakePoseAnimation({{"a", QuarterTurnZ(), TVec3(0, 20, 0)}}), 1.0f)});
    skeleton.UpdateBoneMatrices();
    const auto recorder = std::make_shared<TRecordingMesh>();
    BeginDrawing();
    const TMat4 world(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 0, 1);
    mRenderer->SetWorldMatrix(world);

    skeleton.Draw(recorder, "");
    EXPECT_EQ(recorder->world, world);
    skeleton.Draw(recorder, "unknown");
    EXPECT_EQ(recorder->world, world);

    skeleton.Draw(recorder, "a");
    const TMat4& bone = skeleton.GetBone(1).GetBoneToSkinMatrix();
    EXPECT_EQ(recorder->world, bone.Transpose() * world);
    // A point drawn through it lands where the bone puts it, then moved by the world matrix.
    const TVec3 p(2, 0, 0);
    EXPECT_TRUE(Vec3Near(p * recorder->world, bone * p + TVec3(3, 4, 0)));
    EXPECT_TRUE(Vec3Near(bone * p, TVec3(10, 18, 0))); // x turned to -y, then moved by (10, 20)
    TMat4 after;
    mRenderer->GetWorldMatrix(after);
    EXPECT_EQ(after, world);
    EXPECT_EQ(recorder->draws, 3);
    EndDrawing();
}

TEST_F(ModelDrawTest, MeshesAndSkinsDrawWhereTheirBonesPutThem)
{
    const TMeshImplPtr square = TMeshImpl::Create("file", LitSquare(20, 0xFFFF0000u));
    ASSERT_TRUE(square);
    VtProtoBuf::Skin record;
    record.set_skinname("skin");
    *record.mutable_unskinnedmesh() = LitSquare(20, 0xFF00FF00u);
    for (int i = 0; i < 4; ++i)
    {
        record.add_vertexskindata()->add_boneindices(0);
        record.mutable_vertexskindata(i)->add_weights(1.0f);
    }
    record.add_bonenames("arm");
    WriteMatToProto(TMat4(), *record.add_inversebindmatrices());
    const auto skin = TSkinMesh::Create("file", record);
    ASSERT_TRUE(skin);

    TSkeleton skeleton("rig", {TBone("root", "r", TBone::kNoBone, Translation(100, 50, 0)),
                               TBone("arm", "a", TBone::kNoBone, Translation(30, 150, 0))});
    BeginDrawing();
    square->Draw();             // at the origin
    skeleton.Draw(square, "r"); // moved to (100, 50) by the bone
    skeleton.Draw(skin, "");    // skinned onto bone "arm" at (30, 150)
    EndDrawing();
    SavePicture("model_draw");

    EXPECT_TRUE(RgbNear(Pixel(10, 10), 0xFF0000));
    EXPECT_TRUE(RgbNear(Pixel(110, 60), 0xFF0000));
    EXPECT_TRUE(RgbNear(Pixel(40, 160), 0x00FF00));
    EXPECT_TRUE(RgbNear(Pixel(60, 100), 0x000000));
}

} // namespace
} // namespace VT51::test
