// Static meshes from model-file records: vertex layouts, normal completion, refusals,
// registration and the writer.
#include "model_fixtures.h"
#include "ox/assetmanager.h"
#include "ox/mesh.h"
#include "support/debug_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace VT51::test {
namespace {

// Mesh records are built in memory, turned into meshes by TMeshImpl::Create and compared with
// values worked out by hand from the vertex positions. The normal tests and the
// write-and-read-back test start from one shared pair of triangles, with Unit scaling the expected
// sums to length one. A refusal shows as a null result plus the captured debug text, so the tests
// that look at the asset manager or at that text set these up before calling Create.
TVec3 Unit(TVec3 v)
{
    v.Normalize();
    return v;
}

// Four vertices, two triangles sharing the edge 1-2.
VtProtoBuf::Mesh SharedEdgeList()
{
    // The second triangle runs 2-1-3, not 1-2-3, so both cross the shared edge in opposite
    // directions and face the same side. With 1-2-3 its normal would flip to (1, 1, -1) and the
    // sums expected below would change.
    return MakeMesh("pair", {TVec3(0, 0, 0), TVec3(1, 0, 0), TVec3(0, 1, 0), TVec3(1, 1, 1)}, {0, 1, 2, 2, 1, 3});
}

TEST(Mesh, NormalsOfASharedTriangleList)
{
    const TMeshImplPtr mesh = TMeshImpl::Create("m", SharedEdgeList());
    ASSERT_TRUE(mesh);
    const TVert* v = mesh->GetVerts();
    // Unnormalised triangle normals (0, 0, 1) and (-1, -1, 1): shared vertices get their sum.
    EXPECT_TRUE(Vec3Near(v[0].normal, TVec3(0, 0, 1)));
    // The sum is taken before scaling, so a larger triangle weighs more. Adding unit normals
    // instead would give about (-0.58, -0.58, 1.58), which points another way than (-1, -1, 2).
    EXPECT_TRUE(Vec3Near(v[1].normal, Unit(TVec3(-1, -1, 2))));
    EXPECT_TRUE(Vec3Near(v[2].normal, Unit(TVec3(-1, -1, 2))));
    EXPECT_TRUE(Vec3Near(v[3].normal, Unit(TVec3(-1, -1, 1))));
}

TEST(Mesh, GivenNormalIsKept)
{
    VtProtoBuf::Mesh record = SharedEdgeList();
    // The length of 2 is deliberate: the exact comparison below fails if a given normal is
    // rescaled or has the triangle normal (0, 0, 1) added to it.
    SetVec3(*record.mutable_vertices(0)->mutable_normal(), 0, 2, 0);
    const TMeshImplPtr mesh = TMeshImpl::Create("m", record);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetVerts()[0].normal, TVec3(0, 2, 0));
    // Completion works per vertex: the triangle with the given normal at vertex 0 still adds its
    // (0, 0, 1) to vertices 1 and 2.
    EXPECT_TRUE(Vec3Near(mesh->GetVerts()[1].normal, Unit(TVec3(-1, -1, 2))));
    EXPECT_TRUE(Vec3Near(mesh->GetVerts()[3].normal, Unit(TVec3(-1, -1, 1))));
}

TEST(Mesh, NormalsByDrawType)
{
    // All four corners lie in the plane z = 0, so a triangle normal here is (0, 0, 1) or (0, 0,
    // -1) depending on winding alone.
    const std::initializer_list<TVec3> square = {TVec3(0, 0, 0), TVec3(1, 0, 0), TVec3(0, 1, 0), TVec3(1, 1, 0)};
    const struct
    {
        const char* what;
        VtProtoBuf::Mesh_MeshType type;
        std::initializer_list<uint32_t> indices;
        // One expected normal per corner of the square. Empty braces leave all four at zero, the
        // result where no triangle can be formed. In the list with five indices only 0-1-2 is
        // complete, so corner 3 gets nothing from the trailing 3 and 1.
        TVec3 normals[4];
    } cases[] = {
        // The strip's two triangles keep one winding, so their normals cancel on the shared edge.
        {"flat strip",
         VtProtoBuf::Mesh_MeshType_TRIANGLE_STRIP,
         {0, 1, 2, 3},
         {TVec3(0, 0, 1), TVec3(), TVec3(), TVec3(0, 0, -1)}},
        {"fan",
         VtProtoBuf::Mesh_MeshType_TRIANGLE_FAN,
         {0, 1, 3, 2},
         {TVec3(0, 0, 1), TVec3(0, 0, 1), TVec3(0, 0, 1), TVec3(0, 0, 1)}},
        {"lines", VtProtoBuf::Mesh_MeshType_LINE_LIST, {0, 1, 2, 3}, {}},
        {"points", VtProtoBuf::Mesh_MeshType_POINT_LIST, {0, 1, 2, 3}, {}},
        {"list with two trailing indices",
         VtProtoBuf::Mesh_MeshType_TRIANGLE_LIST,
         {0, 1, 2, 3, 1},
         {TVec3(0, 0, 1), TVec3(0, 0, 1), TVec3(0, 0, 1), TVec3()}},
        {"too few indices for a triangle", VtProtoBuf::Mesh_MeshType_TRIANGLE_LIST, {0, 1}, {}},
    };
    for (const auto& c : cases)
    {
        VtProtoBuf::Mesh record = MakeMesh("m", square, c.indices);
        record.set_meshtype(c.type);
        const TMeshImplPtr mesh = TMeshImpl::Create("m", record);
        ASSERT_TRUE(mesh) << c.what;
        // Corners whose sum is zero must come out as zero and not as NaN from a division by zero
        // length; Vec3Near fails on NaN.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Vec3Near(mesh->GetVerts()[i].normal, c.normals[i])) << c.what << " vertex " << i;
    }
}

