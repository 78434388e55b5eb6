// The frame as ox/renderer.h gives it (BeginDraw, Begin2d, the draws, End2d, EndDraw) on a renderer
// that was never given a viewport or a clipping rectangle draws on the whole target: its pixels
// are those of the same frame drawn in call order, quad by quad, under rectangles of the whole
// screen. A clipping rectangle holds its left and top edges and not its right and bottom ones.
#include "render_fixture.h"

#include "ox/cachedtextgraphic.h"
#include "ox/drawspec.h"
#include "ox/file.h"
#include "ox/proxytexture.h"
#include "ox/surfacetexture.h"
#include "richtext/richtext_fixture.h"

#include <cstdio>
#include <functional>

namespace VT51::test {
namespace {

constexpr uint32_t kQuadWhite = 0xFFFFFFFFu;
const TColor kBackdrop(0.1f, 0.1f, 0.2f, 1.0f);
constexpr int kFrames = 3;

// What a scene draws: the frame's number (from 0) and whether each sprite is drawn on its own.
using TSceneFrame = std::function<void(int frame, bool quadByQuad)>;

enum class EScene
{
    kAtlasSprites,
    kManySmallSprites,
    kTextLines
};

struct TPlainFrameCase
{
    const char* name;
    EScene scene;
    bool changing;
};

const TPlainFrameCase kPlainFrameCases[] = {
    {"600 atlas sprites of four pictures, overlapping", EScene::kAtlasSprites, false},
    {"600 atlas sprites moving every frame", EScene::kAtlasSprites, true},
    {"4000 small half-transparent sprites of one texture", EScene::kManySmallSprites, false},
    {"4000 small sprites moving every frame", EScene::kManySmallSprites, true},
    {"12 text lines", EScene::kTextLines, false},
    {"12 text lines changing every frame", EScene::kTextLines, true},
};

// The last pixels of a frame: drawn ahead of the device (pipelined) or each finished first.
enum class EFrameMode
{
    kPipelined,
    kFinish
};

// The pixels that differ from the last one (the bottom right corner, which no scene reaches).
int CoveredPixels(const std::vector<uint8_t>& rgba)
{
    const uint8_t* backdrop = &rgba[rgba.size() - 4];
    int covered = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        covered += rgba[i] != backdrop[0] || rgba[i + 1] != backdrop[1] || rgba[i + 2] != backdrop[2];
    return covered;
}

int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int differing = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return differing;
}

} // namespace

class PlainFrameTest : public RenderTest
{
protected:
    static void SetUpTestSuite()
    {
        static const std::vector<uint8_t> blocks = BlockFont();
        TFile::AddMemoryFile("fonts/default.mvec", blocks.data(), unsigned(blocks.size()));
    }
    static void TearDownTestSuite() { TFile::AddMemoryFile("fonts/default.mvec", nullptr, 0); }
    void TearDown() override
    {
        RenderTest::TearDown();
        TOxMiniVecDraw::DestroyInstance();
    }

    // A renderer that was never given a viewport or a clipping rectangle.
    void FreshRenderer()
    {
        TRenderer::ShutDown();
        mRenderer = TRenderer::GetInstance();
        mRenderer->SetOption("width", "256");
        mRenderer->SetOption("height", "256");
    }

    // The scene's draws, on textures and texts of its own.
    TSceneFrame MakeScene(EScene scene, bool changing)
    {
        switch (scene)
        {
        case EScene::kAtlasSprites: return AtlasSprites(changing);
        case EScene::kManySmallSprites: return ManySmallSprites(changing);
        case EScene::kTextLines: return TextLines(changing);
        }
        return {};
    }

