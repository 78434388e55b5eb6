// The rendered-text cache: rendered once while nothing that changes the picture changes, only
// the inked part of the box kept, on shared pages (one left empty kept for the next texts until
// memory runs low; a box larger than a page, or a text that keeps changing, in a texture of its
// own sized to the powers of two that hold the ink, given new device storage for each picture),
// released on demand, and skipped for boxes no texture can hold. The kept rectangle holds every
// pixel of the box's picture that is not fully transparent, and is drawn where it lies in the
// box. Texts on a page draw the same pixels as texts with textures of their own, in one draw, and
// a changed text sends only its rectangle to the device. A text window drawn on the headless
// context shows glyph pixels inside its box.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/text/glyphatlas.h"
#include "core/text/textcachepages.h"
#include "gles/gl_call_counter.h"
#include "gles/glestexturedata.h"
#include "ox/minivecdraw.h"
#include "ox/cachedtextgraphic.h"
#include "ox/renderer.h"
#include "ox/text.h"
#include "ox/textgraphic.h"
#include "support/debug_capture.h"
#include "support/mvec_builder.h"
#include "widget_fixture.h"

namespace VT51::test {
namespace {

constexpr uint32_t kMarker = 0xFF123456;

// Three texts in different boxes, colours and places, drawn in one frame over white.
struct TTextCase
{
    const char* text;
    unsigned width, height;
    TColor color;
    TVec2 position;
};
const TTextCase kTexts[] = {
    {"Whisk <b>123</b>", 100, 30, TColor(0, 0, 0, 1), TVec2(5, 5)},
    {"Sauce", 120, 20, TColor(0.8f, 0.1f, 0.1f, 1), TVec2(150, 40)},
    {"Pie 42", 90, 24, TColor(0.1f, 0.3f, 0.9f, 0.7f), TVec2(20, 121)},
};

std::vector<std::unique_ptr<TCachedTextGraphic>> MakeTexts(unsigned extraWidth)
{
    std::vector<std::unique_ptr<TCachedTextGraphic>> graphics;
    for (const TTextCase& c : kTexts)
        graphics.push_back(
            std::make_unique<TCachedTextGraphic>(str(c.text), c.width + extraWidth, c.height, 0, str(), 16, c.color));
    return graphics;
}

class CachedTextTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        mGraphic =
            std::make_unique<TCachedTextGraphic>(str("Whisk <b>123</b>"), 100, 30, 0, str(), 16, TColor(1, 1, 1, 1));
    }
    void TearDown() override
    {
        mGraphic.reset();
        WidgetTest::TearDown();
    }

    // One draw onto the screen inside a frame, as a text window draws.
    void DrawOnce()
    {
        TRenderer* renderer = TRenderer::GetInstance();
        ASSERT_TRUE(renderer->BeginDraw());
        renderer->Begin2d();
        mGraphic->Draw(TVec2(0, 0), 30, 1.0f, 1.0f, nullptr);
        renderer->End2d();
        renderer->EndDraw(true);
    }
    // Writes a marker into the first pixel of the cache rectangle: it survives until the cache
    // renders again.
    void Mark()
    {
        TColor32* pixels = nullptr;
        uint32_t pitch = 0;
        ASSERT_TRUE(mGraphic->GetCacheTexture()->Lock(&pixels, &pitch, TTexture::kLockReadWrite));
        FirstCachePixel(pixels, pitch).value = kMarker;
        mGraphic->GetCacheTexture()->Unlock();
    }
    bool Marked()
    {
        TColor32* pixels = nullptr;
        uint32_t pitch = 0;
        if (!mGraphic->GetCacheTexture()->Lock(&pixels, &pitch, TTexture::kLockReadOnly))
            return false;
        const bool marked = FirstCachePixel(pixels, pitch).value == kMarker;
        mGraphic->GetCacheTexture()->Unlock();
        return marked;
    }
    TColor32& FirstCachePixel(TColor32* pixels, uint32_t pitch) const
    {
        const TRect& rect = mGraphic->GetCacheRect();
        return pixels[size_t(rect.top) * pitch + size_t(rect.left)];
    }

    // Draws the texts of kTexts in one frame over white.
    void DrawTexts(const std::vector<std::unique_ptr<TCachedTextGraphic>>& graphics)
    {
        TRenderer* renderer = TRenderer::GetInstance();
        ASSERT_TRUE(renderer->BeginDraw());
        renderer->Begin2d();
        renderer->FillRect(TURect(0, 0, kWidth - 1, kHeight - 1), TColor(1, 1, 1, 1));
        for (size_t i = 0; i < graphics.size(); ++i)
            graphics[i]->Draw(kTexts[i].position, kTexts[i].height, 1.0f, 1.0f, nullptr);
        renderer->End2d();
        renderer->EndDraw(true);
    }

