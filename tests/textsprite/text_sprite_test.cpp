// Text sprites drawn on a headless GL context and read back: the text sits on the sprite's
// position by its origin, follows rotation and scale, and the rectangle they report.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gles/gl_state_cache.h"
#include "ox/effect.h"
#include "ox/renderer.h"
#include "ox/textgraphic.h"
#include "ox/textsprite.h"
#include "support/gl_test_context.h"
#include "support/test_texture.h"
#include "support/white_frame.h"

namespace VT51::test {
namespace {

// Draws text sprites into a 256 x 256 off-screen context and judges them by the pixels that come
// back. Each drawing test makes a sprite with Label(), places it through mDrawSpec, renders it
// with Frame() and then asks Ink() for the extent of the red or blue pixels. Frame() has to come
// before Ink(), since the two share the stored pixels of the last frame. Other tests skip the
// drawing and compare origins, rectangles, hits and settings directly.
constexpr int kLabelScreenWidth = 256, kLabelScreenHeight = 256;
const TColor kRedInk(1, 0, 0, 1);
const TColor kBlueInk(0, 0, 1, 1);

// Where ink of a colour landed.
struct TInk
{
    int count = 0;
    // The box starts inside out, so that the first inked pixel sets all four sides. With no ink at
    // all both centres come out as (256 - 1) / 2 = 127.5, which looks like the middle of the
    // screen; check count before trusting them.
    int left = kLabelScreenWidth, top = kLabelScreenHeight, right = -1, bottom = -1;
    float CentreX() const { return (left + right) * 0.5f; }
    float CentreY() const { return (top + bottom) * 0.5f; }
};

class TextSpriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The context has to exist before the renderer is fetched and given its size.
        gl = std::make_unique<GlTestContext>(kLabelScreenWidth, kLabelScreenHeight);
        ASSERT_TRUE(gl->Valid());
        renderer = TRenderer::GetInstance();
        renderer->SetOption("width", str(std::to_string(kLabelScreenWidth).c_str()));
        renderer->SetOption("height", str(std::to_string(kLabelScreenHeight).c_str()));
    }
    void TearDown() override
    {
        TRenderer::ShutDown();
        TGlStateCache::DeleteInstance();
        // The context goes last, so that the renderer and the state cache are taken down while it
        // still exists.
        gl.reset();
    }

    // One frame on white; answers the pixels.
    void Frame(const std::function<void()>& draw, const std::string& picture)
    {
        DrawWhiteFrame(*renderer, kLabelScreenWidth, kLabelScreenHeight, draw);
        // Ink() measures this copy, so its answer describes this frame until the next call of
        // Frame().
        pixels = gl->ReadPixelsRGBA();
        SavePng(TestOutputDir() + "/textsprite_" + picture + ".png", pixels, kLabelScreenWidth, kLabelScreenHeight);
    }

    // Strongly red (or blue) pixels.
    TInk Ink(bool red) const
    {
        TInk ink;
        for (int y = 0; y < kLabelScreenHeight; ++y)
            for (int x = 0; x < kLabelScreenWidth; ++x)
            {
                const uint8_t* p = &pixels[size_t(y * kLabelScreenWidth + x) * 4];
                // Only solid ink counts. Red covering half of a white pixel gives about (255, 128,
                // 128), which fails the limit of 110, so soft glyph edges are left out and the
                // measured box is slightly tighter than the text.
                const bool inked =
                    red ? (p[0] > 160 && p[1] < 110 && p[2] < 110) : (p[2] > 160 && p[0] < 110 && p[1] < 110);
                if (!inked)
                    continue;
                ++ink.count;
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            }
        return ink;
    }

    static TTextSpritePtr Label(const char* text, unsigned flags, const TColor& color, unsigned size = 24)
    {
        // The 200 x 50 box is the source of the origins and rectangles expected throughout: its
        // centre is (100, 25) and its far corner (200, 50). The last argument is the layer.
        TTextSpritePtr sprite = TTextSprite::Create(200, 50, flags, str(), size, color, 0);
        sprite->SetText(text);
        return sprite;
    }