    // Four pictures of 8 x 8 on one page, each opaque inside a transparent border, drawn at 12 x 12
    // pixels 9 apart.
    TSceneFrame AtlasSprites(bool changing)
    {
        TSurfaceTexturePtr page = TSurfaceTexture::Create(32, 8, true, TTexture::kTexturePlain, true, true, str());
        EXPECT_TRUE(page);
        TColor32* pixels = nullptr;
        uint32_t pitch = 0;
        EXPECT_TRUE(page && page->Lock(&pixels, &pitch, TTexture::kLockWriteOnly));
        if (!pixels)
            return {};
        const uint32_t colours[] = {0xFFE04020u, 0xFF20C040u, 0xC02040E0u, 0x80F0F020u};
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 32; ++x)
            {
                const bool border = x % 8 == 0 || x % 8 == 7 || y == 0 || y == 7;
                pixels[y * pitch + x].value = border ? 0u : colours[x / 8];
            }
        page->Unlock();
        std::vector<TTexturePtr> pictures;
        for (int32_t i = 0; i < 4; ++i)
            pictures.push_back(TProxyTexture::Create(str("picture") + str(std::to_string(i).c_str()),
                                                     TRect(i * 8, 0, i * 8 + 8, 8), page, false));
        return [this, page, pictures, changing](int frame, bool quadByQuad) {
            for (int i = 0; i < 600; ++i)
            {
                const float shift = changing ? float((frame * 3 + i) % 5) : 0.0f;
                TDrawSpec spec(TVec2(float(i % 25) * 9.0f + 8.0f + shift, float(i / 25) * 9.0f + 8.0f));
                spec.mMatrix.Scale(1.5f);
                pictures[size_t(i) % pictures.size()]->DrawSprite(spec);
                if (quadByQuad)
                    mRenderer->Flush();
            }
        };
    }

    // Quads of 5 x 5 pixels, 2 apart in rows 6 apart, in four half-transparent colours in turn.
    TSceneFrame ManySmallSprites(bool changing)
    {
        TTexturePtr dot = TTestTexture::Solid("dot", 2, 2, kQuadWhite);
        return [this, dot, changing](int frame, bool quadByQuad) {
            const uint32_t colours[] = {0x80FF4020u, 0x8020FF40u, 0xA04020FFu, 0x60FFFF20u};
            for (int i = 0; i < 4000; ++i)
            {
                const float x = float(i % 120) * 2.0f + (changing ? float((frame + i) % 3) : 0.0f);
                const float y = float(i / 120) * 6.0f + 4.0f;
                DrawQuad(dot, x, y, x + 5.0f, y + 5.0f, colours[i % 4]);
                if (quadByQuad)
                    mRenderer->Flush();
            }
        };
    }

    // Lines of the rendered-text cache; changing lines show a new number every frame, which
    // takes them from their cached picture to pictures of their own and on to glyph quads.
    TSceneFrame TextLines(bool changing)
    {
        auto lines = std::make_shared<std::vector<std::unique_ptr<TCachedTextGraphic>>>();
        for (int i = 0; i < 12; ++i)
            lines->push_back(std::make_unique<TCachedTextGraphic>(str(), 240, 16, 0, str("fonts/default.mvec"), 12,
                                                                  TColor(0.9f, 0.8f, 0.3f, 1.0f)));
        // Glyph quads are drawn by the text itself: in call order only by the cache's order.
        return [lines, changing](int frame, bool) {
            char text[32];
            for (size_t i = 0; i < lines->size(); ++i)
            {
                std::snprintf(text, sizeof text, "Line %d: %05d", int(i), changing ? frame * 7919 % 100000 : 4711);
                (*lines)[i]->SetText(str(text));
                (*lines)[i]->Draw(TVec2(6.0f, 6.0f + 20.0f * float(i)), 16, 1.0f, 1.0f, nullptr);
            }
        };
    }

    // The frames as ox/renderer.h gives them, nothing set but the screen's size.
    std::vector<uint8_t> DrawPlainFrames(const TSceneFrame& scene, EFrameMode mode)
    {
        for (int frame = 0; frame < kFrames; ++frame)
        {
            EXPECT_TRUE(mRenderer->BeginDraw());
            EXPECT_TRUE(mRenderer->Begin2d());
            mRenderer->FillRect(TURect(0, 0, kScreenW - 1, kScreenH - 1), kBackdrop);
            scene(frame, false);
            mRenderer->End2d();
            mRenderer->EndDraw(true);
            if (mode == EFrameMode::kFinish)
                glFinish();
        }
        return Picture();
    }

    // The same frames in call order, each sprite drawn on its own, under the screen's rectangles
    // as the window manager pushes them.
    std::vector<uint8_t> DrawFramesInCallOrder(const TSceneFrame& scene)
    {
        mRenderer->SetOption("reorder", "0");
        for (int frame = 0; frame < kFrames; ++frame)
        {
            BeginFrame();
            EXPECT_TRUE(mRenderer->Begin2d());
            mRenderer->FillRect(TURect(0, 0, kScreenW - 1, kScreenH - 1), kBackdrop);
            scene(frame, true);
            mRenderer->End2d();
            EndFrame();
        }
        mRenderer->SetOption("reorder", "1");
        return Picture();
    }

    std::vector<uint8_t> Picture() const
    {
        TGlStateCache::GetInstance().SynchronizeVtAndGlStates();
        return mGl->ReadPixelsRGBA();
    }
};

TEST_F(PlainFrameTest, DrawsWhatTheSameFrameDrawsInCallOrder)
{
    for (const TPlainFrameCase& c : kPlainFrameCases)
        for (EFrameMode mode : {EFrameMode::kPipelined, EFrameMode::kFinish})
        {
            SCOPED_TRACE(std::string(c.name) +
                         (mode == EFrameMode::kPipelined ? ", pipelined" : ", a finish every frame"));
            FreshRenderer();
            ClearScreen(0, 0, 0);
            const std::vector<uint8_t> plain = DrawPlainFrames(MakeScene(c.scene, c.changing), mode);
            SavePicture("plain_frame_" + std::to_string(&c - kPlainFrameCases));
            ClearScreen(0, 0, 0);
            const std::vector<uint8_t> inCallOrder = DrawFramesInCallOrder(MakeScene(c.scene, c.changing));
            EXPECT_GT(CoveredPixels(inCallOrder), 2000) << "the scene draws too little to tell";
            EXPECT_EQ(DifferingPixels(plain, inCallOrder), 0)
                << "of " << CoveredPixels(inCallOrder) << " covered pixels, the plain frame covers "
                << CoveredPixels(plain);
        }
}