    std::unique_ptr<TCachedTextGraphic> mGraphic;
};

// The picture of a text as the cache renders it: its picture area in memory, glyphs building up
// alpha over transparent pixels.
std::vector<uint32_t> AreaPicture(TCachedTextGraphic& graphic, const TRect& area, float scale)
{
    const int32_t width = area.Width(), height = area.Height();
    std::vector<TColor32> pixels(size_t(width) * size_t(height));
    TOxMiniVecDraw* draw = TOxMiniVecDraw::GetInstance();
    draw->mClearOnStart = true;
    draw->Start(0.0f, 0.0f, TOxMiniVecDraw::TPixelTarget{pixels.data(), width, height, width * 4});
    graphic.DrawToPixels(TVec2(float(-area.left), float(-area.top)), graphic.GetBoxHeight(), scale, 1.0f,
                         draw->GetPixelTarget());
    draw->Stop();
    draw->mClearOnStart = false;
    std::vector<uint32_t> values;
    for (const TColor32& pixel : pixels)
        values.push_back(pixel.value);
    return values;
}

TEST_F(CachedTextTest, TheCacheKeepsExactlyThePartOfThePictureThatHoldsInk)
{
    struct TCase
    {
        const char* text;
        unsigned width, height, flags;
        float scale;
    } const cases[] = {
        {"Whisk <b>123</b>", 200, 30, kHAlignLeft, 1.0f},
        {"Sauce", 300, 40, kHAlignCenter | kVAlignCenter, 1.0f},
        {"Pie 42", 250, 60, kHAlignRight | kVAlignBottom, 1.0f},
        {"Two lines of text that wrap inside the box", 120, 80, kHAlignLeft, 1.0f},
        {"Big", 200, 60, kHAlignCenter, 2.0f},
        // The outline reaches past the box's left edge, as it shows when drawn directly.
        {"<outline color=\"000000\" size=\"3\">Wok</outline>", 100, 30, kHAlignLeft, 1.0f},
        {"", 100, 20, kHAlignLeft, 1.0f},
        {"   ", 100, 20, kHAlignLeft, 1.0f},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        TCachedTextGraphic graphic(str(c.text), c.width, c.height, c.flags, str(), 16, TColor(0.2f, 0.4f, 0.9f, 1));
        const TRect area = graphic.PictureArea(c.scale);
        ASSERT_TRUE(area.left < 0 && area.top < 0 && area.right > int32_t(c.width) && area.bottom > int32_t(c.height));
        const std::vector<uint32_t> picture = AreaPicture(graphic, area, c.scale);
        const auto at = [&](int32_t x, int32_t y) {
            return picture[size_t(y - area.top) * size_t(area.Width()) + size_t(x - area.left)];
        };
        TRenderer* renderer = TRenderer::GetInstance();
        ASSERT_TRUE(renderer->BeginDraw());
        renderer->Begin2d();
        graphic.Draw(TVec2(0, 0), c.height, c.scale, 1.0f, nullptr);
        renderer->End2d();
        renderer->EndDraw(true);
        ASSERT_TRUE(graphic.IsCacheValid(c.height, c.scale));

        // Where the kept rectangle lies in the box.
        const TRect& rect = graphic.GetCacheRect();
        const auto left = int32_t(graphic.GetInkOrigin().x), top = int32_t(graphic.GetInkOrigin().y);
        const TRect ink(left, top, left + rect.Width(), top + rect.Height());
        ASSERT_GE(ink.left, area.left);
        ASSERT_GE(ink.top, area.top);
        ASSERT_LE(ink.right, area.right);
        ASSERT_LE(ink.bottom, area.bottom);
        // Nothing outside it shows, and each of its edges holds ink (empty texts keep one pixel).
        int outside = 0;
        bool inkLeft = false, inkRight = false, inkTop = false, inkBottom = false;
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
            {
                if (at(x, y) == 0)
                    continue;
                if (x < ink.left || x >= ink.right || y < ink.top || y >= ink.bottom)
                    ++outside;
                inkLeft |= x == ink.left;
                inkRight |= x == ink.right - 1;
                inkTop |= y == ink.top;
                inkBottom |= y == ink.bottom - 1;
            }
        EXPECT_EQ(0, outside);
        const bool empty = std::all_of(picture.begin(), picture.end(), [](uint32_t p) { return p == 0; });
        if (empty)
        {
            EXPECT_EQ(1, ink.Width() * ink.Height());
        }
        else
        {
            EXPECT_TRUE(inkLeft && inkRight && inkTop && inkBottom);
            EXPECT_LT(rect.Width() * rect.Height(), int32_t(c.width * c.height));
        }
        // The texture holds the picture's pixels of that rectangle.
        TColor32* pixels = nullptr;
        uint32_t pitch = 0;
        ASSERT_TRUE(graphic.GetCacheTexture()->Lock(&pixels, &pitch, TTexture::kLockReadOnly));
        int wrong = 0;
        for (int32_t y = 0; y < rect.Height(); ++y)
            for (int32_t x = 0; x < rect.Width(); ++x)
                wrong += pixels[size_t(rect.top + y) * pitch + size_t(rect.left + x)].value != at(left + x, top + y);
        graphic.GetCacheTexture()->Unlock();
        EXPECT_EQ(0, wrong);
    }
}