    std::unique_ptr<GlTestContext> gl;
    TRenderer* renderer = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(TextSpriteTest, CentredTextSitsOnThePosition)
{
    TTextSpritePtr sprite = Label("Whisk", kHAlignCenter | kVAlignCenter, kRedInk);
    EXPECT_EQ(sprite->GetOrigin().x, 100.0f);
    EXPECT_EQ(sprite->GetOrigin().y, 25.0f);
    // The origin lands on this point, so the text box spans (28, 75) to (228, 125).
    sprite->mDrawSpec = TDrawSpec(TVec2(128, 100));
    Frame([&] { sprite->Draw(TDrawSpec(), -1); }, "centred");
    const TInk ink = Ink(true);
    ASSERT_GT(ink.count, 100);
    EXPECT_NEAR(ink.CentreX(), 128.0f, 3.0f);
    // The vertical tolerance is wider because the letters need not sit exactly in the middle of
    // their line box.
    EXPECT_NEAR(ink.CentreY(), 100.0f, 6.0f);
    EXPECT_GT(ink.right - ink.left, 2 * (ink.bottom - ink.top)); // a line of text: wide, not tall
}

TEST_F(TextSpriteTest, AlignmentPicksTheOrigin)
{
    // Each axis picks its own origin from the flags: left, centre or right gives 0, 100 or 200,
    // and top, centre or bottom gives 0, 25 or 50. kNoWrap moves neither.
    const struct
    {
        unsigned flags;
        float x, y;
    } kCases[] = {
        {0, 0, 0},
        {kHAlignCenter, 100, 0},
        {kHAlignRight, 200, 0},
        {kVAlignBottom, 0, 50},
        {kHAlignRight | kVAlignCenter, 200, 25},
        {kNoWrap, 0, 0},
    };
    for (const auto& c : kCases)
    {
        TTextSpritePtr sprite = Label("x", c.flags, kRedInk);
        EXPECT_EQ(sprite->GetOrigin().x, c.x) << c.flags;
        EXPECT_EQ(sprite->GetOrigin().y, c.y) << c.flags;
        EXPECT_EQ(sprite->GetFlags(), c.flags);
        EXPECT_EQ(sprite->GetGraphic()->GetFlags(), c.flags);
    }
}

TEST_F(TextSpriteTest, RotationTurnsTheTextAboutItsOrigin)
{
    TTextSpritePtr sprite = Label("Whisk", kHAlignCenter | kVAlignCenter, kRedInk);
    sprite->mDrawSpec = TDrawSpec(TVec2(128, 128));
    // The turn has to act before the move to the position. Applied after it, a quarter turn about
    // the screen's corner would carry (128, 128) to a point with a coordinate of -128, off the
    // screen.
    sprite->mDrawSpec.mMatrix.Rotate(float(M_PI / 2));
    Frame([&] { sprite->Draw(TDrawSpec(), -1); }, "rotated");
    const TInk ink = Ink(true);
    ASSERT_GT(ink.count, 100);
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left)); // now tall, not wide
    // The looser tolerance has changed axis with the text: what was the height of the line now
    // runs across the screen.
    EXPECT_NEAR(ink.CentreX(), 128.0f, 6.0f);
    EXPECT_NEAR(ink.CentreY(), 128.0f, 3.0f);
}

