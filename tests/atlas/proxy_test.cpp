// Proxy textures over a page: texture-coordinate transform, shown sizes, flags, pixel
// operations that answer nothing, what may back a proxy, and drawing parts of a turned proxy.
#include "atlas_fixture.h"

#include "ox/sprite.h"

#include <cstdio>

namespace VT51::test {
namespace {

// Checks proxies, which present a rectangle of a page texture as a texture of its own, upright or
// turned. The fixture gives every test a new 256 x 256 page, and the tests create proxies over
// parts of it. They compare what a proxy reports with the page rectangle behind it, look it up by
// name, and try backings that must be refused. The last test writes a known pattern into the page
// and compares what the proxies draw with it.
class ProxyTest : public AtlasTest
{
protected:
    void SetUp() override
    {
        AtlasTest::SetUp();
        mPage = TSurfaceTexture::Create(256, 256, true, TTexture::kTexturePlain, true, true, str());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use mPage
        // without checking it.
        ASSERT_TRUE(mPage);
    }
    void TearDown() override
    {
        // The fixture's hold on the page is dropped before the base class tears down, the reverse
        // of the order in SetUp.
        mPage.reset();
        AtlasTest::TearDown();
    }
    TSurfaceTexturePtr mPage;
};

TEST_F(ProxyTest, MeasuresTheRectangleAsShown)
{
    for (bool rotated : {false, true})
    {
        SCOPED_TRACE(rotated);
        TProxyTexturePtr proxy =
            TProxyTexture::Create(rotated ? "turned.png" : "upright.png", TRect(64, 0, 96, 128), mPage, rotated);
        ASSERT_TRUE(proxy);
        float uv[4];
        // Starts as the opposite of the expected answer, so the check below fails if GetUV leaves
        // it unwritten.
        bool turned = !rotated;
        ASSERT_TRUE(proxy->GetUV(uv, turned));
        EXPECT_EQ(turned, rotated);
        // The four values are an offset and an extent as fractions of the page: 64 / 256 = 0.25,
        // 0, 32 / 256 = 0.125 and 128 / 256 = 0.5. The third is a width; the right edge would be
        // 96 / 256 = 0.375. They are the same for a turned proxy, which differs only in the flag.
        EXPECT_FLOAT_EQ(uv[0], 0.25f);
        EXPECT_FLOAT_EQ(uv[1], 0.0f);
        EXPECT_FLOAT_EQ(uv[2], 0.125f);
        EXPECT_FLOAT_EQ(uv[3], 0.5f);
        // The sides swap when turned: the 32 x 128 area of the page shows an image 128 wide and 32
        // high.
        EXPECT_EQ(proxy->GetWidth(), rotated ? 128u : 32u);
        EXPECT_EQ(proxy->GetHeight(), rotated ? 32u : 128u);
        EXPECT_EQ(proxy->GetStatus(), TAsset::kLoaded);
        EXPECT_EQ(proxy->GetDeviceData(), mPage->GetDeviceData()) << "the page's device texture";

        // A sprite of the proxy measures the shown image.
        TSpritePtr sprite = TSprite::Create(0, proxy);
        sprite->mDrawSpec.mFlags = TDrawSpec::kCenterGiven;
        EXPECT_EQ(sprite->GetRect(TDrawSpec(), -1),
                  TRect(0, 0, int32_t(proxy->GetWidth()), int32_t(proxy->GetHeight())));
    }
}

TEST_F(ProxyTest, RegistersUnderItsNamesAndReadsTheNoRotateFlag)
{
    TProxyTexturePtr plain = TProxyTexture::Create("ui/icon.png", TRect(0, 0, 8, 8), mPage, false);
    TProxyTexturePtr fixed = TProxyTexture::Create("ui/bar.png?alpha,norotate", TRect(8, 0, 16, 8), mPage, false);
    TProxyTexturePtr before = TProxyTexture::Create("norotate.png?alpha", TRect(0, 8, 8, 16), mPage, false);
    EXPECT_FALSE(plain->IsNoRotate());
    EXPECT_TRUE(fixed->IsNoRotate());
    EXPECT_FALSE(before->IsNoRotate()) << "only flags after the \"?\" count";
    // One proxy answers to three names: the full one with its flags, the one without flags, and
    // the one without the extension too. GetName still returns the full name.
    for (const char* name : {"ui/bar.png?alpha,norotate", "ui/bar.png", "ui/bar"})
        EXPECT_EQ(TProxyTexture::Get(name), fixed) << name;
    EXPECT_EQ(fixed->GetName(), str("ui/bar.png?alpha,norotate"));
}

TEST_F(ProxyTest, PixelOperationsAnswerNothing)
{
    TProxyTexturePtr proxy = TProxyTexture::Create("locked.png", TRect(0, 0, 8, 8), mPage, false);
    // Starts as null so that the check after the refused Lock can tell that no pointer was handed
    // out.
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    EXPECT_FALSE(proxy->Lock(&pixels, &pitch, TTexture::kLockReadOnly));
    EXPECT_EQ(pixels, nullptr);
    const std::string path = Path("proxy_save.png");
    EXPECT_FALSE(proxy->Save(Name("proxy_save.png"), 1.0f));
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr) << "no file written";
    EXPECT_EQ(proxy->GetInternalSize(), TPoint(0, 0));
}

TEST_F(ProxyTest, WhatMayBackAProxy)
{
    EXPECT_FALSE(TProxyTexture::Create("nothing.png", TRect(0, 0, 8, 8), nullptr, false));
    EXPECT_FALSE(mManager->GetAsset("nothing.png")) << "a refused proxy registers nothing";
    EXPECT_FALSE(TProxyTexture::Create("null.png", TRect(0, 0, 8, 8), GetInvalidTexture(), false))
        << "not a surface texture";

    // A part of an upright proxy is a part of its page.
    TProxyTexturePtr outer = TProxyTexture::Create("outer.png", TRect(100, 50, 164, 114), mPage, false);
    TProxyTexturePtr inner = TProxyTexture::Create("inner.png", TRect(4, 8, 20, 40), outer, false);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetBackingTexture(), mPage);
    // The inner rectangle is moved by the outer one's corner: (4, 8, 20, 40) plus (100, 50) gives
    // (104, 58, 120, 90). The backing is the page itself, so proxies do not chain.
    EXPECT_EQ(inner->GetRect(), TRect(104, 58, 120, 90));