TEST_F(CachedTextTest, TheInkTakesItsOwnSizeOnAPageAndABoxWiderThanAPageATextureOfItsOwn)
{
    DrawOnce();
    ASSERT_NE(nullptr, mGraphic->GetCacheTexture());
    const auto side = uint32_t(TTextCachePages::PageSide());
    EXPECT_EQ(side, mGraphic->GetCacheTexture()->GetWidth());
    EXPECT_EQ(side, mGraphic->GetCacheTexture()->GetHeight());
    const TRect onPage = mGraphic->GetCacheRect();
    EXPECT_GT(onPage.Width(), 0);
    EXPECT_LT(onPage.Width(), 100);
    EXPECT_LE(onPage.Height(), 30);

    mGraphic =
        std::make_unique<TCachedTextGraphic>(str("Whisk <b>123</b>"), side + 1, 30, 0, str(), 16, TColor(1, 1, 1, 1));
    DrawOnce();
    ASSERT_NE(nullptr, mGraphic->GetCacheTexture());
    // Its sides the powers of two that hold the ink, not the box.
    EXPECT_EQ(TCachedTextGraphic::CacheSide(unsigned(onPage.Width())), mGraphic->GetCacheTexture()->GetWidth());
    EXPECT_EQ(TCachedTextGraphic::CacheSide(unsigned(onPage.Height())), mGraphic->GetCacheTexture()->GetHeight());
    // The same ink, at the corner of the text's own texture.
    EXPECT_EQ(TRect(0, 0, onPage.Width(), onPage.Height()), mGraphic->GetCacheRect());
    EXPECT_EQ(2u, TCachedTextGraphic::CacheSide(0));
    EXPECT_EQ(2u, TCachedTextGraphic::CacheSide(2));
    EXPECT_EQ(4u, TCachedTextGraphic::CacheSide(3));
}

TEST_F(CachedTextTest, TheSameTextRendersOnceAndAChangeThatShowsRendersAgain)
{
    struct TCase
    {
        const char* change;
        void (*apply)(TCachedTextGraphic&);
        bool rendersAgain;
    } const cases[] = {
        {"nothing", [](TCachedTextGraphic&) {}, false},
        {"line height", [](TCachedTextGraphic& g) { g.SetLineHeight(30); }, false},
        {"text", [](TCachedTextGraphic& g) { g.SetText("Sauce"); }, true},
        {"colour", [](TCachedTextGraphic& g) { g.SetColor(TColor(1, 0, 0, 1)); }, true},
        {"flags", [](TCachedTextGraphic& g) { g.SetFlags(kHAlignCenter); }, true},
        {"padding", [](TCachedTextGraphic& g) { g.SetLinePadding(3); }, true},
        {"scroll", [](TCachedTextGraphic& g) { g.SetScroll(0.5f); }, true},
        {"rotation", [](TCachedTextGraphic& g) { g.SetRotation(10.0f, 0, 0); }, true},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.change);
        // A new text each time: one that changes again soon after is drawn another way.
        mGraphic =
            std::make_unique<TCachedTextGraphic>(str("Whisk <b>123</b>"), 100, 30, 0, str(), 16, TColor(1, 1, 1, 1));
        DrawOnce();
        ASSERT_TRUE(mGraphic->IsCacheValid(30, 1.0f));
        Mark();
        c.apply(*mGraphic);
        DrawOnce();
        EXPECT_EQ(c.rendersAgain, !Marked());
        mGraphic->SetRotation(0.0f, 0, 0);
    }
    // A different clip height or scale is another picture.
    DrawOnce();
    EXPECT_FALSE(mGraphic->IsCacheValid(20, 1.0f));
    EXPECT_FALSE(mGraphic->IsCacheValid(30, 2.0f));
}

