// COLLADA geometry to meshes: one vertex per distinct index combination, the position remap,
// texture coordinates, colours, the unit scale, primitive order, registration names, and the
// primitives that make no mesh.
#include "dae_fixtures.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace VT51::test {
namespace {

// Four corners of a unit square in the plane z = 0, so indices 0 to 3 are valid and 4 is the first
// one past the end. The id has to be "g-positions" because Geometry("g", ...) points its POSITION
// input at that name.
const std::string kThreePositions = Xyz("g-positions", "0 0 0 1 0 0 0 1 0 1 1 0", 4);
const std::string kTwoNormals = Xyz("g-normals", "0 0 1 0 0 -1", 2);

// The count is written as given and not derived from p, which lets a test announce more triangles
// than p holds. An empty material leaves the attribute out.
std::string Triangles(int count, const std::string& inputs, const std::string& p, const std::string& material = "")
{
    return "<triangles count=\"" + std::to_string(count) + "\"" +
           (material.empty() ? std::string() : " material=\"" + material + "\"") + ">" + inputs + "<p>" + p +
           "</p></triangles>";
}

// Offsets 0 and 1 make p a list of pairs, position index then normal index: "1 0 3 1" is position
// 1 with normal 0, then position 3 with normal 1.
std::string VertexAndNormal()
{
    return Input("VERTEX", "g-vertices", 0) + Input("NORMAL", "g-normals", 1);
}

std::vector<uint16_t> Indices(const TMeshPtr& mesh)
{
    return std::vector<uint16_t>(mesh->GetIndices(), mesh->GetIndices() + mesh->GetNumIndices());
}

class DaeGeometryTest : public ::testing::Test
{
protected:
    // The reader of a document holding one geometry "g".
    std::unique_ptr<TDaeRead> Read(const std::string& sources, const std::string& primitives,
                                   const std::string& meter = "")
    {
        return ReadDae(
            Collada("<library_geometries>" + Geometry("g", sources, primitives) + "</library_geometries>", meter));
    }