TEST(Mesh, PlainRecord)
{
    // Three equal indices are in range and therefore accepted, although the triangle has no area.
    VtProtoBuf::Mesh record = MakeMesh("m", {TVec3(1, 2, 3)}, {0, 0, 0});
    VtProtoBuf::Vec2& uv = *record.mutable_vertices(0)->mutable_uvcoords();
    uv.set_x(0.25f);
    uv.set_y(0.75f);
    const TMeshImplPtr mesh = TMeshImpl::Create("m", record);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetDrawType(), TRenderer::kTriangleList); // meshtype absent
    // A mesh holds one vertex layout, and the getter of the other layout returns null; callers
    // tell the layouts apart this way.
    EXPECT_EQ(mesh->GetLitVerts(), nullptr);
    EXPECT_EQ(mesh->GetNumVerts(), 1u);
    EXPECT_EQ(mesh->GetNumIndices(), 3u);
    EXPECT_EQ(mesh->GetVerts()[0].position, TVec3(1, 2, 3));
    EXPECT_EQ(mesh->GetVerts()[0].uv, TVec2(0.25f, 0.75f));
    EXPECT_EQ(mesh->GetStatus(), TAsset::kLoaded);
    // The mesh is complete once Create returns, so Process has to succeed on an asset that is
    // already loaded.
    EXPECT_TRUE(mesh->Process());
    EXPECT_STREQ(mesh->GetTypeName(), "TMesh");
    EXPECT_TRUE(mesh->IsKindOf(TMesh::ClassId()));
}

TEST(Mesh, LitRecord)
{
    VtProtoBuf::Mesh record = MakeMesh("m", {TVec3(1, 2, 3), TVec3(4, 5, 6)}, {0, 1});
    record.set_vertextype(VtProtoBuf::LIT_VERT);
    record.set_meshtype(VtProtoBuf::Mesh_MeshType_TRIANGLE_FAN);
    // Only the second vertex gets a colour. The first shows that an absent colour reads as 0,
    // which is transparent black and not opaque white.
    record.mutable_vertices(1)->mutable_color()->set_value(0x80FF0000u);
    const TMeshImplPtr mesh = TMeshImpl::Create("m", record);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetDrawType(), TRenderer::kTriangleFan);
    EXPECT_EQ(mesh->GetVerts(), nullptr);
    ASSERT_NE(mesh->GetLitVerts(), nullptr);
    EXPECT_EQ(mesh->GetNumVerts(), 2u);
    EXPECT_EQ(mesh->GetLitVerts()[0].color.value, 0u);
    EXPECT_EQ(mesh->GetLitVerts()[1].color.value, 0x80FF0000u);
    EXPECT_EQ(mesh->GetLitVerts()[1].position, TVec3(4, 5, 6));
}

TEST(Mesh, RegisteredUnderItsContainedName)
{
    // Create takes no manager argument, yet the mesh must be found in this one, so the manager has
    // to exist first. The key joins both names: file "models/chef" and mesh "body" give
    // "models/chef<body>".
    TAssetManager manager;
    const TMeshImplPtr mesh = TMeshImpl::Create("models/chef", MakeMesh("body", {TVec3()}, {}));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(manager.GetAsset("models/chef<body>"), mesh);
    EXPECT_EQ(mesh->GetIndices(), nullptr); // no indices: made, draws nothing
}

