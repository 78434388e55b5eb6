// T2dParticleRenderer: quads from records, the shared buffers, and drawing read back from the
// headless GL context.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ox/animatedtexture.h"
#include "ox/assetmanager.h"
#include "ox/imagefile.h"
#include "ox/file.h"
#include "particle_fixture.h"
#include "render/render_fixture.h"
#include "support/debug_capture.h"

using namespace VT51;
using namespace VT51::test;

namespace {

// Checks the particle renderer in two ways: by calling its quad and buffer functions directly, and
// by drawing whole systems and reading pixels and the GL draw log back. MakeSystem fills a pool
// through Lua and then overwrites the positions in the live records, so a test knows where each
// quad must land. DrawFrame puts one draw inside a frame and a 2d pass, and pixels are read after
// it returns. The vertex and index buffers are static members shared by the renderers, and the
// configuration is shared too, so it is reset around each test.
class ParticleDraw : public RenderTest
{
protected:
    void SetUp() override
    {
        // The reset comes before the render setup, so an entry left on by another test cannot
        // reach anything made from here on.
        ResetParticleConfig();
        RenderTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the renderer goes while the test's configuration still
        // holds, and the entries are switched off last.
        RenderTest::TearDown();
        ResetParticleConfig();
    }

    // A system of count particles, all white, positioned by place(i) (i counts from the newest).
    template <class Place>
    std::unique_ptr<TLuaParticleSystem> MakeSystem(int count, const TTexturePtr& texture, Place place,
                                                   const char* extra = "")
    {
        // With a null renderer the system makes its own T2dParticleRenderer, which is what the
        // casts in the tests below rely on.
        auto system = std::make_unique<TLuaParticleSystem>(nullptr);
        // The extra Lua runs before SetNumParticles, because members allocated after the pool
        // would lie outside its records.
        EXPECT_TRUE(system->Load((std::string(extra) + "\nSetNumParticles(" + std::to_string(count) + ")").c_str()));
        system->GetRenderer()->SetTexture(texture);
        // The pool is new and holds exactly count particles, so a single call fills it.
        system->CreateParticles(float(count));
        int i = 0;
        // Only floats 0 and 1, the position, are replaced. Up (0, -1), scale 1, white and frame 0
        // stay as the prototype set them, so a quad has the size of its texture.
        for (auto it = system->GetCollection().GetLive().GetIter(); it.HasNext(); ++i)
        {
            float* p = it.GetNext();
            const TVec2 at = place(i);
            p[0] = at.x;
            p[1] = at.y;
        }
        return system;
    }

