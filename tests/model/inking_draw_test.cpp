// The inking pass on the headless context: a closed mesh in perspective is outlined in the
// outline colour and nothing else is drawn; vertex sets without normals draw nothing.
#include "core/render/renderer_data.h"
#include "ox/effect3d.h"
#include "render/render_fixture.h"
#include "support/debug_capture.h"
#include "view_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace VT51::test {
namespace {

constexpr uint32_t kInk = 0xFFFF0000u;

// A cube of side 2 around (0, 0, 5) with smooth normals (each corner's points outward).
struct TCube
{
    std::vector<TVert> vertices;
    std::vector<uint16_t> indices;
};

TCube MakeCube()
{
    TCube cube;
    for (int i = 0; i < 8; ++i)
    {
        const TVec3 corner(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        TVec3 normal = corner;
        normal.Normalize();
        cube.vertices.push_back(TVert{corner + TVec3(0, 0, 5), normal, TVec2()});
    }
    const uint16_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces)
        cube.indices.insert(cube.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    return cube;
}

class InkingDrawTest : public RenderTest
{
protected:
    void DrawWith(const std::shared_ptr<TEffect>& effect, const TVertexSet& set, const uint16_t* indices, int count)
    {
        ClearScreen(0, 0, 0);
        BeginFrame();
        // 3D drawing: no operation of the renderer enters it, the model drawer sets the flag.
        TRendererData& data = *mRenderer->GetData();
        data.mIn3d = true;
        mRenderer->SetWorldMatrix(TMat4());
        mRenderer->SetViewMatrix(TMat4());
        mRenderer->SetProjectionMatrix(Perspective(1.0f, 100.0f));
        mRenderer->SetEffect(effect);
        mRenderer->DrawIndexedVertices(TRenderer::kTriangleList, set, indices, count);
        mRenderer->SetEffect(nullptr);
        data.mIn3d = false;
        EndFrame();
    }

    int CountInk() const
    {
        int inked = 0;
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x)
                inked += RgbNear(Pixel(x, y), kInk) ? 1 : 0;
        return inked;
    }
};

TEST_F(InkingDrawTest, OutlinesAClosedMeshAlongItsSilhouette)
{
    const TCube cube = MakeCube();
    const auto ink = TInkingEffect::Create();
    ink->SetOutlineColor(TColor(1, 0, 0, 1));
    DrawWith(ink, TVertexSet(cube.vertices.data(), 8), cube.indices.data(), int(cube.indices.size()));
    SavePicture("inked_cube");

    // The sides turn away about a quarter of the way back: the outline is a square of about
    // 113 pixels around the centre, 3 pixels wide; inside and outside stay clear.
    EXPECT_TRUE(RgbNear(Pixel(128, 72), kInk));
    EXPECT_TRUE(RgbNear(Pixel(128, 184), kInk));
    EXPECT_TRUE(RgbNear(Pixel(72, 128), kInk));
    EXPECT_TRUE(RgbNear(Pixel(184, 128), kInk));
    EXPECT_TRUE(RgbNear(Pixel(128, 128), 0xFF000000u)) << "the inking pass draws no triangles";
    EXPECT_TRUE(RgbNear(Pixel(10, 10), 0xFF000000u));
    const int inked = CountInk();
    EXPECT_GT(inked, 4 * 110 * 2);
    EXPECT_LT(inked, 4 * 120 * 4);

    // The world and view matrices the mesh was drawn with are back.
    TMat4 projection;
    mRenderer->GetProjectionMatrix(projection);
    EXPECT_EQ(projection, Perspective(1.0f, 100.0f));
}

TEST_F(InkingDrawTest, VerticesWithoutNormalsDrawNothing)
{
    std::vector<TLitVert> lit(3, TLitVert{TVec3(), TColor32(255, 255, 255, 255), TVec2()});
    lit[0].position = TVec3(-1, -1, 5);
    lit[1].position = TVec3(1, -1, 5);
    lit[2].position = TVec3(0, 1, 5);
    const uint16_t indices[] = {0, 1, 2};
    const auto ink = TInkingEffect::Create();
    ink->SetOutlineColor(TColor(1, 0, 0, 1));
    Testing::TDebugCapture debug;
    DrawWith(ink, TVertexSet(lit.data(), 3), indices, 3);
    EXPECT_TRUE(debug.Contains("TInkingEffect::Draw"));
    EXPECT_EQ(CountInk(), 0);
    EXPECT_TRUE(RgbNear(Pixel(128, 128), 0xFF000000u));
}

} // namespace
} // namespace VT51::test