    TProxyTexturePtr turned = TProxyTexture::Create("turned.png", TRect(0, 0, 64, 20), mPage, true);
    // The part would fit inside the turned proxy; it is the turn that rules out the backing.
    EXPECT_FALSE(TProxyTexture::Create("part.png", TRect(0, 0, 4, 4), turned, false));
}

TEST_F(ProxyTest, DrawsTheBackingRectangleAndPartsOfIt)
{
    // The page holds a 40 x 24 pattern at (30, 20), and the same pattern turned (as an atlas
    // stores it) at (100, 100): 24 wide and 40 high.
    const std::vector<uint32_t> image = Pattern(40, 24, 3);
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(mPage->Lock(&pixels, &pitch, TTexture::kLockWriteOnly));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
        {
            // The pitch counts pixels, not bytes, since it indexes a TColor32 pointer.
            pixels[size_t(20 + y) * pitch + size_t(30 + x)].value = image[size_t(y) * 40 + size_t(x)];
            // A quarter turn counter-clockwise: image texel (x, y) goes to column 100 + y and row
            // 139 - x. The image's top left lands at (100, 139), the bottom left of the stored
            // area, and its top right at (100, 100).
            pixels[size_t(100 + 40 - 1 - x) * pitch + size_t(100 + y)].value = image[size_t(y) * 40 + size_t(x)];
        }
    mPage->Unlock();

    TProxyTexturePtr upright = TProxyTexture::Create("upright.png", TRect(30, 20, 70, 44), mPage, false);
    TProxyTexturePtr turned = TProxyTexture::Create("turned.png", TRect(100, 100, 124, 140), mPage, true);
    EXPECT_TRUE(DrawsAs(upright, image, 40, 24));
    EXPECT_TRUE(DrawsAs(turned, image, 40, 24));

    // Parts are given in the coordinates of the shown image, also for the turned proxy. There (25,
    // 3, 40, 9), 15 x 6 as shown, has to be read from the page area (103, 100, 109, 115), 6 wide
    // and 15 high. That part also touches the image's right edge.
    for (const TRect& part : {TRect(0, 0, 10, 20), TRect(25, 3, 40, 9)})
    {
        SCOPED_TRACE(testing::Message() << part.left << "," << part.top << "," << part.right << "," << part.bottom);
        std::vector<uint32_t> expected;
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                expected.push_back(image[size_t(y) * 40 + size_t(x)]);
        EXPECT_TRUE(DrawsAs(upright, expected, part.Width(), part.Height(), &part));
        EXPECT_TRUE(DrawsAs(turned, expected, part.Width(), part.Height(), &part));
    }
}

} // namespace
} // namespace VT51::test