TEST_F(TextSpriteTest, ScaleGrowsTheText)
{
    TTextSpritePtr sprite = Label("Whisk", 0, kRedInk, 16);
    sprite->mDrawSpec = TDrawSpec(TVec2(20, 100));
    Frame([&] { sprite->Draw(TDrawSpec(), -1); }, "unscaled");
    const TInk plain = Ink(true);
    sprite->mDrawSpec = TDrawSpec(TVec2(20, 100), 1.0f, 2.0f);
    Frame([&] { sprite->Draw(TDrawSpec(), -1); }, "scaled");
    const TInk scaled = Ink(true);
    ASSERT_GT(plain.count, 50);
    EXPECT_NEAR(scaled.right - scaled.left, 2 * (plain.right - plain.left), 6);
    EXPECT_NEAR(scaled.left, plain.left, 3); // grown from the top-left origin
    // Doubling both sides gives about four times the area; asking for three leaves room for edge
    // pixels that are not counted.
    EXPECT_GT(scaled.count, 3 * plain.count);
}

TEST_F(TextSpriteTest, DepthAndVisibilityDecideWhatIsDrawn)
{
    TTextSpritePtr parent = Label("Parent", 0, kRedInk);
    parent->mDrawSpec = TDrawSpec(TVec2(10, 10));
    TTextSpritePtr child = Label("Child", 0, kBlueInk);
    // Relative to the parent at (10, 10), this puts the child's top-left corner at (10, 110) on
    // the screen.
    child->mDrawSpec = TDrawSpec(TVec2(0, 100));
    parent->AddChild(child);

    const struct
    {
        const char* name;
        int depth;
        bool visible;
        bool red, blue;
    } kCases[] = {
        {"depth_all", -1, true, true, true},
        {"depth_0", 0, true, true, false},
        {"hidden", -1, false, false, false},
    };
    // A depth of -1 draws the sprite with its children and 0 the sprite alone. Hiding the parent
    // hides the child too, although the child itself stays visible.
    for (const auto& c : kCases)
    {
        parent->SetVisible(c.visible);
        Frame([&] { parent->Draw(TDrawSpec(), c.depth); }, c.name);
        EXPECT_EQ(Ink(true).count > 50, c.red) << c.name;
        EXPECT_EQ(Ink(false).count > 50, c.blue) << c.name;
    }
    // The child's text lies where its placement inside the parent's puts it.
    parent->SetVisible(true);
    // The last case left the parent hidden, so it had to be shown again before this frame.
    Frame([&] { parent->Draw(TDrawSpec(), -1); }, "child_place");
    EXPECT_GE(Ink(false).top, 110);
    EXPECT_GE(Ink(false).left, 10);
}

TEST_F(TextSpriteTest, RectangleHoldsTheTextBoxAsPlaced)
{
    const struct
    {
        const char* name;
        unsigned flags;
        TDrawSpec spec;
        float turn; // radians
        // Worked from the 200 x 50 box: centred on (100, 100) it runs from 100 - 100 = 0 to 200
        // across and from 75 to 125 down. At scale 2 it is 400 x 100, so it starts at (-100, 50).
        // A quarter turn swaps the sides to 50 x 200, giving 75 to 125 across and 0 to 200 down.
        TRect rect;
    } kCases[] = {
        {"top left", 0, TDrawSpec(TVec2(10, 20)), 0, TRect(10, 20, 210, 70)},
        {"centred", kHAlignCenter | kVAlignCenter, TDrawSpec(TVec2(100, 100)), 0, TRect(0, 75, 200, 125)},
        {"scaled", kHAlignCenter | kVAlignCenter, TDrawSpec(TVec2(100, 100), 1.0f, 2.0f), 0, TRect(-100, 50, 300, 150)},
        {"turned", kHAlignCenter | kVAlignCenter, TDrawSpec(TVec2(100, 100)), float(M_PI / 2), TRect(75, 0, 125, 200)},
    };
    for (const auto& c : kCases)
    {
        TTextSpritePtr sprite = Label("x", c.flags, kRedInk);
        sprite->mDrawSpec = c.spec;
        if (c.turn != 0)
            sprite->mDrawSpec.mMatrix.Rotate(c.turn);
        const TRect rect = sprite->GetRect(TDrawSpec(), -1);
        // One pixel of slack, because a float holds only an approximate quarter turn and a corner
        // may fall just beyond a whole pixel.
        EXPECT_NEAR(rect.left, c.rect.left, 1) << c.name;
        EXPECT_NEAR(rect.top, c.rect.top, 1) << c.name;
        EXPECT_NEAR(rect.right, c.rect.right, 1) << c.name;
        EXPECT_NEAR(rect.bottom, c.rect.bottom, 1) << c.name;
    }

    // Hits inside the box (left and top edges in, right and bottom out); none when hidden.
    TTextSpritePtr sprite = Label("x", 0, kRedInk);
    sprite->mDrawSpec = TDrawSpec(TVec2(10, 20));
    EXPECT_TRUE(sprite->HitTest(TPoint(10, 20), TDrawSpec(), 0, -1));
    EXPECT_TRUE(sprite->HitTest(TPoint(209, 69), TDrawSpec(), 0, -1));
    EXPECT_FALSE(sprite->HitTest(TPoint(210, 40), TDrawSpec(), 0, -1));
    EXPECT_FALSE(sprite->HitTest(TPoint(100, 70), TDrawSpec(), 0, -1));
    sprite->SetVisible(false);
    // The point lies well inside the box, so only the visibility can turn it down.
    EXPECT_FALSE(sprite->HitTest(TPoint(50, 40), TDrawSpec(), 0, -1));
}