    // The reader is not handed this manager, yet its meshes are found here by name, so the manager
    // has to exist before Read is called.
    TAssetManager mManager;
};

TEST_F(DaeGeometryTest, EachIndexCombinationMakesOneVertex)
{
    // In the last case the fourth pair (0, 1) repeats position 0 with another normal and becomes
    // vertex 3, while the pairs (2, 0) and (1, 0) after it were met before and give 2 and 1 again.
    const struct
    {
        const char* what;
        int count;
        std::string p;
        uint32_t vertices;
        std::vector<uint16_t> indices;
    } cases[] = {
        {"one triangle", 1, "0 0 1 0 2 0", 3, {0, 1, 2}},
        {"two triangles sharing two corners", 2, "0 0 1 0 2 0 1 0 2 0 3 0", 4, {0, 1, 2, 1, 2, 3}},
        {"a position with two normals", 2, "0 0 1 0 2 0 0 1 2 0 1 0", 4, {0, 1, 2, 3, 2, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto read = Read(kThreePositions + kTwoNormals, Triangles(c.count, VertexAndNormal(), c.p));
        EXPECT_TRUE(read->reader->mResult);
        ASSERT_EQ(read->Meshes().size(), 1u);
        const TMeshPtr mesh = read->Meshes()[0];
        EXPECT_EQ(mesh->GetNumVerts(), c.vertices);
        EXPECT_EQ(Indices(mesh), c.indices);
        EXPECT_TRUE(mesh->GetVerts());
    }
}

TEST_F(DaeGeometryTest, PositionsNormalsAndTextureCoordinatesComeFromTheirSources)
{
    // Three inputs make blocks of three numbers. The first corner, "1 1 0", is position 1, normal
    // 1 and texture coordinate 0; the third, "3 1 0", is position 3. The stored v is 1 - 0.75 =
    // 0.25.
    auto read = Read(kThreePositions + kTwoNormals + FloatSource("g-uv", "0.25 0.75", 1, 2, {"S:float", "T:float"}),
                     Triangles(1, VertexAndNormal() + Input("TEXCOORD", "g-uv", 2, 1), "1 1 0 2 0 0 3 1 0"), "0.01");
    ASSERT_EQ(read->Meshes().size(), 1u);
    const TVert* v = read->Meshes()[0]->GetVerts();
    EXPECT_TRUE(Vec3Near(v[0].position, TVec3(0.01f, 0, 0))); // positions in metres
    EXPECT_TRUE(Vec3Near(v[2].position, TVec3(0.01f, 0.01f, 0)));
    EXPECT_TRUE(Vec3Near(v[0].normal, TVec3(0, 0, -1))); // normals as written
    EXPECT_EQ(v[1].uv.x, 0.25f);                         // texture set 1, the first one there is
    EXPECT_EQ(v[1].uv.y, 0.25f);                         // v flipped
}

// The unit scale reads as every other number of the document, whatever the process locale; an
// attribute that is no number leaves positions as written.
TEST_F(DaeGeometryTest, TheUnitScaleIsReadTheSameInEveryLocale)
{
    // Has to be made before the first read and live through the loop, as its destructor puts the
    // "C" locale back.
    const TCommaDecimalLocale comma;
    if (comma.Active())
        EXPECT_EQ(std::atof("0.01"), 0.0) << "the locale is in force";
    else
        std::printf("[ note ] no comma-decimal locale can be made here: read in the C locale only\n");
    const struct
    {
        const char* meter;
        float x;
    } cases[] = {{"0.01", 0.01f}, {"2.5", 2.5f}, {"wide", 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.meter);
        // The first corner is position 1, (1, 0, 0), so its x after the read is the scale itself.
        auto read = Read(kThreePositions + kTwoNormals, Triangles(1, VertexAndNormal(), "1 1 0 0 2 0"), c.meter);
        ASSERT_EQ(read->Meshes().size(), 1u);
        EXPECT_TRUE(Vec3Near(read->Meshes()[0]->GetVerts()[0].position, TVec3(c.x, 0, 0)));
    }
}

TEST_F(DaeGeometryTest, ColouredVerticesAreOpaqueAndNormalsWin)
{
    // The source has three components and no alpha, so the top byte is filled in as 0xFF. For the
    // second corner 0.5 * 255 = 127.5 is cut to 127, which gives the 0x7F in 0xFF007FFF.
    const std::string colours = Xyz("g-colors", "1 0 0 0 0.5 1", 2);
    auto coloured = Read(kThreePositions + colours,
                         Triangles(1, Input("VERTEX", "g-vertices", 0) + Input("COLOR", "g-colors", 1), "0 0 1 1 2 0"));
    ASSERT_EQ(coloured->Meshes().size(), 1u);
    const TLitVert* lit = coloured->Meshes()[0]->GetLitVerts();
    ASSERT_TRUE(lit);
    EXPECT_EQ(lit[0].color.value, 0xFFFF0000u);
    EXPECT_EQ(lit[1].color.value, 0xFF007FFFu);

    auto both = Read(kThreePositions + kTwoNormals + colours,
                     Triangles(1, VertexAndNormal() + Input("COLOR", "g-colors", 2), "0 0 0 1 0 1 2 0 0"));
    ASSERT_EQ(both->Meshes().size(), 1u);
    EXPECT_TRUE(both->Meshes()[0]->GetVerts());
    EXPECT_FALSE(both->Meshes()[0]->GetLitVerts());
}

TEST_F(DaeGeometryTest, TrianglesComeFirstAndSharedNamesGetUnderscores)
{
    // Written ahead of the triangles, so that finding the line mesh last shows an order set by the
    // reader and not by the document.
    const std::string lines = "<lines count=\"1\">" + Input("VERTEX", "g-vertices", 0) + "<p>0 1</p></lines>";
    auto read = Read(kThreePositions, lines + Triangles(1, Input("VERTEX", "g-vertices", 0), "0 1 2") +
                                          Triangles(1, Input("VERTEX", "g-vertices", 0), "1 2 3"));
    const auto meshes = read->Meshes();
    ASSERT_EQ(meshes.size(), 3u);
    for (const TMeshPtr& mesh : meshes)
        EXPECT_EQ(mesh->GetName(), str("g"));
    EXPECT_EQ(std::static_pointer_cast<TMeshImpl>(meshes[0])->GetDrawType(), TRenderer::kTriangleList);
    EXPECT_EQ(std::static_pointer_cast<TMeshImpl>(meshes[2])->GetDrawType(), TRenderer::kLineList);
    // The asset name gains an underscore per clash while GetName stays "g" on all three meshes, so
    // looking one up by its GetName gives the first.
    EXPECT_EQ(mManager.GetAsset("g"), meshes[0]);
    EXPECT_EQ(mManager.GetAsset("g_"), meshes[1]);
    EXPECT_EQ(mManager.GetAsset("g__"), meshes[2]);
}

TEST_F(DaeGeometryTest, StripsAndFansBecomeTriangleLists)
{
    const std::string vertex = Input("VERTEX", "g-vertices", 0);
    auto read =
        Read(kThreePositions, "<trifans count=\"1\">" + vertex + "<p>0 1 3 2</p></trifans><tristrips count=\"1\">" +
                                  vertex + "<p>0 1 2 3</p></tristrips>");
    const auto meshes = read->Meshes();
    ASSERT_EQ(meshes.size(), 2u);
    // Vertices are numbered by first use. The fan 0 1 3 2 gives the triangles (0, 1, 3) and (0, 3,
    // 2); position 3 is met third and becomes vertex 2, position 2 becomes vertex 3.
    EXPECT_EQ(Indices(meshes[0]), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(Indices(meshes[1]), (std::vector<uint16_t>{0, 1, 2, 1, 3, 2})); // one winding
}

TEST_F(DaeGeometryTest, PrimitivesThatCannotBeReadMakeNoMeshAndFail)
{
    const std::string vertex = Input("VERTEX", "g-vertices", 0);
    const struct
    {
        const char* what;
        std::string primitives;
    } cases[] = {
        {"no p", "<triangles count=\"1\">" + vertex + "</triangles>"},
        {"p shorter than the count", Triangles(2, vertex, "0 1 2")},
        {"an index past the positions", Triangles(1, vertex, "0 1 4")},
        {"a negative index", Triangles(1, vertex, "0 -1 2")},
        {"an offset past the block", Triangles(1, Input("VERTEX", "g-vertices", 3), "0 1 2")},
        {"no inputs", "<triangles count=\"1\"><p>0 1 2</p></triangles>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A good triangle follows the bad element, so the test sees both that the failure is
        // remembered in mResult and that reading goes on after it.
        auto read = Read(kThreePositions, c.primitives + Triangles(1, vertex, "0 1 2"));
        EXPECT_FALSE(read->reader->mResult);
        EXPECT_EQ(read->Meshes().size(), 1u); // the good element is still read
    }
}

TEST_F(DaeGeometryTest, MoreVerticesThanSixteenBitIndicesReachAreRefused)
{
    // 70000 / 3 + 1 is 23334 triangles, or 70002 corners, above the 65536 vertices a 16-bit index
    // can tell apart. Each index is used once, so no two corners can be merged to bring the number
    // down.
    const int triangles = 70000 / 3 + 1; // every corner its own position
    std::string positions, p;
    for (int i = 0; i < triangles * 3; ++i)
    {
        positions += std::to_string(i) + " 0 0 ";
        p += std::to_string(i) + " ";
    }
    auto read =
        Read(Xyz("g-positions", positions, triangles * 3), Triangles(triangles, Input("VERTEX", "g-vertices", 0), p));
    EXPECT_FALSE(read->reader->mResult);
    EXPECT_TRUE(read->Meshes().empty());
}

} // namespace
} // namespace VT51::test