    // The position is an offset added to that of each particle. The function returns void because
    // ASSERT_TRUE can only be used in such a function.
    void DrawFrame(TLuaParticleSystem& system, const TVec3& position = TVec3(0, 0, 0))
    {
        BeginFrame();
        ASSERT_TRUE(mRenderer->Begin2d());
        system.Draw(position);
        mRenderer->End2d();
        EndFrame();
    }
};

// Works out one quad by hand. A record holds position (0-1), up (2-3), scale (4), colour (5-8) and
// frame (9).
TEST_F(ParticleDraw, QuadCornersFollowPositionUpAndTextureSize)
{
    T2dParticleRenderer renderer;
    renderer.SetTexture(TTestTexture::Solid("p32x16", 32, 16, 0xFFFFFFFF));
    float record[10] = {100, 50, 0, -1, 1, 1, 1, 1, 0.5f, 0};
    TTransformedLitVert v[4];
    renderer.MakeQuad2di(v, record, TVec3(-0.5f, -0.5f, 0), 1.0f);
    // The centre is (100, 50) plus the offset (-0.5, -0.5), so (99.5, 49.5). Half of 32 x 16 is 16
    // x 8, which gives x from 83.5 to 115.5 and y from 41.5 to 57.5. The corners run top-left,
    // top-right, bottom-left, bottom-right.
    const float corners[4][2] = {{83.5f, 41.5f}, {115.5f, 41.5f}, {83.5f, 57.5f}, {115.5f, 57.5f}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_FLOAT_EQ(v[c].position.x, corners[c][0]) << c;
        EXPECT_FLOAT_EQ(v[c].position.y, corners[c][1]) << c;
        EXPECT_EQ(v[c].uv.x, uv[c][0]);
        EXPECT_EQ(v[c].uv.y, uv[c][1]);
    }
    // 0.5 x 255 is 127.5, and the fraction is cut off, not rounded up.
    EXPECT_EQ(v[0].color.Alpha(), 127) << "alpha 0.5 with opacity 1";

    // Up (1, 0): a quarter turn clockwise.
    record[2] = 1;
    record[3] = 0;
    renderer.MakeQuad2di(v, record, TVec3(-0.5f, -0.5f, 0), 1.0f);
    // The turn takes the top-left offset (-16, -8) to (8, -16), so the corner lands at (99.5 + 8,
    // 49.5 - 16).
    EXPECT_FLOAT_EQ(v[0].position.x, 107.5f);
    EXPECT_FLOAT_EQ(v[0].position.y, 33.5f);

    // An empty texture keeps the size.
    renderer.SetTexture(nullptr);
    EXPECT_EQ(renderer.GetTextureSize().x, 32.0f);
    EXPECT_EQ(renderer.GetTextureSize().y, 16.0f);
}

// The sizes are exact, so they hold only when no larger shared buffer exists before the first
// call.
TEST_F(ParticleDraw, BuffersGrowToTwiceTheNeedAndAreShared)
{
    T2dParticleRenderer first;
    first.UpdateBuffer(100);
    // 100 quads need 400 vertices and 600 indices; twice that is 800 and 1200.
    EXPECT_EQ(T2dParticleRenderer::mVertBufferSize, 800u);
    EXPECT_EQ(T2dParticleRenderer::mIndexCount, 1200u);
    const TTransformedLitVert* buffer = T2dParticleRenderer::mVertBuffer;
    T2dParticleRenderer second;
    second.UpdateBuffer(10);
    // Ten quads need only 40 vertices, so the second renderer goes on using the first one's buffer
    // instead of making its own.
    EXPECT_EQ(T2dParticleRenderer::mVertBuffer, buffer);
    // Each quad takes six indices and four vertices. Entry 6 is the first index of quad 1, its
    // vertex 4, and entry 10 is the fifth, its vertex 7.
    EXPECT_EQ(T2dParticleRenderer::mIndices[6], 4);
    EXPECT_EQ(T2dParticleRenderer::mIndices[10], 7);

    // Past 16,384 quads the index table stops: one draw never addresses more vertices.
    second.UpdateBuffer(10000);
    // The vertex buffer still grows to 10000 x 4 x 2, while the index table is cut at 16,384
    // quads: these use 65,536 vertices, the most a 16-bit index can tell apart.
    EXPECT_EQ(T2dParticleRenderer::mVertBufferSize, 80000u);
    EXPECT_EQ(T2dParticleRenderer::mIndexCount, 16384u * 6);
    // The fifth index of the last quad is 16383 x 4 + 3 = 65535, the highest 16-bit value.
    EXPECT_EQ(T2dParticleRenderer::mIndices[16384 * 6 - 2], 65535);
}

TEST_F(ParticleDraw, OneIndexedDrawPerSystemPlacesEveryParticle)
{
    auto red = TTestTexture::Solid("red8", 8, 8, 0xFFFF0000);
    auto system = MakeSystem(3, red, [](int i) { return TVec2(40.0f + 60.0f * float(i), 100.0f); });
    ClearScreen(0, 0, 1);
    TGlCallCounter counter;
    counter.Reset();
    DrawFrame(*system, TVec3(10, 20, 0));
    // An ASSERT, because the lines below read entry 0 of the log.
    ASSERT_EQ(counter.DrawLog().size(), 1u);
    EXPECT_TRUE(counter.DrawLog()[0].indexed);
    // Three quads of six indices each.
    EXPECT_EQ(counter.DrawLog()[0].count, 18);
    for (int i = 0; i < 3; ++i)
    {
        // The offset (10, 20) moves the particles to x 50, 110 and 170 at y 120. The texture is 8
        // wide and so reaches 4 pixels to each side, which leaves the point 6 pixels away blue.
        EXPECT_TRUE(RgbNear(Pixel(50 + 60 * i, 120), 0xFFFF0000)) << "particle " << i;
        EXPECT_TRUE(RgbNear(Pixel(50 + 60 * i + 6, 120), 0xFF0000FF)) << "outside particle " << i;
    }
    EXPECT_EQ(mRenderer->GetDefault2dEffect()->GetBlendMode(), TEffect::kBlendAlpha);
    SavePicture("particles_three");
}

TEST_F(ParticleDraw, AdditiveBlendModeAndTheEffectIsResetAfterwards)
{
    auto grey = TTestTexture::Solid("grey8", 8, 8, 0xFF404040);
    auto system = MakeSystem(
        1, grey, [](int) { return TVec2(64, 64); }, "SetBlendMode(kBlendAdditiveAlpha)");
    ClearScreen(0.25f, 0.25f, 0.25f);
    DrawFrame(*system);
    // 0x40 added to a background of about 0x40 gives 0x80. Plain alpha blending of this opaque
    // grey would leave 0x40, so the pixel tells the two modes apart.
    EXPECT_TRUE(RgbNear(Pixel(64, 64), 0xFF808080, 3));
    // The default 2d effect is shared with other drawing, so the additive mode must not stay on
    // it.
    EXPECT_EQ(mRenderer->GetDefault2dEffect()->GetBlendMode(), TEffect::kBlendAlpha);
}

// If indices wrapped at 16 bits, quads after the first 16,384 would reuse vertices from the start
// of the buffer. Those sit at (20, 20), and the point (200, 200) would stay black.
TEST_F(ParticleDraw, MoreThan16384ParticlesSplitTheDrawWithoutWrappingIndices)
{
    constexpr int kCount = 20000;
    auto white = TTestTexture::Solid("white4", 4, 4, 0xFFFFFFFF);
    // The oldest particle (last in draw order, in the second draw) alone sits at (200, 200).
    auto system = MakeSystem(kCount, white, [](int i) { return i == kCount - 1 ? TVec2(200, 200) : TVec2(20, 20); });
    ClearScreen(0, 0, 0);
    TGlCallCounter counter;
    counter.Reset();
    DrawFrame(*system);
    ASSERT_EQ(counter.DrawLog().size(), 2u);
    EXPECT_EQ(counter.DrawLog()[0].count, 16384 * 6);
    // The second draw takes the remaining 3,616 quads, 21,696 indices.
    EXPECT_EQ(counter.DrawLog()[1].count, (kCount - 16384) * 6);
    EXPECT_TRUE(RgbNear(Pixel(200, 200), 0xFFFFFFFF));
    EXPECT_TRUE(RgbNear(Pixel(20, 20), 0xFFFFFFFF));
    // This point lies midway between the two places, where a triangle joining corners of both
    // would show.
    EXPECT_TRUE(RgbNear(Pixel(100, 100), 0xFF000000));
}

TEST_F(ParticleDraw, BrokenIndexedVertsDrawsTrianglesWithoutIndices)
{
    // Set before the system is made, so that the entry is on whenever the renderer reads it.
    // TearDown switches it off.
    TPlatform::SetConfig("brokenindexedverts", "1");
    auto green = TTestTexture::Solid("green8", 8, 8, 0xFF00FF00);
    auto system = MakeSystem(2, green, [](int i) { return TVec2(30.0f + 50.0f * float(i), 30.0f); });
    ASSERT_TRUE(static_cast<T2dParticleRenderer*>(system->GetRenderer())->DrawsWithoutIndices());
    ClearScreen(0, 0, 0);
    TGlCallCounter counter;
    counter.Reset();
    DrawFrame(*system);
    ASSERT_EQ(counter.DrawLog().size(), 1u);
    EXPECT_FALSE(counter.DrawLog()[0].indexed);
    // Without indices no corner can be shared, so each quad takes six vertices: two triangles of
    // three.
    EXPECT_EQ(counter.DrawLog()[0].count, 12);
    EXPECT_TRUE(RgbNear(Pixel(30, 30), 0xFF00FF00));
    EXPECT_TRUE(RgbNear(Pixel(80, 30), 0xFF00FF00));
    // The quads cover x from 26 to 34 and from 76 to 84. A triangle running from one into the
    // other would colour the gap.
    EXPECT_TRUE(RgbNear(Pixel(55, 30), 0xFF000000));
}

TEST_F(ParticleDraw, TexturesAreFoundByNameAndInTheEffectsFolder)
{
    TAssetManager assets;
    auto spark = TTestTexture::Solid("spark", 8, 4, 0xFFFFFFFF);
    auto star = TTestTexture::Solid("star", 16, 16, 0xFFFFFFFF);
    assets.AddAsset("spark", spark, false);
    // Registered only under its folder, so the bare name 'star' is found through the folder of the
    // loaded effect.
    assets.AddAsset("fx/star", star, false);
    static const char kEffect[] = "SetNumParticles(1)";
    // The size leaves out the terminating zero, which is not part of the Lua source.
    TFile::AddMemoryFile("fx/twinkle.lua", kEffect, sizeof kEffect - 1);

    TLuaParticleSystem system(nullptr);
    ASSERT_TRUE(system.Load("fx/twinkle.lua"));
    auto* renderer = static_cast<T2dParticleRenderer*>(system.GetRenderer());
    ParticleTest::Lua(system, "SetTexture('spark')");
    EXPECT_EQ(renderer->GetTexture(), spark);
    ParticleTest::Lua(system, "SetTexture('star')"); // found as fx/star
    EXPECT_EQ(renderer->GetTexture(), star);
    ParticleTest::Lua(system, "SetTexture('nowhere')");
    EXPECT_EQ(renderer->GetTexture(), star) << "a texture that cannot be found changes nothing";
    // The width is still that of star, 16, and not the 8 of spark: the failed call touched neither
    // texture nor size.
    EXPECT_EQ(renderer->GetTextureSize().x, 16.0f);
    TFile::AddMemoryFile("fx/twinkle.lua", nullptr, 0);
}

// A sheet of two 8 x 8 frames, red and green, as PNG bytes.
std::string TwoFrameSheetPng()
{
    // Rows follow each other without padding, so pixel (x, y) is at y * 16 + x and a row takes 16
    // * 4 bytes. A failed save gives an empty string, which the caller asserts against.
    std::vector<uint32_t> pixels(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[size_t(y * 16 + x)] = x < 8 ? 0xFFFF0000u : 0xFF00FF00u;
    const std::string path = testing::TempDir() + "particle_sheet.png";
    std::ofstream(path).close(); // the file layer names a real path only when the file exists
    if (!EzPngSaveImage(("::" + path).c_str(), 1.0f, 16, 8, 16 * 4, reinterpret_cast<const uint8_t*>(pixels.data())))
        return {};
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

TEST_F(ParticleDraw, AnimatedTextureDrawsEachRunOfFramesAtItsRegistrationPoint)
{
    // Frame 0 (red) is registered at its centre, frame 1 (green) at its top-left corner: a
    // green particle is drawn 4 x scale pixels right of and below a red one at the same place.
    static const std::string sheet = TwoFrameSheetPng();
    ASSERT_FALSE(sheet.empty());
    static const char kXml[] = R"(<?xml version="1.0"?>
<sequence name="spark">
  <img name="spark.png" w="16" h="8"/>
  <framelist>
    <frame name="red" x="0" y="0" w="8" h="8" regx="4" regy="4"/>
    <frame name="green" x="8" y="0" w="8" h="8" regx="0" regy="0"/>
  </framelist>
</sequence>)";
    TFile::AddMemoryFile("fx/spark.png", sheet.data(), unsigned(sheet.size()));
    TFile::AddMemoryFile("fx/spark.xml", kXml, sizeof kXml - 1);
    {
        // The inner block ends the texture and its asset manager before the memory files are
        // replaced below.
        TAssetManager assets;
        TAnimatedTexturePtr texture = TAnimatedTexture::Get("fx/spark.xml", true);
        ASSERT_TRUE(texture);
        ASSERT_EQ(texture->GetStatus(), TAsset::kLoaded);
        // Live order (newest first) frames 0, 0.5, 1, 1.9, 0: three runs. Scale 2, so quads
        // are 16 x 16 and frame 1 moves by (8, 8).
        const float frames[5] = {0.0f, 0.5f, 1.0f, 1.9f, 0.0f};
        auto system = MakeSystem(5, texture, [](int i) { return TVec2(30.0f + 40.0f * float(i), 40.0f); });
        int i = 0;
        for (auto it = system->GetCollection().GetLive().GetIter(); it.HasNext(); ++i)
        {
            float* p = it.GetNext();
            p[4] = 2.0f;
            // The whole part of float 9 picks the frame: 0.5 still shows frame 0 and 1.9 still
            // shows frame 1.
            p[9] = frames[i];
        }
        ClearScreen(0, 0, 1);
        DrawFrame(*system);
        SavePicture("particles_animated");
        // (The frames are rectangles of one sheet, so the renderer may join the runs' draws.)
        for (int k = 0; k < 5; ++k)
        {
            SCOPED_TRACE(k);
            const int x = 30 + 40 * k;
            if (frames[k] < 1.0f)
            {
                // Red, centred on its position: 16 x 16 from (x - 8, 32).
                EXPECT_TRUE(RgbNear(Pixel(x - 6, 34), 0xFFFF0000));
                EXPECT_TRUE(RgbNear(Pixel(x + 6, 46), 0xFFFF0000));
                // This point is outside the red quad but inside the area a green one would cover,
                // so a wrong registration point shows here.
                EXPECT_TRUE(RgbNear(Pixel(x + 10, 50), 0xFF0000FF));
            }
            else
            {
                // Green, moved by (8, 8): 16 x 16 from (x, 40).
                EXPECT_TRUE(RgbNear(Pixel(x + 2, 42), 0xFF00FF00));
                EXPECT_TRUE(RgbNear(Pixel(x + 14, 54), 0xFF00FF00));
                // The opposite check: a quad centred like the red one would cover this point.
                EXPECT_TRUE(RgbNear(Pixel(x - 4, 36), 0xFF0000FF));
            }
        }
        system.reset();
    }
    TFile::AddMemoryFile("fx/spark.png", nullptr, 0);
    TFile::AddMemoryFile("fx/spark.xml", nullptr, 0);
}

} // namespace