TEST_F(CachedTextTest, ReleasedCachesRenderIntoANewTextureAtTheNextDraw)
{
    DrawOnce();
    const TTexturePtr first = mGraphic->GetCacheTexture();
    TCachedTextGraphic::ReleaseCaches();
    EXPECT_EQ(nullptr, mGraphic->GetCacheTexture());
    EXPECT_FALSE(mGraphic->IsCacheValid(30, 1.0f));
    DrawOnce();
    EXPECT_NE(nullptr, mGraphic->GetCacheTexture());
    EXPECT_NE(first, mGraphic->GetCacheTexture());
}

TEST_F(CachedTextTest, TextsOnOnePageDrawTheSamePixelsAsTextsWithTexturesOfTheirOwnInOneDraw)
{
    // Boxes wider than a page each get a texture of their own; the texts are left aligned, so
    // the wider boxes show the same glyphs in the same places.
    auto alone = MakeTexts(unsigned(TTextCachePages::PageSide()));
    DrawTexts(alone);
    DrawTexts(alone);
    const std::vector<uint8_t> expected = mGl->ReadPixelsRGBA();
    alone.clear();

    auto shared = MakeTexts(0);
    DrawTexts(shared);
    for (const auto& graphic : shared)
        EXPECT_EQ(shared[0]->GetCacheTexture(), graphic->GetCacheTexture());
    TGlCallCounter counter;
    DrawTexts(shared);
    EXPECT_EQ(expected, mGl->ReadPixelsRGBA());
    // The white fill is a clear; the three texts are one draw from their page.
    EXPECT_EQ(1u, counter.Draws());
}

// The rectangle sent for a picture: its own and a pixel all round, cut at the texture's edges.
TRect Sent(const TRect& rect, const TTexturePtr& texture)
{
    return TRect(std::max(rect.left - 1, 0), std::max(rect.top - 1, 0),
                 std::min(rect.right + 1, int32_t(texture->GetWidth())),
                 std::min(rect.bottom + 1, int32_t(texture->GetHeight())));
}

TRect Uploaded(const TGlCallCounter::TUpload& upload)
{
    return TRect(upload.x, upload.y, upload.x + upload.width, upload.y + upload.height);
}

TEST_F(CachedTextTest, ASettledTextThatChangesSendsOnlyItsRectangleToItsPage)
{
    auto graphics = MakeTexts(0);
    // The first frame renders, the frames after it count.
    for (unsigned i = 0; i <= TCachedTextGraphic::kSettledDraws; ++i)
        DrawTexts(graphics);
    const TTexturePtr page = graphics[1]->GetCacheTexture();
    TGlCallCounter counter;
    graphics[1]->SetText("Gravy");
    DrawTexts(graphics);
    EXPECT_EQ(page, graphics[1]->GetCacheTexture());
    ASSERT_EQ(1u, counter.UploadLog().size());
    EXPECT_EQ(Sent(graphics[1]->GetCacheRect(), page), Uploaded(counter.UploadLog()[0]));
    EXPECT_TRUE(graphics[0]->IsCacheValid(kTexts[0].height, 1.0f));
}

// The largest difference of a channel between two pictures, and how many pixels differ.
struct TDifference
{
    int largest = 0;
    int pixels = 0;
};
TDifference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    TDifference difference;
    for (size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4)
    {
        int largest = 0;
        for (size_t c = 0; c < 4; ++c)
            largest = std::max(largest, std::abs(int(a[i + c]) - int(b[i + c])));
        difference.largest = std::max(difference.largest, largest);
        difference.pixels += largest > 0;
    }
    return difference;
}

