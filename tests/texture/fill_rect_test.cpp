// The renderer's FillRect covers the same pixels on every kind of target: right and bottom are
// inclusive edges on the screen, a render target, a memory texture and a plain texture alike.
#include "texture_fixture.h"

namespace VT51::test {
namespace {

constexpr int kSide = 8;
constexpr uint32_t kRed = 0xFFFF0000u;

enum class ETarget
{
    kScreen,
    kRenderTarget,
    kMemory,
    kPlain
};

struct TTargetKind
{
    const char* name;
    ETarget target;
};

const TTargetKind kTargets[] = {
    {"screen", ETarget::kScreen},
    {"render target", ETarget::kRenderTarget},
    {"memory texture", ETarget::kMemory},
    {"plain texture", ETarget::kPlain},
};

struct TFillCase
{
    const char* name;
    TURect rect;
    TRect covered; // inclusive edges, in the 8 x 8 target
};

const TFillCase kFills[] = {
    {"a 4 x 4 square from the corner", {0, 0, 3, 3}, {0, 0, 3, 3}},
    {"one pixel", {2, 5, 2, 5}, {2, 5, 2, 5}},
    {"a row", {1, 4, 6, 4}, {1, 4, 6, 4}},
    {"cut at the right and bottom edges", {5, 6, 20, 20}, {5, 6, 7, 7}},
    {"cut at the left and top edges", {-3, -2, 1, 2}, {0, 0, 1, 2}},
};

class FillRectTest : public TextureTest
{
protected:
    // Fills the rectangle of an 8 x 8 target of the kind, cleared to transparent black (the
    // screen: black), and answers its 8 x 8 pixels, rows top first.
    std::vector<uint32_t> Fill(ETarget kind, const TURect& rect)
    {
        if (kind == ETarget::kScreen)
            return FillScreen(rect);
        const TTexture::ETextureTypes type = kind == ETarget::kRenderTarget ? TTexture::kTextureRenderTarget
                                             : kind == ETarget::kMemory     ? TTexture::kTextureSlow
                                                                            : TTexture::kTexturePlain;
        TSurfaceTexturePtr texture = TSurfaceTexture::Create(kSide, kSide, true, type, true, true, str());
        EXPECT_TRUE(texture);
        if (!texture)
            return {};
        EXPECT_EQ(kind == ETarget::kMemory, texture->IsSlow());
        mRenderer->FillRect(rect, TColor(1, 0, 0, 1), texture);
        return LockedPixels(texture);
    }

    // The window manager's frame on an 8 x 8 screen window: its viewport and clip rectangle.
    std::vector<uint32_t> FillScreen(const TURect& rect)
    {
        ClearScreen(0, 0, 0);
        EXPECT_TRUE(mRenderer->BeginDraw());
        mRenderer->PushClippingRectangle(TURect(0, 0, kSide, kSide));
        mRenderer->PushViewport(TRect(0, 0, kSide, kSide));
        mRenderer->FillRect(rect, TColor(1, 0, 0, 1));
        mRenderer->PopViewport();
        mRenderer->PopClippingRectangle();
        mRenderer->EndDraw(true);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                pixels.push_back(Pixel(x, y) | 0xFF000000u);
        return pixels;
    }
};

// The 8 x 8 pixels as rows of '#' (filled red) and '.' (left as it was), for readable failures.
std::string Picture(const std::vector<uint32_t>& pixels, uint32_t untouched)
{
    std::string picture;
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        picture += pixels[i] == kRed ? '#' : pixels[i] == untouched ? '.' : '?';
        if (i % kSide == kSide - 1)
            picture += '\n';
    }
    return picture;
}

std::string Expected(const TRect& covered)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            pixels.push_back(x >= covered.left && x <= covered.right && y >= covered.top && y <= covered.bottom ? kRed
                                                                                                                : 0u);
    return Picture(pixels, 0u);
}

TEST_F(FillRectTest, EveryKindOfTargetCoversTheInclusiveRectangle)
{
    for (const TTargetKind& target : kTargets)
    {
        for (const TFillCase& fill : kFills)
        {
            SCOPED_TRACE(std::string(target.name) + ": " + fill.name);
            const uint32_t untouched = target.target == ETarget::kScreen ? 0xFF000000u : 0u;
            EXPECT_EQ(Expected(fill.covered), Picture(Fill(target.target, fill.rect), untouched));
        }
    }
}

} // namespace
} // namespace VT51::test