TEST_F(TextSpriteTest, RectangleJoinsTextureAndChildren)
{
    TTextSpritePtr sprite = Label("x", 0, kRedInk);
    sprite->mDrawSpec = TDrawSpec(TVec2(10, 20));
    // A 40 x 400 texture is centred on the position; the child's box hangs below.
    sprite->SetTexture(TTestTexture::Create("tall", 40, 400, std::vector<uint32_t>(40 * 400, 0xFF00FF00)));
    TTextSpritePtr child = Label("y", 0, kBlueInk);
    child->mDrawSpec = TDrawSpec(TVec2(100, 300));
    sprite->AddChild(child);
    // The texture covers (-10, -180) to (30, 220) and the sprite's own text box (10, 20) to (210,
    // 70). The child sits at (110, 320) and reaches (310, 370). Depth -1 joins all three; depth 0
    // leaves the child out, so the right and bottom edges shrink to 210 and 220.
    EXPECT_EQ(sprite->GetRect(TDrawSpec(), -1), TRect(-10, -180, 310, 370));
    EXPECT_EQ(sprite->GetRect(TDrawSpec(), 0), TRect(-10, -180, 210, 220));
}

TEST_F(TextSpriteTest, SettersReachTheGraphic)
{
    TTextSpritePtr sprite = TTextSprite::Create(120, 40, 0, str("__DEFAULT"), 14, kBlueInk, 3);
    // This pointer is fetched once and read after each setter, so the setters must change the
    // existing graphic rather than replace it.
    TTextGraphic* graphic = sprite->GetGraphic();
    EXPECT_EQ(sprite->GetLayer(), 3);
    EXPECT_EQ(graphic->GetColor(), kBlueInk);
    EXPECT_EQ(graphic->GetLineHeight(), 14u);
    // Each br tag starts a new line, so two of them make three lines.
    sprite->SetText("one<br>two<br>three");
    EXPECT_EQ(sprite->GetLineCount(), 3);
    sprite->SetLinePadding(4);
    EXPECT_EQ(graphic->GetLinePadding(), 4);
    sprite->SetLineHeight(20);
    EXPECT_EQ(graphic->GetLineHeight(), 20u);
    sprite->SetColor(kRedInk);
    EXPECT_EQ(graphic->GetColor(), kRedInk);
    EXPECT_TRUE(sprite->IsKindOf(TSprite::ClassId()));
    EXPECT_NE(sprite->GetCast<TTextSprite>(), nullptr);
    EXPECT_STREQ(sprite->GetTypeName(), "TTextSprite");
}

} // namespace
} // namespace VT51::test