TEST_F(CachedTextTest, ATextThatChangesOnceGetsATextureOfItsOwnAndOneThatKeepsChangingDrawsFromGlyphsUntilItSettles)
{
    auto graphics = MakeTexts(0);
    DrawTexts(graphics);
    const TTexturePtr page = graphics[0]->GetCacheTexture();
    TGlCallCounter counter;

    // Changed before it settled: its own texture, the picture in new device storage, so that
    // the device never waits to finish drawing the last picture before taking the next.
    graphics[1]->SetText("Score 111");
    DrawTexts(graphics);
    const TTexturePtr own = graphics[1]->GetCacheTexture();
    EXPECT_NE(page, own);
    ASSERT_EQ(1u, counter.UploadLog().size());
    EXPECT_EQ(Sent(graphics[1]->GetCacheRect(), own), Uploaded(counter.UploadLog()[0]));
    EXPECT_FALSE(graphics[1]->IsDrawingGlyphs());

    // Changed again: it keeps changing, and is drawn from the glyph atlas.
    for (const char* score : {"Score 222", "Score 333"})
    {
        graphics[1]->SetText(score);
        DrawTexts(graphics);
        EXPECT_TRUE(graphics[1]->IsDrawingGlyphs());
        EXPECT_EQ(nullptr, graphics[1]->GetCacheTexture());
    }
    // Glyphs drawn before are neither rasterised nor sent again, and nothing takes new storage.
    counter.Reset();
    graphics[1]->SetText("Score 222");
    DrawTexts(graphics);
    EXPECT_TRUE(counter.UploadLog().empty());
    EXPECT_EQ(0u, counter.Count(kGlTexImage2D));

    // It shows as the settled text does.
    graphics[1]->SetText("Score 333");
    DrawTexts(graphics);
    const std::vector<uint8_t> changing = mGl->ReadPixelsRGBA();
    auto settled = MakeTexts(0);
    settled[1]->SetText("Score 333");
    DrawTexts(settled);
    const TDifference difference = Compare(changing, mGl->ReadPixelsRGBA());
    EXPECT_LE(difference.largest, 1);

    // Unchanged for a while, it settles onto the page again.
    for (unsigned i = 0; i < TCachedTextGraphic::kSettledDraws; ++i)
        DrawTexts(graphics);
    EXPECT_FALSE(graphics[1]->IsDrawingGlyphs());
    EXPECT_EQ(page, graphics[1]->GetCacheTexture());
}

// Puts every glyph drawn into the atlas.
struct TAtlasSink final : TOxMiniVecDraw::TGlyphSink
{
    int placed = 0;
    void DrawGlyph(const TOxMiniVecDraw::TGlyph& glyph) override
    {
        placed += TGlyphAtlas::GetInstance().Find(glyph.id, glyph.visibleBuffers) != nullptr;
    }
};

TEST_F(CachedTextTest, GlyphsLeaveTheAtlasWithTheirOutlinesAndWhenMemoryRunsLow)
{
    TGlyphAtlas& atlas = TGlyphAtlas::GetInstance();
    atlas.Clear();
    TOxMiniVecDraw* draw = TOxMiniVecDraw::GetInstance();
    draw->SetColor(1, TColor(1, 1, 1, 1), 1.0f);
    draw->mScaleX = draw->mScaleY = 4.0f;
    const std::vector<uint8_t> box = TOutlineBytes().Rect(0, -6, 5, 0).End();
    TAtlasSink sink;
    draw->Start(2.0f, 10.0f, sink);
    draw->Draw(box.data(), 0, 0);
    draw->Stop();
    ASSERT_EQ(1, sink.placed);
    EXPECT_EQ(1u, atlas.GetEntryCount());
    // Other data may come to lie where the outline was: its glyph must not be found again.
    TOxMiniVecDraw::ForgetOutlines(box.data(), box.data() + box.size());
    EXPECT_EQ(0u, atlas.GetEntryCount());

    auto graphics = MakeTexts(0);
    DrawTexts(graphics);
    for (const char* score : {"Score 111", "Score 222", "Score 333"})
    {
        graphics[1]->SetText(score);
        DrawTexts(graphics);
    }
    ASSERT_TRUE(graphics[1]->IsDrawingGlyphs());
    EXPECT_GT(atlas.GetEntryCount(), 5u);
    TCachedTextGraphic::ReleaseCaches();
    EXPECT_EQ(0u, atlas.GetEntryCount());
    // The text goes on drawing from glyphs, placed again.
    graphics[1]->SetText("Score 444");
    DrawTexts(graphics);
    EXPECT_TRUE(graphics[1]->IsDrawingGlyphs());
    EXPECT_GT(atlas.GetEntryCount(), 5u);
}

