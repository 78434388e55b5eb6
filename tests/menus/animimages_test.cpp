// The animated and blinking images: the animation's centre, and the blink's opacity over time.
#include <cmath>
#include <string>
#include <vector>

#include "menus/animimage.h"
#include "menus/blinkimage.h"
#include "ox/effect.h"
#include "screen_fixture.h"
#include "toolkit/gamerandom.h"

using namespace VT51;

namespace menus_test {
namespace {

// Starts the screen services and registers both image types, which must happen before a layout
// script can name them. Each test then makes one image from Lua keys and reads its state directly.
class AnimImagesTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        StartScreenServices({});
        mWindows->AddWindowType(TAnimImage::kTypeName, TAnimImage::ClassId());
        mWindows->AddWindowType(TBlinkImage::kTypeName, TBlinkImage::ClassId());
    }
    template <class T>
    T* Make(const std::string& type, const std::string& keys)
    {
        // The keys are pasted in after a comma. An empty string is fine too, since Lua accepts a
        // trailing comma in a table.
        mWindows->DoLuaString(mScreen,
                              ("MakeDialog{ " + type + "{ name = 'image', x = 10, y = 20, " + keys + " } }").c_str());
        return ChildAs<T>("image");
    }
    // The opacities after each step of the seconds given.
    static std::vector<float> Opacities(TBlinkImage* blink, float step, int steps)
    {
        // The first entry is the opacity before any time has passed, so the result has steps + 1
        // values.
        std::vector<float> opacities{blink->GetOpacity()};
        for (int i = 0; i < steps; ++i)
        {
            blink->Advance(step);
            // Rounding to hundredths removes the small errors of repeated float steps, so the
            // lists can be compared exactly.
            opacities.push_back(std::round(blink->GetOpacity() * 100.0f) / 100.0f);
        }
        return opacities;
    }
};

TEST_F(AnimImagesTest, TheAnimationIsCentredAtTheStyleOffset)
{
    TAnimImage* image = Make<TAnimImage>("AnimBitmap", "off_x = 24, off_y = -8");
    ASSERT_NE(nullptr, image);
    const TMat3& placement = image->GetSprite()->mDrawSpec.mMatrix;
    EXPECT_EQ(24.0f, placement[2].x);
    EXPECT_EQ(-8.0f, placement[2].y);
    image->SetTexture(nullptr); // no animation: nothing to play, nothing drawn
    EXPECT_EQ(nullptr, image->GetSprite()->GetAnimatedTexture());
}

TEST_F(AnimImagesTest, ABlinkFallsFromMaxToMinAndRisesBackOverEqualIntervals)
{
    // Equal minimum and maximum times take the chance out of the interval length. Opacity falls by
    // 0.6 over 2 s, which is 0.15 per half second; the ninth step is already falling again in the
    // second cycle.
    TBlinkImage* blink =
        Make<TBlinkImage>("BlinkBitmap", "min_time = 2, max_time = 2, min_alpha = 0.2, max_alpha = 0.8");
    ASSERT_NE(nullptr, blink);
    // Half-second steps: 2 s down, 2 s up, a 4 s cycle.
    EXPECT_EQ((std::vector<float>{0.8f, 0.65f, 0.5f, 0.35f, 0.2f, 0.35f, 0.5f, 0.65f, 0.8f, 0.65f}),
              Opacities(blink, 0.5f, 9));
}

TEST_F(AnimImagesTest, ABlinkWithoutTimeFlipsEveryFrame)
{
    // A zero length leaves no fraction to interpolate over, so each step jumps to an end value.
    // The first step lands on the maximum, and the flips follow from there.
    TBlinkImage* blink = Make<TBlinkImage>("BlinkBitmap", "min_time = 0, max_time = 0");
    ASSERT_NE(nullptr, blink);
    EXPECT_EQ((std::vector<float>{1.0f, 1.0f, 0.5f, 1.0f, 0.5f}), Opacities(blink, 0.016f, 4));
}

TEST_F(AnimImagesTest, BlinkLengthsAreDrawnFromTheSeededGameGeneratorWithinTheStyleRange)
{
    std::vector<float> first;
    for (int run = 0; run < 2; ++run)
    {
        // Seeding comes before the image is made, because its first interval already has a length
        // by the time it is returned.
        TGameRandom::Seed(42);
        TBlinkImage* blink = Make<TBlinkImage>("BlinkBitmap", "min_time = 1, max_time = 3");
        ASSERT_NE(nullptr, blink);
        std::vector<float> lengths;
        for (int i = 0; i < 5; ++i)
        {
            lengths.push_back(blink->GetInterval().length);
            EXPECT_GE(lengths.back(), 1.0f);
            EXPECT_LE(lengths.back(), 3.0f);
            // Advancing by exactly the current length finishes the interval, so the next round
            // reads a newly drawn one.
            blink->Advance(blink->GetInterval().length);
        }
        if (run == 0)
            first = lengths;
        else
            EXPECT_EQ(first, lengths) << "the same seed, the same blinks";
        // The image is taken from its parent before it is deleted, so the screen keeps no pointer
        // to it and the next run's lookup by name finds the new image.
        mScreen->OrphanChild(blink);
        delete blink;
    }
}

TEST_F(AnimImagesTest, ABlinkDrawsAdditivelyFromTheWindowCorner)
{
    TBlinkImage* blink = Make<TBlinkImage>("BlinkBitmap", "");
    ASSERT_NE(nullptr, blink);
    ASSERT_NE(nullptr, blink->GetSprite());
    const TDrawSpec& spec = blink->GetSprite()->mDrawSpec;
    EXPECT_EQ(int32_t(TEffect::kBlendAdditiveAlpha), spec.mBlendMode);
    // The flag says that the centre is set on purpose; here it is (0, 0), the corner itself.
    EXPECT_TRUE(spec.mFlags & TDrawSpec::kCenterGiven);
    EXPECT_EQ(0.0f, spec.mCenter.x);
    EXPECT_EQ(0.0f, spec.mCenter.y);
    EXPECT_EQ(1.0f, blink->GetOpacity()) << "the default max_alpha";
    // One step far longer than the interval stops at that interval's end value and does not run on
    // into later blinks.
    blink->Advance(1000.0f);
    EXPECT_EQ(0.5f, blink->GetOpacity()) << "the default min_alpha after a whole interval";
}

} // namespace
} // namespace menus_test
