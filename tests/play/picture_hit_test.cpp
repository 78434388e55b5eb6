// A tap lands on a picture where the player sees it drawn: on its opaque pixels, not on the clear
// ones inside its rectangle, and wherever turning puts them (not on the corners of the box
// around a turned picture).
#include <gtest/gtest.h>

#include <cmath>

#include "ox/animatedsprite.h"
#include "ox/matrix.h"
#include "support/asset_names.h"
#include "support/picture_colours.h"
#include "support/restaurant_fixture.h"
#include "toolkit/fxsupport.h"
#include "toolkit/picturehit.h"
#include "toolkit/picturemask.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace restaurant_test {
namespace {

constexpr const char* kPicture = "restaurants/log_ride/kitchen/chili";
// Pictures no other test of this suite loads or taps: a still one and an animation's sheet.
constexpr const char* kUntappedPicture = "restaurants/log_ride/kitchen/ice_box";
constexpr const char* kUntappedAnimation = "restaurants/log_ride/kitchen/jukebox";
const TVec2 kAt(400.0f, 300.0f);

class PictureHit : public RestaurantTest
{
protected:
    void SetUp() override
    {
        RestaurantTest::SetUp();
        mSprite = TSprite::Create(0);
        mSprite->SetTexture(TResourceManager::GetInstance()->GetTexture(kPicture, true));
        ASSERT_NE(nullptr, mSprite->GetTexture());
        fx::SetTranslation(*mSprite, kAt);
        ASSERT_TRUE(mFile.Loaded());
        ASSERT_EQ(mFile.Width(), int(mSprite->GetTexture()->GetWidth()));
        // A clear pixel with an opaque one in its row, and an opaque pixel.
        for (int y = 0; y < mFile.Height() && mClear.x < 0; ++y)
            for (int x = 0; x < mFile.Width(); ++x)
                if (mFile.Opaque(x, y))
                {
                    mOpaque = TPoint(x, y);
                    if (x > 0)
                        mClear = TPoint(0, y);
                    break;
                }
        ASSERT_GE(mClear.x, 0) << kPicture << " has no clear pixel beside a drawn one";
    }

    // Where the picture's pixel shows on the screen, the picture centred on kAt and turned.
    TPoint OnScreen(const TPoint& pixel, float radians) const
    {
        const float dx = float(pixel.x) + 0.5f - float(mFile.Width()) / 2.0f;
        const float dy = float(pixel.y) + 0.5f - float(mFile.Height()) / 2.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        return TPoint(int(std::floor(kAt.x + dx * c - dy * s)), int(std::floor(kAt.y + dx * s + dy * c)));
    }

    void Turn(float radians)
    {
        mSprite->mDrawSpec.mMatrix = TMat3::GetRotation(radians);
        fx::SetTranslation(*mSprite, kAt);
    }

    Testing::TPictureColours mFile{Testing::AssetsFolder() / (std::string(kPicture) + ".png")};
    TSpritePtr mSprite;
    TPoint mOpaque{-1, -1};
    TPoint mClear{-1, -1};
};

TEST_F(PictureHit, ATapCountsOnTheDrawnPixelsOnly)
{
    EXPECT_TRUE(PictureCovers(*mSprite, OnScreen(mOpaque, 0.0f)));
    EXPECT_FALSE(PictureCovers(*mSprite, OnScreen(mClear, 0.0f))) << "a clear pixel inside the rectangle";
    mSprite->SetVisible(false);
    EXPECT_FALSE(PictureCovers(*mSprite, OnScreen(mOpaque, 0.0f))) << "a hidden picture";
}

TEST_F(PictureHit, ATurnedPictureTakesTapsWhereItsPixelsWereTurnedTo)
{
    const float eighth = float(M_PI) / 4.0f;
    Turn(eighth);
    EXPECT_TRUE(PictureCovers(*mSprite, OnScreen(mOpaque, eighth)));
    EXPECT_FALSE(PictureCovers(*mSprite, OnScreen(mClear, eighth)));
    // The corner of the box around the turned picture lies outside it.
    const TRect box = mSprite->GetRect(TDrawSpec(TVec2(0.0f, 0.0f)), 0);
    EXPECT_FALSE(PictureCovers(*mSprite, TPoint(box.left + 1, box.top + 1)));
}

// A picture's pixels are read as its texture is loaded: the first tap on it reads no file, which
// would hold up the frame it is made in.
TEST_F(PictureHit, TheFirstTapOnAPictureReadsNoFile)
{
    TResourceManager& resources = *TResourceManager::GetInstance();
    for (const bool animated : {false, true})
    {
        SCOPED_TRACE(animated ? kUntappedAnimation : kUntappedPicture);
        const TSpritePtr sprite = animated ? TSpritePtr(TAnimatedSprite::Create(0)) : TSprite::Create(0);
        sprite->SetTexture(animated ? TTexturePtr(resources.GetAnimTexture(kUntappedAnimation))
                                    : resources.GetTexture(kUntappedPicture, true));
        ASSERT_NE(nullptr, sprite->GetTexture());
        fx::SetTranslation(*sprite, kAt);
        const int loaded = PictureMaskFilesRead();
        PictureCovers(*sprite, TPoint(int(kAt.x), int(kAt.y)));
        EXPECT_EQ(loaded, PictureMaskFilesRead()) << "the tap read a file";
    }
}

} // namespace
} // namespace restaurant_test