TEST_F(CachedTextTest, APageIsMadeForTheFirstTextAndKeptForTheNextScreensTextsUntilMemoryRunsLow)
{
    TTextCachePages& pages = TTextCachePages::GetInstance();
    mGraphic.reset();
    TCachedTextGraphic::ReleaseCaches();
    ASSERT_EQ(0u, pages.GetPageCount());
    auto screen = MakeTexts(0);
    DrawTexts(screen);
    ASSERT_EQ(1u, pages.GetPageCount());
    const TTexturePtr page = screen[0]->GetCacheTexture();
    const GLuint name = static_cast<TGLESTextureData*>(page->GetDeviceData())->GetGLName();
    screen.clear();
    EXPECT_EQ(1u, pages.GetPageCount());

    // The next screen's texts go onto the same device texture: no new storage is made.
    auto next = MakeTexts(0);
    TGlCallCounter counter;
    DrawTexts(next);
    EXPECT_EQ(page, next[0]->GetCacheTexture());
    EXPECT_EQ(name, static_cast<TGLESTextureData*>(page->GetDeviceData())->GetGLName());
    EXPECT_EQ(0u, counter.Count(kGlTexImage2D));
    EXPECT_EQ(1u, pages.GetPageCount());

    // When memory runs low, the page goes once no text is on it.
    TCachedTextGraphic::ReleaseCaches();
    EXPECT_EQ(0u, pages.GetPageCount());
    next.clear();
    EXPECT_EQ(0u, pages.GetPageCount());
}

TEST_F(CachedTextTest, OnlyOneEmptyPageIsKept)
{
    TTextCachePages& pages = TTextCachePages::GetInstance();
    mGraphic.reset();
    TCachedTextGraphic::ReleaseCaches();
    const int32_t side = TTextCachePages::PageSide();
    TTextCacheSlot first, second;
    ASSERT_TRUE(pages.Allocate(side, side, first));
    ASSERT_TRUE(pages.Allocate(side, side, second));
    ASSERT_EQ(2u, pages.GetPageCount());
    pages.Free(first);
    EXPECT_EQ(2u, pages.GetPageCount());
    pages.Free(second);
    EXPECT_EQ(1u, pages.GetPageCount());
    // The page kept takes a whole page's rectangle again.
    TTextCacheSlot again;
    ASSERT_TRUE(pages.Allocate(side, side, again));
    EXPECT_EQ(1u, pages.GetPageCount());
    pages.Free(again);
    pages.DropEmptyPages();
    EXPECT_EQ(0u, pages.GetPageCount());
}

TEST_F(CachedTextTest, ABoxLargerThanAnyTextureIsDrawnDirectly)
{
    TCachedTextGraphic wide(str("Far too wide"), unsigned(TTexture::GetMaxTextureSize() + 1), 30, 0, str(), 16,
                            TColor(0, 0, 0, 1));
    Testing::TDebugCapture capture;
    TRenderer* renderer = TRenderer::GetInstance();
    ASSERT_TRUE(renderer->BeginDraw());
    renderer->Begin2d();
    renderer->FillRect(TURect(0, 0, kWidth - 1, kHeight - 1), TColor(1, 1, 1, 1));
    wide.Draw(TVec2(0, 0), 30, 1.0f, 1.0f, nullptr);
    renderer->End2d();
    renderer->EndDraw(true);
    EXPECT_EQ(nullptr, wide.GetCacheTexture());
    EXPECT_TRUE(capture.Contains("needs a larger cache"));
    int inked = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x)
            inked += (Pixel(x, y) & 0xFF) < 128;
    EXPECT_GT(inked, 50); // the text reached the screen all the same
}

TEST_F(CachedTextTest, ATextWindowShowsItsGlyphsInsideItsBox)
{
    auto* text = Make<TText>(mSink, "{ name = 'title', x = 40, y = 30, w = 160, h = 40, label = 'Whisk 123',"
                                    " font = { '__DEFAULT', 24, { 1, 1, 0, 1 } } }");
    ASSERT_NE(nullptr, text->GetGraphic());
    DrawFrame();
    Save("widgets_text_window.png");
    // The box on the screen: the sink panel sits at (10, 10).
    const TRect box(50, 40, 210, 80);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const uint32_t p = Pixel(x, y);
            const bool yellow = ((p >> 16) & 0xFF) > 128 && ((p >> 8) & 0xFF) > 128 && (p & 0xFF) < 64;
            const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            (in ? inside : outside) += yellow;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(0, outside);
    // The second frame draws the cached picture: the same pixels.
    const std::vector<uint8_t> first = mGl->ReadPixelsRGBA();
    DrawFrame();
    EXPECT_EQ(first, mGl->ReadPixelsRGBA());
}

} // namespace
} // namespace VT51::test