// How each way of drawing covers the screen white under a clipping rectangle.
enum class EDrawKind
{
    kSpriteQuad,
    kFill,
    kTriangleStrip
};

struct TClipEdgeCase
{
    const char* name;
    TURect clip;
};

const TClipEdgeCase kClipEdgeCases[] = {
    {"a rectangle inside the screen", {10, 20, 100, 120}},
    {"the whole screen reaches its last row and column", {0, 0, kScreenW, kScreenH}},
    {"one short of the screen leaves its last row and column", {0, 0, kScreenW - 1, kScreenH - 1}},
};

TEST_F(PlainFrameTest, AClippingRectangleHoldsItsLeftAndTopEdgesButNotItsRightAndBottomOnes)
{
    for (const TClipEdgeCase& c : kClipEdgeCases)
        for (EDrawKind kind : {EDrawKind::kSpriteQuad, EDrawKind::kFill, EDrawKind::kTriangleStrip})
        {
            SCOPED_TRACE(std::string(c.name) + ", drawn by " +
                         (kind == EDrawKind::kSpriteQuad ? "a sprite quad"
                          : kind == EDrawKind::kFill     ? "a fill"
                                                         : "a triangle strip"));
            ClearScreen(0, 0, 0);
            BeginFrame();
            mRenderer->PushClippingRectangle(c.clip);
            ASSERT_TRUE(mRenderer->Begin2d());
            if (kind == EDrawKind::kSpriteQuad)
            {
                DrawQuad(nullptr, -4, -4, kScreenW + 4, kScreenH + 4);
            }
            else if (kind == EDrawKind::kFill)
            {
                mRenderer->FillRect(TURect(0, 0, kScreenW - 1, kScreenH - 1), TColor(1, 1, 1, 1));
            }
            else
            {
                TTransformedLitVert quad[4];
                MakeQuad(quad, -4, -4, kScreenW + 4, kScreenH + 4);
                std::swap(quad[2], quad[3]); // strip order: the bottom row left to right
                mRenderer->GetDefault2dEffect()->SetTexture(nullptr);
                mRenderer->DrawVertices(TRenderer::kTriangleStrip, TVertexSet(quad, 4));
            }
            mRenderer->End2d();
            mRenderer->PopClippingRectangle();
            EndFrame();
            const TURect& r = c.clip;
            EXPECT_TRUE(RgbNear(Pixel(r.left, r.top), kQuadWhite));
            EXPECT_TRUE(RgbNear(Pixel(r.right - 1, r.bottom - 1), kQuadWhite));
            if (r.left > 0)
                EXPECT_TRUE(RgbNear(Pixel(r.left - 1, r.top), 0)) << "left of the rectangle";
            if (r.top > 0)
                EXPECT_TRUE(RgbNear(Pixel(r.left, r.top - 1), 0)) << "above the rectangle";
            if (r.right < kScreenW)
                EXPECT_TRUE(RgbNear(Pixel(r.right, r.bottom - 1), 0)) << "on the right edge";
            if (r.bottom < kScreenH)
                EXPECT_TRUE(RgbNear(Pixel(r.right - 1, r.bottom), 0)) << "on the bottom edge";
        }
}

TEST_F(PlainFrameTest, NothingLeavesARectangleBehind)
{
    // Drawing into a texture gives the renderer the texture's rectangles for a while, and a depth
    // clear the whole target's; the screen's frames after them have none again, as before.
    FreshRenderer();
    auto target = TTestTexture::Create("target", 16, 16, {}, true);
    const char* const ways[] = {"a render target", "a fill into the texture", "a depth clear"};
    for (const char* way : ways)
    {
        SCOPED_TRACE(way);
        if (way == ways[0])
        {
            ASSERT_TRUE(mRenderer->BeginRenderTarget(target));
            mRenderer->FillRect(TURect(0, 0, 15, 15), TColor(0, 0, 1, 1));
            mRenderer->EndRenderTarget();
        }
        else if (way == ways[1])
        {
            mRenderer->FillRect(TURect(0, 0, 15, 15), TColor(0, 0, 1, 1), target);
        }
        EXPECT_EQ(mRenderer->GetClippingRectangle(), TURect(0, 0, kScreenW, kScreenH));
        EXPECT_EQ(mRenderer->GetViewport(), TRect(0, 0, kScreenW, kScreenH));
        ClearScreen(0, 0, 0);
        ASSERT_TRUE(mRenderer->BeginDraw());
        if (way == ways[2])
            mRenderer->ClearZBuffer(1.0f);
        ASSERT_TRUE(mRenderer->Begin2d());
        DrawQuad(nullptr, 0, 0, kScreenW, kScreenH);
        mRenderer->End2d();
        mRenderer->EndDraw(true);
        EXPECT_TRUE(RgbNear(Pixel(kScreenW - 1, kScreenH - 1), kQuadWhite));
        EXPECT_TRUE(RgbNear(Pixel(100, 200), kQuadWhite));
    }
}

} // namespace VT51::test