TEST(Mesh, RefusedRecords)
{
    // With 65537 vertices, index 65536 passes a check against the vertex count. Cut to 16 bits it
    // would become 0 and silently select the first vertex, so the width needs a check of its own.
    VtProtoBuf::Mesh big;
    big.set_meshname("big");
    for (int i = 0; i < 65537; ++i)
        AddVertex(big, TVec3());
    big.add_indices(65536); // a real vertex, but no 16-bit index reaches it

    const struct
    {
        const char* what;
        VtProtoBuf::Mesh record;
        // A record without vertices is refused silently, while the other refusals must leave a
        // message; null therefore demands empty debug output.
        const char* message; // null: none expected
    } cases[] = {
        {"no vertices", MakeMesh("m", {}, {}), nullptr},
        {"vertex type 3",
         [] {
             // Apart from its type the record is valid, with one vertex and index 0, so nothing
             // else can cause the refusal.
             VtProtoBuf::Mesh m = MakeMesh("m", {TVec3()}, {0});
             m.set_vertextype(VtProtoBuf::TRANSFORMED_LIT_VERT);
             return m;
         }(),
         "TMeshImpl : Attempt to create a mesh with unknown vertex type 3"},
        {"vertex type 4",
         [] {
             VtProtoBuf::Mesh m = MakeMesh("m", {TVec3()}, {0});
             m.set_vertextype(VtProtoBuf::PRESCALED_TRANSFORMED_LIT_VERT);
             return m;
         }(),
         "TMeshImpl : Attempt to create a mesh with unknown vertex type 4"},
        {"index at the vertex count", MakeMesh("m", {TVec3(), TVec3()}, {0, 1, 2}), "has index 2, but only 2 vertices"},
        {"index beyond 16 bits", big, "has index 65536"},
    };
    for (const auto& c : cases)
    {
        // A new manager and capture for each case keep the assets and messages of earlier cases
        // out of the checks.
        TAssetManager manager;
        Testing::TDebugCapture capture;
        EXPECT_FALSE(TMeshImpl::Create("file", c.record)) << c.what;
        if (c.message)
            EXPECT_TRUE(capture.Contains(c.message)) << c.what << ": " << capture.Text();
        else
            EXPECT_EQ(capture.Text(), "") << c.what;
        EXPECT_FALSE(manager.GetAsset("file<m>")) << c.what;
    }
}

TEST(Mesh, WriterReadsBackEqual)
{
    for (auto vertexType : {VtProtoBuf::VERT, VtProtoBuf::LIT_VERT})
    {
        VtProtoBuf::Mesh record = SharedEdgeList();
        record.set_vertextype(vertexType);
        record.set_meshtype(VtProtoBuf::Mesh_MeshType_TRIANGLE_STRIP);
        // The colour matters in the lit pass only, as the other layout has no place for it; the
        // texture coordinates are kept by both.
        record.mutable_vertices(2)->mutable_color()->set_value(0xFF00FF00u);
        record.mutable_vertices(3)->mutable_uvcoords()->set_x(0.5f);
        record.mutable_vertices(3)->mutable_uvcoords()->set_y(1.0f);
        const TMeshImplPtr mesh = TMeshImpl::Create("m", record);
        ASSERT_TRUE(mesh);
        VtProtoBuf::Mesh written;
        mesh->CopyToP3dMesh(written);
        // Protobuf reports here whether all required fields were set by the writer.
        ASSERT_TRUE(written.IsInitialized());
        const TMeshImplPtr back = TMeshImpl::Create("m", written);
        ASSERT_TRUE(back);
        // Both meshes are made under "m", so their names agree only if the writer stores the
        // contained name without the file part.
        EXPECT_EQ(back->GetName(), mesh->GetName());
        EXPECT_EQ(back->GetDrawType(), TRenderer::kTriangleStrip);
        EXPECT_EQ(back->GetIndexList(), mesh->GetIndexList());
        ASSERT_EQ(back->GetNumVerts(), 4u);
        // The comparison is with the first mesh, not the record, because Create has filled in
        // normals the record lacked. They are written as given normals and kept on reading, so
        // exact equality holds.
        for (uint32_t i = 0; i < 4; ++i)
        {
            if (vertexType == VtProtoBuf::VERT)
            {
                EXPECT_EQ(back->GetVerts()[i].position, mesh->GetVerts()[i].position);
                EXPECT_EQ(back->GetVerts()[i].normal, mesh->GetVerts()[i].normal);
                EXPECT_EQ(back->GetVerts()[i].uv, mesh->GetVerts()[i].uv);
            }
            else
            {
                EXPECT_EQ(back->GetLitVerts()[i].position, mesh->GetLitVerts()[i].position);
                EXPECT_EQ(back->GetLitVerts()[i].color, mesh->GetLitVerts()[i].color);
                EXPECT_EQ(back->GetLitVerts()[i].uv, mesh->GetLitVerts()[i].uv);
            }
        }
    }
}

} // namespace
} // namespace VT51::test
